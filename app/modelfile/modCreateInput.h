// The model file as the writer produces it: the engine input tovel.dat, which the interactive
// program also reads back as the model. Engine commands and element blocks carry the model;
// tag lines ("* KRVN " and a tag word), which the engine takes for comments, carry what only
// the interactive program needs. The writer is split by section and element family; each
// section is written by one routine, in the order of WriteModelFile.
#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/modCreateInputNumbers.h"
#include "model/modelstate.h"

namespace korvane::modCreateInput {

// A calibrated value that the template writer met: the element (type id, index), its parameter
// name, and where the value went: its name into the engine's input (Carried), or its number,
// since the element is disabled or the line is a tag line that the engine does not act on.
struct TemplateValue {
  enum class Place { Carried, Disabled, OutsideEngine };
  int typeId = 0;
  int index = 0;
  std::string name;
  Place place = Place::Carried;
  bool operator==(const TemplateValue&) const = default;
};

// The writing of one model file: where its lines go and the facts fixed for the whole file.
struct ModelFileWriter {
  ModelFileWriter(const ModelState& state, std::ostream& stream) : st(state), out(stream) {}

  const ModelState& st;
  std::ostream& out;
  // The calibration template: calibrated values are written as their parameter names, which
  // CalibParameterName (type id, index) gives. Every calibrated value met on the way is kept in
  // templateValues, with whether its name went into the engine's input.
  bool templateMode = false;
  std::function<std::string(int, int)> CalibParameterName;
  std::vector<TemplateValue> templateValues;
  bool observationsExist = false;
  bool transportExists = false;

  // While set, every line is written after this text: blocks that the model's engine must
  // not act on travel as tag lines.
  std::string linePrefix;

  // The files of the model folder that the model file's sections make on the way (the
  // observations and head files), by name, with their whole text: the caller writes them
  // together with the model file.
  struct SideFile {
    std::string name;
    std::string text;
  };
  std::vector<SideFile> sideFiles;

