// Phases 8 to 14 of the model check: the flow model's settings and the survey's verdicts.
#include <cmath>
#include <cstddef>
#include <string>

#include "common/modGraphicsOutput.h"
#include "geometry/modGeometryPolygonTests.h"
#include "geometry/modGeometryPolyline.h"
#include "geometry/modGeometrySegment.h"
#include "model/elementtypes.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/frmElemInhomConductivity.h"
#include "model/modEditElementsFlags.h"
#include "model/modElementGeometry.h"
#include "model/windowcalls.h"
#include "platform/picture.h"
#include "runs/modCheckInputRun.h"

namespace korvane::modCheckInput {

namespace {

using namespace ElementType;

// Phase 8.
void CheckAquifer(CheckRun& run) {
  // Read through a const reference: this phase repairs nothing, it stops the run or warns and
  // leaves the values to the user.
  const AquiferSettings& a = run.st.model.Aquifer;
  const int layers = a.LayerCount;
  if (a.Conductivity <= 0.0) run.Stop("The aquifer conductivity cannot be zero. Please revise.");
  // The per-layer lists matter from two layers on. The single values around this block are tested
  // in either case, so a multi-layer model needs them valid too.
  if (layers > 1) {
    for (int k = 0; k < layers; ++k) {
      const auto level = static_cast<std::size_t>(k);
      if (a.LayerConductivity[level] <= 0.0)
        run.Stop("Aquifer layer conductivities cannot be zero. Please revise.");
      // The last layer has no aquitard below it to be checked: with 3 layers, entries 0 and 1 must
      // differ from 0 while entry 2 may be 0.
      if (a.AquitardVerticalK[level] == 0.0 && k != layers - 1)
        run.Stop("Aquifer aquitard conductivities cannot be zero. Please revise.");
    }
  }
  if (a.Porosity <= 0.0 || a.Porosity > 1.0)
    run.Warn("The aquifer porosity cannot less than or equal to zero or greater than 1. Please revise.");
  if (a.Thickness <= 0.0) run.Stop("The aquifer thickness cannot be zero. Please revise.");
  if (layers > 1) {
    // Each bad layer gives its own message, so several may follow one another. An aquitard may be
    // 0 thick but not negative, whereas a layer needs a positive thickness.
    for (int k = 0; k < layers; ++k) {
      const auto level = static_cast<std::size_t>(k);
      if (a.LayerPorosity[level] == 0.0) run.Warn("The aquifer porosities cannot be zero. Please revise.");
      if (a.LayerPorosity[level] > 1.0) run.Warn("The aquifer porosities cannot be greater than 1. Please revise.");
      if (a.LayerThickness[level] <= 0.0) run.Stop("The aquifer thicknesses cannot be zero. Please revise.");
      if (a.AquitardThickness[level] < 0.0)
        run.Stop("The aquifer thicknesses cannot be less than zero. Please revise.");
    }
  }
}

// Calls f(kind, record) for the polygonal, circular, thin and elliptical inhomogeneities, in
// this order.
template <class F>
void ForInhoms(ModelStore& m, F&& f) {
  // The kind travels with the record so that one generic function can treat four record types and
  // still name the tree group to refresh. The records are passed by reference, so a caller can
  // change them in place.
  for (PolyInhomRecord& r : m.PolyInhoms) f(PolyInhom, r);
  for (CircleElementRecord& r : m.CirInhoms) f(CirInhom, r);
  for (ThinInhomRecord& r : m.ThinInhoms) f(ThinInhom, r);
  for (EllInhomRecord& r : m.EllInhoms) f(EllInhom, r);
}

// Phase 9.
void CheckInhomConductivities(CheckRun& run) {
  ModelStore& m = run.st.model;
  const double k = m.Aquifer.Conductivity;
  int same = 0, negative = 0;
  // A first pass that counts without changing anything, so the question can give the number before
  // the user decides. Disabled elements are left out of both counts.
  ForInhoms(m, [&](int, const auto& r) {
    if (r.Disabled) return;
    // Exact equality is meant: with an aquifer value of 10, an inhomogeneity of 10.0001 does not
    // count as the same.
    if (r.Conductivity == k) ++same;
    if (r.Conductivity < 0.0) ++negative;
  });
  // Horizontal wells join the negative count alone; matching the aquifer's conductivity is no
  // reason to ask about them.
  for (const HorWellRecord& w : m.HorWells)
    if (!w.Disabled && w.Conductivity < 0.0) ++negative;

  // Each disabled element refreshes its tree group.
  auto disable = [&](int kind, auto& r) {
    r.Disabled = true;
    UpdateObjectTree(run.st, kind);
  };
  // With several layers the question is not asked. Nesting is not examined here either, which is
  // why the decision is left to the user and any answer but Yes changes nothing.
  if (same > 0 && m.Aquifer.LayerCount == 1) {
    const platform::Answer answer = run.Tell(
        std::to_string(same) +
            " inhomogeneities in your model have the same conductivity as the aquifer. If they are not nested "
            "within another inhomogeneity, they will unneccesarily slow down the model. Would you like to "
            "disable these elements?",
        box::kQuestionNoDefault);
    if (answer == platform::Answer::Yes) {
      ForInhoms(m, [&](int kind, auto& r) {
        if (r.Conductivity == k) disable(kind, r);
      });
      run.RewriteInput = true;
      RedrawMap(run.st, "misc");
    }
  }
  // Here the user is told and not asked. A conductivity of exactly 0 is not negative and stays
  // enabled.
  if (negative > 0) {
    run.Tell(std::to_string(negative) +
                 " inhomogeneities in your model have a negative conductivity. They will be disabled.",
             box::kWarningSecondDefault);
    ForInhoms(m, [&](int kind, auto& r) {
      if (r.Conductivity < 0.0) disable(kind, r);
    });
    for (HorWellRecord& w : m.HorWells)
      if (w.Conductivity < 0.0) disable(HorWell, w);
    run.RewriteInput = true;
    RedrawMap(run.st, "misc");
  }
}

// Phase 10.
void CheckUniformFlow(CheckRun& run) {
  const ModelStore& m = run.st.model;
  const FarFieldSettings& f = m.FarField;
  // The mode picks the number that describes the flow: the discharge for 1, the gradient for 0. In
  // any other mode the flow is taken as present and the phase says nothing.
  const bool noFlow = (f.Mode == 1 && f.Discharge == 0.0) || (f.Mode == 0 && f.Gradient == 0.0);
  const int inhoms = m.EllInhoms.Count() + m.CirInhoms.Count() + m.ThinInhoms.Count() + m.PolyInhoms.Count();
  // Equal counts mean that there is nothing but inhomogeneities: 3 of them and a well give 4
  // against 3, and the phase ends. An empty model has 0 on both sides and gets through to the
  // first message.
  if (m.ElementCounter != inhoms || !noFlow) return;
  if (m.ElementCounter < 1) {
    run.Warn("A model without any elements or uniform flow is quite uninteresting. Add some uniform flow.");
  } else {
    run.Warn(
        "Inhomogeneities, without other elements or uniform flow, will create a planar (boring) solution. Add "
        "some uniform flow.");
  }
}

// Phase 11.
void CheckFarField(CheckRun& run) {
  const ModelStore& m = run.st.model;
  const FarFieldSettings& f = m.FarField;
  // The sum is formed before the comparison, so a single river or lake of any of the four kinds is
  // enough.
  const bool surfaceWaters = m.Rivers.Count() + m.Lakes.Count() + m.CirLakes.Count() + m.EllLakes.Count() > 0;
  if (f.ReferenceMode == 1 && !surfaceWaters) {
    run.Stop(
        "Should not use net extraction as a Farfield condition. There are no head specified elements in the "
        "system.");
  }
  // The base is looked up at the reference point's own position, because base inhomogeneities can
  // make it differ from place to place. A head equal to the base passes.
  const double base = frmElemBaseInhom::GetBase(run.st, f.RefX, f.RefY);
  if (f.ReferenceMode == 0 && f.RefHead < base)
    run.Stop("Reference point head is lower than the aquifer base. Must modify before solving.");
  // This flag and the two below were raised before this phase; here they are turned into one
  // message each, however many elements are behind them. Bad lakes stop the run, the other two
  // finds do not.
  if (run.NodesBelowBase) {
    run.Warn(
        "River or Lake nodes (circled in purple) have been found with heads less than the base elevation. "
        "Please Modify");
  }
  if (run.BadResistanceLake) {
    run.Stop(
        "One or more resistance lakes with high leakage factors have been discovered. They must be removed, "
        "repaired or disabled");
  }
  if (run.BadResistanceRiver) {
    run.Warn(
        "One or more resistance rivers with zero width or higher conductivity than the aquifer have been "
        "discovered. This may or may not cause convergence problems");
  }
}

// Phase 12.
void CheckHeadwatersTrackingObservations(CheckRun& run) {
  ModelStore& m = run.st.model;
  // Near means within a hundredth of the model's width: 50 for a model 5000 wide. The comparison
  // below is strict, so with a width of 0 no headwater is near.
  const double threshold = (run.ModelBox.east - run.ModelBox.west) / 100.0;
  const platform::Picture* map = run.st.graphics.targets[1];
  // The absolute value is needed because a picture's height may be negative when its y axis points
  // up. Without a map picture the size falls back to 0.
  const double markerSize = map != nullptr ? std::fabs(map->Scale().height) / 200.0 : 0.0;
  int far = 0;
  for (const HeadwaterRecord& h : m.Headwaters) {
    bool near = false;
    for (const RiverRecord& river : m.Rivers) {
      // Distance is measured to nodes, not to the segments between them, so a headwater beside the
      // middle of a long segment can still count as far. Once one node is near, the loops over the
      // remaining rivers end at once.
      for (int k = 0; k < HeldNodes(river.Line) && !near; ++k) {
        const auto n = static_cast<std::size_t>(k);
        const double dx = h.X - river.Line.x[n], dy = h.Y - river.Line.y[n];
        if (std::sqrt(dy * dy + dx * dx) < threshold) near = true;
      }
    }
    if (near) continue;
    ++far;
    modGraphicsOutput::DrawCircle(run.st, h.X, h.Y, markerSize, kPurple);
  }
  if (far > 0) {
    run.Warn("The model contains " + std::to_string(far) +
             " headwater(s) not near a river element node. The rivers will not get additional baseflow from "
             "these headwaters");
  }
  if (m.Tracking.Duration <= 0.0)
    run.Warn("Tracking duration is less than or equal to zero. Particles will go nowhere.");
  if (m.Tracking.CaptureAll && m.Wells.Count() == 0) {
    const platform::Answer answer =
        run.Tell("CaptureAll mode is on, but no wells exist. Turn off CaptureAll mode?", box::kPlainQuestion);
    // Any answer but Yes keeps the mode. On Yes the check box is updated along with the model so
    // that the two agree, provided the graphics window exists.
    if (answer == platform::Answer::Yes) {
      m.Tracking.CaptureAll = false;
      if (run.st.windows.graphicsWindow != nullptr) run.st.windows.graphicsWindow->SetCaptureAllCheck(false);
      run.RewriteInput = true;
    }
  }
  if (m.Solution.CompareHeads) {
    int inside = 0;
    for (const WellRecord& w : m.Wells) {
      for (const ObservationRecord& o : m.HeadObservations) {
        const double dx = w.X - o.X, dy = w.Y - o.Y;
        // A point exactly on the well's radius is not inside, and a well of radius 0 holds no
        // point.
        if (std::sqrt(dx * dx + dy * dy) < w.Radius) ++inside;
      }
    }
    if (inside > 0) {
      run.Warn("The model contains " + std::to_string(inside) +
               " Observation points that are within pumping wells. These points cannot be compared to model "
               "heads");
    }
  }
}

// Phase 13: the enabled elements inside a submodel are disabled.
void CheckSubmodels(CheckRun& run) {
  ModelStore& m = run.st.model;
  using modGeometry::PointInPolygon;
  // Counts across all submodels; an element disabled by one submodel is skipped by the next, so
  // overlapping submodels do not count it twice.
  int inside = 0;
  for (int s = 0; s < m.FESubModels.Count(); ++s) {
    if (m.FESubModels[s].Disabled) continue;
    const PolygonRecord& p = *modEditElements::ElementRing(m, FESubModel, s);
    // The one place where an element is switched off, whatever its type. The caller supplies the
    // geometric answer, and elements already disabled are neither changed nor counted.
    auto take = [&](auto& r, bool in) {
      if (r.Disabled || !in) return;
      r.Disabled = true;
      ++inside;
    };
    for (WellRecord& r : m.Wells) take(r, PointInPolygon(p, r.X, r.Y));
    // The disabled flag is asked first to spare the longer walk over the nodes; the result would
    // be the same without it, since take ignores disabled elements.
    for (RiverRecord& r : m.Rivers) take(r, !r.Disabled && modGeometry::PolylineInPolygon(r.Line, p));
    for (PolyInhomRecord& r : m.PolyInhoms) take(r, !r.Disabled && modGeometry::PolygonInPolygon(r.Polygon, p));
    for (ThinInhomRecord& r : m.ThinInhoms) take(r, !r.Disabled && modGeometry::PolylineInPolygon(r.Line, p));
    // Circles and ellipses are judged by their centre: one whose centre lies inside is disabled
    // even if its rim reaches out, and one centred just outside stays enabled.
    for (CircleElementRecord& r : m.CirInhoms) take(r, PointInPolygon(p, r.Circle.x, r.Circle.y));
    for (EllInhomRecord& r : m.EllInhoms) take(r, PointInPolygon(p, r.Ellipse.xc, r.Ellipse.yc));
    // Walked by index because the outline is fetched through ElementRing, which needs the
    // element's number.
    for (int i = 0; i < m.SmoothInhoms.Count(); ++i) {
      SmoothInhomRecord& r = m.SmoothInhoms[i];
      take(r, !r.Disabled && modGeometry::PolygonInPolygon(*modEditElements::ElementRing(m, SmoothInhom, i), p));
    }
    for (int i = 0; i < m.BaseInhoms.Count(); ++i) {
      BaseInhomRecord& r = m.BaseInhoms[i];
      take(r, !r.Disabled && modGeometry::PolygonInPolygon(*modEditElements::ElementRing(m, BaseInhom, i), p));
    }
    for (LakeRecord& r : m.Lakes) take(r, !r.Disabled && modGeometry::PolygonInPolygon(r.Outline, p));
    for (CirLakeRecord& r : m.CirLakes) take(r, PointInPolygon(p, r.Circle.x, r.Circle.y));
    for (EllLakeRecord& r : m.EllLakes) take(r, PointInPolygon(p, r.Ellipse.xc, r.Ellipse.yc));
    for (int i = 0; i < m.AreaSinks.Count(); ++i) {
      AreaSinkRecord& r = m.AreaSinks[i];
      take(r, !r.Disabled && modGeometry::PolygonInPolygon(*modEditElements::ElementRing(m, AreaSink, i), p));
    }
    for (CircleElementRecord& r : m.CirAreaSinks) take(r, PointInPolygon(p, r.Circle.x, r.Circle.y));
    for (QnormRecord& r : m.NormalFluxBoundaries) take(r, !r.Disabled && modGeometry::PolylineInPolygon(r.Line, p));
    for (HorWellRecord& r : m.HorWells) take(r, !r.Disabled && modGeometry::SegmentInPolygon(r.Ends, p));
    // The reference point is not moved; the check fails and the user has to place it elsewhere.
    // The remaining submodels are still examined.
    if (PointInPolygon(p, m.FarField.RefX, m.FarField.RefY)) {
      run.Tell("The reference point cannot be located inside of a finite element submodel. Please Repair",
               box::kPlain, "");
      run.CheckPassed = false;
    }
  }
  if (inside > 0) {
    run.Tell("One or more enabled elements were found inside a finite element submodel. They have been disabled.",
             box::kPlain, "");
    run.RewriteInput = true;
  }
}

// Phase 14.
void CheckLayers(CheckRun& run) {
  ModelStore& m = run.st.model;
  const int layers = m.Aquifer.LayerCount;
  if (m.Solution.Engine != Engine::TimML && layers > 1) {
    run.Stop(
        "Only the TimML numerical engine can be used to solve multi-layer models. Please change the numerical "
        "engine to TimML");
  }
  for (HorWellRecord& w : m.HorWells) {
    // Valid layers run from 0 to one less than the count: in a 3-layer model a well in layer 3 or
    // -1 is moved to 0, the top. Each moved well gives its own warning.
    if (w.Layer >= 0 && w.Layer <= layers - 1) continue;
    run.Warn("A horizontal well is placed in an invalid layer. It will be moved to the topmost layer");
    w.Layer = 0;
    run.RewriteInput = true;
  }
  if (!modEditElements::AllElementsDisabled(run.st, BaseInhom) && layers > 1) {
    run.Warn("Base inhomogeneities were found in a multi-layer aquifer model. They will be disabled.");
    modEditElements::SetTypeDisabled(run.st, BaseInhom, true);
    run.RewriteInput = true;
  }
  if (layers > 1) {
    for (const WellRecord& w : m.Wells) {
      bool screened = false;
      // Bounded by the layer count and the list's length: screens stored for layers beyond the
      // model do not count, and a well with an empty list is reported as unscreened.
      for (int k = 0; k < layers && k < static_cast<int>(w.Screened.size()); ++k)
        screened = screened || w.Screened[static_cast<std::size_t>(k)];
      if (!screened)
        run.Warn("An unscreened well (" + w.Name + ") was found. Please add at least one screened interval");
    }
  }
}

}  // namespace

// Returns false as soon as the progress window reports a cancel; repairs made up to then stay in
// the model. Submodels must come before layers: base inhomogeneities disabled inside a submodel
// then no longer trigger the multi-layer warning. A true result means that the phases ran to the
// end, not that the model passed, which CheckPassed tells.
bool FlowModelChecks(CheckRun& run) {
  if (!run.Progress(78, "Checking Aquifer Properties...")) return false;
  CheckAquifer(run);
  CheckInhomConductivities(run);
  if (!run.Progress(80, "Checking Other...")) return false;
  CheckUniformFlow(run);
  if (!run.Progress(72, "Checking Far Field...")) return false;
  CheckFarField(run);
  CheckHeadwatersTrackingObservations(run);
  CheckSubmodels(run);
  CheckLayers(run);
  return true;
}

}  // namespace korvane::modCheckInput
