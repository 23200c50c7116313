/*
 * Builds a fixed-width modal dialog in its constructor: a row with picture and title, then the
 * version, two credit lines, a rule, a disclaimer and the button, stacked in one vertical layout.
 * Its widgets are children of the dialog, so Qt deletes them with it.
 */
#include "workspace/ui/frm_About.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "workspace/modMain.h"
#include "workspace/ui/frm_Splash.h"
#include "workspace/ui/logo.h"

namespace korvane {

frm_About::frm_About(QWidget* parent) : QDialog(parent), version_(new QLabel(this)), close_(new QPushButton(this)) {
  setObjectName("frm_About");
  setWindowTitle(" About Ferrowvue");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  // The row has no parent of its own; addLayout below hands it to the outer layout, which then
  // owns it.
  auto* top = new QHBoxLayout;
  auto* logo = new QLabel(this);
  logo->setPixmap(KorvaneLogo(200, 90));
  top->addWidget(logo);
  auto* title = new QLabel(kProgramTitleText, this);
  title->setObjectName("lblTitle");
  title->setWordWrap(true);
  // The stretch of 1 gives the title the width that the picture leaves free.
  top->addWidget(title, 1);
  layout->addLayout(top);
  version_->setObjectName("Label1");
  version_->setText(QString("Version ") + modMain::kVersion);
  layout->addWidget(version_);
  auto* credits = new QLabel("The engines Tovel, Ferrow and Brantle and the multi-layer code TimML", this);
  credits->setWordWrap(true);
  layout->addWidget(credits);
  auto* moreCredits = new QLabel("Korvane runs on Qt 6", this);
  moreCredits->setObjectName("Label2");
  layout->addWidget(moreCredits);
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  layout->addWidget(line);
  auto* disclaimer = new QLabel(
      "This program is provided as it is, without warranty of any kind. Check every model result against your "
      "own understanding of the site before relying on it.",
      this);
  disclaimer->setObjectName("lblDescription");
  disclaimer->setWordWrap(true);
  layout->addWidget(disclaimer);
  close_->setObjectName("cmdOK");
  close_->setText("Close");
  // As the default button it also answers Enter.
  close_->setDefault(true);
  layout->addWidget(close_, 0, Qt::AlignRight);
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
  // Fixing the width gives the wrapped labels a known line length, while the height still follows
  // from the layout.
  setFixedWidth(480);
}

}  // namespace korvane
