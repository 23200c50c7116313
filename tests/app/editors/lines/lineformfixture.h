// The line element dialogs without a window: a fresh state wired to the doubles, elements
// digitised as the map window digitises them, and small doubles of the range, media and
// concentration windows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "editors/frmAssignConcInterface.h"
#include "editors/frmAssignRangeInterface.h"
#include "editors/frmGMDatabaseInterface.h"
#include "model/modEditElements.h"
#include "model/modEditElementsCreate.h"
#include "model/modEditElementsNodes.h"
#include "teststate.h"

namespace korvane::lineforms_test {

using Nodes = std::vector<std::pair<double, double>>;

// The calibration-range dialog: records its calls and answers `accepted`, setting the
// element's flag as the real one would through the hook.
struct RecordingRangeDialog : frmAssignRangeInterface {
  std::vector<std::pair<int, int>> calls;
  bool accepted = true;
  bool EnableRange(int typeId, int index) override {
    calls.emplace_back(typeId, index);
    return accepted;
  }
};

// The media database: answers `chosen`, or the value passed in when `chosen` is negative.
struct ScriptedMediaDatabase : frmGMDatabaseInterface {
  double chosen = -1.0;
  std::vector<std::pair<double, int>> calls;
  double ImportFromGMDB(double defaultValue, int property) override {
    calls.emplace_back(defaultValue, property);
    return chosen < 0.0 ? defaultValue : chosen;
  }
};

struct RecordingConcDialog : frmAssignConcInterface {
  int shown = 0;
  void ShowModal() override { ++shown; }
};

struct LineForms : ::testing::Test {
  doubles::TestState ts;
  State& st = ts.st;
  RecordingRangeDialog range;
  ScriptedMediaDatabase media;
  RecordingConcDialog conc;

  LineForms() {
    st.windows.rangeDialog = &range;
    st.windows.mediaDatabase = &media;
    st.windows.concentrationDialog = &conc;
  }

  // Creates an element of the type as the map does at its first click and adds its nodes; the
  // dialog then opens on a new element. The index of the new record.
  int Digitise(int typeId, const Nodes& nodes) {
    modEditElements::CreateElement(st, typeId);
    for (std::size_t k = 0; k < nodes.size(); ++k)
      modEditElements::AddCreationNode(st, typeId, static_cast<int>(k), nodes[k].first, nodes[k].second);
    st.model.EditingExistingElement = false;
    return modEditElements::ElementUpperBound(st, typeId);
  }

  // The messages shown since the last call.
  std::vector<std::string> TakeMessages() {
    std::vector<std::string> shown = ts.dialogs.Messages();
    ts.dialogs.shown.clear();
    return shown;
  }
  int Redraws() const {
    int n = 0;
    for (const std::string& call : ts.graphicsWindow.calls) n += call == "Redraw misc";
    return n;
  }
};

}  // namespace korvane::lineforms_test
