// The frame of the interactive program: the main window that holds the tool windows, with the
// status bar whose fourth panel shows the hints.
#pragma once

#include <functional>

#include <QMainWindow>

#include "workspace/frm_MainInterface.h"

class QLabel;
class QMdiArea;

namespace korvane {

class frm_Main : public QMainWindow, public frm_MainInterface {
  Q_OBJECT

 public:
  explicit frm_Main(QWidget* parent = nullptr);
  QMdiArea* mdiArea() const { return mdi_; }
  // The panels of the status bar, in order: x and y of the cursor, the engine, the hints.
  QLabel* statusPanel(int panel) const;

  void SetStatusHint(const std::string& text) override;
  void EnableModelControls(bool enabled) override;
  // The menus are not built yet: the window keeps whether the DEM entry is enabled.
  void EnableDEMMenu() override { demMenuEnabled_ = true; }
  bool DEMMenuEnabled() const { return demMenuEnabled_; }
  platform::TwipsRect Placement() const override;
  // Runs when the window closes, before the program ends.
  void SetCloseHandler(std::function<void()> handler) { onClose_ = std::move(handler); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::function<void()> onClose_;
  bool demMenuEnabled_ = false;
  QMdiArea* mdi_;
  QLabel* panels_[4];
};

}  // namespace korvane
