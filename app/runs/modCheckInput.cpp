// The frame of the model check: start, zero-length cleanup, the element survey with the
// crossing search, the crossing and inconsistent-head questions, the zero-length verdict, the
// model units and the end.
#include "runs/modCheckInput.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "common/frm_ProgressBarInterface.h"
#include "common/messages.h"
#include "model/elementtypes.h"
#include "model/modEditElements.h"
#include "model/modEditElementsExtents.h"
#include "model/modEditElementsFlags.h"
#include "model/modElementGeometry.h"
#include "model/modLakeNodes.h"
#include "model/windowcalls.h"
#include "modelfile/frmModelManagerInterface.h"
#include "modelfile/modModelFolderFiles.h"
#include "runs/frmViewInconsistentHeadsInterface.h"
#include "runs/modCheckInputRun.h"
#include "runs/modCheckInputSearch.h"

namespace korvane::modCheckInput {

// Messages sent through here set ProblemShown, which keeps CheckModel from reporting a clean model
// at the end. The check's verdict is not changed.
platform::Answer CheckRun::Tell(const std::string& text, int flags, const std::string& title) {
  ProblemShown = true;
  return MsgBox(st, text, flags, title);
}

// Fails the check but does not end it: the caller goes on unless it returns by itself.
void CheckRun::Stop(const std::string& text, const std::string& title) {
  Tell(text, box::kWarning, title);
  CheckPassed = false;
}

// Unlike Stop, leaves CheckPassed as it was, so a model with warnings can still pass.
void CheckRun::Warn(const std::string& text, const std::string& title) { Tell(text, box::kWarning, title); }

// False means the bar asked to stop, and the phases here then return false at once. Without a bar
// the check runs on.
bool CheckRun::Progress(double value, const std::string& caption) {
  frm_ProgressBarInterface* bar = st.windows.progressBar;
  return bar == nullptr || bar->UpdateValue(value, caption);
}

namespace {

using namespace ElementType;

// A node beyond the stored heads counts as head 0.0, and that value is then compared like a real
// one.
double HeadAt(const RiverRecord& river, int node) {
  const auto k = static_cast<std::size_t>(node);
  return k < river.Heads.size() ? river.Heads[k] : 0.0;
}

// Phase 3: every element of the surveyed kinds is counted, disabled ones too; the enabled ones
// are searched for crossings and tested against the aquifer base.
class Survey {
 public:
  Survey(CheckRun& run, IntersectionSearch& search) : run_(run), search_(search), m_(run.st.model) {}

  // Returns false as soon as a progress call does, leaving the counts and lists partly filled.
  bool Run() {
    const double base = m_.Aquifer.BaseElevation;
    for (const WellRecord& well : m_.Wells) {
      // Wells are counted directly, without a progress call, but still move the fraction that
      // Visit computes later.
      ++run_.ElementsVisited;
      if (!well.Disabled && well.Kind == WellKind::Transient) ++run_.TransientWellCount;
    }
    for (int i = 0; i < m_.Rivers.Count(); ++i) {
      if (!Visit("Checking Rivers...")) return false;
      const RiverRecord& river = m_.Rivers[i];
      if (river.Disabled) continue;
      // Disconnected rivers are counted as visited but get neither the crossing search nor the
      // base test.
      if (river.Kind != RiverKind::Disconnected) {
        const PolylineRecord& line = river.Line;
        // Four held nodes give segments 0 to 2, each taken with the head at its first node.
        for (int j = 0; j + 1 < HeldNodes(line); ++j) {
          Segment(River, i, line, j);
          // A head equal to the base already counts: base 5 and head 5 set the flag and draw a
          // marker.
          if (HeadAt(river, j) <= base && river.Kind != RiverKind::ExtractionSpecified) {
            run_.NodesBelowBase = true;
            BelowBase(line, j);
          }
        }
      }
      if (river.Kind == RiverKind::ResistanceSpecified) {
        ++run_.ResistanceRiverCount;
        // A resistance river is bad when its width is zero or negative, or when its bed conducts
        // better than the aquifer.
        if (river.Width <= 0.0 || river.BedConductivity > m_.Aquifer.Conductivity) run_.BadResistanceRiver = true;
      } else if (river.Kind == RiverKind::SurfaceDrain) {
        ++run_.DrainCount;
      }
    }
    for (int i = 0; i < m_.Lakes.Count(); ++i) {
      if (!Visit("Checking Lakes...")) return false;
      const LakeRecord& lake = m_.Lakes[i];
      if (lake.Disabled) continue;
      // A lake has one head for its whole outline, so the base test is made once and its result
      // reused for each marker below.
      const bool low = lake.Kind != LakeKind::ExtractionSpecified && lake.Head <= base;
      if (low) run_.NodesBelowBase = true;
      if (lake.Kind == LakeKind::ResistanceSpecified && modLakeNodes::OffSetIsBad(run_.st, i))
        run_.BadResistanceLake = true;
      for (int j = 0; j + 1 < HeldNodes(lake.Outline); ++j) {
        Segment(Lake, i, lake.Outline, j);
        if (low) BelowBase(lake.Outline, j);
      }
    }
    // The && chain stops at the first kind whose survey is broken off. Recharge zones are counted
    // without a crossing search, and the last kind is searched without a progress call.
    return Circles(CirLake, "Checking Circular Lakes...") && Ellipses(EllLake, "Checking Elliptical Lakes...") &&
           Segments(PolyInhom, "Checking Inhomogeneities...") && Segments(MLInhom, "Checking Inhomogeneities...") &&
           Segments(ThinInhom, "Checking Thin Inhomogeneities...") &&
           Segments(NoFlow, "Checking No-Flow Boundaries...") &&
           Circles(CirInhom, "Checking Circular Inhomogeneities...") &&
           Circles(MLCirInhom, "Checking Cylindrical Inhomogeneities...") &&
           Ellipses(EllInhom, "Checking Elliptical Inhoms...") && Segments(AreaSink, "Checking Recharge Zones...", false) &&
           Segments(Qnorm, "Checking Normal Discharge Boundaries...") &&
           Segments(HorWell, "Checking Horizontal wells...") && Segments(BaseInhom, nullptr);
  }

