// The model file written into the model folder, read back whole and written again: a model of
// every element type gives the same bytes; a hand-written engine input is adopted once and
// rewritten as a model file.
#include <gtest/gtest.h>

#include "common/modCommonFunctions.h"
#include "model/modEditElements.h"
#include "model/modElementRecords.h"

#include <algorithm>
#include "modelfile/modCreateInput.h"
#include "modelfile/modReadInput.h"
#include "modelfilefixture.h"

namespace {

using namespace korvane;
using namespace modelfile_test;
namespace fs = std::filesystem;

// A model holding every case of the block tests, observations of each kind and a borehole.
void EveryElementModel(State& st) {
  for (auto cases : {WellBlockCases(), LineBlockCases(), AreaBlockCases(), TrackingBlockCases()}) {
    for (const StoreCase& c : cases) c.set(st);
  }
  ModelStore& m = st.model;
  m.HeadObservations[m.HeadObservations.Append()] = {100.0, 250.5, 12.25, 0.0, "Well at the mill"};
  m.BaseFlowObservations[m.BaseFlowObservations.Append()] = {20.0, 30.0, 1500.0, 0, 0, "Gauge 4"};
  m.GradientObservations[m.GradientObservations.Append()] = {5.0, 6.0, 0.001, kPi, "Slope"};
  LakeObservationRecord& lake = m.LakeObservations[m.LakeObservations.Append()];
  lake = {50.0, 25.0, 0, -0.5, "Pond flux"};
  BoreholeRecord& hole = m.Boreholes[m.Boreholes.Append()];
  FillTwoStrataBorehole(hole);
  CountFlowElements(st);
  // A river of equal end heads is written from its last node at every write, and head-specified
  // polygonal lakes come back after the other lakes (they travel as closed rivers): the model
  // gives its drain a fall and keeps those lakes last, so that its file is one that reads back
  // to itself.
  for (RiverRecord& river : m.Rivers) {
    const auto last = static_cast<std::size_t>(HeldNodes(river.Line) - 1);
    if (river.Heads[0] == river.Heads[last]) river.Heads[0] += 0.5;
  }
  // Head-specified rivers and drains are written from their higher end, so the model holds them
  // that way, and an extraction-specified river keeps no heads in the file: the pipelines, which
  // start from a river's first node along the fall of its heads, then come back the same.
  for (RiverRecord& river : m.Rivers) {
    if (river.Kind == RiverKind::ExtractionSpecified) std::fill(river.Heads.begin(), river.Heads.end(), 0.0);
    if (river.Kind != RiverKind::HeadSpecified && river.Kind != RiverKind::SurfaceDrain) continue;
    const auto n = static_cast<std::ptrdiff_t>(HeldNodes(river.Line));
    if (river.Heads[0] >= river.Heads[static_cast<std::size_t>(n - 1)]) continue;
    auto reverse = [n](auto& values) { std::reverse(values.begin(), values.begin() + n); };
    reverse(river.Line.x);
    reverse(river.Line.y);
    reverse(river.Heads);
    reverse(river.Depths);
    reverse(river.Extractions);
    reverse(river.Locks);
  }
  // Capture zones find their well by position: each well of the model stands apart.
  for (int i = 0; i < m.Wells.Count(); ++i) m.Wells[i].X += 1000.0 * i;
  // Ferrow takes every element kind, head-specified wells among them.
  st.model.Solution.Engine = Engine::Ferrow;
  std::stable_partition(m.Lakes.begin(), m.Lakes.end(),
                        [](const LakeRecord& lake) { return lake.Kind != LakeKind::HeadSpecified; });
  ModelRecord& record = *st.workspace.ActiveModel();
  record.Name = "Every kind";
  record.Author = "A. Modeller";
  record.Description = "Every element of the model file";
  record.Created = platform::ParseDate("2020-02-02 02:02:02").value();
  record.LengthUnit = 3;
  record.TimeUnit = 2;
  st.view.ShowGrid = true;
}

std::string ReadBytes(const fs::path& path) { return testing_support::readFile(path); }

// Reads the model file into a fresh model of the same folder and writes it there again; the
// bytes of the written model file.
std::string ReadAndWriteAgain(const fs::path& file, std::vector<std::string>* messages = nullptr) {
  Model model;
  State& st = model.st();
  st.workspace.ModelDirectory = file.parent_path();
  EXPECT_TRUE(modReadInput::ReadFlowInputFile(st, file));
  modCreateInput::PrepareDerivedSettings(st);
  EXPECT_TRUE(modCreateInput::WriteToInputFile(st, true, false));
  if (messages != nullptr) *messages = model.doubles().dialogs.Messages();
  return ReadBytes(file);
}

// The lines of a model file that may differ between two writes of one model: the edit date,
// and a block's name that reading ended in one more blank.
void ExpectSameModelFile(const std::string& first, const std::string& second) {
  const Lines a = SplitLines(first);
  const Lines b = SplitLines(second);
  ASSERT_EQ(a.size(), b.size()) << second;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].rfind("* KRVN edited_: ", 0) == 0 && b[i].rfind("* KRVN edited_: ", 0) == 0) continue;
    if (a[i] == b[i] || b[i] == a[i] + " ") continue;
    ADD_FAILURE() << "line " << i + 1 << ":\n  " << a[i] << "\n  " << b[i];
  }
}

