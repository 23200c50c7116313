// The finite-difference grid editor's logic: lines of the flow grid (0) or the transport grid
// (1) added, deleted, refined and coarsened where the user clicks, the spacing smoothed or made
// uniform, the orientation set, the counts shown, and the hint lines under the cursor.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "mapwindow/maptools.h"
#include "meshes/meshesstate.h"
#include "model/modelstate.h"

namespace korvane::frmGridEdit {

enum Direction : int { kRows = 0, kColumns = 1 };
enum Operation : int { kAdd = 0, kDelete = 1, kRefine = 2, kCoarsen = 3 };
// The most cells a grid holds in each direction: its file keeps the counts as 16-bit numbers.
inline constexpr int kMaxGridLines = 32767;

// The grid of the type (0 the flow grid, 1 the transport grid), null for another type.
GridFrame* GridOfType(ModelState& st, int gridType);
// "Flow Grid (Modflow)" or "Concentration Grid"; empty for another type.
std::string TargetCaption(int gridType);

// The line of the direction nearest to the point, 0 .. n.
int FindNearestGridLine(const GridFrame& grid, int direction, double x, double y);
// A line under the point, between the bounds and on no existing line.
void InsertGridLine(GridFrame& grid, int direction, double x, double y);
// Removes an inner line; the bounds are refused with "Cannot delete grid bounds".
void DeleteGridLine(const ModelState& st, GridFrame& grid, int direction, int index);
// Divides each cell between lines lo and hi into `factor` equal cells.
void RefineGridLines(GridFrame& grid, int direction, int lo, int hi, int factor);
// Makes the span between lines lo and hi (hi - lo) / factor equal cells.
void CoarsenGridLines(GridFrame& grid, int direction, int lo, int hi, int factor);
// Smoothing passes (columns / 20 of them) over the inner edges; the bounds stay.
void SmoothGrid(const ModelState& st, GridFrame& grid);
// count equal cells over the length; a negative length is refused.
void SetUniformRows(const ModelState& st, GridFrame& grid, int count, double length);
void SetUniformColumns(const ModelState& st, GridFrame& grid, int count, double length);

// The counts shown: rows, columns, total cells, orientation in degrees.
std::array<std::string, 4> GridInfo(const GridFrame& grid);
// The three prompts (0 rows, 1 columns, 2 orientation) on the edited grid.
void ChangeByPrompt(ModelState& st, const GridEditState& e, int index);

// Clicks on the map in the operations; the edited grid must be valid with cells in the
// direction.
void AddEditingGrid(ModelState& st, GridEditState& e, double x, double y);
void DeleteEditingGrid(ModelState& st, GridEditState& e, double x, double y);
void RefineEditingGrid(ModelState& st, GridEditState& e, double x, double y);
void CoarsenEditingGrid(ModelState& st, GridEditState& e, double x, double y);
// Choosing an operation drops a pending line; choosing a direction keeps it.
void SetOperation(GridEditState& e, int operation);
void SetDirection(GridEditState& e, int direction);
// The hint lines for the cursor on the edited grid.
void ShowGridEditOverlay(const ModelState& st, const GridEditState& e, double x, double y);

}  // namespace korvane::frmGridEdit

namespace korvane {

// The grid editor as the map window's mode 14 reaches it.
class GridEditTool : public frmGridEditInterface {
 public:
  GridEditTool(ModelState& st, MeshesState& ms) : st_(st), ms_(ms) {}
  std::function<void()> bringToFront;
  void AddEditingGrid(double x, double y) override { frmGridEdit::AddEditingGrid(st_, ms_.gridEdit, x, y); }
  void DeleteEditingGrid(double x, double y) override { frmGridEdit::DeleteEditingGrid(st_, ms_.gridEdit, x, y); }
  void RefineEditingGrid(double x, double y) override { frmGridEdit::RefineEditingGrid(st_, ms_.gridEdit, x, y); }
  void CoarsenEditingGrid(double x, double y) override { frmGridEdit::CoarsenEditingGrid(st_, ms_.gridEdit, x, y); }
  void ShowGridEditOverlay(double x, double y) override { frmGridEdit::ShowGridEditOverlay(st_, ms_.gridEdit, x, y); }
  void BringToFront() override {
    if (bringToFront) bringToFront();
  }

 private:
  ModelState& st_;
  MeshesState& ms_;
};

}  // namespace korvane