  // Writes one line and its line end.
  void Line(std::string_view text);
  // A calibrated value: in the calibration template, for an element with a calibration
  // range, the parameter name of the element (type id, index); otherwise the number. A
  // disabled element, which the engine skips, and a line that the engine does not act on (a tag
  // line, a block of a family it does not read) keep the number: a name there would stand for
  // nothing.
  std::string Calibrated(int typeId, int index, bool hasRange, bool disabled, double value);
};

// Whether the model's engine acts on the blocks of an element family (type id) as the writer
// writes them. Tovel's keyword table has no circular recharge zone ("CirAreaSink"), no pilot
// point ("CirPilotPoint") and no layered aquifer ("MultiLayer" and its blocks): it passes them
// over as unrecognised lines. The outside engines are taken to read every block.
bool EngineReadsFamily(const ModelState& st, int typeId);

// The model has head, base-flow, gradient or lake-flux observations or boreholes.
bool ObservationsExist(const ModelState& st);
// The model has a soil or source zone, more than one species or a transport output time.
bool TransportExists(const ModelState& st);

// The settings that the writer derives before it writes: the far-field dialog places the
// reference point when PlaceFar is set, the aquifer dialog gives the average saturated
// thickness of a regional gradient unless the user gave it, thin inhomogeneities get a
// thickness, the pipelines are rebuilt from the rivers and lakes, and the transport input's own
// settings are prepared when transport is set up. Without the dialogs (a headless run) the
// first two keep their values.
void PrepareDerivedSettings(ModelState& st);

// The names of calibrated values in the calibration template, by element type id and index.
using ParameterNames = std::function<std::string(int, int)>;

// What a section of the model file throws when it cannot be written and has told the user
// why: the save fails without a further message.
struct SectionRefused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The calibration template of the model: its text, the model file with the calibrated values
// of elements with a range written as their parameter names, and every calibrated value the
// writer met, in the order of the file. False when a section fails (nothing is written), after
// the routine's message unless the section has told why.
struct CalibrationTemplate {
  std::string text;
  std::vector<TemplateValue> values;
};
bool MakeCalibrationTemplate(const ModelState& st, const ParameterNames& parameterNames, CalibrationTemplate& made);

// The file names of the model folder that the writer makes.
inline constexpr const char* kFlowInputFile = "tovel.dat";
inline constexpr const char* kTransportInputFile = "brantle.dat";
inline constexpr const char* kObservationsFile = "Observations.dat";
inline constexpr const char* kHeadFile = "Head.dat";

// Writes the model of the store as the engine input tovel.dat in the model folder, with the
// transport input brantle.dat when transport is set up and the observations and head files
// when there are observations, and returns whether every file was written. The caller
// prepares the derived settings first (PrepareDerivedSettings); the store is only read.
// With saveCopies, or when AutoSave is on and the run solves, the model file, the transport
// input and the observations file are also written under the model's name with the extensions
// fwl, brl and kwo (not in mesh-generation mode). In template mode the model is also written
// under the model's name with the extension tpl, calibrated values replaced by their parameter
// names. Every file is replaced whole, and only when all of them have been written whole: a
// full disk, a read-only folder or a kill leaves the files of the last good write. A file that
// cannot be written is named in the message with the reason; a failure of the writing itself
// (a grid window without size) shows "An Error has occured in routine
// modExecuteCreateInput::WriteToInputFile. ...". Last the model manager takes its screenshot.
bool WriteToInputFile(const ModelState& st, bool saveCopies, bool templateMode,
                      const ParameterNames& parameterNames = {});
// Whether the files of the model under its name (the model file, and the transport input and
// the observations file where the model has them) hold what a save would write now, apart from
// the time of the save in the header: true when nothing of the model is unsaved, false when a
// file differs, is missing or cannot be read, or the model has no name to save under.
bool SavedFilesCurrent(const ModelState& st);
// As above, with a template already made (MakeCalibrationTemplate) written under the file name
// given, a plain name in the model folder, together with the other files.
bool WriteToInputFile(const ModelState& st, bool saveCopies, const std::string& templateFile,
                      const CalibrationTemplate& calibrationTemplate);
// The engine input of a mesh generation on the Ferrow engine: the header, the additional
// commands of placement 0, "Formatted" and the output lines, then only the mesh module's
// generation block. It replaces tovel.dat alone (no copies); false, leaving the earlier file,
// when the block cannot be made or the file cannot be written.
bool WriteMeshGenerationInput(const ModelState& st);

// The whole model file, section by section: header, additional commands of placement 0,
// global commands, transient times, aquifer and far field, the element blocks after
// "StartElements" and the additional commands of placement 1, then particle tracking.
// The observations and head files are made on the way, as side files (WriteGlobalCommands).
void WriteModelFile(ModelFileWriter& w);

// Header: banners, the creator comment and the model-level tag lines.
void WriteHeader(ModelFileWriter& w);
// The enabled commands of the placement as their text, disabled ones as "* " and the text.
void WriteAdditionalCommands(ModelFileWriter& w, int placement);
// "Formatted" to the contour mask. When observations exist, Observations.dat (and Head.dat
// when there are head observations) become side files of the writer before the
// "ObservationFileExists" line.
void WriteGlobalCommands(ModelFileWriter& w);
// The "TransientTimes" block of a transient model with output times.
void WriteTransientTimes(ModelFileWriter& w);
// The "AQUIFER / FAR FIELD" separator, the single- or multi-layer aquifer, the reference line
// and the far-field flow.
void WriteAquiferSection(ModelFileWriter& w);
// The "ANALYTIC ELEMENTS" separator, "StartElements", the commands of placement 1 and every
// element block, the types in the order of the element table.
void WriteElementSection(ModelFileWriter& w);
// The "PARTICLE TRACKING" separator, the tracking commands, capture zones and particles.
void WriteTrackingSection(ModelFileWriter& w);

// Element families (each over its whole array, in index order).
void WriteWells(ModelFileWriter& w);
// False for a well that the model's engine cannot take (a head-specified well for Tovel): its
// block then travels in tag lines and its capture zone is written commented out.
bool WellReachesEngine(const ModelState& st, const WellRecord& well);
void WriteHeadwaters(ModelFileWriter& w);
void WriteHorWells(ModelFileWriter& w);
void WriteTransects(ModelFileWriter& w);
void WriteZoneBudgets(ModelFileWriter& w);
void WriteCaptureZones(ModelFileWriter& w);
void WriteParticles(ModelFileWriter& w);
void WriteAreaSinks(ModelFileWriter& w);
void WriteCirAreaSinks(ModelFileWriter& w);
void WriteCirLakes(ModelFileWriter& w);
void WriteEllLakes(ModelFileWriter& w);
void WriteRivers(ModelFileWriter& w);
void WriteLakes(ModelFileWriter& w);
void WritePipelines(ModelFileWriter& w);
// Porosity zones and polygonal inhomogeneities, in one pass over the inhomogeneities.
void WritePolyInhoms(ModelFileWriter& w);
void WriteMLInhoms(ModelFileWriter& w);
void WriteThinInhoms(ModelFileWriter& w);
void WriteCirInhoms(ModelFileWriter& w);
void WritePilotPoints(ModelFileWriter& w);
void WriteRBFInhoms(ModelFileWriter& w);
void WriteMLCirInhoms(ModelFileWriter& w);
void WriteQnorms(ModelFileWriter& w);
void WriteNoFlows(ModelFileWriter& w);
void WriteBaseInhoms(ModelFileWriter& w);
void WriteBlobLakes(ModelFileWriter& w);
void WriteEllInhoms(ModelFileWriter& w);
void WriteSmoothInhoms(ModelFileWriter& w);
void WriteFESubModels(ModelFileWriter& w);

// The thickness of a thin inhomogeneity must be positive: a zero thickness becomes 1, with a
// message naming the element. Called before the file is written (PrepareDerivedSettings).
void AssignUnitThickness(ModelState& st);

// Pieces of every element block.
// "keyword name", or "keyword Disable name" for a disabled element.
std::string BlockHeader(std::string_view keyword, std::string_view name, bool disabled);
// "&", or "& " and the precision class when it is not 0.
std::string BlockEnd(int precision);
// "* KRVN hasrnge: low high", written before a calibrated element.
std::string RangeTag(double low, double high);
// A section separator: "* KRVN comment: -------" + title + 22 dashes.
std::string SectionTag(std::string_view title);
// " v1 v2 ...": a data line of numbers, each after one blank.
std::string ValueLine(std::initializer_list<double> values);
// " x y": a node line of a block.
std::string NodeLine(double x, double y);
// The node numbers of a closed ring without its closing node, counter-clockwise whatever the
// ring's own orientation.
std::vector<int> CounterClockwiseNodes(const PolygonRecord& ring);
// The node lines of a closed ring without its closing node, counter-clockwise whatever the
// ring's own orientation.
void WriteRingCounterClockwise(ModelFileWriter& w, const PolygonRecord& ring);
// An ellipse's angle in the file: degrees, with the program's value of pi.
double DegreesOf(double radians);

// The head file Head.dat: "x y head name", one line per head observation.
std::string HeadFileText(const ModelState& st);
// The observations file Observations.dat: every observation by kind, then the boreholes.
std::string ObservationsFileText(const ModelState& st);
// Each writes its file whole into the model folder; a file that cannot be written raises the
// run-time's file error.
void WriteHeadFile(const ModelState& st);
void WriteObservationsFile(const ModelState& st);
// A gradient magnitude or a lake flux: at least one digit before and after the point, up to
// five decimals, or all 15 significant digits when five decimals would change the value
// ("0.001", "2.0", "-0.5", "1.23456789E-07").
std::string ObservedValueText(double value);

}  // namespace korvane::modCreateInput
