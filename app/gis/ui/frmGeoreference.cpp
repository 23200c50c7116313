/*
 * Runs the window in which a picture is given its map coordinates. Each showing calls Activate,
 * which brings form_ up to date and copies its values into the widgets. Typing merely marks a box
 * in typed_; ApplyTypedCoordinates hands the marked boxes to form_ when an edit ends, and again
 * before Finish or manual editing. The buttons hide the window and don't destroy it, so the same
 * object can be shown and filled again.
 */
#include "gis/ui/frmGeoreference.h"

#include <algorithm>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/modFileManagement.h"
#include "platform/ui/qtcontrols.h"
#include "state/state.h"
#include "platform/ui/entrypoints.h"

namespace korvane {

namespace {

constexpr int kImageHeight = 240;

}  // namespace

frmGeoreferenceWindow::frmGeoreferenceWindow(State& st, QWidget* parent)
    : QDialog(parent), st_(st), form_(st) {
  setObjectName("frmGeoreference");
  setWindowTitle("Georeferencing");
  setModal(true);
  auto* layout = new QHBoxLayout(this);

  image1_ = new QLabel(this);
  image1_->setObjectName("Image1");
  image1_->setFixedSize(kImageHeight, kImageHeight);
  image1_->setFrameShape(QFrame::Box);
  // The pixmap is stretched to fill the label, so the label itself must have the picture's
  // proportions; Activate sets its width for that.
  image1_->setScaledContents(true);
  layout->addWidget(image1_);

  auto* right = new QVBoxLayout;
  auto* frame1 = new QGroupBox("Coordinate Conversion", this);
  frame1->setObjectName("Frame1");
  auto* grid = new QGridLayout(frame1);
  auto* label1 = new QLabel("Pixel Coordinates", frame1);
  label1->setObjectName("Label1");
  auto* label4 = new QLabel("Map Coordinates", frame1);
  label4->setObjectName("Label4");
  grid->addWidget(label1, 0, 1);
  grid->addWidget(label4, 0, 2);
  const char* captions[] = {"X1:", "Y1:", "X2:", "Y2:"};
  for (int i = 0; i < 4; ++i) {
    auto* label3 = new QLabel(captions[i], frame1);
    label3->setObjectName(QString("Label3_%1").arg(i));
    lblPixel_[static_cast<std::size_t>(i)] = new QLabel(frame1);
    lblPixel_[static_cast<std::size_t>(i)]->setObjectName(QString("lblPixel_%1").arg(i));
    lblPixel_[static_cast<std::size_t>(i)]->setMinimumWidth(60);
    auto* box = new QLineEdit(frame1);
    box->setObjectName(QString("txtMapCoords_%1").arg(i));
    txtMapCoords_[static_cast<std::size_t>(i)] = box;
    grid->addWidget(label3, i + 1, 0);
    grid->addWidget(lblPixel_[static_cast<std::size_t>(i)], i + 1, 1);
    grid->addWidget(box, i + 1, 2);
    // textEdited comes from the user's typing and not from setText, so filling the boxes in
    // Activate marks none of them.
    platform::ConnectEntry(box, &QLineEdit::textEdited, this,
                           [this, i] { typed_[static_cast<std::size_t>(i)] = true; });
    // editingFinished also comes when a box is left unchanged. The marks in typed_ make the call
    // do nothing then, and a stored value isn't replaced by its own displayed text.
    platform::ConnectEntry(box, &QLineEdit::editingFinished, this, [this] { ApplyTypedCoordinates(); });
  }
  chkAspect_ = new QCheckBox("Maintain Aspect Ratio", frame1);
  chkAspect_->setObjectName("chkAspect");
  grid->addWidget(chkAspect_, 5, 0, 1, 3);
  platform::ConnectEntry(chkAspect_, &QCheckBox::clicked, this, [this](bool checked) { form_.AspectClicked(checked); });
  right->addWidget(frame1);

  cmdEdit_ = new QPushButton("Edit Points Manually", this);
  cmdEdit_->setObjectName("cmdEdit");
  cmdCancel_ = new QPushButton("Cancel", this);
  cmdCancel_->setObjectName("cmdCancel");
  cmdOK_ = new QPushButton("Finish", this);
  cmdOK_->setObjectName("cmdOK");
  // Buttons in a dialog are auto-default unless told otherwise, and Enter in a coordinate box
  // would press one of them. With this off, Enter just ends the edit.
  cmdOK_->setAutoDefault(false);
  cmdCancel_->setAutoDefault(false);
  cmdEdit_->setAutoDefault(false);
  right->addWidget(cmdEdit_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdCancel_);
  buttons->addWidget(cmdOK_);
  right->addLayout(buttons);
  right->addStretch();
  layout->addLayout(right);

  platform::ConnectEntry(cmdEdit_, &QPushButton::clicked, this, [this] {
    // A click that doesn't move the focus raises no editingFinished, so a box may still be marked
    // here. The same holds for Finish below.
    ApplyTypedCoordinates();
    form_.EditPointsManually();
    hide();
  });
  platform::ConnectEntry(cmdCancel_, &QPushButton::clicked, this, [this] {
    form_.Cancel();
    hide();
  });
  platform::ConnectEntry(cmdOK_, &QPushButton::clicked, this, [this] {
    ApplyTypedCoordinates();
    // When Finish returns false the window stays open with the texts as they are, so that the user
    // can go on.
    if (form_.Finish()) hide();
  });
}

void frmGeoreferenceWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  platform::RunEntry(this, "Form_Activate", [this] { Activate(); });
}

