// The frame that the no-flow, discharge-specified, thin inhomogeneity, headwater and river
// dialogs share: the values of a new element, opening an existing one, the node list and its
// coordinate boxes, and the closing steps.
#include <algorithm>
#include <memory>

#include "editors/lines/boundaryforms.h"
#include "editors/lines/frmElemRiver.h"
#include "lineformfixture.h"
#include "model/modEditElementsDelete.h"
#include "model/modEditElementsHelp.h"
#include "model/modEditElementsValues.h"

namespace korvane {
namespace {

using namespace lineforms_test;
using namespace ElementType;

// Passing both end iterators makes arrays of different length unequal instead of reading past the
// shorter one. The record type needs an equality operator.
template <class Record>
bool Same(const ElementArray<Record>& a, const ElementArray<Record>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// Any type not listed gets the river form, so a new element type needs its own case here.
std::unique_ptr<ElementForm> FormOf(State& st, int typeId) {
  switch (typeId) {
    case NoFlow: return std::make_unique<frmElemNoFlow>(st);
    case Qnorm: return std::make_unique<frmElemQnorm>(st);
    case ThinInhom: return std::make_unique<frmElemThinInhom>(st);
    case Headwater: return std::make_unique<frmElemHeadwater>(st);
    default: return std::make_unique<frmElemRiver>(st);
  }
}

// The name is read only where the record type has one, decided at compile time; for other records
// the result is an empty string.
std::string NameOf(const State& st, int typeId, int index) {
  std::string name;
  ForElementRecord(st.model, typeId, index, [&](const auto& r) {
    if constexpr (requires { r.Name; }) name = r.Name;
  });
  return name;
}

struct Frame : LineForms {
  // Opens the form on the record as the registry does and loads it.
  std::unique_ptr<ElementForm> Open(int typeId, int index) {
    // The index has to be set before Load, which reads the record. Whether Load treats it as new
    // or existing depends on the model's editing flag, which the caller sets. The caller owns the
    // form, so an ignored result is destroyed at once.
    auto form = FormOf(st, typeId);
    form->SetIndex(index);
    form->Load();
    return form;
  }
};

// Two elements are made first so that the third has index 2 and the name must end in #3: the
// number is the index plus one.
TEST_F(Frame, ANewElementIsNamedAfterItsIndexWithDefaultPrecisionAndLabel) {
  struct Case {
    int type;
    const char* name;
  };
  for (const Case& c : {Case{NoFlow, "No-Flow #3"}, Case{Qnorm, "Qnorm #3"}, Case{ThinInhom, "ThinInhom #3"},
                        Case{River, "River #3"}}) {
    SCOPED_TRACE(c.name);
    st.labels.LabelAsDefault = true;
    for (int i = 0; i < 2; ++i) Digitise(c.type, {{10, 10}, {20, 20}});
    const int index = Digitise(c.type, {{30, 30}, {40, 45}});
    ASSERT_EQ(index, 2);
    // Precision and the disabled flag are given other values on purpose, so the checks below show
    // that loading a new element resets them.
    ForElementRecord(st.model, c.type, index, [](auto& r) {
      if constexpr (requires { r.Precision; }) {
        r.Precision = 4;  // left by nothing in a new record, but reset all the same
        r.Disabled = true;
      }
    });
    auto form = Open(c.type, index);
    EXPECT_EQ(NameOf(st, c.type, index), c.name);
    EXPECT_EQ(form->Text("txtName"), c.name);
    EXPECT_EQ(modEditElements::GetElementPrecision(st, c.type, index), 0);
    ForElementRecord(st.model, c.type, index, [](const auto& r) {
      if constexpr (requires { r.Label; r.Disabled; }) {
        EXPECT_TRUE(r.Label);
        EXPECT_FALSE(r.Disabled);
      }
    });
    EXPECT_EQ(form->Value("chkLabel"), 1);
    EXPECT_EQ(form->Value("chkDisable"), 0);
  }
}

// Names follow the index and not a running counter. After the first of two is deleted, the
// remaining "No-Flow #2" sits at index 0, and the next element gets index 1 and the same name.
// Names are therefore not unique and cannot serve as keys.
TEST_F(Frame, ADeletedElementsNameReturnsAndTheNewOneHasOnlyItsOwnNodes) {
  Digitise(NoFlow, {{1, 1}, {2, 2}, {3, 3}});
  // Opening is what gives the element its name; the form itself is not needed afterwards.
  Open(NoFlow, 0);
  Digitise(NoFlow, {{5, 5}, {6, 6}});
  Open(NoFlow, 1);
  modEditElements::DeleteElement(st, NoFlow, 0, false, false);
  ASSERT_EQ(st.model.NoFlowBoundaries.Count(), 1);
  EXPECT_EQ(st.model.NoFlowBoundaries[0].Name, "No-Flow #2");
  const int index = Digitise(NoFlow, {{70, 70}, {80, 80}});
  auto form = Open(NoFlow, index);
  const NoFlowRecord& r = st.model.NoFlowBoundaries[index];
  EXPECT_EQ(r.Name, "No-Flow #2");
  EXPECT_EQ(r.Line.nNodes, 2);
  // The deleted element had three nodes, so two entries here show that none of them were carried
  // over.
  EXPECT_EQ(r.Line.x, (std::vector<double>{70, 80}));
  EXPECT_EQ(form->Control("cmbNodeIDs").items, (std::vector<std::string>{"1", "2"}));
}

TEST_F(Frame, OpeningAnExistingElementChangesNothing) {
  for (int type : {NoFlow, Qnorm, ThinInhom, Headwater, River}) {
    SCOPED_TRACE(type);
    const int index = Digitise(type, {{10, 10}, {20, 30}});
    // The element goes through its first opening as a new one before the values below are set,
    // because that opening resets some of them.
    Open(type, index)->QueryUnload();
    ForElementRecord(st.model, type, index, [](auto& r) {
      if constexpr (requires { r.Name; }) r.Name = "Kept";
      if constexpr (requires { r.Precision; }) r.Precision = 5;
      if constexpr (requires { r.Label; }) r.Label = true;
      if constexpr (requires { r.Disabled; }) r.Disabled = true;
      if constexpr (requires { r.Inflow; }) r.Inflow = 7.0;
    });
    // A copy of the whole model, so that the later comparisons also catch changes to elements
    // other than the opened one.
    const ModelStore before = st.model;
    st.model.EditingExistingElement = true;
    auto form = Open(type, index);
    form->QueryUnload();
    if (type != Headwater) {
      EXPECT_EQ(NameOf(st, type, index), "Kept");
      EXPECT_EQ(form->Text("txtName"), "Kept");
    }
    // A headwater has no precision of its own, and asking for it gives 0.
    EXPECT_EQ(modEditElements::GetElementPrecision(st, type, index), type == Headwater ? 0 : 5);
    EXPECT_TRUE(Same(st.model.Headwaters, before.Headwaters));
    EXPECT_TRUE(Same(st.model.NoFlowBoundaries, before.NoFlowBoundaries));
    EXPECT_TRUE(Same(st.model.NormalFluxBoundaries, before.NormalFluxBoundaries));
    EXPECT_TRUE(Same(st.model.ThinInhoms, before.ThinInhoms));
    // Cleared again so that the next type's first opening counts as a new element.
    st.model.EditingExistingElement = false;
  }
}

// The list labels nodes from 1 but selects from 0, so item 2 is the third node, (40, 50). Typed
// coordinates go to the selected node, each with a single redraw.
TEST_F(Frame, TheNodeListShowsTheSelectedNodeAndTypedCoordinatesMoveIt) {
  const int index = Digitise(NoFlow, {{10, 10}, {20, 30}, {40, 50}});
  auto form = Open(NoFlow, index);
  EXPECT_EQ(form->Control("cmbNodeIDs").items, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(form->Value("cmbNodeIDs"), 0);
  EXPECT_EQ(form->Text("txtInfo0"), "10");
  EXPECT_EQ(form->Text("txtInfo1"), "10");
  form->SelectItem("cmbNodeIDs", 2);
  EXPECT_EQ(form->Text("txtInfo1"), "50");
  const int redraws = Redraws();
  form->SetText("txtInfo0", "42.5");
  EXPECT_EQ(st.model.NoFlowBoundaries[index].Line.x[2], 42.5);
  EXPECT_EQ(Redraws(), redraws + 1);
  form->SetText("txtInfo1", "-7");
  EXPECT_EQ(st.model.NoFlowBoundaries[index].Line.y[2], -7.0);
}

// Without nodes there is nothing to move, so a typed coordinate brings a message and must not
// create a node. The no-flow and thin inhomogeneity dialogs also empty the box, while the
// discharge dialog leaves the "12" standing.
TEST_F(Frame, ACoordinateTypedWithNoNodeSelected) {
  struct Case {
    int type;
    bool emptied;
  };
  for (const Case& c : {Case{NoFlow, true}, Case{ThinInhom, true}, Case{Qnorm, false}}) {
    SCOPED_TRACE(c.type);
    const int index = Digitise(c.type, {});
    auto form = Open(c.type, index);
    EXPECT_TRUE(form->Control("cmbNodeIDs").items.empty());
    TakeMessages();
    form->SetText("txtInfo0", "12");
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Must select node first"});
    EXPECT_EQ(form->Text("txtInfo0"), c.emptied ? "" : "12");
    // The pointer refers straight into the model's record. It is used before any element is added
    // or removed, which could make it invalid.
    PolylineRecord* line = nullptr;
    ForElementRecord(st.model, c.type, index, [&](auto& r) {
      if constexpr (requires { r.Line; }) line = &r.Line;
    });
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->nNodes, 0);
  }
}

TEST_F(Frame, EveryWayOfClosingRefreshesTheTreeSetsTheHintAndReturnsToEditing) {
  for (int type : {NoFlow, Qnorm, ThinInhom, Headwater, River}) {
    for (bool editing : {false, true}) {
      SCOPED_TRACE(std::to_string(type) + (editing ? " editing" : " new"));
      const int index = Digitise(type, {{10, 10}, {20, 30}});
      st.model.EditingExistingElement = editing;
      auto form = Open(type, index);
      // Creating and opening the element may already have called these recorders; clearing them
      // leaves only the calls of the closing steps.
      ts.objectManager.updatedTrees.clear();
      ts.mainWindow.hints.clear();
      ts.graphicsWindow.calls.clear();
      // Enter in a box asks the window to close; OK and the close box close it directly.
      EXPECT_TRUE(form->KeyPress(type == Headwater ? "txtInfo2" : "txtName", keys::Enter));
      EXPECT_FALSE(form->KeyPress("txtName", keys::Escape));
      form->QueryUnload();
      form->QueryUnload();  // the window's close after its OK runs nothing twice
      // One entry, although QueryUnload ran twice: the closing steps must be skipped on a form
      // that has already closed.
      EXPECT_EQ(ts.objectManager.updatedTrees, std::vector<int>{type});
      ASSERT_EQ(ts.mainWindow.hints.size(), 1u);
      EXPECT_EQ(ts.mainWindow.hints[0], modEditElements::StatusHintText(st, editing ? 2 : type, editing ? 3 : 1, false));
      // Only an existing element returns the map to screen mode 2; closing a newly made one must
      // not make that call.
      const bool edited = std::find(ts.graphicsWindow.calls.begin(), ts.graphicsWindow.calls.end(),
                                    "SetScreenmode 2") != ts.graphicsWindow.calls.end();
      EXPECT_EQ(edited, editing);
    }
  }
}

// The flags change what the map draws, so each has to cause exactly one redraw, counted by the
// increment before the comparison. A name change on an unlabelled element leaves the count alone.
TEST_F(Frame, FlagsRedrawTheMapAndTheNameDoesNot) {
  const int index = Digitise(Qnorm, {{10, 10}, {20, 30}});
  auto form = Open(Qnorm, index);
  int redraws = Redraws();
  form->SetText("txtName", "Inflow");
  EXPECT_EQ(st.model.NormalFluxBoundaries[index].Name, "Inflow");
  EXPECT_EQ(Redraws(), redraws);
  form->SetValue("chkDisable", 1);
  EXPECT_TRUE(st.model.NormalFluxBoundaries[index].Disabled);
  EXPECT_EQ(Redraws(), ++redraws);
  form->SetValue("chkLabel", 1);
  EXPECT_TRUE(st.model.NormalFluxBoundaries[index].Label);
  EXPECT_EQ(Redraws(), ++redraws);
  EXPECT_EQ(st.model.NormalFluxBoundaries[index].Line.nNodes, 2);
}

TEST_F(Frame, AdvancedOpensThePrecisionDialog) {
  const int index = Digitise(NoFlow, {{10, 10}, {20, 30}});
  auto form = Open(NoFlow, index);
  // Opening the form may have recorded dialog calls, so the list is cleared to leave only the one
  // made by the button.
  ts.elementDialogs.calls.clear();
  form->Click("cmdAdvanced");
  EXPECT_EQ(ts.elementDialogs.calls, std::vector<std::string>{"ShowDialog frmAssignOrder modal"});
}

}  // namespace
}  // namespace korvane