 private:
  // Counts one element and shows the survey's progress under the caption (none: no call).
  bool Visit(const char* caption) {
    // Counted before the caller tests for disabled elements, so those move the bar too.
    ++run_.ElementsVisited;
    if (caption == nullptr) return true;
    const int counter = m_.ElementCounter;
    // The survey fills the first half of the bar: 50 of 200 elements give 12.5. The clamp holds
    // the value at 50 if more elements are visited than the counter says, and a zero counter gives
    // 50 without dividing.
    double value = counter > 0 ? 50.0 * run_.ElementsVisited / counter : 50.0;
    value = std::clamp(value, 0.0, 50.0);
    return run_.Progress(value, caption);
  }

  // Works for any record with x and y arrays. The caller must make sure that node j + 1 is held,
  // as the indexes are not tested here.
  template <class Nodes>
  void Segment(int kind, int index, const Nodes& nodes, int j) {
    const auto a = static_cast<std::size_t>(j), b = a + 1;
    search_.FindIntersections(run_.lists, kind, index, j, nodes.x[a], nodes.y[a], nodes.x[b], nodes.y[b]);
  }

  // Draws the marker only; the caller sets NodesBelowBase.
  template <class Nodes>
  void BelowBase(const Nodes& nodes, int j) {
    const auto k = static_cast<std::size_t>(j);
    DrawMarker(run_.st, nodes.x[k], nodes.y[k], 150.0, kPurple);
  }

  bool Disabled(int kind, int index) const { return modEditElements::IsElementDisabled(run_.st, kind, index); }

  // Every segment of each enabled element: its node list, its ring or its two ends.
  bool Segments(int kind, const char* caption, bool search = true) {
    ModelStore& m = run_.st.model;
    const int count = modEditElements::ElementCount(run_.st, kind);
    for (int i = 0; i < count; ++i) {
      if (!Visit(caption)) return false;
      // Comes after Visit so that kinds left out of the search still count towards progress.
      if (!search || Disabled(kind, i)) continue;
      // The three lookups are tried in turn and the first that gives a record decides how the
      // element is walked. An element with none of them is counted but adds no segment.
      if (const PolylineRecord* line = modEditElements::ElementLine(m, kind, i)) {
        for (int j = 0; j + 1 < HeldNodes(*line); ++j) Segment(kind, i, *line, j);
      } else if (const PolygonRecord* ring = modEditElements::ElementRing(m, kind, i)) {
        for (int j = 0; j + 1 < HeldNodes(*ring); ++j) Segment(kind, i, *ring, j);
      } else if (const SegmentRecord* ends = modEditElements::ElementSegment(m, kind, i)) {
        // An element with just two ends is a single segment, so its segment index is 0.
        search_.FindIntersections(run_.lists, kind, i, 0, ends->x[0], ends->y[0], ends->x[1], ends->y[1]);
      }
    }
    return true;
  }

