// The river dialog's node table: its rows and columns by kind, the cell editor, the lock toggle
// and the Apply rows.
#include "editors/lines/frmElemRiver.h"
#include "lineformfixture.h"

namespace korvane {
namespace {

using namespace lineforms_test;
using namespace ElementType;

// Fixture for the node table. Row 0 holds the headings, so row n shows node n - 1 of the record.
// Open leaves option 0 alone, since a new river already starts on it.
struct RiverTable : LineForms {
  frmElemRiver form{st};
  int index = -1;
  RiverRecord& r() { return st.model.Rivers[index]; }
  void Open(const Nodes& nodes, int option = 0) {
    index = Digitise(River, nodes);
    form.SetIndex(index);
    form.Load();
    if (option != 0) form.SetValue("optRivHS" + std::to_string(option), 1);
  }
  std::vector<std::string> Column(int col) const {
    std::vector<std::string> texts;
    for (int row = 0; row < form.Rows(); ++row) texts.push_back(form.CellText(row, col));
    return texts;
  }
};

TEST_F(RiverTable, AnExtractionRiverShowsItsSegmentDischarges) {
  Open({{0, 0}, {3, 4}, {3, 10}}, 2);
  // Written straight into the record, so the table shows the values only after SetTable rebuilds
  // it.
  r().Extractions = {2, 4, 6};
  form.SetTable();
  ASSERT_EQ(form.Rows(), 4);
  ASSERT_EQ(form.Cols(), 5);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"ID", "1", "2", "3"}));
  EXPECT_EQ(Column(1), (std::vector<std::string>{"X", "0.0", "3.0", "3.0"}));
  EXPECT_EQ(Column(3), (std::vector<std::string>{"Q[L\xc2\xb2/T]", "2.0", "4.0", "6.0"}));
  // Each discharge is the mean of the two end values times the length: (2 + 4) / 2 * 5 = 15 and (4
  // + 6) / 2 * 6 = 30. The last node starts no segment and shows dashes.
  EXPECT_EQ(Column(4), (std::vector<std::string>{"Seg_Q[L\xc2\xb3/T]", "15.0", "30.0", "----"}));
  // What is typed into a segment discharge stays in its cell until the table is rebuilt.
  form.SelectCell(1, 4);
  form.EditorTyped("99");
  EXPECT_EQ(form.CellText(1, 4), "99");
  EXPECT_EQ(r().Extractions, (std::vector<double>{2, 4, 6}));
  form.SetTable();
  EXPECT_EQ(form.CellText(1, 4), "15.0");
}

TEST_F(RiverTable, HeadAndResistanceColumns) {
  Open({{0, 0}, {10, 0}});
  r().Heads = {12.123456, 11};
  form.SetTable();
  EXPECT_EQ(form.Cols(), 4);
  EXPECT_EQ(form.CellText(0, 3), "Head[L]");
  EXPECT_EQ(form.CellText(1, 3), "12.12346");
  form.SetValue("optRivHS1", 1);
  EXPECT_EQ(form.Cols(), 5);
  EXPECT_EQ(form.CellText(0, 4), "Depth[L]");
  // Changing the kind puts the cursor back on the first node's value column and fills the editor
  // from it.
  EXPECT_EQ(form.CurrentRow(), 1);
  EXPECT_EQ(form.CurrentCol(), 3);
  EXPECT_EQ(form.Text("txtGrid"), "12.12346");  // the cell's text read as a number
}

TEST_F(RiverTable, TypingStoresByColumnAndKind) {
  Open({{0, 0}, {10, 0}, {20, 0}}, 1);
  form.SelectCell(2, 3);
  form.EditorTyped("-4.5");
  EXPECT_EQ(r().Heads[1], -4.5);
  form.SelectCell(3, 4);
  form.EditorTyped("2");
  EXPECT_EQ(r().Depths[2], 2.0);
  // Text that is not a number is stored as 0, while the cell keeps what was typed.
  form.EditorTyped("2x");
  EXPECT_EQ(r().Depths[2], 0.0);
  EXPECT_EQ(form.CellText(3, 4), "2x");
  const int redraws = Redraws();
  // Column 2 holds the node's y, so typing here moves the river itself and has to redraw it.
  form.SelectCell(1, 2);
  form.EditorTyped("7");
  EXPECT_EQ(r().Line.y[0], 7.0);
  EXPECT_GT(Redraws(), redraws);
}

TEST_F(RiverTable, EnteringACellPicksItsNodeAndKeepsTheStoredValue) {
  Open({{0, 0}, {10, 0}}, 2);
  // Small enough to be shown as 0.0. If entering the cell stored the editor's text, the value
  // would be lost.
  r().Extractions = {0.000001, 0};
  form.SetTable();
  form.SelectCell(1, 3);
  EXPECT_EQ(form.Text("txtGrid"), "0.0");
  EXPECT_EQ(r().Extractions[0], 0.000001);
  ASSERT_FALSE(ts.graphicsWindow.picks.empty());
  EXPECT_EQ(ts.graphicsWindow.picks.back().typeId, River);
  EXPECT_EQ(ts.graphicsWindow.picks.back().node, 0);
  EXPECT_EQ(ts.graphicsWindow.pickNode, 0);
}

