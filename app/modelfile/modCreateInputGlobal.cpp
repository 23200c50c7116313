// The global commands after the header: output, run, solver and grid settings, the contour
// mask and the transient output times.
#include "common/modFileManagement.h"
#include "modelfile/modCreateInput.h"
#include "platform/vbruntime.h"

namespace korvane::modCreateInput {

namespace {

// The run-mode word of a combination of the solve, grid, track and transport flags; empty for
// the combinations that have none.
std::string RunModeWord(const RunFlags& run) {
  struct Mode {
    bool solve, grid, track, transport;
    const char* word;
  };
  // A row must match all four flags. Combinations without a row, such as grid and track without
  // solve, or track together with transport, fall through to the empty text, and
  // WriteGlobalCommands then writes no run-mode line.
  static constexpr Mode kModes[] = {
      {true, true, true, false, "SolveGridTrack"},   {true, true, false, true, "SolveGridTransport"},
      {true, true, false, false, "SolveAndGrid"},    {true, false, true, false, "SolveAndTrack"},
      {true, false, false, true, "SolveAndTransport"}, {true, false, false, false, "SolveOnly"},
      {false, true, false, false, "GridOnly"},       {false, false, true, false, "TrackOnly"},
      {false, false, false, true, "TransportOnly"},
  };
  for (const Mode& mode : kModes) {
    if (mode.solve == run.Solve && mode.grid == run.Grid && mode.track == run.Track &&
        mode.transport == run.Transport) {
      return mode.word;
    }
  }
  return "";
}

// "Window xc yc cell nx ny": the longer side of the grid window gets the resolution.
std::string WindowLine(const SolutionOptions& s) {
  const ExtentsRecord& g = s.GridWindow;
  const double height = g.north - g.south;
  const double width = g.east - g.west;
  const int n = s.GridResolution;
  // The cells are square, their size being the longer side divided by the resolution. A window 200
  // wide and 100 high at resolution 50 gets cells of 4, with nx 50 and ny 25; turned upright, it
  // gets nx 25 and ny 50. Equal sides take the else branch and get the resolution both ways.
  double size = width;
  int nx = n;
  int ny = 0;
  if (width < height) {
    size = height;
    ny = n;
    nx = vb::CInt(n * width / height);
  } else {
    ny = vb::CInt(n * height / width);
  }
  return "Window " + NumToText((g.west + g.east) / 2.0) + " " + NumToText((g.south + g.north) / 2.0) + " " +
         NumToText(size / n) + " " + NumToText(nx) + " " + NumToText(ny);
}

void WriteContourMask(ModelFileWriter& w) {
  const SolutionOptions& s = w.st.model.Solution;
  if (HeldNodes(s.ContourMask) < 3) return;
  // A mask that is switched off is still written with its nodes, so its shape stays in the file.
  w.Line(s.ContourMaskEnabled ? "ContourMask" : "ContourMask Disable");
  WriteRingCounterClockwise(w, s.ContourMask);
  w.Line("&");
}

}  // namespace

void WriteGlobalCommands(ModelFileWriter& w) {
  const ModelState& st = w.st;
  const ModelStore& m = st.model;
  const SolutionOptions& s = m.Solution;

  w.Line("Formatted");
  if (s.ArcInfoOutput) {
    w.Line("ArcInfoGridsASCIIOn");
    w.Line("ArcInfoGenerateContOn");
    w.Line("ArcInfoGenerateTrackOn");
  }
  if (s.WarmStart) w.Line("WarmStart");
  if (s.Transient) {
    static constexpr const char* kModes[] = {"Transient MixedSS", "Transient SSResolve", "Transient LTAEM"};
    // The range check guards the array index; a mode outside 0 to 2 writes no Transient line.
    if (s.TransientMode >= 0 && s.TransientMode <= 2) w.Line(kModes[s.TransientMode]);
  }
  const std::string runMode = RunModeWord(m.Run);
  if (!runMode.empty()) w.Line(runMode);
  // The flag is false until the code that sets up the writer sets it. The texts are only collected
  // here, so the files on disk stay untouched if a later section fails.
  if (w.observationsExist) {
    w.sideFiles.push_back({kObservationsFile, ObservationsFileText(st)});
    if (m.HeadObservations.Count() > 0) w.sideFiles.push_back({kHeadFile, HeadFileText(st)});
    w.Line("ObservationFileExists");
  }
  // The calibration template turns the comparison on whatever the user's setting, but without head
  // observations it stays off in either case.
  const bool compare = (s.CompareHeads || w.templateMode) && m.HeadObservations.Count() > 0;
  w.Line(compare ? "CompareHeadOn" : "CompareHeadOff");
  if (m.MomentPoint.Defined) w.Line("Moment " + NumToText(m.MomentPoint.X) + " " + NumToText(m.MomentPoint.Y));
  w.Line("Precision " + NumToText(s.Precision));
  w.Line("MaximumSolveIterations " + NumToText(s.MaxIterations));
  w.Line("MinimumSolveIterations " + NumToText(s.MinIterations));
  w.Line("PotentialTolerance " + NumToText(s.Tolerance));
  // A factor of exactly 1 writes no line, whichever kind is chosen.
  if (s.Relaxation != 1.0) {
    if (s.RelaxationKind == 0) w.Line("Relax Coeff " + NumToText(s.Relaxation));
    if (s.RelaxationKind == 1) w.Line("Relax RHS " + NumToText(s.Relaxation));
  }
  if (s.Algorithm == 1) w.Line("Jacobi");
  if (s.Algorithm == 2) w.Line("GlobalDirect");
  if (s.ExplicitFlux) {
    w.Line("Constraint " + NumToText(s.ConstraintPoints) +
           (s.ConstraintSolver == 1 ? " PCG AllPoints a1s" : " SVD a1s"));
  }
  if (s.Engine == Engine::Tovel) {
    w.Line("FerrowSolution");
    const std::filesystem::path& folder = st.workspace.ModelDirectory;
    // The line is needed only when the run starts from an earlier solution, that is, without
    // solving or with a warm start, and the folder holds solution.fws but no file named solution.
    // The text of the model file therefore depends on the folder as well as on the model.
    if ((!m.Run.Solve || s.WarmStart) && !modFileManagement::FileExists(folder / "solution") &&
        modFileManagement::FileExists(folder / "solution.fws")) {
      w.Line("Translate FWStoSOL");
    }
  }
  if (s.SuperblocksOn) {
    w.Line("Superblocks " + NumToText(s.SuperblockNestLevels) + " " + NumToText(s.SuperblockPrecision) +
           (s.SuperblocksExplicit ? " explicit" : " implicit"));
  }
  w.Line(WindowLine(s));
  if (s.GridQxQy) w.Line("PlotQxQy");
  // The count includes disabled smooth inhomogeneities, so one of those is enough for this line.
  if (m.SmoothInhoms.Count() > 0) w.Line("PlotCond");
  WriteContourMask(w);
}

void WriteTransientTimes(ModelFileWriter& w) {
  const SolutionOptions& s = w.st.model.Solution;
  if (!s.Transient || s.OutputTimeCount <= 0) return;
  w.Line("TransientTimes ");
  for (int i = 0; i < s.OutputTimeCount; ++i) {
    const double t = s.OutputTimes.at(static_cast<std::size_t>(i));
    // A negative time has its minus sign where the others have a blank, so 5 becomes " 5 " and -5
    // becomes "-5 ".
    w.Line((t < 0.0 ? "" : " ") + NumToText(t) + " ");
  }
  w.Line("&");
}

}  // namespace korvane::modCreateInput
