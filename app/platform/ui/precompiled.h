// The headers that the windows precompile: the standard library's of the whole program and
// the Qt widgets most windows are made of, parsed once for the window library instead of in
// every window's source.
#pragma once

#include "platform/precompiled.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
