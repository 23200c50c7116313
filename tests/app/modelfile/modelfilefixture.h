// Model files in tests: a fresh model with an active model record and a scratch model folder,
// the model file written from its store, and a model file read into a fresh store.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "common/modFileManagement.h"
#include "geometry/modGeometryPolygon.h"
#include "geometry/modGeometryPolyline.h"
#include "model/modEditElements.h"
#include "model/modElementRecords.h"
#include "modelfile/modCreateInput.h"
#include "modelfile/modReadInput.h"
#include "scratch.h"
#include "teststate.h"
#include "workspace/modIniFile.h"

namespace modelfile_test {

using korvane::State;
using Lines = std::vector<std::string>;

// A new empty model, as the model manager holds it, whose folder is a folder of its own.
class Model {
 public:
  Model() {
    State& s = st();
    korvane::modIniFile::SetStartupDefaults(s);
    korvane::modIniFile::ResetModelDefaults(s);
    // The model file's tests are written for the Ferrow engine, the original's default, which a
    // new model here takes only where that engine is installed.
    s.model.Solution.Engine = korvane::Engine::Ferrow;
    test_->objectManager.updatedTrees.clear();  // the reset's rebuild of the tree
    s.workspace.Models.assign(1, korvane::ModelRecord{});
    s.workspace.CurrentModelIndex = 0;
    s.workspace.ModelDirectory = folder_.path();
  }
  State& st() { return test_->st; }
  korvane::doubles::TestState& doubles() { return *test_; }
  const std::filesystem::path& folder() const { return folder_.path(); }

 private:
  testing_support::ScratchFolder folder_{false};
  std::unique_ptr<korvane::doubles::TestState> test_ = std::make_unique<korvane::doubles::TestState>();
};

// The flow-element count of a model whose records were made without counting them.
inline void CountFlowElements(State& st) {
  st.model.ElementCounter = 0;
  for (int type = 1; type < 1000; ++type) {
    if (korvane::modEditElements::IsFlowElementType(type)) {
      st.model.ElementCounter += korvane::modEditElements::ElementCount(st, type);
    }
  }
}

// Every file below a folder, by its path relative to the folder, with its content.
using FolderFiles = std::map<std::string, std::string>;
// A borehole of two strata with every field set, for the tests that save and reopen a model.
inline void FillTwoStrataBorehole(korvane::BoreholeRecord& hole) {
  hole.Name = "BH 1";
  hole.X = 12.0;
  hole.Y = 13.0;
  hole.SurfaceElevation = 100.0;
  hole.MeasuredFromSurface = true;
  hole.StratumCount = 2;
  hole.Conductivity = {10.0, 0.1};
  hole.VertConductivity = {1.0, 0.01};
  hole.Porosity = {0.3, 0.4};
  hole.Thickness = {5.0, 7.5};
  hole.StratumBottom = {-5.0, -12.5};
  hole.FormationName = {"Sand and gravel", "Clay"};
}

inline FolderFiles FolderContents(const std::filesystem::path& folder) {
  FolderFiles files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      files[std::filesystem::relative(entry.path(), folder).string()] = testing_support::readFile(entry.path());
    }
  }
  return files;
}

// The model file of the store, as the writer writes it; the side files that its sections make
// (the observations and head files) are written into the model folder.
inline std::string WriteText(State& st) {
  std::ostringstream out;
  korvane::modCreateInput::ModelFileWriter w(st, out);
  w.observationsExist = korvane::modCreateInput::ObservationsExist(st);
  w.transportExists = korvane::modCreateInput::TransportExists(st);
  korvane::modCreateInput::WriteModelFile(w);
  for (const auto& side : w.sideFiles) testing_support::writeFile(st.workspace.ModelDirectory / side.name, side.text);
  return out.str();
}

// The model file of the calibration template, whose parameter names are "P<type>_<index>".
inline std::string WriteTemplateText(State& st) {
  std::ostringstream out;
  korvane::modCreateInput::ModelFileWriter w(st, out);
  w.templateMode = true;
  w.CalibParameterName = [](int type, int index) { return "P" + std::to_string(type) + "_" + std::to_string(index); };
  korvane::modCreateInput::WriteModelFile(w);
  return out.str();
}

