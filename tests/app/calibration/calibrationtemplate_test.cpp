// Calibration runs over seeded random models with ranges on every kind that takes one: each
// range is a parameter that the template carries, or the run refuses it before anything is
// written, naming the element. The parameters declared in plvIn.txt are the template's names,
// each once; the template with the first values in place of its names is the engine input; and
// the engine built here, solving it, gives the heads of the plain input and changes them when
// any one parameter moves to its upper bound.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "calibration/PlvSettings.h"
#include "calibration/modCalibrationGroups.h"
#include "calibration/modEditElementsCalibration.h"
#include "calibration/modPelvaneRun.h"
#include "common/modCreateInputNumbers.h"
#include "geometry/modGeometryPolygon.h"
#include "geometry/modGeometryPolyline.h"
#include "model/modEditElementsNames.h"
#include "model/modElementRecords.h"
#include "pelvanefixture.h"
#include "rings.h"

namespace korvane {
namespace {

using namespace pelvane_test;
using namespace ElementType;

struct NoProgress : frmPelvaneProgressInterface {
  int shown = 0;
  void ShowProgress(platform::RunningProgram*) override { ++shown; }
};

// Why a run may refuse an element's range, as the message says it.
enum class Refusal { NoPlace, Disabled, OutsideEngine, MixedSigns };

const char* ReasonText(Refusal r) {
  switch (r) {
    case Refusal::NoPlace: return "has no place for its calibrated value";
    case Refusal::Disabled: return "is disabled";
    case Refusal::OutsideEngine: return "does not take this element";
    case Refusal::MixedSigns: return "cannot stand for both a recharge and a leakage zone";
  }
  return "";
}

// An element given a range, and the refusals that may meet it: none when the engine input
// carries its calibrated value (a number of its own in a block the engine reads).
struct Ranged {
  int type = 0;
  int index = 0;
  std::set<Refusal> refusals;
};

// The words of the text that begin with "PLV_", in order, repeats kept.
std::vector<std::string> NamesIn(const std::string& text) {
  std::vector<std::string> names;
  for (std::size_t at = text.find("PLV_"); at != std::string::npos; at = text.find("PLV_", at)) {
    std::size_t end = at;
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) ++end;
    names.push_back(text.substr(at, end - at));
    at = end;
  }
  return names;
}

// The text with each name of the table replaced by its value, whole words only.
std::string Substituted(const std::string& text, const std::map<std::string, std::string>& values) {
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = text.find("PLV_"); at != std::string::npos; at = text.find("PLV_", from)) {
    std::size_t end = at;
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) ++end;
    const auto value = values.find(text.substr(at, end - at));
    out += text.substr(from, at - from);
    out += value != values.end() ? value->second : text.substr(at, end - at);
    from = end;
  }
  return out + text.substr(from);
}

// One parameter line of plvIn.txt, as the calibration program reads it.
struct Declared {
  std::string name, initial, low, high;
};

struct PlvInput {
  std::string templateFile, inputFile;
  std::vector<Declared> parameters;
};

PlvInput ReadPlvInput(const fs::path& file) {
  PlvInput in;
  std::istringstream lines(testing_support::readFile(file));
  bool params = false;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "BeginFilePairs" && std::getline(lines, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const std::size_t separator = line.find(" ; ");
      in.templateFile = line.substr(0, separator);
      in.inputFile = line.substr(separator + 3);
    } else if (line == "BeginParams") {
      params = true;
    } else if (line == "EndParams") {
      params = false;
    } else if (params && !line.empty() && line[0] != '#') {
      std::vector<std::string> fields;
      std::istringstream split(line);
      for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
      if (fields.size() >= 4) in.parameters.push_back({fields[0], fields[1], fields[2], fields[3]});
    }
  }
  return in;
}