void frmGeoreferenceWindow::Activate() {
  // Has to come first, since the image size, the captions and the map texts below are all read
  // from form_. Without an image the map boxes and the check box are still filled.
  form_.Activate();
  if (form_.HasImage()) {
    const QImage picture(QString::fromStdString(
        modFileManagement::ResolveFileName(st_.model.GeorefPicture).string()));
    const int height = image1_->height();
    // Keeps the picture's proportions at the label's height: 800 by 600 pixels at a height of 240
    // gives a width of 320. An image height of zero gives a square and avoids the division.
    const int width = form_.ImageHeight() > 0 ? height * form_.ImageWidth() / form_.ImageHeight() : height;
    // A very narrow picture would come out at no width: 1 by 1000 pixels gives 0, which is raised
    // to 1.
    image1_->setFixedWidth(std::max(1, width));
    image1_->setPixmap(QPixmap::fromImage(picture));
    // The window grows or shrinks with the picture's width.
    layout()->activate();
    // The layout was activated first so that it takes in the label's new width at once, and the
    // size hint used here is up to date.
    adjustSize();
    for (std::size_t i = 0; i < 4; ++i) lblPixel_[i]->setText(QString::fromStdString(form_.PixelCaptions()[i]));
  }
  for (std::size_t i = 0; i < 4; ++i) {
    txtMapCoords_[i]->setText(QString::fromStdString(form_.MapTexts()[i]));
    // setText has just replaced whatever was typed, so the mark must go too, or the stored value
    // would be applied as if it were typed.
    typed_[i] = false;
  }
  // setChecked doesn't raise clicked, so this doesn't call AspectClicked.
  chkAspect_->setChecked(form_.MaintainAspect());
}

// The boxes typed into since they were last applied go into the rectangle, in their order.
void frmGeoreferenceWindow::ApplyTypedCoordinates() {
  for (int i = 0; i < 4; ++i) {
    if (!typed_[static_cast<std::size_t>(i)]) continue;
    // Cleared before the call, so that if the call leads back here the same box isn't applied a
    // second time.
    typed_[static_cast<std::size_t>(i)] = false;
    platform::QtTextBox box(*txtMapCoords_[static_cast<std::size_t>(i)]);
    form_.MapCoordChanged(i, box);
  }
}

}  // namespace korvane
