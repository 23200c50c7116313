#include "workspace/ui/frm_Main.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>

namespace korvane {

namespace {

struct Panel {
  const char* text;
  const char* toolTip;
  int minimumWidth;  // pixels
};

constexpr Panel kPanels[4] = {
    {"x-coord", "Displays x coordinate of mouse in viewing window", 93},
    {"y-coord", "Displays Y coordinate of mouse in viewing window", 93},
    {"", "Switch Flow Engine", 20},
    {"Welcome to Korvane, the user-friendly analytic element modeling interface ",
     "Helpful Hints Window", 1},
};

}  // namespace

frm_Main::frm_Main(QWidget* parent) : QMainWindow(parent), mdi_(new QMdiArea(this)) {
  setWindowTitle(" Korvane");
  setObjectName("frm_Main");
  setCentralWidget(mdi_);
  resize(1024, 768);
  statusBar()->setObjectName("sbrHints");
  for (int i = 0; i < 4; ++i) {
    QLabel* label = new QLabel(QString::fromUtf8(kPanels[i].text), this);
    label->setToolTip(QString::fromUtf8(kPanels[i].toolTip));
    label->setMinimumWidth(kPanels[i].minimumWidth);
    label->setFrameShape(QFrame::StyledPanel);
    statusBar()->addWidget(label, i == 3 ? 1 : 0);  // the hints take the rest of the bar
    panels_[i] = label;
  }
}

QLabel* frm_Main::statusPanel(int panel) const {
  return panel >= 1 && panel <= 4 ? panels_[panel - 1] : nullptr;
}

void frm_Main::SetStatusHint(const std::string& text) {
  panels_[3]->setText(QString::fromStdString(text));
}

void frm_Main::EnableModelControls(bool enabled) { mdi_->setEnabled(enabled); }

platform::TwipsRect frm_Main::Placement() const {
  const int dpi = logicalDpiX();
  const QRect g = geometry();
  return {platform::PixelsToTwips(g.x(), dpi), platform::PixelsToTwips(g.y(), dpi),
          platform::PixelsToTwips(g.width(), dpi), platform::PixelsToTwips(g.height(), dpi)};
}

void frm_Main::closeEvent(QCloseEvent* event) {
  if (onClose_) onClose_();
  event->accept();
}

}  // namespace korvane
