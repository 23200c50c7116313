/*
 * Shows the model manager: one tab per entry of state.forms.modelManager, with the selected
 * model's facts, screenshot and buttons. Clicks are handed to the frmModelManager functions along
 * with the state, and Refresh copies the state back onto the widgets. The screenshots are kept
 * here instead, in shots_, indexed by model number like state.workspace.Models, so the two must
 * grow and shrink in step. Layout is worked out in twips and turned into pixels at the window's
 * own resolution.
 */
#include "workspace/ui/frmModelManagerWindow.h"

#include <algorithm>

#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>

#include "state/state.h"
#include "workspace/ui/frmModelPropertiesWindow.h"
#include "platform/ui/twipsgeometry.h"
#include "platform/ui/entrypoints.h"

namespace korvane {

namespace {

// A line of the model's information: a folder longer than the label shows its start and end
// with an ellipsis between, the whole text in its tool tip.
void ShowInfo(QLabel* label, const QString& text) {
  // The tool tip is also the only full copy of the text: resizeEvent reads it back to shorten the
  // line anew for another width.
  label->setToolTip(text);
  label->setText(label->fontMetrics().elidedText(text, Qt::ElideMiddle, std::max(label->contentsRect().width(), 1)));
}

// The window's layout in twips: its height, the screenshot box, the facts' frame and buttons.
constexpr int kHeight = 2540;
constexpr int kWidth = 3585;
constexpr int kTabHeight = 2120;
constexpr int kShotLeft = 120;
constexpr int kShotTop = 420;
constexpr int kShotSize = 1215;
constexpr int kFrameLeft = 1440;
constexpr int kFrameHeight = 1000;
constexpr int kButtonHeight = 330;

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Refresh asks for a mark only when Image is not 0: 1 gives green and other values grey. The
// half-pixel offset centres the one-pixel outline on whole pixels, so the circle just fills the 11
// by 11 picture.
QPixmap ModelTabMark(int image) {
  QPixmap mark(11, 11);
  mark.fill(Qt::transparent);
  QPainter p(&mark);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(image == 1 ? QColor(0, 180, 0) : QColor(200, 200, 200));
  p.drawEllipse(QRectF(0.5, 0.5, 10, 10));
  return mark;
}

frmModelManagerWindow::frmModelManagerWindow(State& st, QWidget* parent)
    : QWidget(parent), ManagerWindow(st), state_(st) {
  setObjectName("frmModelManager");
  setWindowTitle(" Model Manager");
  tabModelManager_ = new QTabBar(this);
  tabModelManager_->setObjectName("tabModelManager");
  tabModelManager_->setExpanding(false);
  tabModelManager_->setDrawBase(true);
  picScrnShot_ = new QLabel(this);
  picScrnShot_->setObjectName("picScrnShot");
  picScrnShot_->setFrameShape(QFrame::Box);
  // A QLabel has no clicked signal, so presses on the picture and on the four fact lines are
  // caught in eventFilter.
  picScrnShot_->installEventFilter(this);
  Frame1_ = new QGroupBox(this);
  Frame1_->setObjectName("Frame1");
  for (int i = 0; i < 4; ++i) {
    lblModelInfo_[i] = new QLabel(Frame1_);
    lblModelInfo_[i]->setObjectName(QString("lblModelInfo%1").arg(i));
    lblModelInfo_[i]->setCursor(Qt::PointingHandCursor);
    lblModelInfo_[i]->installEventFilter(this);
  }
  ShowInfo(lblModelInfo_[3], "units");
  cmdLoadModel_ = new QPushButton("Activate", this);
  cmdLoadModel_->setObjectName("cmdLoadModel");
  cmdRemoveModel_ = new QPushButton("Remove Model", this);
  cmdRemoveModel_->setObjectName("cmdRemoveModel");

  // tabBarClicked reports the user's clicks only, even on the tab already current, and gives -1
  // beside the tabs. Tabs count from 0 in Qt but from 1 in the state, hence index + 1.
  platform::ConnectEntry(tabModelManager_, &QTabBar::tabBarClicked, this, [this](int index) {
    if (refreshing_ || index < 0) return;
    frmModelManager::SelectTab(state_, index + 1);
  });
  platform::ConnectEntry(cmdLoadModel_, &QPushButton::clicked, this,
                         [this] { frmModelManager::ActivateSelected(state_); });
  platform::ConnectEntry(cmdRemoveModel_, &QPushButton::clicked, this,
                         [this] { frmModelManager::RemoveSelected(state_); });

  // A twip is 1/1440 inch, so at 96 dpi a pixel is 15 twips and the width of 3585 comes to 239
  // pixels.
  const int dpi = logicalDpiX();
  resize(platform::TwipsToPixels(kWidth, dpi), platform::TwipsToPixels(kHeight, dpi));
  Refresh();
}

frmModelManagerWindow::~frmModelManagerWindow() = default;

// window() is evaluated on the first call only, so the properties window is given the top-level
// window that holds the manager at that moment.
frmModelPropertiesWindow& frmModelManagerWindow::properties() {
  // The manager owns the one properties window, made when it is first needed.
  if (ModProp_ == nullptr) ModProp_ = new frmModelPropertiesWindow(state_, this, window());
  return *ModProp_;
}

// Inside an MDI area the subwindow is what must be moved, shown, raised and hidden; standing
// alone, the manager is its own frame.
QWidget* frmModelManagerWindow::Frame() const {
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  return sub != nullptr ? static_cast<QWidget*>(sub) : const_cast<frmModelManagerWindow*>(this);
}

// Models count from 0 here. A number out of range gives a null picture, which ShowScreenShot
// treats as no screenshot.
QPixmap frmModelManagerWindow::screenshot(int model) const {
  return model >= 0 && model < static_cast<int>(shots_.size()) ? shots_[static_cast<std::size_t>(model)] : QPixmap();
}

bool frmModelManagerWindow::CaptureScreenShot(int model) {
  if (model < 0) return false;
  // The list only grows here, to the number of models. With two models and no shots yet, model 1
  // makes room for two, while model 2 is refused by the next check.
  if (shots_.size() < state_.workspace.Models.size()) shots_.resize(state_.workspace.Models.size());
  if (model >= static_cast<int>(shots_.size())) return false;
  const QPixmap picture = source_ ? source_() : QPixmap();
  // A source that delivers nothing leaves the earlier picture in place and reports failure. With
  // no source set at all, an empty picture is stored and the call succeeds.
  if (source_ && picture.isNull()) return false;
  shots_[static_cast<std::size_t>(model)] = picture;
  return true;
}

void frmModelManagerWindow::ReleaseScreenShot(int model) {
  // Erasing moves the later shots down: after model 1 of 0, 1 and 2 goes, the shot of 2 is found
  // under 1. Call it once for each model removed, or the pictures end up with the wrong models.
  if (model >= 0 && model < static_cast<int>(shots_.size())) shots_.erase(shots_.begin() + model);
}

void frmModelManagerWindow::ShowScreenShot(int model) {
  const QPixmap shot = screenshot(model);
  // The whole map picture fills the whole box.
  picScrnShot_->setPixmap(shot.isNull() ? QPixmap()
                                        : shot.scaled(picScrnShot_->size(), Qt::IgnoreAspectRatio,
                                                      Qt::SmoothTransformation));
  // repaint draws at once instead of waiting for the event loop.
  picScrnShot_->repaint();
}

void frmModelManagerWindow::Refresh() {
  const ModelManagerState& mm = state_.forms.modelManager;
  // While the tabs are rebuilt the flag makes the tab handler ignore what it receives, so a
  // half-filled bar cannot select a model.
  refreshing_ = true;
  while (tabModelManager_->count() > static_cast<int>(mm.Tabs.size())) tabModelManager_->removeTab(tabModelManager_->count() - 1);
  // Existing tabs are reused and rewritten in place; surplus ones have already been taken off the
  // end.
  for (std::size_t i = 0; i < mm.Tabs.size(); ++i) {
    const int tab = static_cast<int>(i);
    if (tab >= tabModelManager_->count()) tabModelManager_->addTab(QString());
    tabModelManager_->setTabText(tab, Text(mm.Tabs[i].Caption));
    tabModelManager_->setTabIcon(tab, mm.Tabs[i].Image == 0 ? QIcon() : QIcon(ModelTabMark(mm.Tabs[i].Image)));
  }
  // SelectedTab counts from 1. Zero or a number past the last tab leaves the current tab as it is.
  if (mm.SelectedTab >= 1 && mm.SelectedTab <= tabModelManager_->count())
    tabModelManager_->setCurrentIndex(mm.SelectedTab - 1);
  refreshing_ = false;
  for (int i = 0; i < 4; ++i) ShowInfo(lblModelInfo_[i], Text(mm.ModelInfo[static_cast<std::size_t>(i)]));
  cmdLoadModel_->setText(Text(mm.LoadCaption));
  cmdLoadModel_->setEnabled(mm.LoadEnabled);
  cmdRemoveModel_->setText(Text(mm.RemoveCaption));
  cmdRemoveModel_->setEnabled(mm.RemoveEnabled);
  cmdLoadModel_->setVisible(mm.DetailsVisible);
  Frame1_->setVisible(mm.DetailsVisible);
  picScrnShot_->setVisible(mm.DetailsVisible);
  // The picture is dropped with the details, so the box is blank when they return until
  // ShowScreenShot fills it again.
  if (!mm.DetailsVisible) picScrnShot_->clear();
}

void frmModelManagerWindow::Place(const platform::TwipsRect& rect) { platform::SetGeometryTwips(Frame(), rect); }

platform::TwipsRect frmModelManagerWindow::Placement() const { return platform::GeometryTwips(Frame()); }

void frmModelManagerWindow::ShowWindow() {
  Frame()->show();
  show();
  Frame()->raise();
  setFocus();
}

void frmModelManagerWindow::ShowPropertiesWindow() { properties().ShowModal(); }

// Any mouse button counts. A press on a fact line opens the selected model's properties, and one
// on the picture draws the ModelView screenshot again. Returning true keeps the press from the
// label itself.
bool frmModelManagerWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    for (QLabel* label : lblModelInfo_) {
      if (watched == label) {
        platform::RunEntry(this, watched, "Click", platform::EntryKind::Action,
                           [this] { frmModelManager::ShowSelectedProperties(state_); });
        return true;
      }
    }
    if (watched == picScrnShot_) {
      platform::RunEntry(this, watched, "Click", platform::EntryKind::Action,
                         [this] { ShowScreenShot(state_.forms.modelManager.ModelView); });
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void frmModelManagerWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int dpi = logicalDpiX();
  const auto px = [dpi](int twips) { return platform::TwipsToPixels(twips, dpi); };
  const int width = platform::PixelsToTwips(this->width(), dpi);
  tabModelManager_->setGeometry(0, 0, px(std::max(width - 120, 0)), px(kTabHeight));
  picScrnShot_->setGeometry(px(kShotLeft), px(kShotTop), px(kShotSize), px(kShotSize));
  const int frameWidth = std::max(width - 1680, 240);
  Frame1_->setGeometry(px(kFrameLeft), px(kShotTop - 60), px(frameWidth), px(kFrameHeight));
  const int labelWidth = frameWidth - 240;
  // The fourth line starts at 780 and ends at 1000, exactly the frame's height, so a further line
  // would need a taller frame.
  for (int i = 0; i < 4; ++i) {
    lblModelInfo_[i]->setGeometry(px(120), px(120 + 220 * i), px(labelWidth), px(220));
    // This must follow setGeometry, since ShowInfo measures the label's present width.
    ShowInfo(lblModelInfo_[i], lblModelInfo_[i]->toolTip());
  }
  cmdLoadModel_->setGeometry(px(kFrameLeft), px(kShotTop + kFrameHeight), px(frameWidth), px(kButtonHeight));
  // The button starts at 1780 and ends at 2110, just inside the tab bar's height of 2120.
  cmdRemoveModel_->setGeometry(px(kFrameLeft), px(kShotTop + kFrameHeight + kButtonHeight + 30), px(frameWidth),
                               px(kButtonHeight));
}

void frmModelManagerWindow::closeEvent(QCloseEvent* event) {
  // The manager lives as long as the program: closing only hides it.
  event->ignore();
  // The frame is hidden, not just this widget, so that no empty subwindow stays behind; ShowWindow
  // brings both back.
  Frame()->hide();
}

}  // namespace korvane