// A closed ring through the corners, as a dialog leaves one.
inline korvane::PolygonRecord Ring(const State& st, std::vector<korvane::PointRecord> corners) {
  korvane::PolygonRecord ring;
  corners.push_back(corners.front());
  for (const korvane::PointRecord& p : corners) korvane::modGeometry::AddPolygonNode(st, ring, p.x, p.y);
  return ring;
}

// A new river through the nodes (x, y, head) with no depths, extractions or locks.
inline korvane::RiverRecord& AddHeadRiver(State& st, const std::string& name,
                                          std::span<const std::array<double, 3>> nodes) {
  korvane::RiverRecord& river =
      st.model.Rivers[korvane::modElementRecords::CreateElem(st, korvane::ElementType::River)];
  river.Name = name;
  for (const auto& [x, y, head] : nodes) {
    korvane::modGeometry::AddPolylineNode(st, river.Line, x, y);
    river.Heads.push_back(head);
    river.Depths.push_back(0.0);
    river.Extractions.push_back(0.0);
    river.Locks.push_back(false);
  }
  return river;
}

// The lines of a text.
inline Lines SplitLines(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

inline std::string JoinLines(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The lines of the text from the first that equals `from` up to, not including, the first
// after it that begins with `to` (all the rest when there is none).
inline Lines Section(const std::string& text, const std::string& from, const std::string& to) {
  const Lines lines = SplitLines(text);
  auto first = std::find(lines.begin(), lines.end(), from);
  if (first == lines.end()) return {};
  auto last = std::find_if(first + 1, lines.end(), [&](const std::string& l) { return l.rfind(to, 0) == 0; });
  return Lines(first, last);
}

// Reads the text into the store, as a model file of the model folder, and keeps the reader's
// report of malformed lines.
struct ReadResult {
  std::string unrecognized;
};
inline ReadResult ReadText(State& st, const std::string& text) {
  korvane::modReadInput::ModelFileReader reader(st, text, st.workspace.ModelDirectory / "model.fwl");
  korvane::modReadInput::ReadModelLines(reader);
  korvane::modReadInput::SetDefaultReference(reader);
  korvane::modReadInput::FixRiverElements(reader);
  return {reader.unrecognized};
}

// A model file to read into a fresh model: what the store must then hold, and the report of
// malformed lines.
struct ReadCase {
  const char* name;
  std::string text;
  std::function<void(const korvane::ModelStore&)> check;
  std::string report;
};
inline void ForEachRead(std::span<const ReadCase> cases) {
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    Model model;
    const ReadResult result = ReadText(model.st(), c.text);
    c.check(model.st().model);
    EXPECT_EQ(result.unrecognized, c.report);
  }
}

// The model written from `from` and read into a fresh model.
inline std::unique_ptr<Model> RoundTrip(State& from) {
  auto to = std::make_unique<Model>();
  ReadText(to->st(), WriteText(from));
  return to;
}

// A model to write: its name and what it sets in a new model.
struct StoreCase {
  const char* name;
  std::function<void(State&)> set;
};

// The cases of the block tests, each a model of some element kinds; together they hold every
// element type of the model file.
std::span<const StoreCase> WellBlockCases();
std::span<const StoreCase> LineBlockCases();
std::span<const StoreCase> AreaBlockCases();
std::span<const StoreCase> TrackingBlockCases();

// For every case: the model written and read back into a fresh model; check is given the store
// written and the store read.
template <class Check>
void ForEachRoundTrip(std::span<const StoreCase> cases, Check check) {
  for (const StoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    Model written;
    c.set(written.st());
    const auto read = RoundTrip(written.st());
    check(written.st().model, read->st().model);
    EXPECT_TRUE(read->st().model.AdditionalCommands.empty());
  }
}

// The records of two arrays equal one by one, each expected record first passed through
// adjust (what reading changes of a record).
template <class Record, class Adjust>
void ExpectSameRecords(const korvane::ElementArray<Record>& expected, const korvane::ElementArray<Record>& actual,
                       Adjust adjust) {
  ASSERT_EQ(actual.Count(), expected.Count());
  for (int i = 0; i < expected.Count(); ++i) {
    Record record = expected[i];
    adjust(record);
    EXPECT_EQ(actual[i], record) << "record " << i;
  }
}
template <class Record>
void ExpectSameRecords(const korvane::ElementArray<Record>& expected, const korvane::ElementArray<Record>& actual) {
  ExpectSameRecords(expected, actual, [](Record&) {});
}

}  // namespace modelfile_test
