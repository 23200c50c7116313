// The repair of inconsistent heads, its conflict list filled by hand.
#include <string>
#include <vector>

#include "checkfixture.h"
#include "runs/frmViewInconsistentHeads.h"

namespace korvane::checktests {
namespace {

using Repair = frmViewInconsistentHeads;

// Steps the repair dialog through hand-made conflicts, each a pair of elements with the two heads
// noted for their shared node. Open shows the first conflict; Repair writes the head of the chosen
// option into the model, Ignore passes on without writing, and after the last conflict the dialog
// closes with a message. ApplyToAll treats the current conflict and those after it in one go. The
// lake settings are made before Open, because they decide which option is selected when a conflict
// is shown.
class HeadsRepair : public CheckTest {
 protected:
  frmViewInconsistentHeads dialog{st};
  // Left, top, width and height of the map, then the same four of its scale. The scale height is
  // negative because y grows upward on the map while window positions grow downward.
  MapSurface surface{1000, 2000, 8000, 8000, 0, 100, 100, -100};

  HeadsRepair() { st.view.ViewWindow = {100.0, 100.0, 0.0, 0.0}; }

  // Rivers i meeting at their first node (x, y) with the given heads there.
  int River(double x, double y, double head) { return AddRiver({{x, y}, {x + 1, y + 2}}, {head, 0.0}); }
  // The record keeps both types, then both indexes, so the arguments change places here. The zeros
  // name the first node of each element, where River puts the shared point.
  void Conflict(int type1, int index1, double h1, int type2, int index2, double h2) {
    lists.InconsistentHeads.push_back({type1, type2, index1, index2, 0, 0, h1, h2});
  }
  double RiverHead(int i) const { return st.model.Rivers[i].Heads[0]; }
  double LakeHead(int i) const { return st.model.Lakes[i].Head; }
  std::vector<std::string> Messages() const { return t.dialogs.Messages(); }
};

TEST_F(HeadsRepair, CaptionLabelsAndPlacement) {
  for (int i = 0; i < 5; ++i) River(20 + i, 30, 100.0 + i);
  // The heads on the labels come from the list: river 1 has 101 in the model, but its label shows
  // the .5 given here.
  Conflict(ElementType::River, 0, 100, ElementType::River, 1, 0.5);
  Conflict(ElementType::River, 1, 100, ElementType::River, 2, 0.5);
  for (int i = 0; i < 3; ++i) Conflict(ElementType::River, 2, 1, ElementType::River, 3, 2);
  dialog.Open(lists, surface);
  EXPECT_EQ(dialog.Caption(), "Inconsistent Heads (1 of 5)");
  EXPECT_EQ(dialog.SelectedOption(), Repair::IgnoreHeads);
  EXPECT_EQ(dialog.Label(0, 2), "h:100.");
  EXPECT_EQ(dialog.Label(1, 2), "h:.5");
  EXPECT_EQ(dialog.Label(0, 1), "(River)");
  EXPECT_EQ(dialog.Label(0, 0), st.model.Rivers[0].Name);
  // Left = P left - 280 + (x - scale left) P width / scale width; top likewise from the top.
  EXPECT_DOUBLE_EQ(dialog.WindowLeft(), 1000 - 280 + (20 - 0) * 8000.0 / 100);
  // For the node (20, 30) the left is 720 + 1600 = 2320 and the top 2300 + 5600 = 7900.
  EXPECT_DOUBLE_EQ(dialog.WindowTop(), 2000 + 300 + (30 - 100) * 8000.0 / -100);
  EXPECT_TRUE(dialog.MarkerVisible());
  dialog.Ignore();
  EXPECT_EQ(dialog.Caption(), "Inconsistent Heads (2 of 5)");
  // Off the view: the position in the caption, no marker, a fixed place.
  st.model.Rivers[2].Line.x[0] = 250.25;
  // The position is read when the conflict is shown, so moving river 2 after Open still counts.
  // The caption rounds the half upward, 250.25 to 250.3.
  dialog.Ignore();
  EXPECT_EQ(dialog.Caption(), "Inconsistent Heads (3 of 5) (Off-screen x= 250.3, y=30.)");
  EXPECT_FALSE(dialog.MarkerVisible());
  EXPECT_DOUBLE_EQ(dialog.WindowLeft(), 1000 + 3000);
  EXPECT_DOUBLE_EQ(dialog.WindowTop(), 2000 + 3000);
}

TEST_F(HeadsRepair, AverageOfTwoRivers) {
  River(0, 0, 12);
  River(0, 0, 14);
  Conflict(ElementType::River, 0, 12, ElementType::River, 1, 14);
  dialog.Open(lists, surface);
  dialog.SelectOption(Repair::Average);
  EXPECT_EQ(dialog.ProposedText(0), "13");
  dialog.Repair();
  EXPECT_EQ(RiverHead(0), 13);
  EXPECT_EQ(RiverHead(1), 13);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Done checking heads"});
  EXPECT_FALSE(dialog.IsOpen());
}

TEST_F(HeadsRepair, NeverChangeLakes) {
  const int lake = AddLake({{0, 0}, {10, 0}, {10, 10}}, 20);
  const int river = River(0, 0, 18);
  Conflict(ElementType::Lake, lake, 20, ElementType::River, river, 18);
  dialog.SetNeverChangeLakes(true);
  dialog.Open(lists, surface);
  EXPECT_EQ(dialog.Label(0, 1), "(Lake)");
  // Only the lake's own head (0) and ignoring (4) stay open: the river's head, the average and a
  // typed head could each give the lake a new value.
  const std::vector<bool> enabled = {true, false, false, false, true};
  for (int k = 0; k < Repair::kOptions; ++k) EXPECT_EQ(dialog.OptionEnabled(k), enabled[k]) << k;
  EXPECT_EQ(dialog.SelectedOption(), Repair::HeadOne);
  dialog.Repair();
  EXPECT_EQ(LakeHead(lake), 20);
  EXPECT_EQ(RiverHead(river), 20);
  // With option 4 nothing changes.
  st.model.Rivers[river].Heads[0] = 18;
  dialog.Open(lists, surface);
  dialog.SelectOption(Repair::IgnoreHeads);
  dialog.Repair();
  EXPECT_EQ(LakeHead(lake), 20);
  EXPECT_EQ(RiverHead(river), 18);
}

// Taking either head would change the other lake, so nothing but ignoring is left.
TEST_F(HeadsRepair, TwoLakesThatMayNotChange) {
  const int a = AddLake({{0, 0}, {10, 0}, {10, 10}}, 20);
  const int b = AddLake({{0, 0}, {-10, 0}, {-10, -10}}, 25);
  Conflict(ElementType::Lake, a, 20, ElementType::Lake, b, 25);
  dialog.SetNeverChangeLakes(true);
  dialog.Open(lists, surface);
  EXPECT_EQ(dialog.SelectedOption(), Repair::IgnoreHeads);
  for (int k = 0; k < 4; ++k) EXPECT_FALSE(dialog.OptionEnabled(k)) << k;
  dialog.SelectOption(Repair::Average);  // a disabled option cannot be chosen
  dialog.Repair();
  EXPECT_EQ(LakeHead(a), 20);
  EXPECT_EQ(LakeHead(b), 25);
}

TEST_F(HeadsRepair, ApplyToAllFromTheThirdOfFive) {
  for (int i = 0; i < 6; ++i) River(i, 0, 10);
  for (int i = 0; i < 5; ++i) Conflict(ElementType::River, i, 10, ElementType::River, 5, 10 + 2 * i);
  for (int i = 0; i < 5; ++i) st.model.Rivers[i].Heads[0] = 10;
  dialog.Open(lists, surface);
  dialog.Ignore();
  dialog.Ignore();
  dialog.SelectOption(Repair::HeadTwo);
  // After two ignores this starts at index 2, so rivers 2 to 4 take 14, 16 and 18, while river 1
  // stays at 10 instead of its conflict's 12.
  dialog.ApplyToAll();
  EXPECT_EQ(RiverHead(0), 10);
  EXPECT_EQ(RiverHead(1), 10);
  EXPECT_EQ(RiverHead(2), 14);
  EXPECT_EQ(RiverHead(3), 16);
  EXPECT_EQ(RiverHead(4), 18);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Applied to all inconsistent heads"});
  EXPECT_FALSE(dialog.IsOpen());
}

TEST_F(HeadsRepair, IgnoringTheOnlyConflictWritesNothing) {
  River(0, 0, 12);
  River(0, 0, 14);
  Conflict(ElementType::River, 0, 12, ElementType::River, 1, 14);
  dialog.Open(lists, surface);
  // Ignore must win over a selected option: Average is chosen here to show that 13 is not written.
  dialog.SelectOption(Repair::Average);
  dialog.Ignore();
  EXPECT_EQ(Messages(), std::vector<std::string>{"Done checking heads"});
  EXPECT_EQ(RiverHead(0), 12);
  EXPECT_EQ(RiverHead(1), 14);
  EXPECT_FALSE(dialog.IsOpen());
}

TEST_F(HeadsRepair, AnEmptyListClosesWithItsError) {
  dialog.Open(lists, surface);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Error in Check heads form"});
  EXPECT_FALSE(dialog.IsOpen());
}

TEST_F(HeadsRepair, LakeHeadForAllGivesBothTheLakesHead) {
  const int river = River(0, 0, 18);
  const int lake = AddLake({{0, 0}, {10, 0}, {10, 10}}, 20);
  Conflict(ElementType::River, river, 18, ElementType::Lake, lake, 20);
  dialog.SetAlwaysUseLakes(true);
  dialog.Open(lists, surface);
  EXPECT_EQ(dialog.SelectedOption(), Repair::HeadTwo);
  // Yes to the question outweighs this choice: HeadOne would give the lake the river's 18, but
  // both end with the lake's 20.
  dialog.SelectOption(Repair::HeadOne);
  t.dialogs.QueueAnswer(platform::Answer::Yes);
  dialog.ApplyToAll();
  EXPECT_EQ(Messages().at(0), "Would you like to have all inconsistent lake/river intersections given the lake head?");
  EXPECT_EQ(RiverHead(river), 20);
  EXPECT_EQ(LakeHead(lake), 20);
}

TEST_F(HeadsRepair, OtherHeadKeepsItsSignAndAsksBeforeApplyingToAll) {
  for (int i = 0; i < 3; ++i) River(i, 0, 0);
  Conflict(ElementType::River, 0, 1, ElementType::River, 1, 2);
  // The text for the other head is filled with the mean, (-5 - 7) / 2 = -6, and has to keep its
  // minus sign.
  Conflict(ElementType::River, 1, -5, ElementType::River, 2, -7);
  dialog.Open(lists, surface);
  dialog.Ignore();
  EXPECT_EQ(dialog.OtherHeadText(), "-6");
  EXPECT_EQ(dialog.OtherHead(), -6);
  dialog.SelectOption(Repair::Other);
  EXPECT_EQ(dialog.ProposedText(1), "-6");
  dialog.SetOtherHeadText("abc");
  EXPECT_EQ(dialog.OtherHeadText(), "0");
  dialog.SetOtherHeadText("-2.5");
  EXPECT_EQ(dialog.ProposedHead(0), -2.5);
  // No leaves the dialog open and writes nothing, so river 1 keeps 0 rather than -2.5.
  t.dialogs.QueueAnswer(platform::Answer::No);
  dialog.ApplyToAll();
  EXPECT_EQ(Messages(), std::vector<std::string>{"Are you sure you want to assign an elevation of -2.5 to ALL inconsistent heads?"});
  EXPECT_TRUE(dialog.IsOpen());
  EXPECT_EQ(RiverHead(1), 0);
}

}  // namespace
}  // namespace korvane::checktests
