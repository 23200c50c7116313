// Free-form lakes kept with the model in tag lines that only this program reads: the engine
// sees none of them, reading the file gives the same records.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "geometry/modGeometryBlob.h"
#include "model/modElementRecords.h"
#include "modelfilefixture.h"

namespace korvane {
namespace {

using modelfile_test::Model;

BlobLakeRecord& AddBlobLake(State& st, const std::string& name,
                            std::initializer_list<std::pair<double, double>> nodes) {
  BlobLakeRecord& lake = st.model.BlobLakes[modElementRecords::CreateElem(st, ElementType::BlobLake)];
  lake.Name = name;
  for (const auto& [x, y] : nodes) modGeometry::AddBlobNode(st, lake.Blob, x, y, false);
  return lake;
}

TEST(BlobLakes, TwoFreeFormLakesReadBackEqualAndReachNoEngine) {
  Model model;
  State& st = model.st();
  BlobLakeRecord& pond = AddBlobLake(st, "Pond", {{40, 50}, {50, 40.25}, {60, 50}, {50, 61.5}});
  pond.Kind = LakeKind::ResistanceSpecified;
  pond.Head = -7.5;
  pond.BedConductivity = 0.5;
  pond.BedThickness = 1;
  pond.Depth = 2;
  pond.Resistance = 2;
  pond.LeakageFactor = 8.125;
  pond.Precision = 3;
  pond.Label = true;
  BlobLakeRecord& reservoir = AddBlobLake(st, "Old reservoir", {{0, 0}, {20, 0}, {10, 15}});
  reservoir.Kind = LakeKind::ExtractionSpecified;
  reservoir.Extraction = -250;
  reservoir.Disabled = true;
  reservoir.HasCalibRange = true;
  reservoir.RangeLow = 1;
  reservoir.RangeHigh = 4;

  const std::string text = modelfile_test::WriteText(st);
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("Pond") != std::string::npos || line.find("BlobLake") != std::string::npos) {
      EXPECT_EQ(line.rfind("* KRVN blobLake: ", 0), 0u) << line;
    }
  }
  const auto read = modelfile_test::RoundTrip(st);
  const ModelStore& m = read->st().model;
  ASSERT_EQ(m.BlobLakes.Count(), 2);
  for (int i = 0; i < 2; ++i) {
    // Block names are read back word by word, each followed by a blank, as for every element.
    BlobLakeRecord expected = st.model.BlobLakes[i];
    expected.Name += " ";
    EXPECT_EQ(m.BlobLakes[i], expected) << i;
  }
  EXPECT_TRUE(m.AdditionalCommands.empty());
}

}  // namespace
}  // namespace korvane
