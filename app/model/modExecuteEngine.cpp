#include "model/modExecuteEngine.h"

#include "common/messages.h"
#include "model/elementtypes.h"
#include "model/frmEngine_SolveInterface.h"
#include "model/modEditElements.h"
#include "model/modEditElementsFlags.h"
#include "model/windowcalls.h"

namespace korvane::modExecuteEngine {

namespace {

void ResetSolveDialog(const ModelState& st) {
  if (st.windows.solveDialog != nullptr) st.windows.solveDialog->Reset();
}

// Disables every element of the type, with the message, when the model holds one.
void DisableType(ModelState& st, int typeId, const char* message) {
  if (modEditElements::ElementCount(st, typeId) == 0) return;
  modEditElements::SetTypeDisabled(st, typeId, true);
  MsgBox(st, message);
}

}  // namespace

void SetEngine(ModelState& st, int engine) {
  ModelStore& m = st.model;
  SolutionOptions& s = m.Solution;
  s.Engine = engine;
  const bool tovel = engine == Engine::Tovel;
  const bool ferrow = engine == Engine::Ferrow;
  const bool timml = engine == Engine::TimML;

  if (!tovel) {
    if (m.MomentPoint.Defined) {
      m.MomentPoint.Defined = false;
      MsgBox(st, "Must turn moment calculation off. This option only available with the Tovel engine");
    }
    if (s.Algorithm == 1) {
      s.Algorithm = 0;
      ResetSolveDialog(st);
      MsgBox(st, "Must turn Jacobi algorithm off. This option only available with the Tovel engine");
    }
    if (s.RelaxationKind == 1) {
      s.RelaxationKind = 0;
      ResetSolveDialog(st);
      MsgBox(st, "Must turn RHS relaxation off. This option only available with the Tovel engine");
    }
    if (s.ExplicitFlux) {
      s.ExplicitFlux = false;
      ResetSolveDialog(st);
      MsgBox(st, "Must disable explicit flux algorithm. This option only available with the Tovel engine");
    }
  } else if (s.Algorithm == 2) {
    s.Algorithm = 0;
    ResetSolveDialog(st);
    MsgBox(st,
           "Must disable direct solution algorithm. This option is not available with the Tovel engine- a "
           "Gauss-Seidel iterative method will be used instead");
  }

  if (!ferrow) {
    if (m.Aquifer.Coastal) {
      m.Aquifer.Coastal = false;
      MsgBox(st, "Must turn saltwater intrusion off. This option only available with the Ferrow engine");
    }
    DisableType(st, ElementType::BaseInhom,
                "All base inhomogenities will be disabled. This type of element is only available with the "
                "Ferrow engine");
    DisableType(st, ElementType::SmoothInhom,
                "All nonuniform conductivity inhomogenities will be disabled. This type of element is only "
                "available with the Ferrow engine");
    DisableType(st, ElementType::CirLake,
                "All circular lakes will be disabled. This type of element is only available with the Ferrow "
                "engine");
    bool drainsChanged = false;
    for (RiverRecord& river : m.Rivers) {
      if (river.Kind != RiverKind::SurfaceDrain) continue;
      river.Kind = RiverKind::HeadSpecified;
      drainsChanged = true;
    }
    if (drainsChanged) {
      MsgBox(st,
             "Extraction-only (Drain) Rivers have been changed to head-specified. This option only available "
             "with the Ferrow engine");
    }
    if (s.Transient) {
      s.Transient = false;
      st.view.DisplayedTimeIndex = 0;
      MsgBox(st,
             "Transient solution will be turned off (returned to steady-state). Transience is only available "
             "with the Ferrow engine");
    }
  }
  if (!ferrow && !timml) {
    DisableType(st, ElementType::CirAreaSink,
                "All circular recharge/leakage zones will be disabled. This type of element is only available "
                "with the Ferrow or TimML engines");
  }
  if (!timml) {
    if (m.Aquifer.LayerCount > 1) {
      if (!st.workspace.BetaMenusShown) {
        MsgBox(st, "Multiple Layers are only available in TimML");
      } else if (!ferrow) {
        MsgBox(st, "Multiple Layers are only available in TimML or Ferrow");
      }
    }
    DisableType(st, ElementType::MLCirInhom,
                "All multilayer cylindrical inhomogeneities will be disabled. This type of element is only "
                "available with the TimML engine");
    DisableType(st, ElementType::MLInhom,
                "All multilayer inhomogeneities will be disabled. This type of element is only available with "
                "the TimML engine");
  }

  RedrawMap(st, "misc");
}

}  // namespace korvane::modExecuteEngine
