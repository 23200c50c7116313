// The point value viewer: a small floating window that, while the map is in its point-value
// mode, shows at the cursor the coordinates, the head, the leakage and the ground elevation and
// two quantities chosen from two lists (velocities, discharges, gradient, observed head,
// conductivity, layer bottom and thickness, porosity, concentration), with a short line pointing
// down the discharge. Values come from the result grids of the layer on view and the aquifer
// queries. This is its logic with the rows as texts; the window on Qt shows them.
#pragma once

#include <array>
#include <span>
#include <string>

#include "mapwindow/maptools.h"
#include "model/modelstate.h"
#include "platform/twips.h"

namespace korvane {

class GraphicsWindow;

class frmViewPointValues : public frmViewPointValuesInterface {
 public:
  static constexpr int kRows = 7;
  // The thirteen quantities of both lists, each padded to twelve characters.
  static std::span<const char* const> Items();

  frmViewPointValues(ModelState& st, GraphicsWindow& map);
  ~frmViewPointValues() override = default;

  // frmViewPointValuesInterface
  void Pause(bool paused) override { Paused = paused; }
  bool IsPaused() const override { return Paused; }
  void MoveValues(double x, double y) override;
  void Hide() override;

  // The main window's Point Value command: mode 11, unpaused, shown and in front.
  void Open();

  // The handlers.
  void Form_Load();
  void Form_Activate();
  // Button 1 left, 2 right.
  void Form_MouseDown(int button);
  void Frame1_MouseMove();
  void cmbSelect1_Click(int row);
  void cmbSelect2_Click(int row);
  void cmdSpecifyLocation_Click();

  bool Loaded() const { return loaded_; }
  bool Shown() const { return shown_; }

  // The variables and the controls.
  bool Paused = false;
  double LastX = 0.0;
  double LastY = 0.0;
  std::array<std::string, kRows> txtInfo;
  std::array<std::string, kRows> lblUnits;
  int select1 = -1;  // the list rows chosen; -1 none
  int select2 = -1;
  bool listsFilled = false;
  // The direction line: its fixed start and its end, in twips in the window.
  int lineX1 = 360, lineY1 = 360, lineX2 = 360, lineY2 = 360;
  platform::TwipsRect place{0, 0, 2400, 2760};

 protected:
  // The window shows the rows again; shows, hides or closes itself.
  virtual void Changed() {}
  virtual void SetShown(bool /*shown*/) {}
  virtual void BringToFront() {}

 private:
  void EnsureLoaded();
  void Unload();
  std::string Quantity(int item, double x, double y, int& unitKind) const;
  double Sample(const GridRecord& grid, double x, double y, bool blank) const;
  double Qx(double x, double y) const;
  double Qy(double x, double y) const;
  // n b at the point; 0 where the layer is dry.
  double SaturatedThickness(double x, double y) const;
  double PointVelocityX(double x, double y) const;
  double PointVelocityY(double x, double y) const;
  double PointSpeed(double x, double y) const;
  double PointDischarge(double x, double y) const;
  double PointGradient(double x, double y) const;
  std::string Units(int kind) const;
  void Redisplay();

  ModelState& st_;
  GraphicsWindow& map_;
  bool loaded_ = false;
  bool shown_ = false;
};

}  // namespace korvane
