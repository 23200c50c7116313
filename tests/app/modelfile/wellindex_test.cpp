// The look-up of wells by position that the capture-zone lines and the transport input's point
// sinks use: for every kind of well field it finds exactly the wells that a scan of all wells
// finds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <string>

#include "modelfile/modReadInputWellIndex.h"

namespace {

using korvane::ElementArray;
using korvane::WellRecord;
using korvane::modReadInput::WellIndex;

void AddWell(ElementArray<WellRecord>& wells, double x, double y, double radius) {
  WellRecord& well = wells[wells.Append()];
  well.X = x;
  well.Y = y;
  well.Radius = radius;
}

// The wells whose own radius holds the point, and the last well within `distance` of it.
std::set<int> Holding(const ElementArray<WellRecord>& wells, double x, double y) {
  std::set<int> found;
  for (int i = 0; i < wells.Count(); ++i) {
    if (std::hypot(wells[i].X - x, wells[i].Y - y) < wells[i].Radius) found.insert(i);
  }
  return found;
}
int LastWithin(const ElementArray<WellRecord>& wells, double x, double y, double distance) {
  int last = -1;
  for (int i = 0; i < wells.Count(); ++i) {
    const double dx = wells[i].X - x, dy = wells[i].Y - y;
    if (dx * dx + dy * dy < distance * distance) last = i;
  }
  return last;
}

void ExpectSameAsAScan(const ElementArray<WellRecord>& wells, const WellIndex& index, double x, double y,
                       double distance) {
  std::set<int> holding;
  index.ForWellsNear(x, y, 0.0, [&](int i) {
    if (std::hypot(wells[i].X - x, wells[i].Y - y) < wells[i].Radius) holding.insert(i);
  });
  EXPECT_EQ(holding, Holding(wells, x, y)) << x << " " << y;
  int last = -1;
  index.ForWellsNear(x, y, distance, [&](int i) {
    const double dx = wells[i].X - x, dy = wells[i].Y - y;
    if (dx * dx + dy * dy < distance * distance) last = std::max(last, i);
  });
  EXPECT_EQ(last, LastWithin(wells, x, y, distance)) << x << " " << y << " " << distance;
}

TEST(WellIndex, FindsWhatAScanOfEveryWellFinds) {
  struct Field {
    const char* name;
    void (*make)(ElementArray<WellRecord>&, std::mt19937&);
    bool grid;  // whether the wells fill their box enough for its cells to be a grid
  };
  const Field fields[] = {
      {"a lattice of small wells",
       [](ElementArray<WellRecord>& w, std::mt19937&) {
         for (int i = 0; i < 900; ++i) AddWell(w, 10.0 * (i % 30), 10.0 * (i / 30), 0.3);
       },
       true},
      {"scattered wells of every size",
       [](ElementArray<WellRecord>& w, std::mt19937& random) {
         std::uniform_real_distribution<double> place(-500.0, 500.0);
         const double radii[] = {0.0, 0.001, 0.3, 2.0, 40.0, 2000.0, -1.0};
         for (int i = 0; i < 700; ++i) AddWell(w, place(random), place(random), radii[i % 7]);
       },
       true},
      {"wells on one point and on one line",
       [](ElementArray<WellRecord>& w, std::mt19937&) {
         for (int i = 0; i < 300; ++i) AddWell(w, 5.0, 5.0, 0.5);
         for (int i = 0; i < 300; ++i) AddWell(w, 7.0, 0.01 * i, 0.004);
       },
       true},
      {"clumps of wells far apart, wider cells than the clumps' spacing",
       [](ElementArray<WellRecord>& w, std::mt19937& random) {
         std::uniform_real_distribution<double> place(0.0, 20.0);
         for (int i = 0; i < 800; ++i) {
           const double clump = 700.0 * (i % 8);
           AddWell(w, clump + place(random), 0.5 * clump + place(random), 0.3);
         }
       },
       false},
      {"wells far apart and without a number",
       [](ElementArray<WellRecord>& w, std::mt19937&) {
         const double nan = std::numeric_limits<double>::quiet_NaN();
         const double inf = std::numeric_limits<double>::infinity();
         AddWell(w, 1e300, -1e300, 1.0);
         AddWell(w, 0.0, 0.0, 1.0);
         AddWell(w, nan, 0.0, 1.0);
         AddWell(w, 3.0, 3.0, inf);
         AddWell(w, inf, 0.0, 1.0);
         AddWell(w, 1e-300, 1e-300, 1e-300);
         for (int i = 0; i < 50; ++i) AddWell(w, 1e6 * i, 0.5, 0.5);
       },
       false},
  };
  for (const Field& field : fields) {
    SCOPED_TRACE(field.name);
    std::mt19937 random(20261216);
    ElementArray<WellRecord> wells;
    field.make(wells, random);
    WellIndex index;
    index.Update(wells);
    EXPECT_EQ(index.GridCellCount() > 0, field.grid);
    std::uniform_real_distribution<double> near(-1.0, 1.0);
    std::uniform_real_distribution<double> place(-600.0, 600.0);
    for (int i = 0; i < wells.Count(); ++i) {
      const WellRecord& w = wells[i];
      ExpectSameAsAScan(wells, index, w.X, w.Y, 0.1);
      ExpectSameAsAScan(wells, index, w.X + w.Radius * near(random), w.Y + w.Radius * near(random), 0.4);
      ExpectSameAsAScan(wells, index, w.X + w.Radius, w.Y, 0.0);  // on the edge: not inside
    }
    for (int k = 0; k < 300; ++k) ExpectSameAsAScan(wells, index, place(random), place(random), 50.0 * near(random));
    ExpectSameAsAScan(wells, index, 1e300, -1e300, 2.0);
    ExpectSameAsAScan(wells, index, 0.0, 0.0, 1e300);

    // Wells added after the index was made, inside the first wells' box and beyond it, are found
    // once it is brought up to date, with the wells they share cells with.
    AddWell(wells, 1.0, 2.0, 0.5);
    AddWell(wells, 1e5, 1e5, 0.5);
    AddWell(wells, wells[0].X, wells[0].Y, 0.2);
    AddWell(wells, 1e5, 1e5 + 0.3, 0.5);
    index.Update(wells);
    ExpectSameAsAScan(wells, index, 1.0, 2.0, 0.2);
    ExpectSameAsAScan(wells, index, 1e5 + 0.1, 1e5, 0.2);
    ExpectSameAsAScan(wells, index, 1e5, 1e5 + 0.2, 0.2);
    for (int i = 0; i < wells.Count(); ++i) ExpectSameAsAScan(wells, index, wells[i].X, wells[i].Y, 0.1);
  }
}

// Points on the very edge of a well's reach, one unit of the last place inside or outside it, at
// map coordinates where that unit is large, with the wells spaced by the side of a cell (or a
// half or a quarter of it, or two or four times it, when the cells take about the wells' spacing)
// so that their reaches end on or next to the edges of cells: the index finds what the scan
// finds.
TEST(WellIndex, PointsOnTheEdgeOfAReachAreFoundAsAScanFinds) {
  const double radius = 0.3;
  for (const double origin : {0.0, 512345.6, 4123456.7, 3.3e8}) for (const double side : {0.8, 1.6, 3.2, 6.4, 12.8}) {
    SCOPED_TRACE(origin);
    SCOPED_TRACE(side);
    ElementArray<WellRecord> wells;
    for (int i = 0; i < 400; ++i) AddWell(wells, origin + side * (i % 20), origin + side * (i / 20), radius);
    AddWell(wells, origin + 0.5 * side, origin + 0.5 * side, side / 2.0);
    WellIndex index;
    index.Update(wells);
    const double inf = std::numeric_limits<double>::infinity();
    for (int i = 0; i < wells.Count(); ++i) {
      const WellRecord& w = wells[i];
      for (const double toward : {-inf, inf}) {
        const double r = w.Radius;
        for (const double x : {std::nextafter(w.X + r, toward), std::nextafter(w.X - r, toward)}) {
          ExpectSameAsAScan(wells, index, x, w.Y, 0.4);
          ExpectSameAsAScan(wells, index, x, std::nextafter(w.Y + r * 1e-9, toward), 0.0);
        }
        const double d = std::nextafter(r / std::sqrt(2.0), toward);
        ExpectSameAsAScan(wells, index, w.X + d, w.Y - d, 0.4);
        ExpectSameAsAScan(wells, index, w.X - d, w.Y + d, 0.0);
        // The point sinks' distance, reaching the next well's centre.
        ExpectSameAsAScan(wells, index, std::nextafter(w.X + side - 0.4, toward), w.Y, 0.4);
      }
    }
  }
}

// A well whose reach spans the whole range of cells among small ones counts everywhere: the
// index holds a few cells a well, and the well is found from anywhere.
TEST(WellIndex, AWellOfHugeReachCountsEverywhere) {
  for (const double radius : {1e12, -1e12, 1e300, 3e9}) {
    SCOPED_TRACE(radius);
    ElementArray<WellRecord> wells;
    for (int i = 0; i < 400; ++i) AddWell(wells, 10.0 * (i % 20), 10.0 * (i / 20), 0.3);
    AddWell(wells, 300.0, 300.0, radius);
    WellIndex index;
    index.Update(wells);
    EXPECT_LE(index.EntryCount(), static_cast<std::size_t>(wells.Count()) * 4);
    ExpectSameAsAScan(wells, index, 0.0, 0.0, 0.2);
    ExpectSameAsAScan(wells, index, -5e11, 7e11, 1.0);
    ExpectSameAsAScan(wells, index, 300.0, 300.0, 2e9);
  }
}

}  // namespace
