// The finite-difference grid editor: lines found, added, deleted, refined and coarsened by
// clicks, smoothing, uniform counts, orientation, and the hint lines.
#include <gtest/gtest.h>

#include <cmath>

#include "meshes/frmGridEditLines.h"
#include "meshes/modGridFiles.h"
#include "scratch.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace frmGridEdit;

// Checks the editing of a finite-difference grid, whose column and row edges are rising
// coordinates along the grid's own axes, with one edge more than there are cells. A click is
// matched to the nearest line, and the operation then changes the edges and the count of that
// direction together. Refining takes two clicks, and PendingLine carries the first line to the
// second click, with -1 for none. Prompts, smoothing and the hint lines work on the same grid and
// editing state.
GridFrame Grid(int nx, int ny, double cell = 10.0) {
  GridFrame g;
  g.isValid = true;
  g.nx = nx;
  g.ny = ny;
  for (int i = 0; i <= nx; ++i) g.xs.push_back(i * cell);
  for (int j = 0; j <= ny; ++j) g.ys.push_back(j * cell);
  return g;
}

// The references e and grid point into t, so t has to be declared before them, and a copy of this
// struct would still edit the first one's state. EditedGridType 1 makes the click handlers work on
// the transport grid, which is the one grid refers to.
struct Editing {
  doubles::TestState t;
  GridEditState& e = t.st.meshes.gridEdit;
  GridFrame& grid = t.st.model.Transport.Grid;
  Editing(int nx, int ny, double cell = 10.0) {
    grid = Grid(nx, ny, cell);
    e.EditedGridType = 1;
  }
};

TEST(GridEdit, TheNearestLineTiesToTheLowerAndStaysWithinTheGrid) {
  GridFrame g = Grid(4, 2);
  g.xs = {0, 10, 30, 35, 40};
  struct Case {
    double x;
    int line;
  };
  for (const Case& c : {Case{-50, 0}, Case{4, 0}, Case{5, 0}, Case{6, 1}, Case{20, 1}, Case{21, 2}, Case{33, 3},
                        Case{39, 4}, Case{99, 4}}) {
    EXPECT_EQ(FindNearestGridLine(g, kColumns, c.x, 5.0), c.line) << c.x;
  }
  // A rotated grid measures along its own axes.
  g.angle = 3.14159265359 / 2.0;
  EXPECT_EQ(FindNearestGridLine(g, kColumns, -1.0, 29.0), 2);
}

TEST(GridEdit, RefiningLinesTwoToFiveOfTenColumnsHalvesTheirCells) {
  Editing f(10, 3);
  f.e.Direction = kColumns;
  f.e.Operation = kRefine;
  RefineEditingGrid(f.t.st, f.e, 21.0, 5.0);
  EXPECT_EQ(f.e.PendingLine, 2);
  RefineEditingGrid(f.t.st, f.e, 49.0, 5.0);
  EXPECT_EQ(f.e.PendingLine, -1);
  ASSERT_EQ(f.grid.nx, 13);
  EXPECT_EQ(f.grid.xs, (std::vector<double>{0, 10, 20, 25, 30, 35, 40, 45, 50, 60, 70, 80, 90, 100}));
  EXPECT_EQ(f.grid.ny, 3);
  // The same line twice changes nothing, and the next click starts a new pair.
  RefineEditingGrid(f.t.st, f.e, 60.0, 5.0);
  // Both 60 and 61 are nearest to the edge at 60, so the pair spans no cells. It still uses up the
  // pending line, which is why the click at 90 opens a new pair, with index 12 in the refined
  // grid.
  RefineEditingGrid(f.t.st, f.e, 61.0, 5.0);
  EXPECT_EQ(f.grid.nx, 13);
  RefineEditingGrid(f.t.st, f.e, 90.0, 5.0);
  EXPECT_EQ(f.e.PendingLine, 12);
}

// Refining the whole width doubles the columns; the refinement that would pass the 32767
// cells that the grid's file can hold is refused with a message, and the grid as it stands is
// written and read back whole.
TEST(GridEdit, ARefinementPastTheFilesCountIsRefusedAndTheGridReadsBack) {
  Editing f(40, 2);
  f.e.Direction = kColumns;
  f.e.Operation = kRefine;
  for (int refine = 1; refine <= 10; ++refine) {
    RefineEditingGrid(f.t.st, f.e, 0.0, 5.0);
    RefineEditingGrid(f.t.st, f.e, 400.0, 5.0);
    // This also holds for the refused tenth pair: a refusal clears the pending line, so the next
    // click cannot complete a pair that was turned down.
    EXPECT_EQ(f.e.PendingLine, -1);
  }
  EXPECT_EQ(f.grid.nx, 40 << 9);  // 20480: the tenth refinement would give 40960
  EXPECT_EQ(f.t.dialogs.Messages(),
            std::vector<std::string>{"Cannot refine: the grid would have 40960 columns, and a grid holds at most "
                                     "32767 in each direction."});
  EXPECT_DOUBLE_EQ(f.grid.xs.back(), 400.0);

  testing_support::ScratchFolder folder{false};
  const std::filesystem::path file = folder.path() / "concgrid.fwg";
  std::string message;
  ASSERT_TRUE(modGridFiles::WriteFDGridFile(file, f.grid, message)) << message;
  GridFrame back;
  ASSERT_TRUE(modGridFiles::ReadFDGridFile(f.t.st, file, back));
  EXPECT_EQ(back.nx, f.grid.nx);
  EXPECT_EQ(back.ny, 2);
  // The sizes are asserted before index 12345 is read, because the vector's operator[] does not
  // check its range.
  ASSERT_EQ(back.xs.size(), f.grid.xs.size());
  EXPECT_DOUBLE_EQ(back.xs[12345], f.grid.xs[12345]);
}

