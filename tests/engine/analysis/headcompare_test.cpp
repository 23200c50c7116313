// The head comparison against head.dat: the table in headerr.dat, the sums, and the lines
// that make head.dat unusable.
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "analysis/headcompare.h"
#include "formats/fortio.h"
#include "base/status.h"
#include "modelfixture.h"
#include "scratch.h"
#include "solvefixture.h"
#include "wellflow.h"

namespace {

using namespace tovel;
using testing_support::readFile;
using testing_support::readLines;
using testing_support::ScratchFolder;
using testing_support::writeFile;

const std::string kRule = " " + std::string(74, '-');
const std::string kHeader = "        x              y        computed head  measured head       name";

std::string Padded(const std::string& name) { return name + std::string(100 - name.size(), ' '); }

// A field of constant potential 450 over an aquifer of conductivity 1 and thickness 10 on a
// base at -2: the head is 48 everywhere, exactly. A well of no discharge at the origin
// (radius 1) and an impermeable circle round (100, 100) (radius 10) add nothing to the
// potential; inside them no head is computed.
void ConstantField(Store& s) {
  modelfixture::Builder b{s};
  s.AQUIFERDATA.conductivity = 1.0;
  s.AQUIFERDATA.thickness = 10.0;
  s.AQUIFERDATA.base = -2.0;
  s.FARFIELDDATA.constant = 450.0;
  b.well({0.0, 0.0}, 0.0, 1.0);
  b.circle({100.0, 100.0}, 10.0, 0.0, 2);
}

class HeadCompareTest : public ::testing::Test {
 protected:
  int compare(const std::string& observations, double power = 2.0) {
    if (!observations.empty()) writeFile(kObservedHeadsFile, observations);
    int status = kSuccess;
    HEADCOMPARE(store, status, power, result);
    return status;
  }
  std::string logged() { return log.text(); }

