// Phases 15 to 19 of the model check: the rules of the chosen engine, of the run about to
// start, of the transport set-up and of transient flow.
#include <cstddef>
#include <string>

#include "model/elementtypes.h"
#include "model/modEditElementsFlags.h"
#include "model/modExecuteEngine.h"
#include "runs/modCheckInputRun.h"

namespace korvane::modCheckInput {

namespace {

using namespace ElementType;

// Turns the question round: true when the kind has at least one element that AllElementsDisabled
// does not count as disabled. The model is asked at each call, so an answer that must outlast a
// repair has to be kept in a variable.
bool SomeEnabled(const CheckRun& run, int kind) { return !modEditElements::AllElementsDisabled(run.st, kind); }

// An enabled record with a value other than 0 for one of the species.
template <class Records, class Values>
bool AnyValidSource(const Records& records, int species, Values values) {
  // The callers pass the species count of the transport set-up and a small function that picks the
  // value list, because the record types keep it under different names. A negative value counts as
  // a source too, since the test is against 0 exactly.
  for (const auto& r : records) {
    if (r.Disabled) continue;
    const auto& v = values(r);
    // Bounded by both the species count and the list's own length, so a record holding fewer
    // values than there are species is not read past its end. With no species the loop does not
    // run and the answer is false.
    for (int s = 0; s < species && s < static_cast<int>(v.size()); ++s)
      if (v[static_cast<std::size_t>(s)] != 0.0) return true;
  }
  return false;
}

// Some output time is not below the next one (equal times count as out of order).
bool OutOfOrder(const std::vector<double>& times, int count) {
  // Compares neighbours within both the stated count and the stored list, so a count larger than
  // the list is harmless. For 10, 20, 20 with a count of 3 the second pair, 20 >= 20, gives true.
  // A count of 0 or 1 has no pair and gives false, so callers test for too few times themselves.
  for (int i = 0; i + 1 < count && static_cast<std::size_t>(i) + 1 < times.size(); ++i)
    if (times[static_cast<std::size_t>(i)] >= times[static_cast<std::size_t>(i) + 1]) return true;
  return false;
}

// Phase 15.
void CheckTransport(CheckRun& run) {
  ModelStore& m = run.st.model;
  const std::string title = kTransportTitle;
  // Solve decides between refusing and repairing: with it set the engine is left as it is and the
  // run is stopped, without it the engine is switched and the check goes on.
  if (m.Solution.Engine != Engine::Ferrow && m.Run.Transport) {
    if (m.Run.Solve) {
      run.Stop("Cannot perform SolveGridTransport with Tovel or TimML Numerical engine", title);
    } else {
      run.Warn("Cannot perform Transport Calculations with Tovel or TimML Numerical engine. Switching to "
               "Ferrow/Brantle.",
               title);
      // The switch happens before phases 16 to 19, which read the engine from the model again and
      // so judge the settings against the new one.
      modExecuteEngine::SetEngine(run.st, Engine::Ferrow);
      run.RewriteInput = true;
    }
  }
  // Everything below concerns a requested transport run; without one the transport settings stay
  // untouched, even unusual ones.
  if (!m.Run.Transport) return;
  // A reference, so the repairs below land in the model itself. The method is copied, which holds
  // because no repair in this phase changes it.
  TransportSettings& t = m.Transport.Settings;
  const int method = t.TransportMethod;
  const bool analytical = method == TransportMethod::Analytical;
  const int species = m.Transport.SpeciesCount;
  // No return follows a Stop here, so one pass can tell the user about several missing settings
  // instead of one at a time.
  if (method == TransportMethod::None)
    run.Stop("No transport simulation method has been specified. Specify then re-run model", title);
  if (t.TransportOutputTimeCount < 1)
    run.Stop("Only one transport simulation output time specified. Specify more output times", title);
  if (species < 1) run.Stop("No transport species specified. Specify at least one species", title);
  if (t.TransportDiscretisation == TransportDiscretisation::None) {
    run.Stop("No Concentration grid, mesh, or lattice has been created. Grid/mesh/lattice must be created before "
             "transport simulation is performed",
             title);
  }
  // One negative step resets both, together with the step kind: a time step of 5 with a space step
  // of -1 ends as 0 and 0, and the valid 5 is lost.
  if (t.AdvectionTimeStep < 0.0 || t.AdvectionSpaceStep < 0.0) {
    run.Warn("Advection time step or space step is negative. Adaptive time steps will be used at the highest "
             "resolution",
             title);
    t.AdvectionStepKind = 0;
    t.AdvectionTimeStep = 0.0;
    t.AdvectionSpaceStep = 0.0;
    run.RewriteInput = true;
  }
  // A numerical method needs a real step from the user, so the run is stopped. The analytical
  // method gets 1.0 without a message, and the input is marked for rewriting.
  if (t.TransportTimeStep <= 0.0) {
    if (!analytical) {
      run.Stop("Transport time step is zero or negative. Must enter new time step", title);
    } else {
      t.TransportTimeStep = 1.0;
      run.RewriteInput = true;
    }
  }
  // The dispersion method has to follow the transport method: 2 for analytical, 0 for Eulerian,
  // while other methods keep the user's choice. The repair is silent, and testing for a difference
  // first avoids marking the input as changed when it already fits.
  if (analytical && t.DispersionMethod != 2) {
    t.DispersionMethod = 2;
    run.RewriteInput = true;
  } else if (method == TransportMethod::Eulerian && t.DispersionMethod != 0) {
    t.DispersionMethod = 0;
    run.RewriteInput = true;
  }
  // Catches every interval below 1, so 0.5 is raised to 1 just as 0 is; the analytical method is
  // exempt.
  if (t.TransportWriteInterval < 1.0 && !analytical) {
    run.Warn("The minor output write interval is less than zero for a numerical transport solver. The write "
             "interval will be changed to one (i.e., minor output will be written once each time step.",
             title);
    t.TransportWriteInterval = 1.0;
    run.RewriteInput = true;
  }
  if (OutOfOrder(t.TransportOutputTimes, t.TransportOutputTimeCount)) {
    run.Stop("Transport output times have been specified that are either redundant/repetitive or out of order.\r\n"
             "Specified output times must be ordered. Please Revise.",
             title);
  }
  // The trailing return type matters: it hands back a reference to the record's own list, where a
  // plain auto would copy the list for every record tested.
  const auto conc = [](const auto& r) -> const auto& { return r.Conc; };
  // Which records count depends on the method. A numerical run also accepts wells and rivers that
  // carry a concentration, so it can pass without any source zone. The kinds disabled further down
  // are not among those counted for the method in use, so disabling them cannot remove the source
  // that passed here.
  const bool valid =
      analytical ? AnyValidSource(m.PlaneSources, species, conc) ||
                       AnyValidSource(m.PointSources, species, [](const PointSourceRecord& r) -> const auto& { return r.Mass; })
                 : AnyValidSource(m.SourceZones, species, conc) || AnyValidSource(m.EllSourceZones, species, conc) ||
                       AnyValidSource(m.Wells, species, conc) || AnyValidSource(m.Rivers, species, conc);
  if (!valid) {
    run.Stop("There are no enabled source zones with non-zero concentrations in this model. At least one valid "
             "source is required to have an interesting transport model.",
             title);
  }
  // The product is 0 as soon as either value is: 10 and 0 give 0, and the warning covers both
  // cases with one test.
  if (t.Dispersivity[0] * t.Dispersivity[1] == 0.0 && !analytical) {
    run.Warn("One or both dispersivity values is zero- this model will be subject to severe numerical "
             "dispersion, and ma not converge.",
             title);
  }
  // Looks at the enabled flags alone, unlike the test above: a plane source with all
  // concentrations 0 fails there but still counts as present here.
  const bool analyticSources = SomeEnabled(run, PlaneSource) || SomeEnabled(run, PointSource);
  if (analytical && !analyticSources) {
    run.Stop("Analytical solution method for transport has been chosen, yet no analytic sources exist or are "
             "enabled in the model. Please add sources",
             title);
  }
  // This repair and the one below exclude each other through the method, so a single check
  // disables sources of one family at most. The elements are switched off, not deleted.
  if (analytical && (SomeEnabled(run, SourceZone) || SomeEnabled(run, EllSourceZone))) {
    run.Warn("Analytical solution method for transport has been chosen. This approach cannot simulate polygonal "
             "or elliptical source zones. These sources will be disabled.",
             title);
    modEditElements::SetTypeDisabled(run.st, SourceZone, true);
    modEditElements::SetTypeDisabled(run.st, EllSourceZone, true);
    run.RewriteInput = true;
  }
  if (!analytical && analyticSources) {
    run.Warn("A Numerical solution method for transport has been chosen. This approach cannot simulate "
             "analytical plane or point source zones. These sources will be disabled.",
             title);
    modEditElements::SetTypeDisabled(run.st, PlaneSource, true);
    modEditElements::SetTypeDisabled(run.st, PointSource, true);
    run.RewriteInput = true;
  }
}

// Phase 16.
void CheckAlgorithm(CheckRun& run) {
  ModelStore& m = run.st.model;
  SolutionOptions& s = m.Solution;
  // A copy is enough, since this phase changes the algorithm and not the engine.
  const int engine = s.Engine;
  // Tells the user first, then stores the new algorithm in the model, where the tests that follow
  // see it.
  auto change = [&](const char* text, int algorithm) {
    run.Warn(text, kAlgorithmTitle);
    s.Algorithm = algorithm;
    run.RewriteInput = true;
  };
  // The order of these three tests matters. TimML is moved to 2 first, so with Jacobi (1) chosen
  // the user gets one warning and ends on the direct method; if the Jacobi test came first, 1
  // would become 0 and then 2, with two warnings.
  if (engine == Engine::TimML && s.Algorithm != 2)
    change("TimML cannot use iterative solution methods: only the direct methods. Algorithm will be changed to "
           "Direct.",
           2);
  if (s.Algorithm == 2 && engine == Engine::Tovel)
    change("Tovel cannot use the direct solution method: only iterative methods. Algorithm will be changed to "
           "Gauss-Seidel",
           0);
  if (s.Algorithm == 1 && engine != Engine::Tovel)
    change("Only the Tovel engine can use the Jacobi solution method. Algorithm will be changed to Gauss-Seidel", 0);
  // Independent of the algorithm number, so it can follow a change made just above.
  if (s.ExplicitFlux && engine != Engine::Tovel) {
    run.Warn("Only the Tovel engine can use the Explicit Flux solution method. This algorithm will be disabled",
             kAlgorithmTitle);
    s.ExplicitFlux = false;
    run.RewriteInput = true;
  }
  // What follows concerns the direct method. Tovel cannot get here with it, having been moved to 0
  // above. The warnings below leave both the algorithm and the elements as they are.
  if (s.Algorithm != 2) return;
  // The engine condition belongs to the elliptical lakes alone: they matter under Ferrow, while
  // elliptical inhomogeneities give the warning whatever the engine.
  if ((engine == Engine::Ferrow && m.EllLakes.Count() > 0) || m.EllInhoms.Count() > 0) {
    run.Warn("Elliptical elements currently require an iterative solution method and will create an incorrect "
             "solution using the direct method you have chosen. Disable these elements or use another solution "
             "method (e.g., Gauss-Seidel)",
             kTransportTitle);
  }
  if (SomeEnabled(run, HorWell) && engine == Engine::Ferrow) {
    run.Warn("Horizontal Well elements in Ferrow currently require an iterative solution method and will likely "
             "create an incorrect solution using the direct method you have chosen. Disable these elements or use "
             "another solution method (e.g., Gauss-Seidel)",
             kTransportTitle);
  }
  // The river and drain counts are read from the run, not counted here, so they must have been
  // filled in before this phase.
  if (SomeEnabled(run, BaseInhom) || run.ResistanceRiverCount > 0 || run.DrainCount > 0) {
    run.Warn("Some elements (Resistance Rivers and Base/Thickness Inhomogeneities) require an iterative solution "
             "method and will likely create an incorrect solution using the direct method you have chosen. "
             "Disable these elements or use another solution method (e.g., Gauss-Seidel)",
             kTransportTitle);
  }
}

// Phase 17.
void CheckElementKinds(CheckRun& run) {
  ModelStore& m = run.st.model;
  const int engine = m.Solution.Engine;
  // Used where the engine cannot handle a kind and the run can go on without it: the user is told,
  // the whole kind is switched off and the input is marked for rewriting.
  auto disable = [&](int kind, const char* text) {
    run.Warn(text);
    modEditElements::SetTypeDisabled(run.st, kind, true);
    run.RewriteInput = true;
  };
  if (SomeEnabled(run, CirLake) && engine == Engine::TimML)
    disable(CirLake, "Circular lakes cannot be simulated with the TimML numerical engine. They will be disabled.");
  if (SomeEnabled(run, EllLake) && engine == Engine::TimML)
    disable(EllLake, "Elliptical lakes cannot be simulated with the TimML numerical engine. They will be disabled.");
  if (SomeEnabled(run, EllInhom) && engine == Engine::TimML) {
    disable(EllInhom,
            "Elliptical inhomogeneities cannot be simulated with the TimML numerical engine. They will be disabled.");
  }
  // Stops instead of disabling, because the user has a choice: switch these rivers off or give
  // them another type.
  if (engine == Engine::TimML && run.ResistanceRiverCount + run.DrainCount > 0) {
    run.Stop("Resistance rivers and surface drains cannot be simulated with the TimML numerical engine. They "
             "should be disabled or changed to another river type.");
  }
  if (engine != Engine::Ferrow && run.TransientWellCount > 0) {
    run.Stop("Transient elements cannot be simulated without using the Ferrow/Brantle engine. They should be "
             "disabled or the numerical engine should be switched");
  }
  if (engine == Engine::TimML) {
    int points = 0;
    // Adds up the control points of the enabled zones, so one zone with any is enough for the
    // warning and several zones still give a single message. Nothing in the model is changed.
    for (const AreaSinkRecord& z : m.AreaSinks)
      if (!z.Disabled) points += z.ControlPointCount;
    if (points > 0) {
      run.Warn("Recharge/Leakage zones with multiple control points cannot be simulated with TimML (only uniform "
               "recharge is allowed). The average recharge/leakage rates will be applied within the recharge "
               "zone.");
    }
  }
  if (SomeEnabled(run, BaseInhom) && engine == Engine::Tovel)
    disable(BaseInhom, "Base inhomogeneities cannot be simulated with the Tovel numerical engine. They will be disabled.");
  // Mode 1 is net extraction and 0 the reference point. Going back to 0 makes the stored reference
  // point and head count again.
  if (m.FarField.ReferenceMode == 1 && engine != Engine::Tovel) {
    run.Warn("The net extraction farfield condition may only be used with Tovel. The reference point condition "
             "will be used");
    m.FarField.ReferenceMode = 0;
    run.RewriteInput = true;
  }
}

// Phase 18.
void CheckMeshRequest(CheckRun& run) {
  ModelStore& m = run.st.model;
  // Leaves at once when no mesh is wanted or Ferrow is already chosen; any other engine, TimML
  // included, is switched below.
  if (!m.Solution.MeshGenerationMode || m.Solution.Engine == Engine::Ferrow) return;
  run.Warn("Cannot send mesh generation request to tovel engine. Switching to Ferrow engine.", kMeshTitle);
  modExecuteEngine::SetEngine(run.st, Engine::Ferrow);
  run.RewriteInput = true;
}

// Phase 19.
void CheckTransient(CheckRun& run) {
  const ModelStore& m = run.st.model;
  const SolutionOptions& s = m.Solution;
  // A steady-state model needs none of the tests below, so missing output times or a zero storage
  // go unmentioned. Transient wells are worth a warning but do not stop the run.
  if (!s.Transient) {
    if (run.TransientWellCount > 0) {
      run.Warn("Transient elements were found, but the model is set for steady-state simulation only. Only initial "
               "conditions will be simulated.");
    }
    return;
  }
  // Having more elements visited than these three kinds hold means that other kinds are present.
  // With 2 recharge zones, 3 wells and 1 river, 6 visited exceed 5; if 2 wells are transient, the
  // message gives 2 transient and 4 steady elements. With 5 visited there is no warning.
  const int steadyKinds = m.AreaSinks.Count() + m.CirAreaSinks.Count() + m.Wells.Count();
  if (run.TransientWellCount > 0 && run.ElementsVisited > steadyKinds) {
    run.Warn("Both transient (" + std::to_string(run.TransientWellCount) + " elems) and steady-state elements  (" +
             std::to_string(run.ElementsVisited - run.TransientWellCount) +
             " elems) are in this model. Model results will be prone to error if transient and steady-state "
             "elements are in close proximity");
  }
  // At least two times are needed. A count of 0 or 1 also passes the order test further down, so
  // the user gets one message about the times and not two.
  if (s.OutputTimeCount <= 1) {
    run.Stop("Transient flow simulation was chosen, but no output times have been specified. Please add additional "
             "output times.");
  }
  if (m.Aquifer.SpecificStorage == 0.0) {
    run.Stop("Transient flow simulation was chosen, but the aquifer specific storage is set to zero. Please modify "
             "the storage parameter from the aquifer dialog.");
  }
  // Tested apart from tracking, so a run asking for both is told about both.
  if (m.Run.Transport) {
    run.Stop("Korvane cannot currently handle transport simulation atop a transient flow field. Please disable "
             "transience and re-try.");
  }
  if (m.Run.Track) {
    run.Stop("Korvane cannot currently handle particle tracking using a transient flow field. Please disable "
             "transience and re-try.");
  }
  if (OutOfOrder(s.OutputTimes, s.OutputTimeCount)) {
    run.Stop("Transient output times have been specified that are either redundant/repetitive or out of order.\r\n"
             "Specified output times must be ordered. Please Revise.");
  }
}

}  // namespace

// Runs the phases in a fixed order without stopping between them; their findings and repairs
// collect in the run and its model. Transport comes first because it may switch the engine, on
// which the algorithm and element rules depend.
void EngineChecks(CheckRun& run) {
  CheckTransport(run);
  CheckAlgorithm(run);
  CheckElementKinds(run);
  CheckMeshRequest(run);
  CheckTransient(run);
}

}  // namespace korvane::modCheckInput
