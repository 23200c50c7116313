// The headers that the window test programs precompile: those of the interactive program's
// test programs (the test state among them), Qt's widgets that the windows and their tests
// use, and QTest.
#pragma once

#include "precompiled_app.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>