// A line added by a click is refused once the direction holds as many cells as a file can.
TEST(GridEdit, NoLineIsAddedPastTheFilesCount) {
  Editing f(kMaxGridLines, 1, 1.0);
  f.e.Direction = kColumns;
  // With cells of width 1, x = 10.5 lies between two lines and inside the bounds, so the count is
  // what stops the new line.
  AddEditingGrid(f.t.st, f.e, 10.5, 0.5);
  EXPECT_EQ(f.grid.nx, kMaxGridLines);
  EXPECT_EQ(f.t.dialogs.Messages(),
            std::vector<std::string>{"Cannot add a line: a grid holds at most 32767 cells in each direction."});
}

TEST(GridEdit, CoarseningMakesTheSpanFewerEqualCells) {
  struct Case {
    int lo, hi;
    std::vector<double> xs;
  };
  for (const Case& c : {Case{0, 7, {0, 17.5, 35, 52.5, 70, 80}}, Case{3, 4, {0, 10, 20, 30, 40, 50, 60, 70, 80}},
                        Case{2, 4, {0, 10, 20, 40, 50, 60, 70, 80}}, Case{1, 7, {0, 10, 30, 50, 70, 80}}}) {
    GridFrame g = Grid(8, 1);
    CoarsenGridLines(g, kColumns, c.lo, c.hi, 2);
    EXPECT_EQ(g.xs, c.xs) << c.lo << "-" << c.hi;
    EXPECT_EQ(g.nx, static_cast<int>(c.xs.size()) - 1);
  }
}

TEST(GridEdit, SmoothingRunsAPassForEveryTwentyColumnsAndKeepsTheBounds) {
  doubles::TestState t;
  GridFrame ten = Grid(10, 4);
  ten.xs[3] = 33.0;
  const GridFrame before = ten;
  // Ten columns give no pass at all, although one edge is uneven: 10 / 20 = 0.5 goes down to 0,
  // while the 30 columns below give 1.5 and two passes.
  SmoothGrid(t.st, ten);
  EXPECT_EQ(ten.xs, before.xs);
  GridFrame g = Grid(30, 4);
  g.xs[15] = 160.0;
  g.ys[2] = 35.0;
  std::vector<double> x = g.xs, y = g.ys;
  for (int pass = 0; pass < 2; ++pass) {
    // The smoothing works in place, so x[i] already holds this pass's value while x[i + 2] is
    // still the old one; working from a copy would give other numbers. Columns keep half of their
    // own position, rows take the mean of their neighbours. In the first pass the rows 0, 10, 35,
    // 30, 40 become 0, 17.5, 23.75, 31.875, 40. The column count also sets the passes for the
    // rows.
    for (int i = 0; i <= 28; ++i) x[i + 1] = (x[i] + x[i + 2]) * 0.25 + x[i + 1] * 0.5;
    for (int j = 0; j <= 2; ++j) y[j + 1] = (y[j] + y[j + 2]) * 0.5;
  }
  SmoothGrid(t.st, g);
  EXPECT_EQ(g.xs, x);
  EXPECT_EQ(g.ys, y);
  EXPECT_EQ(g.xs.front(), 0.0);
  EXPECT_EQ(g.xs.back(), 300.0);
  EXPECT_EQ(g.ys.back(), 40.0);
  // A redraw for each pass.
  EXPECT_EQ(std::count(t.graphicsWindow.calls.begin(), t.graphicsWindow.calls.end(), "Redraw misc"), 2);
}

TEST(GridEdit, BoundsCannotBeDeletedInnerLinesMerge) {
  Editing f(3, 1);
  f.e.Operation = kDelete;
  f.e.Direction = kRows;
  DeleteEditingGrid(f.t.st, f.e, 5.0, 1.0);
  DeleteEditingGrid(f.t.st, f.e, 5.0, 9.0);
  EXPECT_EQ(f.t.dialogs.Messages(), (std::vector<std::string>{"Cannot delete grid bounds", "Cannot delete grid bounds"}));
  EXPECT_EQ(f.grid.ny, 1);
  f.e.Direction = kColumns;
  DeleteEditingGrid(f.t.st, f.e, 19.0, 5.0);
  EXPECT_EQ(f.grid.xs, (std::vector<double>{0, 10, 30}));
  EXPECT_EQ(f.grid.nx, 2);
}