// The heads the engine computes at the head observations: the third column of headerr.dat.
std::vector<double> EngineHeads(const fs::path& runFolder, const fs::path& modelFolder, const std::string& input) {
  fs::create_directories(runFolder);
  for (const auto& entry : fs::directory_iterator(modelFolder)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && (name == "Head.dat" || name == "Observations.dat"))
      fs::copy_file(entry.path(), runFolder / name, fs::copy_options::overwrite_existing);
  }
  testing_support::writeFile(runFolder / "tovel.dat", input);
  const std::string command = "cd '" + runFolder.string() + "' && '" + EnginePath() + "' > console.txt 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  const std::vector<std::string> log = testing_support::readLines(runFolder / "debug.out");
  EXPECT_FALSE(log.empty());
  if (!log.empty()) {
    EXPECT_EQ(std::atoi(log.front().c_str()), 1) << log.front();
  }
  // The rows stand between the rule under the column titles and the next rule.
  std::vector<double> heads;
  bool table = false;
  for (const std::string& line : testing_support::readLines(runFolder / "headerr.dat")) {
    if (line.find("computed") != std::string::npos) {
      table = true;
      continue;
    }
    if (line.find("-----") != std::string::npos) {
      if (table && !heads.empty()) break;
      continue;
    }
    std::istringstream words(line);
    double x = 0, y = 0, head = 0;
    if (table && words >> x >> y >> head) heads.push_back(head);
  }
  return heads;
}

// A model of a few elements in a uniform flow, each in a cell of its own, with ranges on them
// and some of them grouped, drawn from the seed.
class RandomModel {
 public:
  RandomModel(PelvaneFixture& f, unsigned seed, int engine) : f_(f), st_(f.st), rng_(seed) {
    st_.model.Solution.Engine = engine;
    st_.model.Solution.CompareHeads = true;  // so that the template and the input differ only by the names
    AquiferSettings& a = st_.model.Aquifer;
    a.Conductivity = 10.0;
    a.Thickness = 20.0;
    a.BaseElevation = 0.0;
    a.Porosity = 0.3;
    FarFieldSettings& far = st_.model.FarField;
    far.Mode = 1;
    far.Discharge = 1.0;
    far.FlowAngle = 0.3;
    far.ReferenceMode = 0;
    far.RefX = 1500.0;
    far.RefY = 0.0;
    far.RefHead = 50.0;
    for (double x : {-100.0, 0.0, 100.0})
      for (double y : {-100.0, 0.0, 100.0}) f_.HeadObservation(x + 3.0, y + 2.0, 50.0);
    for (double x : {-150.0, -50.0, 50.0, 150.0})
      for (double y : {-150.0, -50.0, 50.0, 150.0}) cells_.push_back({x, y});
    std::shuffle(cells_.begin(), cells_.end(), rng_);
    Build();
  }
  const std::vector<Ranged>& ranged() const { return ranged_; }
  std::vector<Ranged>& ranged() { return ranged_; }

