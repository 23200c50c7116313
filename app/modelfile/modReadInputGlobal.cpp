// The global commands and the tracking commands: output, run, solver and grid settings, the
// contour mask, the transient output times, the tracing direction and time.
#include <algorithm>
#include <array>

#include "common/modCommonFunctions.h"
#include "geometry/modGeometryPolygon.h"
#include "model/modEditElementsCreate.h"
#include "modelfile/modReadInput.h"

namespace korvane::modReadInput {

namespace {

// Turns the global and tracking commands of a model file into settings of the model being read. A
// handler finds its keyword in word 0 of the split line and its values from word 1 on, and writes
// them straight into the solution options, the tracking settings or the moment point, so a
// repeated one-line command overwrites the earlier one. The contour mask and the transient times
// read on through a block of lines with the same reader. Three tables tie keywords to handlers,
// and the accessors at the end hand them out.
SolutionOptions& Solution(ModelFileReader& r) { return r.st.model.Solution; }
TrackingSettings& Tracking(ModelFileReader& r) { return r.st.model.Tracking; }

void ReadArcInfoGrids(ModelFileReader& r) { Solution(r).ArcInfoOutput = true; }
void ReadGenerateTracks(ModelFileReader& r) { Tracking(r).ArcInfoTracks = true; }
void ReadWarmStart(ModelFileReader& r) { Solution(r).WarmStart = true; }
void ReadColdStart(ModelFileReader& r) { Solution(r).WarmStart = false; }
void ReadCompareHeadOn(ModelFileReader& r) { Solution(r).CompareHeads = true; }
void ReadCompareHeadOff(ModelFileReader& r) { Solution(r).CompareHeads = false; }
void ReadJacobi(ModelFileReader& r) { Solution(r).Algorithm = 1; }
void ReadGlobalDirect(ModelFileReader& r) { Solution(r).Algorithm = 2; }
void ReadPlotQxQy(ModelFileReader& r) { Solution(r).GridQxQy = true; }

// A line without exactly one mode word is passed over without a report. With an unlisted mode the
// run still becomes transient and TransientMode keeps its earlier value; "Transient Response"
// gives mode 1, as SSResolve does.
void ReadTransient(ModelFileReader& r) {
  if (r.n != 2) return;
  SolutionOptions& s = Solution(r);
  s.Transient = true;
  const std::string_view mode = r.Word(1);
  if (mode == "MixedSS") s.TransientMode = 0;
  if (mode == "SSResolve" || mode == "Response") s.TransientMode = 1;
  if (mode == "LTAEM") s.TransientMode = 2;
}

// Words after the two coordinates are ignored. A line that is too short leaves the earlier point
// and its flag as they were.
void ReadMoment(ModelFileReader& r) {
  if (r.n < 3) return AddUnrecognizedCommand(r);
  MomentPointRecord& moment = r.st.model.MomentPoint;
  moment.X = Num(r.Word(1));
  moment.Y = Num(r.Word(2));
  moment.Defined = true;
}

void ReadPrecision(ModelFileReader& r) {
  if (r.n != 2) return AddUnrecognizedCommand(r);
  Solution(r).Precision = Round16(Num(r.Word(1)));
}

void ReadMaximumIterations(ModelFileReader& r) {
  if (r.n < 2) return AddUnrecognizedCommand(r);
  Solution(r).MaxIterations = Round16(Num(r.Word(1)));
}

void ReadMinimumIterations(ModelFileReader& r) {
  if (r.n < 2) return AddUnrecognizedCommand(r);
  Solution(r).MinIterations = Round16(Num(r.Word(1)));
}

void ReadTolerance(ModelFileReader& r) {
  if (r.n < 2) return AddUnrecognizedCommand(r);
  Solution(r).Tolerance = Num(r.Word(1));
}

// The word count picks the form: "Relax 0.5" sets the factor and leaves RelaxationKind alone,
// while "Relax RHS 0.5" also sets the kind to 1. A first word other than RHS gives kind 0.
void ReadRelax(ModelFileReader& r) {
  SolutionOptions& s = Solution(r);
  if (r.n == 2) {
    s.Relaxation = Num(r.Word(1));
  } else if (r.n == 3) {
    s.Relaxation = Num(r.Word(2));
    s.RelaxationKind = r.Word(1) == "RHS" ? 1 : 0;
  } else {
    AddUnrecognizedCommand(r);
  }
}

void ReadRelaxationCoefficient(ModelFileReader& r) {
  if (r.n < 2) return AddUnrecognizedCommand(r);
  Solution(r).Relaxation = Num(r.Word(1));
}

void ReadConstraint(ModelFileReader& r) {
  SolutionOptions& s = Solution(r);
  // The bare keyword is enough to turn this on; solver and point count change only when both words
  // are there. "Constraint 20 PCG" gives 20 points and solver 1, and another solver word gives 0.
  s.ExplicitFlux = true;
  if (r.n >= 3) {
    s.ConstraintSolver = r.Word(2) == "PCG" ? 1 : 0;
    s.ConstraintPoints = Round16(Num(r.Word(1)));
  }
}

void ReadSuperblocks(ModelFileReader& r) {
  if (r.n != 4) return AddUnrecognizedCommand(r);
  SolutionOptions& s = Solution(r);
  s.SuperblocksOn = true;
  s.SuperblockNestLevels = Round16(Num(r.Word(1)));
  s.SuperblockPrecision = Round16(Num(r.Word(2)));
  s.SuperblocksExplicit = r.Word(3) == "explicit";
}

// The grid window from its centre, cell size and node counts; a window of fewer than 16 nodes
// on a side grows to 16.
void ReadWindow(ModelFileReader& r) {
  if (r.n != 6) return AddUnrecognizedCommand(r);
  const double xc = Num(r.Word(1));
  const double yc = Num(r.Word(2));
  const double cell = Num(r.Word(3));
  // The growth to 16 comes before the edges are worked out, so a small window widens around the
  // same centre at the same cell size: centre x 100, cell 5 and 10 nodes give 16 nodes, hence 60
  // to 140 before rounding.
  const int nx = Round16(std::max<double>(Round16(Num(r.Word(4))), 16.0));
  const int ny = Round16(std::max<double>(Round16(Num(r.Word(5))), 16.0));
  SolutionOptions& s = Solution(r);
  // One resolution serves both directions, so the larger count is taken: 16 by 20 nodes give 20.
  s.GridResolution = Round16(std::max({nx, ny, 16}));
  const auto round = [&](double v) { return modCommonFunctions::RoundToCoordFormat(r.st, v); };
  s.GridWindow.north = round(yc + ny * cell / 2.0);
  s.GridWindow.south = round(yc - ny * cell / 2.0);
  s.GridWindow.east = round(xc + nx * cell / 2.0);
  s.GridWindow.west = round(xc - nx * cell / 2.0);
}

void ReadContourMask(ModelFileReader& r) {
  SolutionOptions& s = Solution(r);
  modEditElements::CreateElement(r.st, ElementType::ContourMask);
  // A disable word anywhere after the keyword switches the mask off, but the polygon is still
  // read, so the lines of the block are consumed.
  for (int i = 1; i < r.n; ++i) {
    if (r.Word(i) == "Disable" || r.Word(i) == "disable") s.ContourMaskEnabled = false;
  }
  modGeometry::PolygonNodeAppender mask(r.st, s.ContourMask);
  while (r.NextBlockLine()) {
    if (r.n != 2) return AddUnrecognizedCommand(r);
    mask.Add(Num(r.Word(0)), Num(r.Word(1)));
  }
  mask.Close();
}

void ReadTransientTimes(ModelFileReader& r) {
  SolutionOptions& s = Solution(r);
  // The block replaces the earlier times instead of adding to them. A malformed line is reported
  // and skipped, and the count is refreshed with each accepted time so that it matches the list.
  s.OutputTimes.clear();
  s.OutputTimeCount = 0;
  while (r.NextBlockLine()) {
    if (r.n != 1) {
      AddUnrecognizedCommand(r);
      continue;
    }
    s.OutputTimes.push_back(Num(r.Word(0)));
    s.OutputTimeCount = static_cast<int>(s.OutputTimes.size());
  }
}

void ReadAsciiTracks(ModelFileReader& r) { Tracking(r).AsciiTracks = true; }
void ReadForwardTracing(ModelFileReader& r) { Tracking(r).Direction = 0; }
void ReadReverseTracing(ModelFileReader& r) { Tracking(r).Direction = 1; }

void ReadTime(ModelFileReader& r) {
  // A line of another length is passed over unreported and keeps the earlier settings. "Time 3650
  // 100" gives a duration of 3650 and 100 steps.
  if (r.n != 3) return;
  Tracking(r).Duration = Num(r.Word(1));
  Tracking(r).Steps = Round16(Num(r.Word(2)));
}

void ReadCaptureAll(ModelFileReader& r) {
  if (r.n != 2) return;
  Tracking(r).CaptureAll = true;
  Tracking(r).ParticlesPerWell = Round16(Num(r.Word(1)));
}

// The handlers here are null, so a caller must test them before calling. Tolerance and
// MaximumIterations are among these keywords; the values that are stored come from
// PotentialTolerance and MaximumSolveIterations.
constexpr KeywordHandler kSkipped[] = {
    {"Formatted", nullptr},          {"ArcInfoGenerateContOn", nullptr}, {"SolveGridTrack", nullptr},
    {"SolveGridTransport", nullptr}, {"SolveAndGrid", nullptr},          {"SolveAndTrack", nullptr},
    {"SolveAndTransport", nullptr},  {"SolveOnly", nullptr},             {"GridOnly", nullptr},
    {"TrackOnly", nullptr},          {"TransportOnly", nullptr},         {"ObservationFileExists", nullptr},
    {"FerrowSolution", nullptr},     {"Translate", nullptr},             {"PlotCond", nullptr},
    {"LocalSolveIterations", nullptr}, {"Silent", nullptr},              {"Noisy", nullptr},
    {"GridQxQy", nullptr},           {"AtlasContOn", nullptr},           {"Inverse", nullptr},
    {"Pipeline", nullptr},           {"Tolerance", nullptr},             {"MaximumIterations", nullptr},
    {"CentralDerivatives", nullptr}, {"SidedDerivatives", nullptr},      {"FirstDerivatives", nullptr},
    {"SecondDerivatives", nullptr},
};

constexpr KeywordHandler kGlobal[] = {
    {"ArcInfoGridsASCIIOn", ReadArcInfoGrids},
    {"ArcInfoGenerateTrackOn", ReadGenerateTracks},
    {"WarmStart", ReadWarmStart},
    {"Warm", ReadWarmStart},
    {"warm", ReadWarmStart},
    {"ColdStart", ReadColdStart},
    {"Transient", ReadTransient},
    {"CompareHeadOn", ReadCompareHeadOn},
    {"CompareHeadOff", ReadCompareHeadOff},
    {"Moment", ReadMoment},
    {"Precision", ReadPrecision},
    {"MaximumSolveIterations", ReadMaximumIterations},
    {"MinimumSolveIterations", ReadMinimumIterations},
    {"PotentialTolerance", ReadTolerance},
    {"Relax", ReadRelax},
    {"RelaxationCoefficient", ReadRelaxationCoefficient},
    {"Jacobi", ReadJacobi},
    {"GlobalDirect", ReadGlobalDirect},
    {"Constraint", ReadConstraint},
    {"Superblocks", ReadSuperblocks},
    {"Window", ReadWindow},
    {"PlotQxQy", ReadPlotQxQy},
    {"ContourMask", ReadContourMask},
    {"TransientTimes", ReadTransientTimes},
};

constexpr KeywordHandler kTracking[] = {
    {"ASCIITracksOn", ReadAsciiTracks},   {"ASCIITrackOn", ReadAsciiTracks},
    {"ArcInfoGenerateTracksOn", ReadGenerateTracks},
    {"ForwardTracing", ReadForwardTracing}, {"ReverseTracing", ReadReverseTracing},
    {"Time", ReadTime},                   {"CaptureAll", ReadCaptureAll},
};

}  // namespace

// The spans point into constexpr tables with static storage, so they stay valid for the whole run.
std::span<const KeywordHandler> SkippedKeywords() { return kSkipped; }
std::span<const KeywordHandler> GlobalKeywords() { return kGlobal; }
std::span<const KeywordHandler> TrackingKeywords() { return kTracking; }

}  // namespace korvane::modReadInput
