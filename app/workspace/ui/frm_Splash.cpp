/*
 * Shows a frameless start-up window for a set time by blocking the calling thread. ShowFor fills
 * in the version, paints, sleeps and hides, while closing_ tells closeEvent whether a close may go
 * through. The flag is not set back, so each showing takes a new object.
 */
#include "workspace/ui/frm_Splash.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QThread>
#include <QVBoxLayout>

#include "workspace/modMain.h"
#include "workspace/ui/logo.h"

namespace korvane {

const char* const kProgramTitleText =
    "A graphical user interface for analytic element modeling and AEM-based transport simulation with the "
    "object-oriented codes Ferrow and Brantle, the multi-layer code TimML and the public domain AEM code Tovel";

frm_Splash::frm_Splash(QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint), title_(new QLabel(this)), version_(new QLabel(this)) {
  setObjectName("frm_Splash");
  setModal(true);
  setStyleSheet("QDialog#frm_Splash { background: white; border: 1px solid #404040; }");
  auto* layout = new QVBoxLayout(this);
  auto* logo = new QLabel(this);
  logo->setPixmap(KorvaneLogo(420, 180));
  layout->addWidget(logo, 0, Qt::AlignHCenter);
  title_->setObjectName("lblTitle");
  title_->setText(kProgramTitleText);
  title_->setWordWrap(true);
  title_->setAlignment(Qt::AlignCenter);
  layout->addWidget(title_);
  version_->setObjectName("lblVersion");
  version_->setAlignment(Qt::AlignCenter);
  QFont bold = version_->font();
  bold.setBold(true);
  version_->setFont(bold);
  layout->addWidget(version_);
  for (const char* credit : {"Analytic element engines: Tovel, Ferrow and Brantle, TimML",
                             "Built on Qt for Linux and other desktops",
                             "Free software for groundwater modellers"}) {
    auto* label = new QLabel(credit, this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
  }
  setFixedWidth(460);
}

void frm_Splash::ShowFor(int milliseconds) {
  // The version is written before the window shows, as nothing updates the label during the sleep.
  version_->setText(QString("Version ") + modMain::kVersion);
  show();
  // The sleep below holds up the event loop, so a queued paint event would come too late; this
  // draws the labels now.
  repaint();
  // Zero or less skips the wait; cast to unsigned, a negative number would become a very long one.
  if (milliseconds > 0) QThread::msleep(static_cast<unsigned long>(milliseconds));
  // Set before hiding, so that a close event from here on is accepted.
  closing_ = true;
  hide();
}

// The user cannot close the window early, and keys pressed meanwhile do not reach it.
void frm_Splash::keyPressEvent(QKeyEvent* event) { event->ignore(); }

void frm_Splash::closeEvent(QCloseEvent* event) {
  if (closing_) {
    event->accept();
  } else {
    // Ignoring the event keeps the window on the screen.
    event->ignore();
  }
}

}  // namespace korvane
