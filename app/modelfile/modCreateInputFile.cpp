// The frame of the model file: its sections in order, the element table and the pieces that
// every element block is made of.
#include <array>

#include "common/modCommonFunctions.h"
#include "geometry/modGeometryPolygon.h"
#include "model/frmElemFarFieldInterface.h"
#include "modelfile/frmElemAquiferInterface.h"
#include "modelfile/modCheckInputPipelines.h"
#include "modelfile/modCreateInput.h"
#include "modelfile/modTransportInput.h"

namespace korvane::modCreateInput {

namespace {

// The element families in the order in which their blocks follow "StartElements"; the
// comments name the families written between them.
using FamilyWriter = void (*)(ModelFileWriter&);
// The array size must match the number of entries: with a larger size the remaining entries would
// be null pointers, which WriteElementSection would call.
constexpr std::array<FamilyWriter, 26> kElementFamilies = {
    WriteAreaSinks,   WriteCirAreaSinks, WriteWells,      WriteCirLakes,     WriteEllLakes,
    WriteRivers,      WriteLakes,        WriteHeadwaters, WritePipelines,    WritePolyInhoms,
    WriteMLInhoms,    WriteThinInhoms,   WriteCirInhoms,  WritePilotPoints,  WriteRBFInhoms,
    WriteMLCirInhoms, WriteQnorms,       WriteNoFlows,    WriteHorWells,     WriteBaseInhoms,
    WriteEllInhoms,   WriteSmoothInhoms, WriteFESubModels, WriteTransects,   WriteZoneBudgets,
    WriteBlobLakes,
};

}  // namespace

// The prefix is put in front once per call, so a text with a line break inside would leave its
// second line without it. The stream is checked after each line, so a failed write is raised here
// instead of passing unnoticed.
void ModelFileWriter::Line(std::string_view text) {
  out << linePrefix << text << '\n';
  if (!out) vb::Raise(vb::kDeviceIOError);
}

std::string ModelFileWriter::Calibrated(int typeId, int index, bool hasRange, bool disabled, double value) {
  // Without a name function the number is written even in template mode, and nothing is recorded.
  if (!templateMode || !hasRange || !CalibParameterName) return NumToText(value);
  using Place = TemplateValue::Place;
  const bool outside = !linePrefix.empty() || !EngineReadsFamily(st, typeId);
  // Disabled is tested first, so a disabled element whose block also travels in tag lines is
  // recorded as Disabled, not as OutsideEngine.
  const Place place = disabled ? Place::Disabled : outside ? Place::OutsideEngine : Place::Carried;
  // The value is recorded before the place is looked at, so the list also holds the values whose
  // number is written instead of their name.
  templateValues.push_back({typeId, index, CalibParameterName(typeId, index), place});
  return place == Place::Carried ? templateValues.back().name : NumToText(value);
}

bool EngineReadsFamily(const ModelState& st, int typeId) {
  if (st.model.Solution.Engine != Engine::Tovel) return true;
  switch (typeId) {
    case ElementType::CirAreaSink: case ElementType::PilotPoint: return false;
    // The layer count decides because one type id covers both forms of the aquifer: with 1 layer
    // Tovel reads the value, with 3 it passes the block over.
    case ElementType::Aquifer: return st.model.Aquifer.LayerCount == 1;
    default: return true;
  }
}

bool ObservationsExist(const ModelState& st) {
  const ModelStore& m = st.model;
  return m.HeadObservations.Count() + m.BaseFlowObservations.Count() +
             m.GradientObservations.Count() + m.LakeObservations.Count() + m.Boreholes.Count() >
         0;
}

bool TransportExists(const ModelState& st) {
  const ModelStore& m = st.model;
  // A single species without zones or output times does not count as transport; two species do,
  // even without a zone.
  return m.SoilZones.Count() + m.EllSoilZones.Count() + m.SourceZones.Count() +
                 m.EllSourceZones.Count() >
             0 ||
         m.Transport.SpeciesCount > 1 || m.Transport.Settings.TransportOutputTimeCount > 0;
}

// The writer holds the model state as const, so whatever has to change in the store for the file
// must be changed here, before the writing starts.
void PrepareDerivedSettings(ModelState& st) {
  if (st.model.FarField.PlaceFar && st.windows.farField != nullptr) {
    st.windows.farField->SetFFFar();
  }
  // The thickness is written only on the Gradient line, which belongs to far-field mode 0, so it
  // is calculated for that mode alone. A saturated thickness mode other than 0 marks the user's
  // own value, which must not be overwritten.
  if (st.model.FarField.Mode == 0 && st.model.Aquifer.SaturatedThicknessMode == 0 &&
      st.windows.aquiferDialog != nullptr) {
    st.model.Aquifer.SaturatedThickness = st.windows.aquiferDialog->CalculateAvgSaturatedThickness();
  }
  AssignUnitThickness(st);
  modCheckInput::BuildPipelines(st);
  if (TransportExists(st)) modTransportInput::PrepareTransportInput(st);
}

void WriteModelFile(ModelFileWriter& w) {
  WriteHeader(w);
  WriteAdditionalCommands(w, 0);
  WriteGlobalCommands(w);
  WriteTransientTimes(w);
  WriteAquiferSection(w);
  WriteElementSection(w);
  WriteTrackingSection(w);
}

void WriteElementSection(ModelFileWriter& w) {
  w.Line(SectionTag("ANALYTIC ELEMENTS"));
  w.Line("StartElements");
  WriteAdditionalCommands(w, 1);
  for (FamilyWriter write : kElementFamilies) write(w);
}

void WriteAdditionalCommands(ModelFileWriter& w, int placement) {
  for (const AdditionalCommand& command : w.st.model.AdditionalCommands) {
    // WriteModelFile asks for placement 0 and WriteElementSection for placement 1; a command with
    // another placement is passed over by both.
    if (command.Placement != placement) continue;
    w.Line(command.Enabled ? command.Text : "* " + command.Text);
  }
}

std::string BlockHeader(std::string_view keyword, std::string_view name, bool disabled) {
  std::string line(keyword);
  line += disabled ? " Disable " : " ";
  line += name;
  return line;
}

std::string BlockEnd(int precision) { return precision == 0 ? "&" : "& " + NumToText(precision); }

std::string RangeTag(double low, double high) {
  return "* KRVN hasrnge: " + NumToText(low) + " " + NumToText(high);
}

std::string SectionTag(std::string_view title) {
  return "* KRVN comment: -------" + std::string(title) + std::string(22, '-');
}

std::string ValueLine(std::initializer_list<double> values) {
  std::string text;
  // Each number brings its own leading blank, so further values can be appended to the line in the
  // same way, and an empty list gives an empty text.
  for (double v : values) text += " " + NumToText(v);
  return text;
}

std::string NodeLine(double x, double y) { return ValueLine({x, y}); }

std::vector<int> CounterClockwiseNodes(const PolygonRecord& ring) {
  // The last held node repeats the first, so the indices end at n - 2. A square held as 5 nodes
  // gives 0, 1, 2, 3, or 3, 2, 1, 0 when it is clockwise. With fewer than 2 held nodes neither
  // loop runs and the list is empty.
  const int n = HeldNodes(ring);
  std::vector<int> nodes;
  if (modGeometry::IsPolygonClockwise(ring)) {
    for (int k = n - 2; k >= 0; --k) nodes.push_back(k);
  } else {
    for (int k = 0; k <= n - 2; ++k) nodes.push_back(k);
  }
  return nodes;
}

// Only the node lines are written; the caller puts the block's header before them and its end line
// after them, as WriteContourMask does.
void WriteRingCounterClockwise(ModelFileWriter& w, const PolygonRecord& ring) {
  for (int k : CounterClockwiseNodes(ring)) {
    w.Line(NodeLine(ring.x[static_cast<std::size_t>(k)], ring.y[static_cast<std::size_t>(k)]));
  }
}

double DegreesOf(double radians) { return radians * 180.0 / kPi; }

}  // namespace korvane::modCreateInput
