// Engine-run models made as a modeller makes them: elements digitised as the map does, values
// typed into the dialogs, then the model written, solved by the engine built here and checked
// to have run to its end.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "../modelfile/enginerun.h"
#include "../modelfile/modelfilefixture.h"
#include "editors/lines/aquiferforms.h"
#include "editors/lines/farfieldform.h"
#include "editors/lines/wellforms.h"
#include "model/modEditElementsCreate.h"
#include "model/modEditElementsNodes.h"

namespace korvane::editors_test {

using Nodes = std::vector<std::pair<double, double>>;

inline std::string Text(double value) { return modCreateInput::NumToText(value); }

// The single-layer aquifer as typed into its dialog, with a porosity of 0.25.
inline void TypeAquifer(State& st, double base, double thickness, double k) {
  frmElemAquifer aquifer(st);
  aquifer.Load();
  aquifer.SetText("txtAqBaseElev", Text(base));
  aquifer.SetText("txtaqThick", Text(thickness));
  aquifer.SetText("txtAqCond", Text(k));
  aquifer.SetText("txtAqPoro", "0.25");
  EXPECT_TRUE(aquifer.OK());
  EXPECT_TRUE(aquifer.QueryUnload());
  st.windows.aquiferDialog = nullptr;
}

// The far field as typed: a reference point (not placed far) with its head, and a uniform flow
// of discharge q0 at the angle in degrees (none when q0 is 0).
inline void TypeFarField(modelfile_test::Model& model, double x, double y, double head, double q0 = 0.0,
                         double degrees = 0.0) {
  frmElemFarField form(model.st());
  form.Load();
  form.SetValue("chkPlaceFar", 0);
  form.SetText("txtRefPt0", Text(x));
  form.SetText("txtRefPt1", Text(y));
  form.SetText("txtRefPt2", Text(head));
  if (q0 != 0.0) {
    model.doubles().dialogs.QueueAnswer(platform::Answer::No);
    form.SetValue("optGradient1", 1);
    form.SetText("txtUnif0", Text(q0));
    form.SetText("txtUnif1", Text(degrees));
  }
  form.OK();
}

// Digitises an element through the nodes as the map does; its dialog then opens on a new element.
inline void Digitise(State& st, int typeId, const Nodes& nodes) {
  modEditElements::CreateElement(st, typeId);
  for (std::size_t k = 0; k < nodes.size(); ++k)
    modEditElements::AddCreationNode(st, typeId, static_cast<int>(k), nodes[k].first, nodes[k].second);
  st.model.EditingExistingElement = false;
}

// A well digitised at (x, y) with its discharge and a radius of 0.2 typed into its dialog, and
// the direction option chosen when one is named.
inline void TypeWell(State& st, double x, double y, double q, const char* direction = nullptr) {
  Digitise(st, ElementType::Well, {{x, y}});
  frmElemWell form(st);
  form.SetIndex(st.model.Wells.Count() - 1);
  form.Load();
  form.SetText("txtWellDis", Text(q));
  form.SetText("txtInfo2", "0.2");
  if (direction != nullptr) form.SetValue(direction, 1);
  form.QueryUnload();
}

// Writes the engine input for the grid window and resolution and runs the engine on it, which
// must end with status 1; the written model file.
inline std::string WriteAndRun(modelfile_test::Model& model, const ExtentsRecord& window, int resolution) {
  State& st = model.st();
  st.model.Solution.GridWindow = window;
  st.model.Solution.GridResolution = resolution;
  modelfile_test::CountFlowElements(st);
  modCreateInput::PrepareDerivedSettings(st);
  EXPECT_TRUE(modCreateInput::WriteToInputFile(st, true, false));
  std::string written = testing_support::readFile(model.folder() / "tovel.dat");
  EXPECT_EQ(modelfile_test::RunEngineOn(model.folder(), written), 0);
  EXPECT_EQ(modelfile_test::StatusOfRun(model.folder()), 1) << testing_support::readFile(model.folder() / "debug.out");
  return written;
}

}  // namespace korvane::editors_test