  bool Circles(int kind, const char* caption) {
    const int count = modEditElements::ElementCount(run_.st, kind);
    for (int i = 0; i < count; ++i) {
      if (!Visit(caption)) return false;
      if (Disabled(kind, i)) continue;
      const CircleRecord& c = *modEditElements::ElementCircle(run_.st.model, kind, i);
      // A circle has no second end point, so the radius is passed in both of those places, with
      // segment index 0.
      search_.FindIntersections(run_.lists, kind, i, 0, c.x, c.y, c.r, c.r);
    }
    return true;
  }

  bool Ellipses(int kind, const char* caption) {
    const int count = modEditElements::ElementCount(run_.st, kind);
    for (int i = 0; i < count; ++i) {
      if (!Visit(caption)) return false;
      if (Disabled(kind, i)) continue;
      // Ellipses have their own search, which takes the whole record instead of four numbers.
      search_.FindEllipseIntersections(run_.lists, kind, i, *modEditElements::ElementEllipse(run_.st.model, kind, i));
    }
    return true;
  }

  CheckRun& run_;
  IntersectionSearch& search_;
  // A read-only view of the same store as run_.st.model; the survey's results go into run_.
  const ModelStore& m_;
};

// Phase 4.
bool AskAboutIntersections(CheckRun& run) {
  if (!run.Progress(51, "Checking Intersections...")) return false;
  // Curved crossings are part of the total but cannot be mended by inserting nodes, so they are
  // taken out of the question: 7 crossings with 2 curved ask about 5.
  const int straight = run.lists.IntersectionCount() - run.lists.CurvedIntersectionCount;
  if (straight > 0) {
    const platform::Answer answer =
        run.Tell(std::to_string(straight) +
                     " Intersections of elements (circled in red) have been discovered. Do you wish to insert "
                     "nodes at all intersections?",
                 box::kQuestion);
    // Any other answer leaves the crossings in place. The check is not failed for them, here or
    // for the curved ones below.
    if (answer == platform::Answer::Yes) {
      InsertIntersectionNodes(run.st, run.lists);
      run.RewriteInput = true;
    }
  }
  if (run.lists.CurvedIntersectionCount > 0) {
    run.Warn(std::to_string(run.lists.CurvedIntersectionCount) +
             " Intersections with circular or elliptical elements have been found which must be modified "
             "manually");
  }
  return true;
}

// Phase 5, over the nodes as phase 4 left them.
bool CheckHeads(CheckRun& run) {
  const ModelStore& m = run.st.model;
  // Built once from the current nodes, so it must come after phase 4 has inserted any.
  const HeadNodeIndex heads(run.st, run.mode);
  const int total = m.Rivers.Count() + m.Lakes.Count();
  int k = 0;
  bool found = false;
  for (int i = 0; i < m.Rivers.Count(); ++i) {
    // k runs on through both loops, taking the bar from 50 towards 70: the fourth of 4 elements
    // has k = 3 and shows 65. The division is reached only when there is an element, so total is
    // not zero here.
    if (!run.Progress(20.0 * k / total + 50.0, "Checking Inconsistent Heads...")) return false;
    ++k;
    // An element whose every node is alone is passed over without reading its record.
    if (!heads.MayShare(River, i)) continue;
    const RiverRecord& river = m.Rivers[i];
    if (river.Disabled) continue;
    for (int j = 0; j + 1 < HeldNodes(river.Line); ++j) {
      const auto n = static_cast<std::size_t>(j);
      // The call stands left of the || so that it runs for each node even after a conflict is
      // found. The other way round, the list would stop growing at the first hit.
      found = heads.CheckInconsistentHeads(run.lists, River, i, j, river.Line.x[n], river.Line.y[n],
                                           HeadAt(river, j)) ||
              found;
    }
  }
  for (int i = 0; i < m.Lakes.Count(); ++i) {
    if (!run.Progress(20.0 * k / total + 50.0, "Checking Inconsistent Heads...")) return false;
    ++k;
    if (!heads.MayShare(Lake, i)) continue;
    const LakeRecord& lake = m.Lakes[i];
    if (lake.Disabled) continue;
    // All nodes of a lake are compared with the lake's single head.
    for (int j = 0; j + 1 < HeldNodes(lake.Outline); ++j) {
      const auto n = static_cast<std::size_t>(j);
      found = heads.CheckInconsistentHeads(run.lists, Lake, i, j, lake.Outline.x[n], lake.Outline.y[n], lake.Head) ||
              found;
    }
  }
  if (!found) return true;
  const platform::Answer answer = run.Tell(
      "Inconsistent specified heads at intersections of head-specified elements (circled in blue) have been "
      "found. The model will not fully converge. Would you like to repair?",
      box::kQuestion);
  // Without a window a Yes changes nothing. Once the window has been shown the files are marked
  // for rewriting, even if the user ignored every conflict.
  if (answer == platform::Answer::Yes && run.st.windows.inconsistentHeads != nullptr) {
    run.st.windows.inconsistentHeads->ShowModal(run.lists);
    run.RewriteInput = true;
  }
  return true;
}

}  // namespace

// Returns true only if all phases ran and none failed the check. False can mean no active model, a
// check broken off, or a problem found.
bool CheckModel(ModelState& st, ModelCheckLists& lists, bool reportIfClean, SearchMode mode) {
  // Tested before the lists are reset, so without an active model the earlier results stay as they
  // were.
  const ModelRecord* model = st.workspace.ActiveModel();
  if (model == nullptr) return false;
  CheckRun run(st, lists, mode);
  frm_ProgressBarInterface* bar = st.windows.progressBar;

  // Phase 1, start.
  if (bar != nullptr) bar->SetupAndShow("Checking Input...", 0, 100, 0);
  lists.Reset();
  // Taken before the cleanup, so the box covers the model as it was when the check began.
  modEditElements::ModelExtent(st, run.ModelBox);

  // Phase 2, zero-length cleanup.
  const ZeroLengthFinds zeroLength = RemoveZeroLengthSegments(st);
  if (zeroLength.deleted) run.RewriteInput = true;

  // Phase 3, the element survey, over the model as the cleanup left it.
  {
    // Built after the cleanup so that it starts from the remaining elements, and scoped so that it
    // is gone before phase 4 can insert nodes.
    IntersectionSearch search(st, mode);
    if (!Survey(run, search).Run()) return false;
  }
  if (!AskAboutIntersections(run)) return false;  // phase 4
  if (!CheckHeads(run)) return false;             // phase 5

  // Phase 6, zero-length verdict.
  if (!run.Progress(70, "Checking Zero Length Strings...")) return false;
  // The check fails even if everything was deleted, so a model mended here needs another run to
  // pass.
  if (zeroLength.found) {
    std::string text =
        "Zero-length line segments or zero-radius circles (circled in green) have been discovered. They have "
        "been deleted automatically.";
    if (zeroLength.kept) text += " Some could not be deleted and must be repaired by hand.";
    run.Tell(text, box::kPlain);
    run.CheckPassed = false;
  }

  // Phase 7, model units.
  if (model->LengthUnit == 0 || model->TimeUnit == 0) {
    const platform::Answer answer = run.Tell(
        "This model is currently using dimensionless units. It is reccomended that you specify both length and "
        "time units before continuing. Do you wish to enter this information now?",
        box::kQuestion);
    if (answer == platform::Answer::Yes && st.windows.modelManager != nullptr)
      st.windows.modelManager->ShowModelProperties(false);
  }

  // These checks can break off the run; the engine checks after them return nothing that is tested
  // here.
  if (!FlowModelChecks(run)) return false;  // phases 8 to 14
  EngineChecks(run);                        // phases 15 to 19

  // Phase 20, end.
  RedrawMap(st, "CheckInput");
  UpdateObjectTree(st, 0);
  if (bar != nullptr) bar->done();
  // Depends on messages shown, not on the verdict: a model that passes with warnings gets no clean
  // report.
  if (!run.ProblemShown && reportIfClean)
    MsgBox(st, "No obvious flaws were detected. Model appears consistent.", box::kPlain, kFlowTitle);
  // Written once, after all the phases that may set the flag, and whether or not the check passed.
  if (run.RewriteInput) modFileManagement::WriteModelFiles(st, false);
  return run.CheckPassed;
}

}  // namespace korvane::modCheckInput