 private:
  bool Chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < p; }
  double Uniform(double lo, double hi) {
    // Three significant digits, so that every value is written and read back as it is.
    const double v = std::uniform_real_distribution<double>(lo, hi)(rng_);
    const double scale = std::pow(10.0, 2 - std::floor(std::log10(v)));
    return std::round(v * scale) / scale;
  }
  bool Tovel() const { return st_.model.Solution.Engine == Engine::Tovel; }
  PointRecord NextCell() {
    const PointRecord p = cells_.back();
    cells_.pop_back();
    return p;
  }
  template <class Record>
  void Range(Record& r, double value) {
    r.HasCalibRange = true;
    r.RangeLow = value / 2;
    r.RangeHigh = value * 2;
  }
  // Records the element; reached: the writer meets its calibrated value in a block of its
  // kind (a river that is resistance-specified, a reservoir); outside: the engine does not read it.
  template <class Record>
  void Add(int type, int index, Record& r, bool reached, bool outside) {
    r.Name = "E" + std::to_string(type) + "_" + std::to_string(index);
    r.Disabled = Chance(0.08);
    Ranged e{type, index, {}};
    if (!reached) {
      e.refusals.insert(Refusal::NoPlace);
    } else {
      if (r.Disabled) e.refusals.insert(Refusal::Disabled);
      if (outside) e.refusals.insert(Refusal::OutsideEngine);
    }
    ranged_.push_back(e);
  }
  PolygonRecord Square(PointRecord c, double side) const {
    PolygonRecord ring;
    for (const auto& [dx, dy] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}})
      modGeometry::AddPolygonNode(st_, ring, c.x + dx * side / 2, c.y + dy * side / 2);
    return ring;
  }

  void PolyInhom() {
    const int i = modElementRecords::CreateElem(st_, ElementType::PolyInhom);
    PolyInhomRecord& r = st_.model.PolyInhoms[i];
    r.Polygon = Square(NextCell(), 40);
    r.Porosity = st_.model.Aquifer.Porosity;
    r.Conductivity = Uniform(2, 30);
    Range(r, r.Conductivity);
    Add(ElementType::PolyInhom, i, r, true, false);
  }
  void ThinInhom() {
    const int i = modElementRecords::CreateElem(st_, ElementType::ThinInhom);
    ThinInhomRecord& r = st_.model.ThinInhoms[i];
    const PointRecord c = NextCell();
    modGeometry::AddPolylineNode(st_, r.Line, c.x + 5, c.y - 25);
    modGeometry::AddPolylineNode(st_, r.Line, c.x - 5, c.y + 25);
    r.Thickness = 1.0;
    r.Conductivity = Uniform(0.1, 2);
    Range(r, r.Conductivity);
    Add(ElementType::ThinInhom, i, r, true, false);
  }
  void CirInhom() {
    const int i = modElementRecords::CreateElem(st_, ElementType::CirInhom);
    CircleElementRecord& r = st_.model.CirInhoms[i];
    const PointRecord c = NextCell();
    r.Circle = {c.x, c.y, 20};
    r.Conductivity = Uniform(2, 30);
    Range(r, r.Conductivity);
    Add(ElementType::CirInhom, i, r, true, false);
  }
  void EllInhom() {
    const int i = modElementRecords::CreateElem(st_, ElementType::EllInhom);
    EllInhomRecord& r = st_.model.EllInhoms[i];
    const PointRecord c = NextCell();
    r.Ellipse = {c.x, c.y, 0.5, 25, 12};
    r.Conductivity = Uniform(2, 30);
    Range(r, r.Conductivity);
    Add(ElementType::EllInhom, i, r, true, false);
  }
  void PilotPoint() {
    const int i = modElementRecords::CreateElem(st_, ElementType::PilotPoint);
    CircleElementRecord& r = st_.model.PilotPoints[i];
    r.Point = NextCell();
    r.Radius = 20;
    r.Conductivity = Uniform(2, 30);
    Range(r, r.Conductivity);
    Add(ElementType::PilotPoint, i, r, true, Tovel());
  }
  // A river given a range while resistance-specified; some change their kind afterwards.
  void River() {
    const int i = modElementRecords::CreateElem(st_, ElementType::River);
    RiverRecord& r = st_.model.Rivers[i];
    const PointRecord c = NextCell();
    for (double dx : {-30.0, 30.0}) {
      modGeometry::AddPolylineNode(st_, r.Line, c.x + dx, c.y + dx / 3);
      r.Heads.push_back(55.0);
      r.Depths.push_back(1.0);
      r.Extractions.push_back(0.01);
      r.Locks.push_back(false);
    }
    r.Kind = RiverKind::ResistanceSpecified;
    r.Width = r.BedThickness = 1.0;
    r.BedConductivity = Uniform(0.5, 5);
    Range(r, r.BedConductivity);
    if (Chance(0.4)) {
      const int kinds[] = {RiverKind::HeadSpecified, RiverKind::ExtractionSpecified, RiverKind::SurfaceDrain,
                           RiverKind::Disconnected};
      r.Kind = kinds[std::uniform_int_distribution<int>(0, 3)(rng_)];
    }
    Add(ElementType::River, i, r, r.Kind == RiverKind::ResistanceSpecified, false);
  }
  void AreaSink() {
    const int i = modElementRecords::CreateElem(st_, ElementType::AreaSink);
    AreaSinkRecord& r = st_.model.AreaSinks[i];
    r.Polygon = Square(NextCell(), 40);
    r.IsUniform = true;
    r.IsRecharge = Chance(0.6);
    r.Rate = Uniform(0.0005, 0.002);
    Range(r, r.Rate);
    Add(ElementType::AreaSink, i, r, true, false);
  }
  void CirAreaSink() {
    const int i = modElementRecords::CreateElem(st_, ElementType::CirAreaSink);
    CircleElementRecord& r = st_.model.CirAreaSinks[i];
    const PointRecord c = NextCell();
    r.Circle = {c.x, c.y, 20};
    r.IsRecharge = Chance(0.6);
    r.Rate = Uniform(0.0005, 0.002);
    Range(r, r.Rate);
    Add(ElementType::CirAreaSink, i, r, true, Tovel());
  }
  // A polygonal lake of any kind with a range: only a reservoir's extraction is carried.
  void Lake() {
    const int i = modElementRecords::CreateElem(st_, ElementType::Lake);
    LakeRecord& r = st_.model.Lakes[i];
    const PointRecord c = NextCell();
    r.Outline = Square(c, 40);
    r.Offset = Square(c, 30);
    r.Kind = std::uniform_int_distribution<int>(0, 2)(rng_);
    r.Head = 52.0;
    r.Depth = 1.0;
    r.BedConductivity = 2.0;
    r.BedThickness = 1.0;
    r.Extraction = Uniform(10, 50);
    Range(r, r.Kind == LakeKind::ExtractionSpecified ? r.Extraction : r.BedConductivity);
    Add(ElementType::Lake, i, r, r.Kind == LakeKind::ExtractionSpecified, false);
  }
  void EllLake() {
    const int i = modElementRecords::CreateElem(st_, ElementType::EllLake);
    EllLakeRecord& r = st_.model.EllLakes[i];
    const PointRecord c = NextCell();
    r.Ellipse = {c.x, c.y, 0.0, 25, 15};
    r.Kind = std::uniform_int_distribution<int>(0, 2)(rng_);
    r.Head = 52.0;
    r.Extraction = 20.0;
    r.BedConductivity = Uniform(0.5, 5);
    r.BedThickness = 1.0;
    Range(r, r.BedConductivity);
    Add(ElementType::EllLake, i, r, false, false);
  }
  void BlobLake() {
    const int i = modElementRecords::CreateElem(st_, ElementType::BlobLake);
    BlobLakeRecord& r = st_.model.BlobLakes[i];
    const PointRecord c = NextCell();
    r.Blob.x = {c.x - 20, c.x + 20, c.x + 20, c.x - 20};
    r.Blob.y = {c.y - 20, c.y - 20, c.y + 20, c.y + 20};
    r.Blob.nNodes = 4;
    r.BedConductivity = Uniform(0.5, 5);
    Range(r, r.BedConductivity);
    Add(ElementType::BlobLake, i, r, false, false);
  }
  void BaseInhom() {
    const int i = modElementRecords::CreateElem(st_, ElementType::BaseInhom);
    BaseInhomRecord& r = st_.model.BaseInhoms[i];
    r.Polygon = Square(NextCell(), 40);
    r.Base = -2.0;
    r.Thickness = 22.0;
    r.HasCalibRange = true;
    r.RangeLow = -4.0;
    r.RangeHigh = -1.0;
    // Base/thickness inhomogeneities reach only the Ferrow engine; for the others they travel in tag lines.
    Add(ElementType::BaseInhom, i, r, true, Tovel());
  }
  void Aquifer() {
    AquiferSettings& a = st_.model.Aquifer;
    if (!Tovel() && Chance(0.5)) {
      a.LayerCount = 2;
      a.LayerConductivity[0] = 10.0;
      a.LayerConductivity[1] = 5.0;
      a.LayerThickness[0] = a.LayerThickness[1] = 10.0;
      a.AquitardThickness[0] = 1.0;
      a.AquitardVerticalK[0] = 0.1;
      a.LayerPorosity[0] = a.LayerPorosity[1] = 0.3;
      a.AquitardPorosity[0] = 0.2;
    }
    a.HasCalibrationRange = true;
    a.CalibrationLow = 5.0;
    a.CalibrationHigh = 20.0;
    Ranged e{ElementType::Aquifer, 0, {}};
    if (Tovel() && a.LayerCount > 1) e.refusals.insert(Refusal::OutsideEngine);
    ranged_.push_back(e);
  }

  // Joins two elements of the kinds in one group; the second takes the group's first value,
  // so that the template with its first values is the input again.
  void Group(int g, std::initializer_list<int> kinds, bool mixedSigns = false) {
    std::vector<Ranged> members;
    for (const Ranged& e : ranged_) {
      if (std::find(kinds.begin(), kinds.end(), e.type) != kinds.end() && e.refusals.empty()) members.push_back(e);
    }
    if (members.size() < 2) return;
    f_.t.dialogs.QueueAnswer(platform::Answer::Yes);  // the group takes the first member's range
    for (int k = 0; k < 2; ++k) modCalibrationGroups::AddToCalibrationGroup(st_, g, members[k].type, members[k].index);
    const double first = st_.calibration.Groups[static_cast<std::size_t>(g)].InitialGuess;
    const Ranged& second = members[1];
    switch (second.type) {
      case ElementType::PolyInhom: st_.model.PolyInhoms[second.index].Conductivity = first; break;
      case ElementType::CirInhom: st_.model.CirInhoms[second.index].Conductivity = first; break;
      case ElementType::EllInhom: st_.model.EllInhoms[second.index].Conductivity = first; break;
      case ElementType::River: st_.model.Rivers[second.index].BedConductivity = first; break;
      case ElementType::AreaSink: {
        AreaSinkRecord& zone = st_.model.AreaSinks[second.index];
        zone.Rate = first;
        const bool firstRecharge = st_.model.AreaSinks[members[0].index].IsRecharge;
        zone.IsRecharge = mixedSigns ? !firstRecharge : firstRecharge;
        break;
      }
      default: break;
    }
  }

  void Build() {
    using Maker = void (RandomModel::*)();
    const Maker makers[] = {&RandomModel::PolyInhom, &RandomModel::ThinInhom,   &RandomModel::CirInhom,
                            &RandomModel::EllInhom,  &RandomModel::PilotPoint,  &RandomModel::River,
                            &RandomModel::AreaSink,  &RandomModel::CirAreaSink, &RandomModel::Lake,
                            &RandomModel::EllLake,   &RandomModel::BlobLake,    &RandomModel::BaseInhom};
    PolyInhom();
    const int count = std::uniform_int_distribution<int>(5, 11)(rng_);
    for (int k = 0; k < count; ++k) (this->*makers[std::uniform_int_distribution<int>(0, 11)(rng_)])();
    if (Chance(0.7)) Aquifer();
    if (Chance(0.6)) Group(0, {ElementType::PolyInhom, ElementType::CirInhom, ElementType::EllInhom});
    if (Chance(0.6)) Group(1, {ElementType::AreaSink}, Chance(0.4));
    if (Chance(0.6)) Group(2, {ElementType::River});
  }

  PelvaneFixture& f_;
  State& st_;
  std::mt19937 rng_;
  std::vector<PointRecord> cells_;
  std::vector<Ranged> ranged_;
};

