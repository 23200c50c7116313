// The writer of the transport input: its lines in the order the transport engine reads them.
#include "modelfile/modTransportInput.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "common/messages.h"
#include "common/modFileManagement.h"
#include "geometry/modGeometryGridFrame.h"
#include "geometry/modGeometryPolygonTests.h"
#include "model/frmUnitsCalculator.h"
#include "modelfile/GridFilesInterface.h"
#include "modelfile/modCreateInput.h"
#include "platform/datetime.h"
#include "platform/vbruntime.h"
#include "platform/wholefile.h"

namespace korvane::modTransportInput {

namespace {

using modCreateInput::NumToText;

// The unit codes handed to UnitsConvert. kMetres is also the unit assumed wherever the model's
// LengthUnit is 0, in the writer as well as in PrepareTransportInput, so both places must keep
// using the same constant.
constexpr int kMetres = 3;
constexpr int kDecimetres = 9;
constexpr int kDays = 2;
// Written as the end time of sources that do not stop: source zones other than initial conditions,
// and plane sources of constant concentration.
constexpr double kForever = 1E+99;

const std::string kBanner = "* " + std::string(67, '*');

// A free-standing print item: the number between blanks, or after its minus sign.
std::string Printed(double value) {
  // 5 becomes " 5 " and -5 becomes "-5 ". The blank at the end keeps two joined items apart even
  // when the second is negative, but a negative item that follows a keyword directly needs a blank
  // from its caller. The text must not be empty, since front() is read unchecked.
  const std::string text = NumToText(value);
  return text.front() == '-' ? text + " " : " " + text + " ";
}

// A name as the file carries it: without the blanks at its end, which the words of the file do
// not keep (a name of an older program's save may end in one).
std::string Trimmed(const std::string& name) {
  // Blanks at the start and inside the name stay. A name of blanks alone gives the empty string,
  // as does an empty name.
  const std::size_t end = name.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

// The length unit the file is written in: metres for a model without one.
int LengthUnitOf(const ModelState& st) {
  // A missing active model and a LengthUnit of 0 are treated alike. Header, which writes the unit,
  // and Write, which derives the litre factor from it, both ask here, so the two lines cannot
  // disagree.
  const ModelRecord* model = st.workspace.ActiveModel();
  return model != nullptr && model->LengthUnit != 0 ? model->LengthUnit : kMetres;
}

// The largest step between consecutive output times; 0 when none is positive.
double AnalyticTimeStep(const TransportSettings& s) {
  // The stored count may exceed the list, so the smaller of the two bounds the loop. Times 0, 10
  // and 40 give 30. A single time leaves the loop unentered and gives 0, and a falling pair is
  // ignored because the maximum starts at 0.
  const int count = std::min<int>(s.TransportOutputTimeCount, static_cast<int>(s.TransportOutputTimes.size()));
  double step = 0.0;
  for (int k = 1; k < count; ++k) {
    step = std::max(step, s.TransportOutputTimes[static_cast<std::size_t>(k)] -
                              s.TransportOutputTimes[static_cast<std::size_t>(k - 1)]);
  }
  return step;
}

// The diagnostics test comes first because it overrides the chosen method: such a run is written
// as Eulerian whatever TransportMethod holds. The empty word is for values without a name; Method
// does not ask for a word when the method is None.
std::string MethodWord(const TransportSettings& s) {
  if (s.DiagnosticsOnly) return "Eulerian";
  switch (s.TransportMethod) {
    case TransportMethod::RandomWalk: return "RandomWalk";
    case TransportMethod::Streamline: return "Streamline";
    case TransportMethod::MMOC: return "MMOC";
    case TransportMethod::MOC: return "MOC";
    case TransportMethod::Eulerian: return "Eulerian";
    case TransportMethod::Analytical: return "Analytical";
    default: return "";
  }
}

// Every kind other than 1 and 2, 0 included, is written as Variable, so the line keeps its word
// count. Write puts both the time step and the space step after the word, whichever kind is in
// force.
std::string AdvectionWord(int kind) {
  switch (kind) {
    case 1: return "Constant";
    case 2: return "ConstantSpace";
    default: return "Variable";
  }
}

// The dispersion method as written: the analytical method always disperses analytically.
int DispersionMethodOf(const TransportSettings& s) {
  // 2 is the value that DispersionWord turns into "Analytical". PrepareTransportInput stores the
  // same 2 in the settings, but the writer does not rely on that call having been made.
  return s.TransportMethod == TransportMethod::Analytical ? 2 : s.DispersionMethod;
}

std::string DispersionWord(int method) {
  switch (method) {
    case 1: return "Lagrangian";
    case 2: return "Analytical";
    default: return "Eulerian";
  }
}

// The nearest whole number, halves to even.
long long Nearest(double value) { return static_cast<long long>(vb::RoundHalfEven(value)); }

// Builds the whole text in out_ from a model it cannot change. It holds references into the
// ModelState, which must outlive it. Write appends to out_ without clearing it, so a writer serves
// for one call, and Text is complete only after Write has returned true. List blocks are closed by
// a line of "&".
class Writer {
 public:
  explicit Writer(const ModelState& state)
      : st(state), m(state.model), t(state.model.Transport), s(t.Settings) {}

  bool Write(std::string& message);
  std::string Text() const { return out_.str(); }

 private:
  void Line(const std::string& text) { out_ << text << '\n'; }
  void Header();
  void Commands(int placement);
  void Method();
  void OutputTimes();
  bool Discretisation(std::string& message);
  void Lists();
  void InitialConditions();
  void SourceZones();
  void PlaneSources();
  void PointSources();
  void SoilZones();
  void MeshBoundary();
  void InjectionFronts();
  void ConcObsPoints();
  void Sinks();
  void LinearSink(double x1, double y1, double x2, double y2, const SpeciesValues& conc);
  void CationExchanges();
  void Ring(const PolygonRecord& ring);
  // Per species "conc sorbed" lines of a source zone.
  void ZoneConcentrations(const SpeciesValues& conc, const SpeciesValues& sorbed);
  // Per species value lines of an analytic source, with the decay chain of a parent-daughter one.
  void SourceValues(const SpeciesValues& values, bool pdDecay);
  // The name line of an analytic source: disabled unless enabled and the method is analytical.
  std::string SourceNameLine(const std::string& keyword, const std::string& name, bool disabled) const;
  bool InTransportDomain(double x1, double y1, double x2, double y2, bool eitherEnd) const;
  // Bounds the species loops: a SpeciesCount of 5 with 3 stored species gives 3, and a negative
  // count gives 0. The loops use the same index in the concentration, yield and daughter lists
  // without a further check, so those must be at least as long.
  int Species() const { return std::clamp(t.SpeciesCount, 0, static_cast<int>(t.Species.size())); }

  const ModelState& st;
  const ModelStore& m;
  // Must stay declared before s, whose initialiser reads t.Settings. Members are initialised in
  // the order of their declaration, so swapping the two would read through a reference that is not
  // yet bound.
  const TransportStore& t;
  const TransportSettings& s;
  std::ostringstream out_;
};

// Discretisation is the one step that can refuse; it fills the message and the text so far is then
// abandoned. Troubles in the initial conditions or the cation exchanges are shown to the user and
// the writing goes on. The user's additional commands go in at two places: those of placement 2
// after the header, those of placement 3 before the source zones.
bool Writer::Write(std::string& message) {
  Header();
  Commands(2);
  // One cubic length unit of the file in cubic decimetres, which are litres: 1000 for a file in
  // metres. The time unit is the same on both sides and so does not enter the result.
  const double litres = frmUnitsCalculator::UnitsConvert(1.0, frmUnitsCalculator::UnitKind::Volume,
                                                         LengthUnitOf(st), kDecimetres, kDays, kDays);
  Line("LiterConversionFactor " + NumToText(litres));
  Method();
  Line("AdvectionParams " + AdvectionWord(s.AdvectionStepKind) + " " + NumToText(s.AdvectionTimeStep) + " " +
       NumToText(s.AdvectionSpaceStep));
  Line("DispersionParams " + DispersionWord(DispersionMethodOf(s)) + " " + NumToText(s.Dispersivity[0]) + " " +
       NumToText(s.Dispersivity[1]) + " " + NumToText(s.Dispersivity[2]));
  Line("TemporalWeight " + NumToText(s.TemporalWeight));
  Line("UpstreamWeight " + NumToText(s.UpstreamWeight));
  OutputTimes();
  if (!Discretisation(message)) return false;
  Line("PrintGridDiagnostics");
  // The three lines test one setting for different values, so at most one is written. A
  // diagnostics run gets none of them, even though its TransportMethod is still stored.
  if (!s.DiagnosticsOnly) {
    if (s.TransportMethod == TransportMethod::MMOC) Line("MMOCParams PollockOn 1 1");
    if (s.TransportMethod == TransportMethod::RandomWalk) Line("RandomWalkParams 10000 NoEPVA");
    if (s.TransportMethod == TransportMethod::Analytical) {
      Line(std::string("AnalyticalParams ") + (s.AnalyticFlowKind == 1 ? "NonUniform " : "LocallyUniform ") +
           NumToText(s.AnalyticPrecision));
    }
  }
  Lists();
  InitialConditions();
  Commands(3);
  Line("* KRVN comment: -------SOURCE ZONES-------------------------------");
  SourceZones();
  PlaneSources();
  PointSources();
  SoilZones();
  MeshBoundary();
  InjectionFronts();
  ConcObsPoints();
  Sinks();
  CationExchanges();
  return true;
}

// Without an active model the empty record stands in, so that each tag line is still written. The
// length unit goes through LengthUnitOf and shows the assumed metres for a model without one,
// while the time unit is written as stored. The edited time is the moment of writing, so two texts
// of an unchanged model can differ in that line.
void Writer::Header() {
  static const ModelRecord kNoModel;
  const ModelRecord& model = st.workspace.ActiveModel() != nullptr ? *st.workspace.ActiveModel() : kNoModel;
  Line(kBanner);
  Line("* Input File Created by " + st.AppTitle);
  Line("* KRVN author_: " + model.Author);
  Line("* KRVN created: " + platform::DateText(model.Created));
  Line("* KRVN edited_: " + platform::DateText(platform::Now()));
  Line("* KRVN descrip: " + model.Description);
  Line("* KRVN locatio: " + st.workspace.ModelDirectory.string());
  Line("* KRVN unittim: " + NumToText(model.TimeUnit));
  Line("* KRVN unitspc: " + NumToText(LengthUnitOf(st)));
  Line(std::string("* KRVN showmsh: ") + (st.view.ShowTransportMesh ? "True" : "False"));
  Line(kBanner);
}

// A disabled command is kept in the file behind "* ", so its text is not lost. Commands of one
// placement keep their order in the list.
void Writer::Commands(int placement) {
  for (const AdditionalCommand& command : m.AdditionalCommands) {
    if (command.Placement == placement) Line(command.Enabled ? command.Text : "* " + command.Text);
  }
}

void Writer::Method() {
  if (s.TransportMethod != TransportMethod::None) {
    // The analytical method has no time step of its own here: it takes the largest gap between
    // output times, while the other methods use the stored TransportTimeStep.
    const double step = s.TransportMethod == TransportMethod::Analytical ? AnalyticTimeStep(s) : s.TransportTimeStep;
    Line("TransportParams " + MethodWord(s) + " " + NumToText(step));
  }
  if (s.DiagnosticsOnly) Line("DiagnosticsOnly");
}

void Writer::OutputTimes() {
  if (s.TransportOutputTimeCount <= 0) return;
  Line("OutputTimes " + NumToText(s.TransportWriteInterval));
  const int count = std::min<int>(s.TransportOutputTimeCount, static_cast<int>(s.TransportOutputTimes.size()));
  for (int k = 0; k < count; ++k) Line(Printed(s.TransportOutputTimes[static_cast<std::size_t>(k)]));
  Line("&");
}

// Returns false with the message filled in when the grid file or the plotting window cannot be
// given. A discretisation without a case of its own writes no line and counts as success.
bool Writer::Discretisation(std::string& message) {
  switch (s.TransportDiscretisation) {
    case TransportDiscretisation::Mesh:
      if (s.MeshBNAOutput) Line("MeshBNAOutputOn");
      if (s.MeshDXFOutput) Line("MeshDXFOutputOn");
      Line("ReadFEMeshFromFile");
      Line("FiniteElementParams 7a Continuous Lumped");
      break;
    case TransportDiscretisation::Grid:
      // WriteGridOutput runs while the text is still being built, so even TransportFileText, which
      // itself hands back only text, touches the disk for a grid model. The keyword line added
      // here does no harm on failure, because the unfinished text is dropped.
      Line("ReadFDGridFromFile");
      // The engine reads the transport grid from its file: a save that cannot write it fails.
      if (st.windows.gridFiles == nullptr || !st.windows.gridFiles->WriteGridOutput(1, "none")) {
        message = "The transport grid file " + (st.workspace.ModelDirectory / "concgrid.fwg").string() +
                  " could not be written" +
                  (st.windows.gridFiles == nullptr ? ": this build has no grid editor to write it." : ".");
        return false;
      }
      break;
    case TransportDiscretisation::AnalyticWindow: {
      const ExtentsRecord& win = s.AnalyticWindow;
      const double w = win.east - win.west;
      const double h = win.north - win.south;
      const int n = s.AnalyticResolution;
      double size = 0.0;
      long long nx = 0;
      long long ny = 0;
      // The negated comparisons also catch a NaN extent, which "w <= 0.0" would let through. The
      // test must come before the divisions by n, w and h below.
      if (n <= 0 || !(w > 0.0) || !(h > 0.0)) {
        message = "The analytic plotting window of the transport input has no size or no resolution.";
        return false;
      }
      // The cells are square: the longer side is cut into n cells and the shorter side gets as
      // many of that size as fit by rounding. A window 300 wide and 100 high with n = 30 gives
      // size 10, nx 30 and ny 30 * 100 / 300 = 10.
      if (w < h) {
        size = h / n;
        ny = n;
        nx = Nearest(n * w / h);
      } else {
        size = w / n;
        nx = n;
        // Halves go to the even number: a window 10 wide and 5 high with n = 5 has cells of size
        // 2, and its 2.5 rows become 2.
        ny = Nearest(n * h / w);
      }
      Line("Window " + NumToText((win.west + win.east) / 2.0) + " " + NumToText((win.south + win.north) / 2.0) + " " +
           NumToText(size) + " " + NumToText(nx) + " " + NumToText(ny));
      break;
    }
    default:
      break;
  }
  return true;
}

// The lists share one numbering by position, from 0: the isotherm lines name soil and species by
// index, not by name. Disabled species are therefore still listed, with the word "Disabled", since
// leaving one out would shift the index of those after it. The same species order holds for the
// background and source concentrations.
void Writer::Lists() {
  Line("* KRVN comment: -------SPECIES AND SOILS LISTS----------------------");
  Line("SpeciesList ");
  for (int j = 0; j < Species(); ++j) {
    const SpeciesRecord& sp = t.Species[static_cast<std::size_t>(j)];
    Line("  " + Trimmed(sp.Name) + (sp.Disabled ? " Disabled " : " ") + NumToText(sp.DiffusionCoeff) + " " +
         NumToText(sp.DecayRate) + " " + NumToText(sp.MolecularWeight));
  }
  Line("&");
  Line("BackgroundConcentrations");
  for (int j = 0; j < Species(); ++j) {
    Line(" " + NumToText(t.Species[static_cast<std::size_t>(j)].BackgroundConc) + " 0.0");
  }
  Line("&");
  Line("SoilList ");
  for (const SoilTypeRecord& soil : t.SoilTypes) Line("  " + Trimmed(soil.Name) + " " + NumToText(soil.BulkDensity));
  Line("&");
  Line("SorptionIsotherms");
  bool sorbed = false;
  for (int soil = 0; soil < t.SoilTypes.Count(); ++soil) {
    const SoilTypeRecord& type = t.SoilTypes[soil];
    // A soil type may hold fewer isotherms than there are species; the species beyond its list get
    // no line.
    const int species = std::min<int>(Species(), static_cast<int>(type.Isotherms.size()));
    for (int j = 0; j < species; ++j) {
      const SorptionIsotherm& iso = type.Isotherms[static_cast<std::size_t>(j)];
      const std::string pair = NumToText(soil) + " " + NumToText(j);
      switch (iso.Kind) {
        case IsothermKind::Linear: Line(pair + " Linear " + NumToText(iso.K)); break;
        case IsothermKind::Freundlich:
          Line(pair + " Freundlich " + NumToText(iso.K) + " " + NumToText(iso.FreundlichN));
          break;
        case IsothermKind::Langmuir:
          Line(pair + " Langmuir " + NumToText(iso.K) + " " + NumToText(iso.Capacity));
          break;
        default: break;
      }
      // The test uses the numeric order of the kinds, so a new kind must be given its value with
      // this range in mind. It is kept apart from the switch because a kind can count as sorbing
      // without having a line there. One such pair is enough to ask for the sorbed concentrations.
      if (iso.Kind >= IsothermKind::Linear && iso.Kind <= IsothermKind::NonEquilibrium) sorbed = true;
    }
  }
  Line("&");
  if (sorbed) Line("PlotSorbedConcentrations");
}

// The import is optional to the save: a missing file is reported and the rest of the input is
// still written.
void Writer::InitialConditions() {
  if (!s.ImportInitialConditions) return;
  if (!modFileManagement::FileExists(s.InitialConditionsFile)) {
    MsgBox(st, "Specified initial conditions file " + s.InitialConditionsFile + " does not exist");
    return;
  }
  const std::filesystem::path source = modFileManagement::ResolveFileName(s.InitialConditionsFile);
  // The file is copied into the model directory under a fixed name before the keyword is written,
  // and the keyword depends on the copy. Otherwise the input would ask for a file that may not be
  // there.
  if (modFileManagement::CopyFile(st, source, st.workspace.ModelDirectory / "InitialConcs.csv")) {
    Line("ImportInitialConditions");
  }
}

// CounterClockwiseNodes gives node indices, so a ring drawn clockwise is written in the other
// direction without changing the record. The closing "&" is left to the caller.
void Writer::Ring(const PolygonRecord& ring) {
  for (int k : modCreateInput::CounterClockwiseNodes(ring)) {
    Line(modCreateInput::NodeLine(ring.x[static_cast<std::size_t>(k)], ring.y[static_cast<std::size_t>(k)]));
  }
}

void Writer::ZoneConcentrations(const SpeciesValues& conc, const SpeciesValues& sorbed) {
  for (int j = 0; j < Species(); ++j) {
    Line(NumToText(conc[static_cast<std::size_t>(j)]) + " " + NumToText(sorbed[static_cast<std::size_t>(j)]));
  }
}

// A polygon zone has two lists, its outline and its concentrations, and closes each with "&". An
// elliptic zone gives its shape on one line of fixed length and needs a single "&" at its end.
void Writer::SourceZones() {
  for (const SourceZoneRecord& zone : m.SourceZones) {
    const char* keyword = zone.SourceKind == SourceZoneKind::ConstantSource         ? "SourceZone "
                          : zone.SourceKind == SourceZoneKind::ContaminatedRecharge ? "ContaminatedRecharge "
                                                                                    : "InitConcZone ";
    Line(std::string(keyword) + (zone.Disabled ? "Disable " : " ") + Trimmed(zone.Name));
    Line(Printed(0.0));
    // Each zone starts at time 0. An initial condition also ends at 0, so it acts at the start
    // alone; the other kinds run on to kForever.
    Line(Printed(zone.SourceKind == SourceZoneKind::InitialConditions ? 0.0 : kForever));
    Ring(zone.Outline);
    Line("&");
    ZoneConcentrations(zone.Conc, zone.Sorbed);
    Line("&");
  }
  for (const EllSourceZoneRecord& zone : m.EllSourceZones) {
    const EllipseRecord& e = zone.Ellipse;
    // A record whose a or b is zero, negative or NaN is left out whole, before its keyword line,
    // so no header is left without data.
    if (!(e.a > 0.0 && e.b > 0.0)) continue;
    Line(std::string("EllSourceZone ") + (zone.Disabled ? "Disable " : "") + Trimmed(zone.Name));
    Line(Printed(0.0));
    Line(Printed(zone.SourceKind == SourceZoneKind::InitialConditions ? 0.0 : kForever));
    Line(" " + NumToText(e.xc) + " " + NumToText(e.yc) + " " + NumToText(e.a) + " " + NumToText(e.b) + " " +
         NumToText(modCreateInput::DegreesOf(e.angle)));
    ZoneConcentrations(zone.Conc, zone.Sorbed);
    Line("&");
  }
}

std::string Writer::SourceNameLine(const std::string& keyword, const std::string& name, bool disabled) const {
  // With any method but the analytical one, an enabled source "Spill" is written as "2DPointSource
  // Disable Spill". Its data lines still follow, so the file keeps the source for a later change
  // of method.
  const bool enabled = !disabled && s.TransportMethod == TransportMethod::Analytical;
  return keyword + (enabled ? " " : " Disable ") + Trimmed(name);
}

void Writer::SourceValues(const SpeciesValues& values, bool pdDecay) {
  for (int j = 0; j < Species(); ++j) {
    const auto k = static_cast<std::size_t>(j);
    std::string line = NumToText(values[k]);
    // A value of 5 with yield 0.8 and daughter 2 gives "5 0.8 2"; without the decay chain the line
    // is just "5". The keyword chosen by the caller must match pdDecay, as it tells how many
    // numbers each line holds.
    if (pdDecay) line += " " + NumToText(t.DaughterYield[k]) + " " + NumToText(t.DaughterSpecies[k]);
    Line(line);
  }
}

void Writer::PlaneSources() {
  for (const PlaneSourceRecord& src : m.PlaneSources) {
    Line(SourceNameLine(src.PDDecay ? "PDDecayPlaneSource" : "2DHeavisidePlaneSource", src.Name, src.Disabled));
    const double end = src.SourceKind == PlaneSourceKind::ConstantConcentration ? kForever : src.EndTime;
    Line(" " + NumToText(src.Segment.x[0]) + " " + NumToText(src.Segment.y[0]) + " " + NumToText(src.Segment.x[1]) +
         " " + NumToText(src.Segment.y[1]) + " " + NumToText(src.StartTime) + " " + NumToText(end));
    SourceValues(src.Conc, src.PDDecay);
    Line("&");
  }
}

void Writer::PointSources() {
  for (const PointSourceRecord& src : m.PointSources) {
    Line(SourceNameLine(src.PDDecay ? "PDDecayPointSource" : "2DPointSource", src.Name, src.Disabled));
    // An instantaneous spill ends when it starts; a release over a period keeps its end time.
    const double end = src.SourceKind == PointSourceKind::InstantaneousSpill ? src.StartTime : src.EndTime;
    Line(NumToText(src.Position.x) + " " + NumToText(src.Position.y) + " " + NumToText(src.StartTime) + " " +
         NumToText(end));
    SourceValues(src.Mass, src.PDDecay);
    Line("&");
  }
}

void Writer::SoilZones() {
  for (const SoilZoneRecord& zone : m.SoilZones) {
    Line(std::string("SoilZone ") + (zone.Disabled ? "Disable " : "") + Trimmed(zone.Name));
    Line(Printed(zone.SoilType));
    Ring(zone.Outline);
    Line("&");
  }
  for (const EllSoilZoneRecord& zone : m.EllSoilZones) {
    const EllipseRecord& e = zone.Ellipse;
    if (!(e.a > 0.0 && e.b > 0.0)) continue;
    Line(std::string("EllSoilZone ") + (zone.Disabled ? "Disable " : "") + Trimmed(zone.Name));
    // The soil type stands third, between yc and a, unlike the ellipse line of a source zone,
    // which has no such number. The order of the items must be kept.
    Line(" " + NumToText(e.xc) + " " + NumToText(e.yc) + " " + NumToText(zone.SoilType) + " " + NumToText(e.a) +
         " " + NumToText(e.b) + " " + NumToText(modCreateInput::DegreesOf(e.angle)));
    Line("& ");
  }
}

// The boundary and spacings travel as "* KRVN" lines, each with its own tag, down to the closing
// "&". They are written whenever a boundary is defined, whatever the discretisation, so a mesh
// outline is kept while the model uses a grid.
void Writer::MeshBoundary() {
  const MeshGenerationSettings& mesh = t.Mesh;
  if (!mesh.BoundaryDefined) return;
  const std::string tag = "* KRVN concmsh: ";
  Line(tag + "TransportMeshBorder");
  for (int k : modCreateInput::CounterClockwiseNodes(mesh.Boundary)) {
    const auto i = static_cast<std::size_t>(k);
    Line(tag + NumToText(mesh.Boundary.x[i]) + " " + NumToText(mesh.Boundary.y[i]));
  }
  Line(tag + "&");
  Line("* KRVN spc_ref: " + NumToText(mesh.ReferenceSpacing));
  Line("* KRVN spc_bnd: " + NumToText(mesh.DomainSpacing));
  Line("* KRVN spc_inh: " + NumToText(mesh.InhomSpacing));
  Line("* KRVN spc_lak: " + NumToText(mesh.LakeSpacing));
  Line("* KRVN spc_riv: " + NumToText(mesh.RiverSpacing));
  // The sign carries the on/off flag: a spacing of 25 is written as 25 when in use and as -25 when
  // switched off, so the number itself is not lost.
  Line("* KRVN spc_src: " + NumToText(mesh.UseSourceSpacing ? mesh.SourceSpacing : -mesh.SourceSpacing));
  Line("* KRVN spc_thn: " + NumToText(mesh.ThinInhomSpacing));
  Line("* KRVN spc_wel: " + NumToText(mesh.WellSpacing));
}

void Writer::InjectionFronts() {
  if (s.TransportMethod != TransportMethod::Streamline) return;
  for (const PolylineRecord& front : m.InjectionFronts) {
    const int n = HeldNodes(front);
    // Each front's faces follow a tag line of their own: faces of two fronts that meet end to
    // start are read back as two fronts.
    if (n > 1) Line("* KRVN injfrnt:");
    for (int i = 0; i + 1 < n; ++i) {
      const auto a = static_cast<std::size_t>(i);
      // A negative first number has no blank of its own before its sign: the keyword gets one,
      // or the two would run into one word that neither reader knows.
      const std::string x = Printed(front.x[a]);
      // n nodes give n - 1 faces. For x = -5 the line begins "StreamlineStartFace -5 " and for x =
      // 5 "StreamlineStartFace 5 ". The later numbers need no such care, because each follows the
      // blank that ends the item before it. The last item is the same 100 for each face.
      Line("StreamlineStartFace" + std::string(x.front() == '-' ? " " : "") + x + Printed(front.y[a]) +
           Printed(front.x[a + 1]) + Printed(front.y[a + 1]) + Printed(100.0));
    }
  }
}

void Writer::ConcObsPoints() {
  if (m.ConcObsPoints.Empty()) return;
  Line("ConcObsPoints");
  for (const ConcObsPointRecord& p : m.ConcObsPoints) Line(NumToText(p.X) + " " + NumToText(p.Y));
  Line("&");
}

// Decides whether a line element gets a sink block. eitherEnd matters for a mesh alone; a grid
// tests the whole segment in both cases. Any other discretisation gives false, so rivers, lakes
// and horizontal wells write no sinks for an analytic window.
bool Writer::InTransportDomain(double x1, double y1, double x2, double y2, bool eitherEnd) const {
  switch (s.TransportDiscretisation) {
    // nx cells need nx + 1 grid lines, hence the size must be greater than nx and not merely
    // equal. The maximum with 0 keeps a negative count from turning into a huge unsigned number.
    case TransportDiscretisation::Grid:
      // An undefined grid holds no segment.
      return t.Grid.isValid && t.Grid.xs.size() > static_cast<std::size_t>(std::max(t.Grid.nx, 0)) &&
             t.Grid.ys.size() > static_cast<std::size_t>(std::max(t.Grid.ny, 0)) &&
             modGeometry::SegmentIntersectsGrid(st, t.Grid, x1, y1, x2, y2);
    case TransportDiscretisation::Mesh:
      if (eitherEnd) {
        return modGeometry::PointInPolygon(t.Mesh.Boundary, x1, y1) ||
               modGeometry::PointInPolygon(t.Mesh.Boundary, x2, y2);
      }
      // A segment from (0, 0) to (10, 0) is judged by the point (5, 0) alone.
      return modGeometry::PointInPolygon(t.Mesh.Boundary, (x1 + x2) / 2.0, (y1 + y2) / 2.0);
    default: return false;
  }
}

void Writer::LinearSink(double x1, double y1, double x2, double y2, const SpeciesValues& conc) {
  Line("LinearSourceSink");
  Line(modCreateInput::ValueLine({x1, y1, x2, y2}));
  Line("&");
  for (int j = 0; j < Species(); ++j) Line(" " + NumToText(conc[static_cast<std::size_t>(j)]));
  Line("&");
}

// Disabled elements are left out entirely, whereas a disabled source zone is written with the word
// "Disable". Vertical wells are written without a domain test; rivers and lakes are tested segment
// by segment, so a river can be written in part.
void Writer::Sinks() {
  for (const WellRecord& well : m.Wells) {
    if (well.Disabled) continue;
    Line("PointSourceSink");
    // A radius of zero or less is written as 0.001, so that the sink keeps a positive size.
    Line(" " + NumToText(well.X) + " " + NumToText(well.Y) + "  " + NumToText(std::max(well.Radius, 0.001)));
    Line("&");
    for (int j = 0; j < Species(); ++j) Line(" " + NumToText(well.Conc[static_cast<std::size_t>(j)]));
    Line("&");
  }
  for (const RiverRecord& river : m.Rivers) {
    if (river.Disabled) continue;
    const int n = HeldNodes(river.Line);
    for (int i = 0; i + 1 < n; ++i) {
      const auto a = static_cast<std::size_t>(i);
      const double x1 = river.Line.x[a], y1 = river.Line.y[a], x2 = river.Line.x[a + 1], y2 = river.Line.y[a + 1];
      if (InTransportDomain(x1, y1, x2, y2, false)) LinearSink(x1, y1, x2, y2, river.Conc);
    }
  }
  for (const LakeRecord& lake : m.Lakes) {
    if (lake.Disabled) continue;
    const int n = HeldNodes(lake.Outline);
    for (int i = 0; i + 1 < n; ++i) {
      const auto a = static_cast<std::size_t>(i);
      const double x1 = lake.Outline.x[a], y1 = lake.Outline.y[a];
      const double x2 = lake.Outline.x[a + 1], y2 = lake.Outline.y[a + 1];
      if (InTransportDomain(x1, y1, x2, y2, false)) LinearSink(x1, y1, x2, y2, lake.Conc);
    }
  }
  for (const HorWellRecord& well : m.HorWells) {
    if (well.Disabled) continue;
    const SegmentRecord& e = well.Ends;
    // The well counts as inside a mesh when either end is, so one that reaches in from outside is
    // kept even if its midpoint lies beyond the boundary.
    if (InTransportDomain(e.x[0], e.y[0], e.x[1], e.y[1], true)) LinearSink(e.x[0], e.y[0], e.x[1], e.y[1], well.Conc);
  }
}

// There is one reaction slot for each soil type, up to the fixed number of slots. With more soil
// types than slots the user is told, and the reactions that fit are still written.
void Writer::CationExchanges() {
  const int slots = static_cast<int>(t.CationExchanges.size());
  if (t.SoilTypes.Count() > slots) {
    MsgBox(st, "The model has " + NumToText(t.SoilTypes.Count()) + " soil types but only " + NumToText(slots) +
                   " cation-exchange reactions can be written; the first " + NumToText(slots) + " are written.");
  }
  const int count = std::min(t.SoilTypes.Count(), slots);
  for (int i = 0; i < count; ++i) {
    const CationExchangeRecord& rx = t.CationExchanges[static_cast<std::size_t>(i)];
    const int cations = std::min<int>(rx.CationCount, static_cast<int>(rx.Cations.size()));
    // Cations[0] and Valence[0] are read below without a check, so a reaction without cations must
    // be passed over here, before its header is written.
    if (cations <= 0) continue;
    // A reaction that is neither active nor tied to a soil type is written disabled too, so
    // that its data lines always follow a header.
    Line(rx.Active ? "CationExchangeRxN" : "CationExchangeRxN Disable");
    Line(NumToText(rx.CEC) + " " + NumToText(rx.AnionActivity) + " " + NumToText(rx.SoilType));
    // The first cation gets a fixed 0.0 where the others have their selectivity; its stored
    // Selectivity is not written. The loop below therefore starts at 1.
    Line(NumToText(rx.Cations[0]) + " " + NumToText(rx.Valence[0]) + " 0.0");
    for (int k = 1; k < cations; ++k) {
      const auto c = static_cast<std::size_t>(k);
      Line(NumToText(rx.Cations[c]) + " " + NumToText(rx.Valence[c]) + " " + NumToText(rx.Selectivity[c]));
    }
    Line("&");
  }
}

}  // namespace

// Stores in the model the defaults that the writer, working on a constant state, can apply only to
// its text. Called before writing, it keeps model and file in agreement. The message about metres
// comes once, because the unit is no longer 0 afterwards.
void PrepareTransportInput(ModelState& st) {
  ModelRecord* model = st.workspace.ActiveModel();
  if (model != nullptr && model->LengthUnit == 0) {
    MsgBox(st,
           "No system units were specified (space units are required for transport simulation). It will be "
           "assumed that the system is in meters");
    model->LengthUnit = kMetres;
    // The workspace keeps its own copy of the unit, which must change together with the model's.
    st.workspace.LengthUnit = kMetres;
  }
  TransportSettings& s = st.model.Transport.Settings;
  if (s.TransportMethod == TransportMethod::Analytical) s.DispersionMethod = 2;
  for (PointSourceRecord& src : st.model.PointSources) {
    // PointSources writes the start time as the end of a spill in any case; storing it here makes
    // the record say the same.
    if (src.SourceKind == PointSourceKind::InstantaneousSpill) src.EndTime = src.StartTime;
  }
}

// text is assigned on success alone, so a caller's earlier text survives a failure. Exceptions
// derived from std::exception become a message and a false return; building the text can still
// show message boxes and write the grid or concentration files.
bool TransportFileText(const ModelState& st, std::string& text, std::string& message) {
  Writer writer(st);
  try {
    if (!writer.Write(message)) return false;
  } catch (const std::exception& error) {
    message = RoutineErrorText(st, "modExecuteCreateInput::WriteToTransportFile") + " (" + error.what() + ")";
    return false;
  }
  text = writer.Text();
  return true;
}

bool WriteTransportFile(const ModelState& st, const std::filesystem::path& file,
                        std::string& message) {
  std::string text;
  std::string reason;
  // The text is complete before the target is touched, so a model that cannot be written leaves an
  // existing input file as it was.
  if (!TransportFileText(st, text, reason)) {
    message = "The transport input file " + file.string() + " was not written: " + reason;
    return false;
  }
  platform::FileWriteError error;
  if (platform::ReplaceFile(file, text, error)) return true;
  message = error.Message();
  return false;
}

}  // namespace korvane::modTransportInput
