// The transport and breakthrough roads of the main program, end to end through the engine
// program: the transport example solves, moves its tracer and writes its breakthrough curves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "base/runio.h"
#include "base/status.h"
#include "examplerun.h"
#include "formats/fortio.h"
#include "scratch.h"

namespace tovel {
namespace {

using testing_support::readLines;
using testing_support::rtrim;

// The values of one line of a transport or breakthrough file.
std::vector<double> Values(const std::string& line) {
  std::vector<double> v;
  std::istringstream items(line);
  for (std::string item; std::getline(items, item, ',');)
    if (!rtrim(item).empty()) v.push_back(*fio::ToDouble(rtrim(item.substr(item.find_first_not_of(' ')))));
  return v;
}

TEST(TransportRunTest, ExampleRunsThroughTheProgramToItsFilesAndFinishes) {
  const char* bin = std::getenv("TOVEL_BIN");
  if (bin == nullptr || *bin == '\0') GTEST_SKIP() << "TOVEL_BIN not set";
  testing_support::ScratchFolder folder;
  EXPECT_EQ(examplerun::Run(bin, "transport"), std::make_pair(kSuccess, std::string("done")));
  EXPECT_EQ(rtrim(readLines(kProgressFile).back()), " finished");
  const std::string console = testing_support::readFile("console.txt");
  EXPECT_NE(console.find("          30timesteps done"), std::string::npos);
  EXPECT_NE(console.find(" creating breakthrough curves"), std::string::npos);

  // Thirty steps of 100 at each of the three plot points; the tracer reaches the cell of the
  // northern well and is taken out of the aquifer by it again.
  double most = 0.0;
  for (const char* plot : {"plot001.csv", "plot002.csv", "plot003.csv"}) {
    const std::vector<std::string> lines = readLines(plot);
    ASSERT_EQ(lines.size(), 30u) << plot;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::vector<double> v = Values(lines[i]);
      ASSERT_EQ(v.size(), 2u);
      EXPECT_DOUBLE_EQ(v[0], 100.0 * static_cast<double>(i + 1));
      EXPECT_GE(v[1], 0.0);
      if (std::string(plot) == "plot001.csv") most = std::max(most, v[1]);
    }
  }
  EXPECT_GT(most, 0.0);
  EXPECT_EQ(readLines("tran001.csv").size(), 13u);

  // The three locations near the wells reach them within the time span; the far one does not.
  const std::vector<std::string> btc = readLines("btc.csv");
  ASSERT_EQ(btc.size(), 1201u);
  std::vector<double> peak(4, 0.0);
  for (const std::string& line : btc) {
    const std::vector<double> v = Values(line);
    ASSERT_EQ(v.size(), 7u);
    for (std::size_t k = 0; k < 4; ++k) peak[k] = std::max(peak[k], v[3 + k]);
  }
  for (std::size_t k = 0; k < 3; ++k) EXPECT_GT(peak[k], 1e-3) << "location " << k + 1;
  EXPECT_EQ(peak[3], 0.0);
}

}  // namespace
}  // namespace tovel
