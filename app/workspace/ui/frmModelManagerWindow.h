// The model manager on Qt: a child of the main window's MDI area with one tab per open model,
// the selected model's screenshot and facts, and its Activate and Remove buttons. Every click
// goes to the core's logic of the model list; after each change the window shows the state
// that logic keeps. The screenshots live in memory only, one per model record, and go with it.
#pragma once

#include <functional>
#include <vector>

#include <QPixmap>
#include <QWidget>

#include "workspace/frmModelManager.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTabBar;

namespace korvane {

struct State;
class frmModelPropertiesWindow;

class frmModelManagerWindow : public QWidget, public frmModelManager::ManagerWindow {
  Q_OBJECT

 public:
  explicit frmModelManagerWindow(State& st, QWidget* parent = nullptr);
  ~frmModelManagerWindow() override;

  // Where the screenshots come from: the map's picture as it is now.
  void SetPictureSource(std::function<QPixmap()> source) { source_ = std::move(source); }
  // The screenshot kept for a model (a null picture when there is none).
  QPixmap screenshot(int model) const;

  QTabBar* tabs() const { return tabModelManager_; }
  QLabel* screenshotBox() const { return picScrnShot_; }
  QLabel* info(int i) const { return lblModelInfo_[i]; }
  QPushButton* loadButton() const { return cmdLoadModel_; }
  QPushButton* removeButton() const { return cmdRemoveModel_; }
  frmModelPropertiesWindow& properties();

  // frmModelManagerInterface
  bool CaptureScreenShot(int model) override;
  void ReleaseScreenShot(int model) override;
  void ShowScreenShot(int model) override;
  void Refresh() override;
  void Place(const platform::TwipsRect& rect) override;
  platform::TwipsRect Placement() const override;
  void ShowWindow() override;

 protected:
  void ShowPropertiesWindow() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* Frame() const;

  State& state_;
  std::function<QPixmap()> source_;
  std::vector<QPixmap> shots_;  // one per model record, in the list's order
  QTabBar* tabModelManager_;
  QLabel* picScrnShot_;
  QGroupBox* Frame1_;
  QLabel* lblModelInfo_[4];
  QPushButton* cmdLoadModel_;
  QPushButton* cmdRemoveModel_;
  frmModelPropertiesWindow* ModProp_ = nullptr;
  bool refreshing_ = false;
};

// The two 11 x 11 marks of the tabs: 1 the active model, 2 the others.
QPixmap ModelTabMark(int image);

}  // namespace korvane
