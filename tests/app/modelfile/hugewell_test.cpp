// The Dam example with one more well whose radius reaches far beyond the model (1e12 m) and a
// point sink at every well: the model opens in little memory, and every sink finds its well;
// and with capture-zone lines among the wells, whose look-ups index the wells before the last
// are read: the sinks still find every well, the last ones too.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "childprocess.h"
#include "modelfilefixture.h"

namespace {

using namespace korvane;
using namespace modelfile_test;
namespace fs = std::filesystem;

// The text with `what` put before the first line that starts with `before`.
std::string InsertBefore(std::string text, const std::string& before, const std::string& what) {
  const std::size_t at = text.find("\n" + before);
  EXPECT_NE(at, std::string::npos) << before;
  return at == std::string::npos ? text : text.insert(at + 1, what);
}

// Replaces the first `from` after the text's position `after`.
std::string ReplaceAfter(std::string text, const std::string& after, const std::string& from, const std::string& to) {
  const std::size_t start = text.find(after);
  const std::size_t at = start == std::string::npos ? start : text.find(from, start + after.size());
  EXPECT_NE(at, std::string::npos) << after << " / " << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The Dam example's model file, transport input and engine inputs, copied into the model's
// folder.
void CopyDamExample(Model& model) {
  const fs::path examples = fs::path(TOVEL_SOURCE_DIR) / "examples" / "Dam";
  for (const char* name : {"Dam.fwl", "Dam.brl", "tovel.dat", "brantle.dat"})
    fs::copy_file(examples / name, model.folder() / name);
}

// The highest resident size of this process so far, in kilobytes.
long PeakKilobytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST(HugeWell, TheDamExampleWithAWellOfHugeRadiusOpensAndKeepsItsPointSinks) {
  Model model;
  CopyDamExample(model);
  const fs::path fwl = model.folder() / "Dam.fwl";
  const fs::path brl = model.folder() / "Dam.brl";
  testing_support::writeFile(fwl, InsertBefore(testing_support::readFile(fwl), "Head Creek", "Well Big\n 300 300  50 1e12\n&\n"));
  // Each sink its own concentration; the huge well's sink after the others.
  std::string sinks = testing_support::readFile(brl);
  sinks = ReplaceAfter(sinks, "PointSourceSink\n 400 650  .15\n&\n", " 0", " 3");
  sinks = ReplaceAfter(sinks, "PointSourceSink\n 420 350  .15\n&\n", " 0", " 4");
  sinks += "PointSourceSink\n 300 300  1e12\n&\n 5\n&\n";
  testing_support::writeFile(brl, sinks);

  // Opened in a child whose peak memory tells what the opening took.
  const doubles::ChildResult run = doubles::RunInChild(doubles::ChildFaults{}, [&](std::string& report) {
    const long before = PeakKilobytes();
    State& st = model.st();
    if (!modReadInput::ReadFlowInputFile(st, fwl)) return 2;
    report = std::to_string(PeakKilobytes() - before) + "\n";
    for (const WellRecord& well : st.model.Wells)
      report += well.Name.substr(0, well.Name.find_last_not_of(' ') + 1) + " " + std::to_string(well.Radius) + " " + std::to_string(well.Conc[0]) + "\n";
    for (const std::string& message : model.doubles().dialogs.Messages()) report += "message: " + message + "\n";
    return 0;
  });
  ASSERT_TRUE(run.ran) << run.setupFailure;
  ASSERT_EQ(run.signal, 0);
  ASSERT_EQ(run.exitCode, 0) << run.report;
  const long grown = std::stol(run.report);
  EXPECT_LT(grown, 256L * 1024) << "kilobytes";
  EXPECT_EQ(run.report.substr(run.report.find('\n') + 1),
            "North well 0.150000 3.000000\n"
            "South well 0.150000 4.000000\n"
            "Big 1000000000000.000000 5.000000\n");
}

TEST(HugeWell, PointSinksFindWellsReadAfterACaptureZoneLine) {
  Model model;
  CopyDamExample(model);
  const fs::path fwl = model.folder() / "Dam.fwl";
  const fs::path brl = model.folder() / "Dam.brl";
  // A capture zone at the first well, before the second; one more well, with its own zone,
  // after both.
  std::string text = InsertBefore(testing_support::readFile(fwl), "Well South well", "CaptureZone 400 650 7\n");
  text = InsertBefore(text, "Head Creek", "Well Late\n 100 100  50 .2\n&\nCaptureZone 100 100 9\nWell Last\n 150 150  50 .2\n&\n");
  testing_support::writeFile(fwl, text);
  std::string sinks = testing_support::readFile(brl);
  sinks = ReplaceAfter(sinks, "PointSourceSink\n 400 650  .15\n&\n", " 0", " 3");
  sinks = ReplaceAfter(sinks, "PointSourceSink\n 420 350  .15\n&\n", " 0", " 4");
  sinks += "PointSourceSink\n 100 100  .2\n&\n 5\n&\nPointSourceSink\n 150 150  .2\n&\n 6\n&\n";
  testing_support::writeFile(brl, sinks);

  State& st = model.st();
  ASSERT_TRUE(modReadInput::ReadFlowInputFile(st, fwl));
  std::string wells;
  for (const WellRecord& well : st.model.Wells) {
    wells += well.Name.substr(0, well.Name.find_last_not_of(' ') + 1) + " " + std::to_string(well.CaptureParticles) +
             " " + std::to_string(well.Conc[0]) + "\n";
  }
  EXPECT_EQ(wells,
            "North well 7 3.000000\n"
            "South well 0 4.000000\n"
            "Late 9 5.000000\n"
            "Last 0 6.000000\n");
}

}  // namespace
