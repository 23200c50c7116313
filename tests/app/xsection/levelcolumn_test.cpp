// The level column: its scale, what a redraw draws and reports, the hit test, and the presses,
// drags and releases with the events its container receives.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "recordingpicture.h"
#include "xsection/MLSliceLogic.h"

namespace {

using korvane::MLSliceInterface;
using korvane::MLSliceLogic;
using korvane::doubles::Primitive;
using korvane::doubles::RecordingPicture;

// Records the events in order and, at each press, the level selected at that moment, which shows
// that the column selects before it tells its container. The column pointer must be set before the
// first press, since it is used without a check.
struct Events : korvane::MLSliceEvents {
  std::vector<std::string> calls;
  MLSliceLogic* column = nullptr;
  std::vector<int> selectedAtDown;
  void MLSlice_MouseDown(int button, int, float, float) override {
    calls.push_back("down " + std::to_string(button));
    selectedAtDown.push_back(column->SelectedLevel());
  }
  void MLSlice_MouseUp(int button, int, float, float) override { calls.push_back("up " + std::to_string(button)); }
};

struct Column : testing::Test {
  RecordingPicture picture{100, 500};
  MLSliceLogic column;
  Events events;
  Column() {
    column.SetPicture(&picture);
    // Set before the events are connected, because MouseDown reads the selection through this
    // pointer.
    events.column = &column;
    column.SetEvents(&events);
  }
  // Levels 100-80, 70-40, 30-0 in a range 0..100.
  void ThreeLevels(int viewType = MLSliceInterface::DragAquitards) {
    const std::array<double, 3> tops{100.0, 70.0, 30.0}, bottoms{80.0, 40.0, 0.0};
    const std::array<std::string, 3> names{"a", "b", "c"};
    const std::array<bool, 3> flags{false, true, false};
    // The view type goes in first, so the drawing that SetValues makes already uses it.
    column.SetViewType(viewType);
    column.SetValues(3, tops, bottoms, 0.0, 100.0, names, flags);
  }
  // GetValues fills tops, bottoms and flags together, so this and the two helpers below each pass
  // all three arrays and return one.
  std::array<double, 21> Tops() const {
    std::array<double, 21> t{}, b{};
    std::array<bool, 21> f{};
    column.GetValues(t, b, f);
    return t;
  }
  std::array<double, 21> Bottoms() const {
    std::array<double, 21> t{}, b{};
    std::array<bool, 21> f{};
    column.GetValues(t, b, f);
    return b;
  }
  std::array<bool, 21> Flags() const {
    std::array<double, 21> t{}, b{};
    std::array<bool, 21> f{};
    column.GetValues(t, b, f);
    return f;
  }
  // A press, moves and a release at elevations, through the picture coordinates.
  void Drag(double from, std::vector<double> to) {
    // Positions go through YOf at each step, so a drag can be written in elevations whatever the
    // scale is. With no moves, the release falls on the press point.
    column.Press(1, 0, 50.0, column.YOf(from));
    for (double z : to) column.Move(1, 0, 50.0, column.YOf(z));
    column.Release(1, 0, 50.0, column.YOf(to.empty() ? from : to.back()));
  }
};

TEST_F(Column, ElevationsMapToThePictureAndBack) {
  const std::array<double, 1> tops{50.0}, bottoms{20.0};
  const std::array<std::string, 1> names{""};
  const std::array<bool, 1> flags{false};
  column.SetValues(1, tops, bottoms, -10.0, 90.0, names, flags);
  EXPECT_DOUBLE_EQ(column.YOf(90.0), 0.0);
  EXPECT_DOUBLE_EQ(column.YOf(-10.0), -1000.0);
  // Picture coordinates run from 0 at the top of the range to -1000 at its bottom, so 40 in
  // -10..90 lies halfway: (90 - 40) / 100 * 1000 = 500 downwards.
  EXPECT_DOUBLE_EQ(column.YOf(40.0), -500.0);
  for (double z : {-10.0, 3.25, 77.0, 90.0}) EXPECT_NEAR(column.ZOf(column.YOf(z)), z, 1e-12);
  // The plot range is widened to the column.
  column.SetValues(1, tops, bottoms, 30.0, 40.0, names, flags);
  // The level reaches from 20 to 50, beyond the given 30..40, so both ends of the range move out
  // and the level fills the whole height.
  EXPECT_EQ(column.ZLow(), 20.0);
  EXPECT_EQ(column.ZHigh(), 50.0);
  EXPECT_DOUBLE_EQ(column.YTop(0), 0.0);
  EXPECT_DOUBLE_EQ(column.YBot(0), -1000.0);
}

TEST_F(Column, ANewColumnHoldsTheSampleLevelsAndACountBelowOneChangesNothing) {
  EXPECT_EQ(column.LevelCount(), 3);
  EXPECT_EQ(Tops()[1], 60.0);
  EXPECT_EQ(Bottoms()[2], 10.0);
  EXPECT_TRUE(Flags()[1]);
  const int before = static_cast<int>(picture.primitives.size());
  const std::array<double, 1> none{};
  const std::array<std::string, 1> names{};
  const std::array<bool, 1> flags{};
  // A count of zero has to return before anything is stored or drawn, so the sample levels and the
  // number of primitives stay as they were.
  column.SetValues(0, none, none, 0.0, 1.0, names, flags);
  EXPECT_EQ(column.LevelCount(), 3);
  EXPECT_EQ(static_cast<int>(picture.primitives.size()), before);
}

TEST_F(Column, InvertedColumnsAndLevelsAreReportedInThePictureOnly) {
  const struct {
    std::array<double, 2> tops, bottoms;
    const char* error;
  } cases[] = {
      {{50.0, 20.0}, {30.0, 50.0}, "ERROR: bottom elevation greater than top elevation"},  // equal ends count
      {{50.0, 20.0}, {30.0, 25.0}, "ERROR: layer thickness <=0"},
      {{50.0, 20.0}, {30.0, 10.0}, ""},
  };
  // The whole column is checked before its levels. In the first case the first top and the last
  // bottom are both 50, so the column message wins although level 1 is inverted as well. In the
  // second the column is sound, 50 over 25, but level 1 runs from 20 down to 25.
  for (const auto& c : cases) {
    // Without this the lines of an earlier case would still be counted.
    picture.ClearRecord();
    const std::array<std::string, 2> names{"x", "y"};
    const std::array<bool, 2> flags{};
    column.SetValues(2, c.tops, c.bottoms, 0.0, 60.0, names, flags);
    EXPECT_EQ(column.ErrorText(), c.error);
    if (*c.error != '\0') {
      EXPECT_TRUE(picture.Lines().empty());
      EXPECT_TRUE(column.Labels().empty());
    } else {
      EXPECT_FALSE(picture.Lines().empty());
    }
    EXPECT_EQ(Bottoms()[1], c.bottoms[1]);  // stored as given
  }
}

TEST_F(Column, ASingleLevelHasNoAquitardAndItsSelectionFillsTheLevel) {
  const std::array<double, 1> tops{100.0}, bottoms{0.0};
  const std::array<std::string, 1> names{"K=1"};
  const std::array<bool, 1> flags{};
  column.SetValues(1, tops, bottoms, 0.0, 100.0, names, flags);
  std::vector<korvane::Colour> colours;
  for (const Primitive& f : picture.Fills()) colours.push_back(f.brush.colour);
  // The selected level, the land above it and the confining band below it; no aquitard.
  EXPECT_EQ(colours, (std::vector<korvane::Colour>{MLSliceLogic::kSelectedColour, MLSliceLogic::kLandColour,
                                                    MLSliceLogic::kConfiningColour}));
  // The selected level is painted first, and as it spans the whole range it covers the full
  // picture height of 500.
  const Primitive selected = picture.Fills()[0];
  EXPECT_EQ(selected.points.front().y, 0);
  EXPECT_EQ(selected.points.back().y, 500);
  ASSERT_EQ(picture.Prints().size(), 1U);
  EXPECT_EQ(picture.Prints()[0].text, "K=1");
}

TEST_F(Column, ViewTypesDifferInFillsNamesAndWellLine) {
  // For each view type: the number of aquitard fills and of selected-aquitard fills, whether names
  // are printed, and whether a well line is drawn and in which colour.
  struct Case {
    int view;
    int aquitards, magenta;
    bool names, wellLine;
    korvane::Colour wellColour;
  };
  const Case cases[] = {
      {0, 2, 1, true, false, 0},
      {1, 2, 0, false, true, MLSliceLogic::kWellColour},
      {2, 2, 1, true, false, 0},
      {3, 2, 0, true, false, 0},
      {4, 0, 1, true, true, MLSliceLogic::kStrataWellColour},
  };
  for (const Case& c : cases) {
    picture.ClearRecord();
    ThreeLevels(c.view);
    int aquitards = 0, magenta = 0;
    for (const Primitive& f : picture.Fills()) {
      // The comparison adds 0 or 1 to the count.
      aquitards += f.brush.colour == MLSliceLogic::kAquitardColour;
      magenta += f.brush.colour == MLSliceLogic::kSelectedAquitardColour;
    }
    EXPECT_EQ(aquitards, c.aquitards) << c.view;
    EXPECT_EQ(magenta, c.magenta) << c.view;
    // With names shown there is one print per level, hence three or none.
    EXPECT_EQ(picture.Prints().size(), c.names ? 3U : 0U) << c.view;
    bool well = false;
    for (const Primitive& l : picture.Lines())
      if (l.x1 == 49.0 && l.x2 == 49.0) well = l.colour == c.wellColour;
    EXPECT_EQ(well, c.wellLine) << c.view;
    EXPECT_EQ(column.StripsShown(), c.view != 4);
  }
}

TEST_F(Column, LabelsShowTheTopThenEveryBottomAndTheStrataViewHidesTheTop) {
  column.SetUnitLengthCaption("[m]");
  ThreeLevels();
  std::vector<std::string> texts;
  for (const auto& l : column.Labels()) texts.push_back(l.text);
  // Three levels give four labels, because the tops of the lower levels are not labelled.
  EXPECT_EQ(texts, (std::vector<std::string>{"- 100.0[m]", "- 80.0[m]", "- 40.0[m]", "- 0.0[m]"}));
  ThreeLevels(MLSliceInterface::Strata);
  // The strata view puts question marks in place of the top elevation; the bottoms keep their
  // values.
  EXPECT_EQ(column.Labels()[0].text, "- ??? [m]");
  EXPECT_EQ(column.Labels()[1].text, "- 80.0[m]");
}

TEST_F(Column, TheHitTestFindsLevelsAquitardsAndEnds) {
  ThreeLevels();
  const struct {
    double z;
    int level;
    bool aquitard, nearEnd;
  } cases[] = {
      {99.5, 0, false, true}, {90.0, 0, false, false}, {75.0, 0, true, false}, {50.0, 1, false, false},
      {35.0, 1, true, false}, {10.0, 2, false, false}, {1.0, 2, false, true},
  };
  // A point in an aquitard counts for the level above it: 75 lies between 80 and 70 and gives
  // level 0, 35 gives level 1. Near an end means the top or bottom of the whole column, so 99.5
  // and 1.0 qualify.
  for (const auto& c : cases) {
    const MLSliceLogic::Hit hit = column.HitTest(column.YOf(c.z));
    EXPECT_EQ(hit.level, c.level) << c.z;
    EXPECT_EQ(hit.inAquitard, c.aquitard) << c.z;
    EXPECT_EQ(hit.nearEnd, c.nearEnd) << c.z;
  }
}

TEST_F(Column, AnAquitardDragKeepsItsThicknessAndStopsShortOfEitherLevel) {
  ThreeLevels();
  // Grab the aquitard between levels 0 and 1 (80..70, thickness 10) at 75 and move it down 5.
  Drag(75.0, {72.0, 70.0});
  // The shift is measured from the press point: 70 - 75 = -5 takes 80 to 75 and 70 to 65. The stop
  // at 72 on the way must not add to it.
  EXPECT_NEAR(Bottoms()[0], 75.0, 1e-9);
  EXPECT_NEAR(Tops()[1], 65.0, 1e-9);
  EXPECT_NEAR(Bottoms()[0] - Tops()[1], 10.0, 1e-9);
  // Moves report nothing to the container, even when they shift levels.
  EXPECT_EQ(events.calls, (std::vector<std::string>{"down 1", "up 1"}));
  EXPECT_EQ(events.selectedAtDown, std::vector<int>{0});
  // Up past the top of level 0 (100): level 0 keeps 0.01.
  Drag(72.0, {120.0});
  // The bottom stops at 100 - 0.01 = 99.99, and the top below follows at the kept distance of 10,
  // at 89.99.
  EXPECT_NEAR(Bottoms()[0], 99.99, 1e-9);
  EXPECT_NEAR(Tops()[1], 89.99, 1e-9);
  // Down past the bottom of level 1 (40): level 1 keeps 0.01.
  Drag(95.0, {-50.0});
  // Here the lower level sets the limit: 40 + 0.01 = 40.01, with the bottom above it at 50.01.
  EXPECT_NEAR(Tops()[1], 40.01, 1e-9);
  EXPECT_NEAR(Bottoms()[0], 50.01, 1e-9);
  EXPECT_FALSE(column.Dragging());
}

TEST_F(Column, EndDragsMoveTheColumnsTopOrBottomAndOtherViewsDoNotDrag) {
  ThreeLevels();
  Drag(99.0, {105.0});
  // An end goes to the pointer itself and not by the distance moved: pressed at 99 and moved to
  // 105 the top becomes 105, not 106.
  EXPECT_NEAR(Tops()[0], 105.0, 1e-9);
  EXPECT_EQ(column.ZHigh(), 100.0);  // the plot range stays
  Drag(1.0, {-5.0});
  EXPECT_NEAR(Bottoms()[2], -5.0, 1e-9);
  // A press inside a level away from the ends starts nothing.
  Drag(50.0, {60.0});
  EXPECT_EQ(Tops()[1], 70.0);
  // The press still selects the level it hits, although no drag begins.
  EXPECT_EQ(column.SelectedLevel(), 1);
  ThreeLevels(MLSliceInterface::SelectLevel);
  Drag(75.0, {70.0});
  // In this view the same grab in the aquitard at 75 leaves the bottom at 80.
  EXPECT_EQ(Bottoms()[0], 80.0);
}

TEST_F(Column, WellScreenPressesToggleTheHitLevelsFlag) {
  ThreeLevels(MLSliceInterface::WellScreens);
  column.Press(1, 0, 50.0, column.YOf(90.0));
  column.Release(1, 0, 50.0, column.YOf(90.0));
  EXPECT_TRUE(Flags()[0]);
  column.Press(1, 0, 50.0, column.YOf(35.0));  // the aquitard below level 1
  EXPECT_FALSE(Flags()[1]);
  column.Press(1, 0, 50.0, -1000.0);  // below the column: the last level
  EXPECT_TRUE(Flags()[2]);
  column.Press(1, 0, 50.0, column.YOf(90.0));
  // A second press on the same level turns its flag back off.
  EXPECT_FALSE(Flags()[0]);
  // Five events: four presses and the single release after the first.
  EXPECT_EQ(events.calls.size(), 5U);
}

TEST_F(Column, TheSelectedLevelIsClamped) {
  ThreeLevels();
  column.SetSelectedLevel(-4);
  // Indices outside the levels go to the nearest valid one, here 0 and 2.
  EXPECT_EQ(column.SelectedLevel(), 0);
  column.SetSelectedLevel(9);
  EXPECT_EQ(column.SelectedLevel(), 2);
}

}  // namespace
