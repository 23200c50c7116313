/*
 * Shows one file's text, read once when the window is built, and opens such windows as children of
 * the main window. Each resize asks the core for a layout in twips and converts it to pixels; each
 * showing or activation renews the button's caption. The stored path serves the label, the
 * reading, the caption and the edit command alike.
 */
#include "workspace/ui/frm_DocumentWindow.h"

#include <QEvent>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>

#include "state/state.h"
#include "workspace/frm_Document.h"
#include "workspace/ui/frm_Main.h"
#include "platform/ui/entrypoints.h"

namespace korvane {

namespace {

// Converts the four numbers at the screen's resolution: at 96 dpi an edge of 120 twips becomes 8
// pixels.
QRect PixelRect(const platform::TwipsRect& r, int dpi) {
  return {platform::TwipsToPixels(r.left, dpi), platform::TwipsToPixels(r.top, dpi),
          platform::TwipsToPixels(r.width, dpi), platform::TwipsToPixels(r.height, dpi)};
}

}  // namespace

// The label's text comes from documentName_, which works because the class declares documentName_
// before lblFilename_ and members are initialised in that order.
frm_DocumentWindow::frm_DocumentWindow(State& st, const std::string& caption, const std::filesystem::path& document,
                                       QWidget* parent)
    : QWidget(parent),
      st_(st),
      documentName_(document.string()),
      lblFilename_(new QLabel(QString::fromStdString(documentName_), this)),
      rtbDocument_(new QPlainTextEdit(this)),
      cmdEdit_(new QPushButton(this)) {
  setObjectName("frm_Document");
  setWindowTitle(QString::fromStdString(caption));
  lblFilename_->setObjectName("lblFilename");
  rtbDocument_->setObjectName("rtbDocument");
  cmdEdit_->setObjectName("cmdEdit");
  QFont font("Courier New");
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  rtbDocument_->setFont(font);
  rtbDocument_->setReadOnly(true);
  rtbDocument_->setLineWrapMode(QPlainTextEdit::NoWrap);
  rtbDocument_->setUndoRedoEnabled(false);
  QFile file(QString::fromStdString(documentName_));
  // A file that can't be opened leaves the viewer empty, without a message; one that opens is read
  // whole and taken as UTF-8.
  if (file.open(QIODevice::ReadOnly)) rtbDocument_->setPlainText(QString::fromUtf8(file.readAll()));
  platform::ConnectEntry(cmdEdit_, &QPushButton::clicked, this,
                         [this] { frm_Document::EditDocument(st_, documentName_); });
  Activate();
}

void frm_DocumentWindow::Activate() {
  cmdEdit_->setText(QString::fromStdString(frm_Document::EditButtonCaption(documentName_)));
}

void frm_DocumentWindow::changeEvent(QEvent* event) {
  // Qt sends this event for losing activation as well as for gaining it, so the test lets through
  // the gain alone.
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    platform::RunEntry(this, "Form_Activate", [this] { Activate(); });
  QWidget::changeEvent(event);
}

void frm_DocumentWindow::showEvent(QShowEvent* event) {
  platform::RunEntry(this, "Form_Activate", [this] { Activate(); });
  QWidget::showEvent(event);
}

void frm_DocumentWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  platform::RunEntry(this, nullptr, "Form_Resize", platform::EntryKind::Continuous, [this] {
    const int dpi = logicalDpiX();
    const frm_Document::Layout layout =
        frm_Document::Resize(platform::PixelsToTwips(width(), dpi), platform::PixelsToTwips(height(), dpi));
    // The label keeps 120 twips free on both sides. A window 400 pixels wide at 96 dpi is 6000
    // twips, which leaves 5760; the lower bound of 0 keeps a very narrow window from giving a
    // negative width.
    lblFilename_->setGeometry(
        PixelRect({120, 120, std::max(0, platform::PixelsToTwips(width(), dpi) - 240), 255}, dpi));
    rtbDocument_->setGeometry(PixelRect(layout.text, dpi));
    cmdEdit_->setGeometry(PixelRect(layout.button, dpi));
  });
}

// The viewer starts without a parent and gets one when AddChild wraps it in a sub-window. Both
// delete themselves on closing, so last_ is a QPointer, which turns null once the viewer is gone.
// The place is given to the sub-window, frame included.
void DocumentViewers::OpenDocument(const std::string& caption, const std::filesystem::path& document,
                                   const platform::TwipsRect& place) {
  auto* viewer = new frm_DocumentWindow(st_, caption, document);
  viewer->setAttribute(Qt::WA_DeleteOnClose);
  QMdiSubWindow* child = main_.AddChild(viewer);
  child->setAttribute(Qt::WA_DeleteOnClose);
  child->setGeometry(PixelRect(place, main_.logicalDpiX()));
  last_ = viewer;
}

}  // namespace korvane
