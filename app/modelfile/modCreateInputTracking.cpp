// Transects and zone budgets among the element blocks; the particle-tracking section with its
// commands, the capture zones of the wells and the particles.
#include "common/modCommonFunctions.h"
#include "model/modParticleGroups.h"
#include "modelfile/modCreateInput.h"

namespace korvane::modCreateInput {

namespace {

std::string Point(double x, double y) { return NumToText(x) + " " + NumToText(y); }

std::string GroupState(bool disabled) { return disabled ? " disabled" : " on"; }

void WriteTrackingCommands(ModelFileWriter& w) {
  const TrackingSettings& t = w.st.model.Tracking;
  // Tovel's own words for the track outputs; it takes the other engines' words for unknown.
  const bool tovel = w.st.model.Solution.Engine == Engine::Tovel;
  if (t.AsciiTracks) w.Line(tovel ? "ASCIITrackOn" : "ASCIITracksOn");
  if (t.ArcInfoTracks) w.Line(tovel ? "ArcInfoGenerateTrackOn" : "ArcInfoGenerateTracksOn");
  if (t.Direction == 0) w.Line("ForwardTracing");
  if (t.Direction == 1) w.Line("ReverseTracing");
  w.Line("Time " + NumToText(t.Duration) + " " + NumToText(t.Steps));
  if (t.CaptureAll) w.Line("CaptureAll " + NumToText(t.ParticlesPerWell));
}

}  // namespace

void WriteTransects(ModelFileWriter& w) {
  const ElementArray<TransectRecord>& transects = w.st.model.Transects;
  for (int t = 0; t < transects.Count(); ++t) {
    const PolylineRecord& line = transects[t].Line;
    for (int k = 0; k + 1 < HeldNodes(line); ++k) {
      const auto i = static_cast<std::size_t>(k);
      w.Line("AnalysisFace " + NumToText(t) + " " + Point(line.x[i], line.y[i]) + " " +
             Point(line.x[i + 1], line.y[i + 1]) + " 100");
    }
  }
}

void WriteZoneBudgets(ModelFileWriter& w) {
  for (const ZoneBudgetRecord& budget : w.st.model.ZoneBudgets) {
    w.Line("ZoneBudget ");
    WriteRingCounterClockwise(w, budget.Zone);
    w.Line("&");
  }
}

void WriteTrackingSection(ModelFileWriter& w) {
  w.Line(SectionTag("PARTICLE TRACKING"));
  WriteTrackingCommands(w);
  WriteCaptureZones(w);
  WriteParticles(w);
}

void WriteCaptureZones(ModelFileWriter& w) {
  const int engine = w.st.model.Solution.Engine;
  for (const WellRecord& well : w.st.model.Wells) {
    if (!well.CaptureZone || well.CaptureParticles <= 0) continue;
    const std::string values = Point(well.X, well.Y) + " " + NumToText(well.CaptureParticles);
    if (engine == Engine::Tovel) {
      // Tovel has no disabled form of the line and would trace the zone from another well:
      // the zone of a disabled well, or of a well it does not receive, is written commented
      // out, as a disabled command is.
      const bool commented = well.Disabled || !WellReachesEngine(w.st, well);
      w.Line((commented ? "* CaptureZone " : "CaptureZone ") + values);
    } else if (engine == Engine::Ferrow || engine == Engine::TimML) {
      w.Line(std::string("CaptureZone ") + (well.Disabled ? " Disabled " : "") + values + " " +
             NumToText(well.Radius));
    }
  }
}

void WriteParticles(ModelFileWriter& w) {
  const ModelState& st = w.st;
  const auto particle = [&](const PointRecord& p) {
    w.Line("Particle " + Point(modCommonFunctions::RoundToCoordFormat(st, p.x),
                               modCommonFunctions::RoundToCoordFormat(st, p.y)));
  };
  for (const ParticleRecord& p : st.model.Particles) w.Line("Particle " + Point(p.X, p.Y));
  for (const PartCirRecord& group : st.model.PartCircles) {
    const CircleRecord& c = group.Circle;
    w.Line("* KRVN partcir: " + Point(c.x, c.y) + " " + NumToText(c.r) + " " + NumToText(group.Count) +
           GroupState(group.Disabled));
    if (group.Disabled) continue;
    for (int k = 0; k < group.Count; ++k) particle(modParticleGroups::CircleParticle(group, k));
    w.Line("* KRVN pgrpdon: ");
  }
  for (const PartLineRecord& group : st.model.PartLines) {
    const SegmentRecord& e = group.Ends;
    w.Line("* KRVN partlin: " + Point(e.x[0], e.y[0]) + " " + Point(e.x[1], e.y[1]) + " " +
           NumToText(group.Count) + GroupState(group.Disabled));
    if (group.Disabled) continue;
    for (int k = 0; k < group.Count; ++k) particle(modParticleGroups::LineParticle(group, k));
    w.Line("* KRVN pgrpdon: ");
  }
}

}  // namespace korvane::modCreateInput
