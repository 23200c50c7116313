/*
 * Switches a model from one solution engine to another and brings its options, elements and
 * windows into line. SetEngine stores the engine number, then withdraws what that engine cannot
 * use, telling the user about each change, and last refreshes the menus, dialog and map.
 * EngineItemStates is the table behind the refresh: it works out the item states from its two
 * arguments alone, and ShowEngineItems hands them to the windows. Window pointers may be null, in
 * which case that window's update is skipped and the model is still changed.
 */
#include "model/modExecuteEngine.h"

#include "common/messages.h"
#include "model/elementtypes.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/frm_MainInterface.h"
#include "model/frmEngine_SolveInterface.h"
#include "model/modEditElements.h"
#include "model/modEditElementsFlags.h"
#include "model/windowcalls.h"

namespace korvane::modExecuteEngine {

namespace {

// Called after the changed option has been stored in the model; without an open dialog there is
// nothing to reset.
void ResetSolveDialog(const ModelState& st) {
  if (st.windows.solveDialog != nullptr) st.windows.solveDialog->Reset();
}

// Disables every element of the type, with the message, when the model holds one.
void DisableType(ModelState& st, int typeId, const char* message) {
  // A model without such elements is left alone and the user sees no message. SetEngine has no
  // step that enables a type again, so elements disabled here stay disabled when the user returns
  // to an engine that can solve them.
  if (modEditElements::ElementCount(st, typeId) == 0) return;
  modEditElements::SetTypeDisabled(st, typeId, true);
  MsgBox(st, message);
}

// Step 5: the items in the order they are set.
void ShowEngineItems(const ModelState& st, int engine) {
  const std::vector<EngineItemState> items = EngineItemStates(engine, st.model.Aquifer.Coastal);
  std::vector<EngineItemState> menus;
  for (const EngineItemState& item : items) {
    // Dialog controls are set one at a time, while menu items are gathered and passed to the main
    // window in a single call. Each group keeps its order from the table, but the order between
    // the two groups is not kept.
    if (!item.dialog) {
      menus.push_back(item);
    } else if (st.windows.solveDialog != nullptr) {
      st.windows.solveDialog->SetControlEnabled(item.control, item.index, item.enabled);
    }
  }
  if (st.windows.mainWindow != nullptr) st.windows.mainWindow->SetEngineItems(menus);
}

}  // namespace

// The three flags decide nearly every entry. An engine number that is none of the three leaves all
// of them false, so entries marked !timml or !tovel are enabled and those that ask for a
// particular engine are disabled.
std::vector<EngineItemState> EngineItemStates(int engine, bool coastal) {
  const bool tovel = engine == Engine::Tovel;
  const bool ferrow = engine == Engine::Ferrow;
  const bool timml = engine == Engine::TimML;
  std::vector<EngineItemState> items;
  // The two helpers differ only in the third field, which ShowEngineItems uses to tell dialog
  // controls from menu items. The last field is true just for the Modflow entries, which are
  // therefore pushed directly.
  const auto menu = [&](const char* control, int index, bool enabled) {
    items.push_back({control, index, false, enabled, false});
  };
  const auto control = [&](const char* name, int index, bool enabled) {
    items.push_back({name, index, true, enabled, false});
  };
  menu("mnuArcView", -1, tovel);
  menu("mnuCalcMoment", -1, tovel);
  menu("mnuChooseMoment", -1, tovel);
  control("chkExplicitFlux", -1, tovel);
  control("optAlgorithm", 1, tovel);
  control("fraAlgorithm", -1, true);
  menu("mnuQxQy", -1, true);
  menu("mnuCreateQxQyGrid", -1, true);
  menu("mnuTravelPlot", -1, true);
  menu("mnuCreateInhom", 3, true);
  menu("mnuCreateInhom", 1, !timml);
  menu("mnuCreateLake", 1, !timml);
  menu("mnuNoflow", -1, !timml);
  menu("mnuCreateFace", -1, !timml);
  menu("mnuZoneBudget", -1, !timml);
  menu("mnuTransectPlot", -1, !timml);
  menu("mnuHeadwater", -1, !timml);
  for (const char* name : {"fraSuperblocks", "chkSuperblocksOn"}) control(name, -1, !timml);
  control("optSuperblocks", 0, !timml);
  control("optSuperblocks", 1, !timml);
  for (const char* name : {"txtNestLevels", "txtSuperblockPrecision", "lblNestLevels", "lblSuperblockPrec"})
    control(name, -1, !timml);
  control("optAlgorithm", 0, !timml);
  // The one entry that depends on the coastal flag: Ferrow alone is not enough, the aquifer must
  // be coastal too.
  menu("mnuPlotSaltwater", -1, ferrow && coastal);
  menu("mnuBaseInhom", -1, ferrow);
  menu("mnuCreateInhom", 4, ferrow);
  menu("mnuCreateLake", 2, ferrow);
  menu("mnuTransport", -1, ferrow);
  menu("mnuPlotConductivity", -1, ferrow);
  // Together with the two optAlgorithm entries this leaves Tovel both iterative choices, Ferrow
  // the first iterative choice and the direct one, and TimML the direct one alone.
  control("optDirectAlgorithm", -1, !tovel);
  menu("mnuCirASink", -1, !tovel);
  for (const char* name : {"mnuMLCirInhom", "mnuMLEllInhom", "mnuMLInhom", "mnuMLThinInhom", "mnuMLInhoms"})
    menu(name, -1, timml);
  for (const char* name : {"mnuModflowEdit", "mnuModflowWindow", "mnuEffectiveVelocity"})
    items.push_back({name, -1, false, false, true});
  // The separator above the Modflow items goes with them; its enabled state is not the engine's.
  items.push_back({"mnuJunkModflow", -1, false, true, true});
  return items;
}

// Each option is tested before it is changed, so a message appears only when something was really
// switched off. The blocks are not exclusive: going to Tovel runs the non-Ferrow and non-TimML
// blocks as well as its own.
void SetEngine(ModelState& st, int engine) {
  ModelStore& m = st.model;
  SolutionOptions& s = m.Solution;
  s.Engine = engine;
  const bool tovel = engine == Engine::Tovel;
  const bool ferrow = engine == Engine::Ferrow;
  const bool timml = engine == Engine::TimML;
  if (st.windows.mainWindow != nullptr) st.windows.mainWindow->ShowEngine(engine);

  if (!tovel) {
    if (m.MomentPoint.Defined) {
      m.MomentPoint.Defined = false;
      MsgBox(st, "Must turn moment calculation off. This option only available with the Tovel engine");
    }
    // Algorithm 1 is Jacobi and 2 is the direct solver; both fall back to 0, the Gauss-Seidel
    // iteration. Jacobi is withdrawn on leaving Tovel, the direct solver on entering it.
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
    // The flag collects the changes so that a model with many drain rivers gives one message. The
    // original kind is not kept, so returning to Ferrow does not turn these rivers back into
    // drains.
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
      // The displayed time goes back to the first index along with the option, so the view does
      // not stay on a later time of the transient solution.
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
    // The layer count itself is left as it is. With the beta menus hidden, Ferrow draws the
    // warning just as Tovel does; with them shown, Ferrow is accepted silently and the wider
    // message goes to the others.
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

  // The redraw comes after all model changes so that the map shows the disabled elements and
  // converted rivers.
  ShowEngineItems(st, engine);
  RedrawMap(st, "misc");
  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->ResetButtons();
}

}  // namespace korvane::modExecuteEngine