// The lines of two observations files equal word by word: a name read back begins with a
// blank, which the writer writes after the one before it.
void ExpectSameWords(const std::string& first, const std::string& second) {
  const Lines a = SplitLines(first);
  const Lines b = SplitLines(second);
  ASSERT_EQ(a.size(), b.size()) << second;
  std::vector<std::string> wa, wb;
  for (std::size_t i = 0; i < a.size(); ++i) {
    modFileManagement::TokenizeLine(a[i], ' ', wa);
    modFileManagement::TokenizeLine(b[i], ' ', wb);
    EXPECT_EQ(wa, wb) << "line " << i + 1;
  }
}

// The model of every element in three layers (its wells are multi-layer wells) and in one.
const StoreCase kAquifers[] = {
    {"three layers", [](State&) {}},
    {"one layer", [](State& st) { st.model.Aquifer.LayerCount = 1; }},
};

TEST(ModelFileRoundTrip, EveryElementTypeWritesReadsAndRewritesToTheSameBytes) {
  for (const StoreCase& aquifer : kAquifers) {
    SCOPED_TRACE(aquifer.name);
    Model model;
    State& st = model.st();
    EveryElementModel(st);
    aquifer.set(st);
    modCreateInput::PrepareDerivedSettings(st);
    ASSERT_TRUE(modCreateInput::WriteToInputFile(st, true, false));
    EXPECT_EQ(model.doubles().dialogs.Messages(), std::vector<std::string>{});
    const fs::path file = model.folder() / "Every kind.fwl";
    const std::string written = ReadBytes(file);
    EXPECT_EQ(written, ReadBytes(model.folder() / "tovel.dat"));
    const std::string observations = ReadBytes(model.folder() / "Observations.dat");
    const std::string transport = ReadBytes(model.folder() / "Every kind.brl");
    EXPECT_EQ(transport, ReadBytes(model.folder() / "brantle.dat"));
    EXPECT_EQ(observations, ReadBytes(model.folder() / "Every kind.kwo"));

    std::vector<std::string> messages;
    const std::string rewritten = ReadAndWriteAgain(file, &messages);
    EXPECT_EQ(messages, std::vector<std::string>{});
    ExpectSameModelFile(written, rewritten);
    // The observations and the transport input came back from their copies: the same files are
    // written again.
    ExpectSameWords(observations, ReadBytes(model.folder() / "Observations.dat"));
    ExpectSameModelFile(transport, ReadBytes(model.folder() / "brantle.dat"));
    // After one reading the names are settled: a further round changes only the edit date.
    const std::string third = ReadAndWriteAgain(file);
    const Lines b = SplitLines(rewritten);
    const Lines c = SplitLines(third);
    ASSERT_EQ(b.size(), c.size());
    for (std::size_t i = 0; i < b.size(); ++i) {
      if (b[i].rfind("* KRVN edited_: ", 0) != 0) {
        EXPECT_EQ(b[i], c[i]) << "line " << i + 1;
      }
    }
  }
}

}  // namespace