// Whether the element shares a group with a zone of the other sign.
bool InMixedGroup(const State& st, const Ranged& e) {
  int g = -1;
  if (!modEditElements::FindCalibGroup(st, e.type, e.index, g)) return false;
  const CalibrationGroup& group = st.calibration.Groups[static_cast<std::size_t>(g)];
  for (int j = 0; j < group.MemberCount; ++j) {
    const auto at = static_cast<std::size_t>(j);
    if (modPelvaneRun::NegatedForPelvane(st, group.MemberTypes[at], group.MemberIndices[at]) !=
        modPelvaneRun::NegatedForPelvane(st, e.type, e.index))
      return true;
  }
  return false;
}

class CalibrationTemplate : public ::testing::TestWithParam<std::pair<unsigned, int>>, public PelvaneFixture {};

TEST_P(CalibrationTemplate, DeclaredNamesAreTheTemplatesAndTheEngineFollowsEveryParameter) {
  const auto [seed, engine] = GetParam();
  if (engine == Engine::Tovel) UseRealEngine();
  RandomModel model(*this, seed, engine);
  const bool solvable = engine == Engine::Tovel;

  // Every refusal names an element whose range the engine input cannot carry, and writes
  // nothing; the range is then taken away, as the user would, until the run starts.
  NoProgress progress;
  for (int attempt = 0; progress.shown == 0 && attempt < 40; ++attempt) {
    t.dialogs.shown.clear();
    modPelvaneRun::ExecutePelvane(st, &progress);
    if (progress.shown > 0) break;
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    ASSERT_EQ(messages[0].rfind(modPelvaneRun::kNotCalibratedMessage, 0), 0u) << messages[0];
    for (const char* file : {"plvIn.txt", "tovel.dat", "Calib.tpl", "tovel.tpl"})
      EXPECT_FALSE(fs::exists(folder.path() / file)) << file << " after " << messages[0];
    const std::string name = messages[0].substr(messages[0].rfind(" : ") + 3);
    const auto refused = std::find_if(model.ranged().begin(), model.ranged().end(), [&](const Ranged& e) {
      return modEditElements::GetElementName(st, e.type, e.index) == name;
    });
    ASSERT_NE(refused, model.ranged().end()) << messages[0];
    std::set<Refusal> allowed = refused->refusals;
    if (InMixedGroup(st, *refused)) allowed.insert(Refusal::MixedSigns);
    EXPECT_TRUE(std::any_of(allowed.begin(), allowed.end(),
                            [&](Refusal r) { return messages[0].find(ReasonText(r)) != std::string::npos; }))
        << messages[0];
    modEditElements::SetElementCalibFlag(st, refused->type, refused->index, false);
    model.ranged().erase(refused);
  }
  ASSERT_EQ(progress.shown, 1) << (Messages().empty() ? "" : Messages().front());
  for (const Ranged& e : model.ranged()) {
    EXPECT_TRUE(e.refusals.empty()) << modEditElements::GetElementName(st, e.type, e.index) << " was not refused";
  }

  // The declared parameters are the template's names, each declared once; a free element's
  // name stands once in the template, a group's once for each member.
  const PlvInput plv = ReadPlvInput(folder.path() / "plvIn.txt");
  ASSERT_TRUE(fs::exists(folder.path() / plv.templateFile)) << plv.templateFile;
  EXPECT_EQ(plv.inputFile, "tovel.dat");
  const std::string templ = testing_support::readFile(folder.path() / plv.templateFile);
  const std::vector<std::string> used = NamesIn(templ);
  std::map<std::string, int> uses;
  for (const std::string& n : used) ++uses[n];
  std::set<std::string> declared;
  for (const Declared& p : plv.parameters) EXPECT_TRUE(declared.insert(p.name).second) << p.name << " twice";
  EXPECT_EQ(declared, (std::set<std::string>(used.begin(), used.end())));
  for (const auto& [n, count] : uses) {
    int expected = 1;
    if (n.rfind("PLV_GROUP_", 0) == 0) expected = st.calibration.Groups[std::stoul(n.substr(10))].MemberCount;
    EXPECT_EQ(count, expected) << n;
  }
  for (const Ranged& e : model.ranged()) {
    EXPECT_EQ(declared.count(modEditElements::CalibParameterName(st, e.type, e.index)), 1u)
        << modEditElements::GetElementName(st, e.type, e.index);
  }

  // The template with the first values in place of the names is the engine input itself.
  std::map<std::string, std::string> initial;
  for (const Declared& p : plv.parameters) initial[p.name] = p.initial;
  const std::string input = testing_support::readFile(folder.path() / "tovel.dat");
  EXPECT_EQ(Substituted(templ, initial), input);
  if (!solvable) return;

  // The engine gives the plain input's heads for the template with its first values, and other
  // heads as soon as one parameter takes its upper bound.
  const std::vector<double> plain = EngineHeads(folder.path() / "plain", folder.path(), input);
  const std::vector<double> first = EngineHeads(folder.path() / "first", folder.path(), Substituted(templ, initial));
  ASSERT_EQ(plain.size(), 9u);
  EXPECT_EQ(first, plain);
  for (const Declared& p : plv.parameters) {
    std::map<std::string, std::string> moved = initial;
    moved[p.name] = p.high;
    const std::vector<double> heads = EngineHeads(folder.path() / p.name, folder.path(), Substituted(templ, moved));
    ASSERT_EQ(heads.size(), plain.size()) << p.name;
    double change = 0.0;
    for (std::size_t k = 0; k < heads.size(); ++k) change = std::max(change, std::fabs(heads[k] - plain[k]));
    EXPECT_GT(change, 1e-6) << p.name << " from " << p.initial << " to " << p.high << " moves no head";
  }
}

std::vector<std::pair<unsigned, int>> Seeds() {
  std::vector<std::pair<unsigned, int>> seeds;
  const unsigned count = std::getenv("CALIBRATION_SEEDS") != nullptr ? std::stoul(std::getenv("CALIBRATION_SEEDS")) : 12;
  for (unsigned s = 1; s <= count; ++s) seeds.push_back({s, Engine::Tovel});
  for (unsigned s = 1001; s <= 1000 + count; ++s) seeds.push_back({s, Engine::Ferrow});
  return seeds;
}

INSTANTIATE_TEST_SUITE_P(SeededModels, CalibrationTemplate, ::testing::ValuesIn(Seeds()),
                         [](const ::testing::TestParamInfo<std::pair<unsigned, int>>& info) {
                           return (info.param.second == Engine::Tovel ? "Tovel" : "Ferrow") +
                                  std::to_string(info.param.first);
                         });

}  // namespace
}  // namespace korvane