TEST(GridEdit, ALineIsAddedUnderTheClickOnlyBetweenTheBoundsAndOffTheLines) {
  Editing f(3, 2);
  f.e.Direction = kColumns;
  // A click exactly on the line at 10 would make a cell of no width, and 31 and -1 lie outside the
  // bounds, so the count stays at 3.
  AddEditingGrid(f.t.st, f.e, 10.0, 5.0);
  AddEditingGrid(f.t.st, f.e, 31.0, 5.0);
  AddEditingGrid(f.t.st, f.e, -1.0, 5.0);
  EXPECT_EQ(f.grid.nx, 3);
  AddEditingGrid(f.t.st, f.e, 17.25, 5.0);
  EXPECT_EQ(f.grid.xs, (std::vector<double>{0, 10, 17.25, 20, 30}));
  // An invalid grid takes no clicks.
  f.grid.isValid = false;
  AddEditingGrid(f.t.st, f.e, 25.0, 5.0);
  EXPECT_EQ(f.grid.nx, 4);
}

TEST(GridEdit, APendingLineSurvivesAChangeOfDirectionButNotOfOperation) {
  Editing f(6, 6);
  f.e.Direction = kRows;
  f.e.Operation = kRefine;
  RefineEditingGrid(f.t.st, f.e, 5.0, 19.0);
  SetDirection(f.e, kColumns);
  EXPECT_EQ(f.e.PendingLine, 2);
  RefineEditingGrid(f.t.st, f.e, 41.0, 5.0);
  EXPECT_EQ(f.grid.nx, 8);
  EXPECT_EQ(f.grid.ny, 6);
  RefineEditingGrid(f.t.st, f.e, 5.0, 5.0);
  SetOperation(f.e, kCoarsen);
  EXPECT_EQ(f.e.PendingLine, -1);
}

TEST(GridEdit, PromptsSetUniformCountsAndTheOrientation) {
  Editing f(5, 5);
  f.grid.xs = {0, 1, 2, 3, 4, 100};
  // The new count keeps the outer edges and spaces the inner ones evenly: 0 to 100 in 4 cells
  // gives steps of 25, whatever the uneven edges were before.
  f.t.dialogs.QueueInput("4");
  ChangeByPrompt(f.t.st, f.e, 1);
  EXPECT_EQ(f.grid.xs, (std::vector<double>{0, 25, 50, 75, 100}));
  EXPECT_EQ(f.t.dialogs.shown.back().title, "Edit Grid: Change Number of Columns");
  EXPECT_EQ(f.t.dialogs.shown.back().defaultText, "5");
  for (const char* answer : {"500", "0", "", "abc"}) {
    f.t.dialogs.QueueInput(answer);
    ChangeByPrompt(f.t.st, f.e, 0);
    EXPECT_EQ(f.grid.ny, 5) << answer;
  }
  // The number at the start of the answer is used and the rest ignored. The angle is entered and
  // shown in degrees but stored in radians.
  f.t.dialogs.QueueInput("30 degrees");
  ChangeByPrompt(f.t.st, f.e, 2);
  EXPECT_DOUBLE_EQ(f.grid.angle, 30 * 3.14159265359 / 180);
  EXPECT_EQ(GridInfo(f.grid)[3], "30");
  f.t.dialogs.QueueInput("");
  ChangeByPrompt(f.t.st, f.e, 2);
  EXPECT_EQ(f.grid.angle, 0.0);
  // The length is the last edge minus the first. A last edge of -1 makes it negative, so the
  // request for 3 rows is refused and the count stays at 5.
  f.grid.ys.back() = -1.0;
  SetUniformRows(f.t.st, f.grid, 3, -1.0);
  EXPECT_EQ(f.t.dialogs.Messages().back(), "Length must be positive");
  EXPECT_EQ(f.grid.ny, 5);
  EXPECT_EQ(GridInfo(Grid(300, 300))[2], "90000");
}

TEST(GridEdit, HintLinesShowTheNewLineOrTheLineActedOn) {
  Editing f(4, 4);
  f.e.Direction = kColumns;
  f.e.Operation = kAdd;
  ShowGridEditOverlay(f.t.st, f.e, 13.0, 20.0);
  auto lines = f.t.map.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].colour, RGB(0, 255, 255));
  EXPECT_EQ(lines[0].width, 3);
  // A line to be added is drawn where the pointer is, without moving to a nearby line, and runs
  // over the full height of the grid.
  EXPECT_EQ(lines[0].x1, 13.0);
  EXPECT_EQ(lines[0].y1, 0.0);
  EXPECT_EQ(lines[0].y2, 40.0);
  f.t.map.ClearRecord();
  f.e.Operation = kRefine;
  f.e.PendingLine = 1;
  f.e.Direction = kRows;
  ShowGridEditOverlay(f.t.st, f.e, 13.0, 28.0);
  lines = f.t.map.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].colour, RGB(0, 255, 255));
  EXPECT_EQ(lines[0].y1, 10.0);
  EXPECT_EQ(lines[1].colour, RGB(150, 0, 0));
  EXPECT_EQ(lines[1].y1, 30.0);
  EXPECT_EQ(lines[1].width, 2);
}

}  // namespace
}  // namespace korvane