  ScratchFolder folder;
  solvefixture::LogCapture log;
  Store store;
  HeadComparison result;
};

TEST_F(HeadCompareTest, EveryObservationKeepsItsRowInFileOrder) {
  ConstantField(store);
  ASSERT_EQ(compare(" 10 0 47.5 first well\n"
                    " 0.5 0 48\n"
                    " 100 100 -3.25  zone\n"
                    " -20 5 48.25\n"),
            kSuccess);
  const std::string blank = "  0.1701410009E+39";
  const std::vector<std::string> expected{
      kRule,
      kHeader,
      kRule,
      "  0.1000000E+02  0.0000000E+00  0.4800000000E+02  0.4750000000E+02  " + Padded("first well"),
      "  0.5000000E+00  0.0000000E+00" + blank + "  0.4800000000E+02  " + Padded(""),
      "  0.1000000E+03  0.1000000E+03" + blank + " -0.3250000000E+01  " + Padded(" zone"),
      " -0.2000000E+02  0.5000000E+01  0.4800000000E+02  0.4825000000E+02  " + Padded(""),
      kRule,
      " number   absolute errors summed   squared errors summed",
      "    2         0.7500000E+00           0.3125000E+00",
      kRule,
  };
  EXPECT_EQ(readLines(kHeadErrorsFile), expected);

  // The sums run over the two compared observations; the lists keep all four.
  EXPECT_EQ(result.count, 2);
  EXPECT_EQ(result.observations(), 4);
  EXPECT_EQ(result.compared, (std::vector<char>{0, 1, 0, 0, 1}));
  EXPECT_EQ(result.computed[1], 48.0);
  EXPECT_EQ(result.computed[4], 48.0);
  EXPECT_EQ(result.measured[3], -3.25);
  EXPECT_DOUBLE_EQ(result.powersum, 0.3125);
  EXPECT_DOUBLE_EQ(result.meansquared, 0.15625);
  EXPECT_DOUBLE_EQ(result.meanerror, 0.125);
}

// Heads of a well in uniform flow against the closed form, confined and unconfined, and the
// sums at two powers.
TEST_F(HeadCompareTest, HeadsOfAWellInUniformFlowMatchTheClosedForm) {
  const wellflow::Model m;
  m.apply(store);
  const std::vector<complex> points{{-40.0, 30.0}, {12.0, 7.5}, {80.0, -20.0}, {10.4, 7.0}, {-5.0, -60.0}};
  std::string text;
  std::vector<double> measured;
  for (std::size_t k = 0; k < points.size(); ++k) {
    measured.push_back(20.0 + 1.5 * static_cast<double>(k));
    text += " " + std::to_string(points[k].real()) + " " + std::to_string(points[k].imag()) + " " +
            std::to_string(measured.back()) + "\n";
  }
  ASSERT_TRUE(m.confined(-40.0, 30.0));
  ASSERT_FALSE(m.confined(10.4, 7.0));

  ASSERT_EQ(compare(text, 2.0), kSuccess);
  ASSERT_EQ(result.count, 5);
  double sum = 0.0, cubes = 0.0;
  for (std::size_t k = 0; k < points.size(); ++k) {
    const double exact = m.head(points[k].real(), points[k].imag());
    EXPECT_NEAR(result.computed[k + 1], exact, 1e-10 * std::abs(exact)) << k;
    const double e = exact - measured[k];
    sum += e;
    cubes += std::pow(std::abs(e), 3.0);
  }
  EXPECT_NEAR(result.meanerror, sum / 5.0, 1e-10);
  // With the power 2 the power sum is the mean squared error times the count.
  EXPECT_NEAR(result.powersum, result.meansquared * result.count, 1e-12 * result.powersum);

  ASSERT_EQ(compare("", 3.0), kSuccess);
  EXPECT_NEAR(result.powersum, cubes, 1e-9 * cubes);
}

// Heads are elevations: a coastal model has them below datum.
TEST_F(HeadCompareTest, MeasuredHeadsBelowZeroAreCompared) {
  ConstantField(store);
  ASSERT_EQ(compare(" 10 0 -12.5 coast\n 20 0 0\n"), kSuccess);
  EXPECT_EQ(result.count, 2);
  EXPECT_DOUBLE_EQ(result.meanerror, (60.5 + 48.0) / 2.0);
  EXPECT_EQ(readLines(kHeadErrorsFile)[3].substr(48, 18), " -0.1250000000E+02");
}

struct Unusable {
  const char* name;
  const char* observations;
  const char* message;  // in debug.out, "" for none
  int rows;             // data rows written before the comparison ended
};

class UnusableHeadFile : public HeadCompareTest, public ::testing::WithParamInterface<Unusable> {};

TEST_P(UnusableHeadFile, EndsWithStatusMinus7AndKeepsTheRowsBefore) {
  const Unusable& c = GetParam();
  ConstantField(store);
  EXPECT_EQ(compare(c.observations), kHeadFileUnusable);
  const std::string text = logged();
  if (*c.message) {
    EXPECT_NE(text.find(c.message), std::string::npos) << text;
  }
  const auto lines = readLines(kHeadErrorsFile);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1], kHeader);
  const auto rows = static_cast<int>(lines.size()) - 3 - (lines.back() == " file head.dat can not be used" ? 1 : 0);
  EXPECT_EQ(rows, c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableHeadFile,
    ::testing::Values(
        Unusable{"BlankLine", " 10 0 48\n\n 20 0 48\n", "  syntax error in head.dat, line            2", 1},
        Unusable{"BlankLastLine", " 10 0 48\n 20 0 48\n\n", "  syntax error in head.dat, line            3", 2},
        Unusable{"MissingHead", " 10 0 48\n 20 0\n", "  syntax error in head.dat, line            2", 1},
        Unusable{"EndMarkForANumber", " 10 & 48\n", "  syntax error in head.dat, line            1", 0},
        Unusable{"Word", " 10 0 high\n", "  syntax error in head.dat, line            1", 0},
        Unusable{"NoNumberAtAll", " observation well\n", "  syntax error in head.dat, line            1", 0},
        Unusable{"EveryPointWithoutHead", " 0.5 0 48\n 100 100 48\n", "", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeadCompareTest, MissingFileIsReportedAndNotCreated) {
  ConstantField(store);
  EXPECT_EQ(compare(""), kHeadFileUnusable);
  EXPECT_NE(logged().find(" file head.dat not found"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(kObservedHeadsFile));
  EXPECT_EQ(readLines(kHeadErrorsFile),
            (std::vector<std::string>{kRule, kHeader, kRule, " file head.dat can not be used"}));
}

TEST_F(HeadCompareTest, EmptyFileCanNotBeUsed) {
  ConstantField(store);
  writeFile(kObservedHeadsFile, "");
  int status = kSuccess;
  HEADCOMPARE(store, status, 2.0, result);
  EXPECT_EQ(status, kHeadFileUnusable);
  EXPECT_EQ(readLines(kHeadErrorsFile),
            (std::vector<std::string>{kRule, kHeader, kRule, " file head.dat can not be used"}));
}

// The name: 100 characters after the one separator behind the head, blank-padded; the line
// is read as 256 characters (a longer one is cut); CRLF line ends.
TEST_F(HeadCompareTest, NamesAreTheHundredCharactersAfterTheHead) {
  ConstantField(store);
  const std::string longName(120, 'n');
  const std::string farHead = std::string(240, ' ') + "10 0 48 abcdefghij";  // the head ends at column 247
  ASSERT_EQ(compare(" 10 0 48\r\n 10 0 48 " + longName + "\r\n" + farHead + "\n"), kSuccess);
  const auto lines = readLines(kHeadErrorsFile);
  EXPECT_EQ(lines[3].substr(68), Padded(""));
  EXPECT_EQ(lines[4].substr(68), std::string(100, 'n'));
  EXPECT_EQ(lines[5].substr(68), Padded("abcdefgh"));
}

TEST_F(HeadCompareTest, FileNameIsMatchedWithoutCase) {
  ConstantField(store);
  writeFile("HEAD.DAT", " 10 0 47\n");
  int status = kSuccess;
  HEADCOMPARE(store, status, 2.0, result);
  EXPECT_EQ(status, kSuccess);
  EXPECT_EQ(result.count, 1);
}

}  // namespace