TEST_F(RiverTable, TheEditorKeysMoveAndScrollOneRow) {
  Nodes nodes;
  for (int k = 0; k < 20; ++k) nodes.emplace_back(k, 0);
  Open(nodes);
  form.SelectCell(1, 3);
  form.EditorKeyDown(keys::Up);  // the first row stays
  EXPECT_EQ(form.CurrentRow(), 1);
  // Eleven steps lead from row 1 to row 12, the last one that fits below the headings, so nothing
  // scrolls yet. The next step has to move the top row.
  for (int k = 0; k < 11; ++k) form.EditorKeyDown(keys::Down);
  EXPECT_EQ(form.CurrentRow(), 12);
  EXPECT_EQ(form.TopRow(), 1);
  form.EditorKeyDown(keys::Enter);
  EXPECT_EQ(form.CurrentRow(), 13);
  EXPECT_EQ(form.TopRow(), 2);
  form.EditorKeyDown(keys::Tab);
  EXPECT_EQ(form.TopRow(), 3);
  form.SelectCell(20, 3);
  // Twelve rows fit, so showing row 20 at the bottom puts row 9 at the top.
  EXPECT_EQ(form.TopRow(), 9);
  form.EditorKeyDown(keys::Down);  // the last row stays
  EXPECT_EQ(form.CurrentRow(), 20);
  // Row 9 is the top row now, so moving up from it scrolls back by one.
  form.SelectCell(9, 1);
  form.EditorKeyDown(keys::Up);
  EXPECT_EQ(form.CurrentRow(), 8);
  EXPECT_EQ(form.TopRow(), 8);
  EXPECT_EQ(form.Text("txtGrid"), "7.0");
  EXPECT_FALSE(form.KeyPress("txtGrid", keys::Enter));  // Enter in the editor moves, not closes
}

TEST_F(RiverTable, ADoubleClickInTheXColumnTogglesTheLock) {
  Open({{0, 0}, {10, 0}, {20, 0}});
  form.GridDoubleClick(2, 1);
  EXPECT_EQ(r().Locks, (std::vector<bool>{false, true, false}));
  // The shading marks the locked row but leaves out the ID column.
  EXPECT_TRUE(form.CellShaded(2, 3));
  EXPECT_FALSE(form.CellShaded(2, 0));
  // The same click in column 3 leaves the lock as it is.
  form.GridDoubleClick(2, 3);
  EXPECT_TRUE(r().Locks[1]);
  form.GridDoubleClick(2, 1);
  EXPECT_FALSE(r().Locks[1]);
  EXPECT_FALSE(form.CellShaded(2, 3));
}

TEST_F(RiverTable, TheApplyRowsFillEveryNode) {
  Open({{0, 0}, {5, 0}, {10, 0}}, 1);
  r().Locks = {true, true, true};  // an Apply ignores the locks
  // Boxes 2 and 3 hold the values for the first and last node, and the nodes between are filled by
  // distance: the middle one is 5 of 10 along, which gives 15.
  form.SetText("txtConstValue2", "10");
  form.SetText("txtConstValue3", "20");
  form.Click("cmdConstVal2");
  EXPECT_EQ(r().Heads, (std::vector<double>{10, 15, 20}));
  EXPECT_EQ(form.Text("txtConstValue2"), "");
  EXPECT_EQ(form.CellText(2, 3), "15.0");
  // Boxes 4 and 5 do the same for the depths, while boxes 0 and 1 each give a single value for all
  // the nodes.
  form.SetText("txtConstValue4", "1");
  form.SetText("txtConstValue5", "2");
  form.Click("cmdConstVal3");
  EXPECT_EQ(r().Depths, (std::vector<double>{1, 1.5, 2}));
  form.SetText("txtConstValue1", "0.75");
  form.Click("cmdConstVal1");
  EXPECT_EQ(r().Depths, (std::vector<double>{0.75, 0.75, 0.75}));
  form.Click("cmdConstVal0");  // an empty box gives 0
  EXPECT_EQ(r().Heads, (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(form.NodeDistance(), (std::vector<double>{0, 5, 10}));
}

TEST_F(RiverTable, ALinearExtractionIsRoundedToTheCoordinateFormat) {
  Open({{0, 0}, {1, 0}, {3, 0}}, 2);
  form.SetText("txtConstValue2", "1");
  form.SetText("txtConstValue3", "2");
  form.Click("cmdConstVal2");
  // The middle node is 1 of 3 along, and 1 + 1/3 is stored with four decimals. The same button
  // fills the extractions here, not the heads, because of the river's kind.
  EXPECT_EQ(r().Extractions, (std::vector<double>{1, 1.3333, 2}));
  EXPECT_EQ(r().Heads, (std::vector<double>{0, 0, 0}));
}

TEST_F(RiverTable, ARiverOfLengthZeroTakesTheFirstValue) {
  // With all the nodes on one point there is no length to divide by, so the last value, 9, goes
  // unused.
  Open({{4, 4}, {4, 4}, {4, 4}});
  form.SetText("txtConstValue2", "3");
  form.SetText("txtConstValue3", "9");
  form.Click("cmdConstVal2");
  EXPECT_EQ(r().Heads, (std::vector<double>{3, 3, 3}));
}

TEST_F(RiverTable, EnterInAnApplyRowAppliesIt) {
  Open({{0, 0}, {10, 0}});
  // Entering either box of a row makes that row's Apply the default button, so Enter presses it
  // instead of closing the dialog.
  form.Click("txtConstValue3");
  EXPECT_EQ(form.DefaultButton(), "cmdConstVal2");
  form.SetText("txtConstValue2", "4");
  form.SetText("txtConstValue3", "6");
  EXPECT_FALSE(form.KeyPress("txtConstValue3", keys::Enter));
  EXPECT_EQ(r().Heads, (std::vector<double>{4, 6}));
  // Once applied, the default goes back to OK, and Enter in the name box closes again.
  EXPECT_EQ(form.DefaultButton(), "cmdRivOK");
  EXPECT_TRUE(form.KeyPress("txtName", keys::Enter));
}

}  // namespace
}  // namespace korvane
