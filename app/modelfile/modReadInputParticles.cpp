// Transects, zone budgets, capture zones, single particles and the circles and lines of
// particles.
#include <cmath>

#include "common/modCommonFunctions.h"
#include "common/modCreateInputNumbers.h"
#include "geometry/modGeometryPolygon.h"
#include "geometry/modGeometryPolyline.h"
#include "modelfile/modReadInput.h"
#include "platform/vbruntime.h"

namespace korvane::modReadInput {

namespace {

// A circle or line of particles holds at most this many.
constexpr int kMaxGroupParticles = 100;

// "AnalysisFace t x1 y1 x2 y2 divisions": a face that starts where the last face of the same
// transect ended continues that transect; any other face starts a new one.
void ReadAnalysisFace(ModelFileReader& r) {
  if (r.n != 7) return;
  const double number = Num(r.Word(1));
  const double x1 = modCommonFunctions::RoundToCoordFormat(r.st, Num(r.Word(2)));
  const double y1 = modCommonFunctions::RoundToCoordFormat(r.st, Num(r.Word(3)));
  ElementArray<TransectRecord>& transects = r.st.model.Transects;
  bool continues = false;
  if (transects.Count() > 0 && r.lastFaceNumber == number) {
    const PolylineRecord& last = transects.Last().Line;
    const int n = HeldNodes(last);
    continues = n > 0 && last.x[static_cast<std::size_t>(n - 1)] == x1 && last.y[static_cast<std::size_t>(n - 1)] == y1;
  }
  if (!continues) {
    const int index = NewElement(r, ElementType::Transect);
    modGeometry::AddPolylineNode(r.st, transects[index].Line, x1, y1);
  }
  modGeometry::AddPolylineNode(r.st, transects.Last().Line, Num(r.Word(4)), Num(r.Word(5)));
  r.lastFaceNumber = number;
}

// "ZoneBudget", its node lines and "&": the ring is closed at the end of the block.
void ReadZoneBudget(ModelFileReader& r) {
  const int index = NewElement(r, ElementType::ZoneBudget);
  if (ReadRing(r, r.st.model.ZoneBudgets[index].Zone)) ClearPendingRange(r);
}

// Every well whose centre lies within its radius of (x, y) delineates a capture zone of n
// particles.
void MarkCaptureZones(ModelFileReader& r, double x, double y, int particles) {
  ElementArray<WellRecord>& wells = r.st.model.Wells;
  r.wellIndex.Update(wells);
  r.wellIndex.ForWellsNear(x, y, 0.0, [&](int i) {
    WellRecord& well = wells[i];
    // The lines mostly follow the wells' order: the record of a well a few places on, far in
    // the memory of a million wells, is fetched for a line ahead.
    wells.Prefetch(i + kWellsAhead);
    if (std::hypot(well.X - x, well.Y - y) < well.Radius) {
      well.CaptureZone = true;
      well.CaptureParticles = particles;
    }
  });
}

// "CaptureZone [Disabled] x y n [radius]", or the commented line of a disabled well: the wells
// at (x, y) delineate capture zones of n particles.
void ReadCaptureZone(ModelFileReader& r) {
  int first = r.Word(0) == "*" ? 2 : 1;
  if (r.Word(first) == "Disabled") ++first;
  const int values = r.n - first;
  if (values != 3 && values != 4) return;
  const double x = Num(r.Word(first));
  const double y = Num(r.Word(first + 1));
  MarkCaptureZones(r, x, y, Round16(LeadingNumber(r.Word(first + 2))));
  // A model's capture-zone lines come in a run. Each next line of the usual form, "CaptureZone
  // x y n" of plain decimal words whose n rounds within 16 bits, is taken and read here in one
  // pass, as the reading loop would take it and hand it to this handler: the words are their
  // numbers, and the count raises no error. Any other line is left to the loop (one of a count
  // beyond 16 bits given back), which reads or reports it.
  static constexpr std::string_view kKeyword = "CaptureZone";
  double numbers[3];
  int places[3];
  while (r.NextPlainKeywordLine(kKeyword, 3, numbers, places)) {
    if (!(numbers[2] >= -32768.0 && numbers[2] <= 32767.0)) return r.UnreadLine();
    if (r.Word(0) != r.lastKeyword) {
      r.lastKeyword = r.Word(0);
      r.lastKeywordHandler = ReadCaptureZone;
    }
    r.blockLine = r.lineNumber;
    r.blockText = r.line;
    MarkCaptureZones(r, numbers[0], numbers[1], Round16(numbers[2]));
  }
}

void ReadParticle(ModelFileReader& r) {
  if (r.n < 3 || r.particleGroupOpen) return;
  ElementArray<ParticleRecord>& particles = r.st.model.Particles;
  ParticleRecord& particle = particles[particles.Append()];
  particle.X = Num(r.Word(1));
  particle.Y = Num(r.Word(2));
}

// The particle count of a group tag: a whole number of at most 100 particles. A tag with any
// other count is reported and makes no group; its particles are then read as single ones.
bool GroupCount(ModelFileReader& r, std::string_view word, int& count) {
  double value = 0.0;
  try {
    value = vb::CDbl(word);
  } catch (const vb::VbError&) {
    value = -1.0;
  }
  if (!(value >= 0.0 && value <= kMaxGroupParticles) || value != std::floor(value)) {
    AddUnrecognizedCommand(r);
    return false;
  }
  count = static_cast<int>(value);
  return true;
}

// The particle lines up to "pgrpdon:" belong to the group of the current tag line. A disabled
// group is its tag line alone: the particles after it are still not single ones, but the file
// may end after it.
void OpenGroup(ModelFileReader& r, bool disabled) {
  r.particleGroupOpen = true;
  r.particleGroupAwaitsEnd = !disabled;
  r.particleGroupLine = r.lineNumber;
  r.particleGroupText = r.line;
}

void ReadParticleCircle(ModelFileReader& r) {
  int count = 0;
  if (r.n != 8 || !GroupCount(r, r.Word(6), count)) return;
  const int index = NewElement(r, ElementType::PartCircle);
  PartCirRecord& group = r.st.model.PartCircles[index];
  group.Circle.x = modCommonFunctions::RoundToCoordFormat(r.st, Num(r.Word(3)));
  group.Circle.y = modCommonFunctions::RoundToCoordFormat(r.st, Num(r.Word(4)));
  group.Circle.r = Num(r.Word(5));
  group.Count = count;
  group.Disabled = r.Word(7) == "disabled";
  group.Name = "Circle of Particles #" + modCreateInput::NumToText(r.st.model.PartCircles.Count());
  OpenGroup(r, group.Disabled);
}

void ReadParticleLine(ModelFileReader& r) {
  int count = 0;
  if (r.n != 9 || !GroupCount(r, r.Word(7), count)) return;
  const int index = NewElement(r, ElementType::PartLine);
  PartLineRecord& group = r.st.model.PartLines[index];
  for (std::size_t end = 0; end < 2; ++end) {
    group.Ends.x[end] = Num(r.Word(3 + 2 * static_cast<int>(end)));
    group.Ends.y[end] = Num(r.Word(4 + 2 * static_cast<int>(end)));
  }
  group.Ends.nDefined = 2.0;
  group.Count = count;
  group.Disabled = r.Word(8) == "disabled";
  group.Name = "Line of Particles #" + modCreateInput::NumToText(r.st.model.PartLines.Count());
  OpenGroup(r, group.Disabled);
}

void ReadGroupDone(ModelFileReader& r) {
  r.particleGroupOpen = false;
  r.particleGroupAwaitsEnd = false;
}

constexpr KeywordHandler kParticles[] = {
    {"AnalysisFace", ReadAnalysisFace}, {"ZoneBudget", ReadZoneBudget}, {"CaptureZone", ReadCaptureZone},
    {"Particle3D", ReadParticle},       {"particle", ReadParticle},     {"Particle", ReadParticle},
};

constexpr KeywordHandler kParticleTags[] = {
    {"partcir:", ReadParticleCircle},
    {"partlin:", ReadParticleLine},
    {"pgrpdon:", ReadGroupDone},
};

}  // namespace

std::span<const KeywordHandler> ParticleKeywords() { return kParticles; }
std::span<const KeywordHandler> ParticleTags() { return kParticleTags; }

}  // namespace korvane::modReadInput
