// The solve reports: the exact layout of every file on small models whose values are known
// by hand, the chain walk of the cumulative extraction, and the change report of a solve.
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/status.h"
#include "elements/linecontrol.h"
#include "modelfixture.h"
#include "solvefixture.h"
#include "solver/extractreports.h"
#include "solver/forcereports.h"
#include "solver/reports.h"
#include "solver/solvework.h"

namespace tovel {
namespace {

using solvefixture::LastRun;
using solvefixture::LogCapture;
using solvefixture::ReadAndSolve;
using testing_support::readLines;
using testing_support::ScratchFolder;

using Lines = std::vector<std::string>;

// A label in its 100 columns.
std::string Pad(const std::string& label) { return label + std::string(100 - label.size(), ' '); }
const std::string kDots = " " + std::string(74, '.');
const std::string kDashes(74, '-');

void SetLine(Store& store, int line, std::vector<double> coef) {
  LineRecord& l = store.LINEDATA(line);
  l.order = static_cast<int>(coef.size()) - 1;
  for (std::size_t c = 0; c < coef.size(); ++c) l.coef[c] = coef[c];
}

void ExpectLines(const Lines& actual, const Lines& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(actual[k], expected[k]) << "record " << k + 1;
}

// Comma-separated fields of a record.
Lines Fields(const std::string& record) {
  Lines out(1);
  for (const char c : record) {
    if (c == ',')
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

// A model of wells alone, solved and reported by a run: the well blocks and the total in
// extract.dat, header lines only in the csv files, no strings anywhere.
TEST(ReportsTest, WellsOnlyModelWritesHeadersOnly) {
  ScratchFolder folder;
  LogCapture log;
  Store store;
  ASSERT_EQ(ReadAndSolve(store,
                         "BASEANDTHICKNESS 0 10\nCONDUCTIVITY 10\nREFERENCEPOINT 1000 0 30\nSOLVEONLY\n"
                         "WELL w1\n 0 0 100 0.2\n&\nWELL w2\n 50 0 -25.5 0.2\n&\nENDINPUT\n"),
            kSuccess);
  ExpectLines(readLines(kExtractDatFile), {kDots, Pad("WELL w1"), "  0.1000E+03 total extraction for " + Pad("WELL w1"),
                                           kDots, Pad("WELL w2"), " -0.2550E+02 total extraction for " + Pad("WELL w2"),
                                           "  ", kDashes, "the total (net) extraction is  0.7450000E+02", kDashes});
  ExpectLines(readLines(kExtractCsvFile), {"x,y,extraction,cummulative"});
  ExpectLines(readLines(kErrorsCsvFile), {"x,y,type,element_type,absolute_error,relative_error"});
  const Lines errors = readLines(kErrorsDatFile);
  ASSERT_EQ(errors.size(), 5u);
  EXPECT_EQ(errors[0], kDots);
  EXPECT_EQ(errors[1], "  ");
  EXPECT_EQ(errors[2], kDashes);
  EXPECT_EQ(errors[3].rfind(" the largest error for all elements is ", 0), 0u) << errors[3];
  EXPECT_EQ(errors[4], kDashes);
  ExpectLines(readLines(kPhreaticFile), {});
  ExpectLines(readLines(kForcesCsvFile), {});
  ExpectLines(readLines(kForcesDatFile), {std::string(134, '-'), "  "});
  EXPECT_EQ(log.text().find("Change of"), std::string::npos);
}

// Extraction of wells, sink strings (an area-sink string without its side records) and an
// elliptical lake; an inhomogeneity ellipse and a non-sink string are left out.
TEST(ReportsTest, ExtractDatBlocksAndTotal) {
  ScratchFolder folder;
  Store store;
  modelfixture::Builder b{store};
  b.well({0.0, 0.0}, 100.0, 0.5);
  const int head = b.string(kHead, {{0.0, 0.0}, {10.0, 0.0}}, false);
  const int extraction = b.string(kExtraction, {{-10.0, 0.0}, {0.0, 0.0}}, false);
  const int area = b.string(kAreaInner, {{0.0, 0.0}, {5.0, 0.0}, {0.0, 5.0}}, true);
  b.string(kQNormal, {{0.0, 3.0}, {5.0, 3.0}}, false);
  b.ellipse({50.0, 0.0}, 5.0, 3.0, 0.0, kEllipseInhomogeneity, 2.0, 1);
  b.ellipse({80.0, 0.0}, 5.0, 3.0, 0.0, kEllipseLake, 2.0, 1);
  store.ELLIPSEDATA(2).qe = 3.5;
  SetLine(store, store.STRINGDATA(head).line(1), {1.0, -0.5});                                // e = 1
  SetLine(store, store.STRINGDATA(extraction).line(1), {0.0, -1.0, 7.0, 0.0});                // e = 2
  for (int p = 1; p <= 3; ++p) SetLine(store, store.STRINGDATA(area).line(p), {0.3, -0.25});  // e = 0.5 each
  SetLine(store, store.STRINGDATA(4).line(1), {0.0, 9.0});

  SolveWork work;
  WRITEEXTRACTDAT(store, work);
  ExpectLines(readLines(kExtractDatFile), {kDots,
                                           Pad("Well 1"),
                                           "  0.1000E+03 total extraction for " + Pad("Well 1"),
                                           kDots,
                                           Pad("String 1"),
                                           "  0.1000E+01 extraction of side     1",
                                           "  0.1000E+01 total extraction for " + Pad("String 1"),
                                           kDots,
                                           Pad("String 2"),
                                           "  0.2000E+01 extraction of side     1",
                                           "  0.2000E+01 total extraction for " + Pad("String 2"),
                                           kDots,
                                           Pad("String 3"),
                                           "  0.1500E+01 total extraction for " + Pad("String 3"),
                                           kDots,
                                           Pad("Ellipse 2"),
                                           " Extraction   0.3500E+01",
                                           "  ",
                                           kDashes,
                                           "the total (net) extraction is  0.1080000E+03",
                                           kDashes});
  ASSERT_EQ(work.stringextraction.size(), 5u);
  EXPECT_DOUBLE_EQ(work.stringextraction[1], 1.0);
  EXPECT_DOUBLE_EQ(work.stringextraction[2], 2.0);
  EXPECT_DOUBLE_EQ(work.stringextraction[3], 1.5);
  EXPECT_EQ(work.stringextraction[4], 0.0);
  EXPECT_DOUBLE_EQ(work.lineextraction[static_cast<std::size_t>(store.STRINGDATA(extraction).line(1))], 2.0);
}

// Cumulative extraction along connected sink lines. Each case builds strings over vertex
// lists with the extraction of every line, and gives the expected cumulative extraction of
// every line in line-number order.
TEST(ChainWalkTest, CumulativeExtractionAlongConnectedLines) {
  struct Str {
    int type;
    std::vector<complex> v;
    bool closed;
    std::vector<double> e;  // extraction of each line
  };
  struct Case {
    const char* name;
    std::vector<Str> strings;
    std::vector<double> cumulative;
  };
  const double tiny = 5e-11;  // within the 1e-10 of a connection
  const std::vector<Case> cases{
      // String 1 starts near the end of string 2: it waits until string 2 is walked.
      {"chained extraction strings",
       {{kExtraction, {{20.0, tiny}, {30.0, 0.0}, {40.0, 0.0}}, false, {4.0, 8.0}},
        {kExtraction, {{0.0, 0.0}, {10.0, 0.0}, {20.0, 0.0}}, false, {1.0, 2.0}}},
       {3.0, 7.0, 0.0, 1.0}},
      // The first line ignores its own last line; the rest follow it round.
      {"closed extraction string",
       {{kExtraction, {{0.0, 0.0}, {10.0, 0.0}, {0.0, 10.0}}, true, {1.0, 2.0, 4.0}}},
       {0.0, 1.0, 3.0}},
      // Two strings that end at each other's start wait on each other: nothing is walked.
      {"cycle of two strings",
       {{kExtraction, {{0.0, 0.0}, {10.0, 0.0}}, false, {1.0}}, {kHead, {{10.0, 0.0}, {0.0, 0.0}}, false, {2.0}}},
       {0.0, 0.0}},
      // A gap of 1e-9 is no connection.
      {"gap",
       {{kRiver, {{10.0, 1e-9}, {20.0, 0.0}}, false, {1.0}}, {kExtraction, {{0.0, 0.0}, {10.0, 0.0}}, false, {2.0}}},
       {0.0, 0.0}},
      // A HWELL line takes any string before it, even one that is never walked (it then
      // stays at 0); other sink strings ignore non-sink strings and HWELL lines.
      {"hwell",
       {{kHWell, {{10.0, 0.0}, {20.0, 0.0}}, false, {1.0}},
        {kQNormal, {{0.0, 0.0}, {10.0, 0.0}}, false, {5.0}},
        {kHWell, {{40.0, 0.0}, {50.0, 0.0}}, false, {1.0}},
        {kNormalDischarge, {{30.0, 0.0}, {40.0, 0.0}}, false, {2.0}},
        {kHead, {{50.0, 0.0}, {60.0, 0.0}}, false, {1.0}}},
       {0.0, 0.0, 2.0, 0.0, 0.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    Store store;
    modelfixture::Builder b{store};
    for (const Str& s : c.strings) {
      const int i = b.string(s.type, s.v, s.closed);
      for (int p = 1; p <= store.STRINGDATA(i).nlines; ++p)
        SetLine(store, store.STRINGDATA(i).line(p), {0.0, -0.5 * s.e[static_cast<std::size_t>(p - 1)]});
    }
    SolveWork work;
    WRITEEXTRACTDAT(store, work);
    CHAINWALK(store, work);
    ASSERT_EQ(static_cast<int>(c.cumulative.size()), store.nlines);
    for (int l = 1; l <= store.nlines; ++l)
      EXPECT_DOUBLE_EQ(work.cumextraction[static_cast<std::size_t>(l)], c.cumulative[static_cast<std::size_t>(l - 1)])
          << "line " << l;
  }
}

// extract.csv of a HEAD line fed by an EXTRACTION line: densities and cumulative values
// along both (golden file); a closed drain is written, an open one and a QNORMAL string not.
TEST(ReportsTest, ExtractCsvAlongTheSinkLines) {
  ScratchFolder folder;
  Store store;
  modelfixture::Builder b{store};
  const int head = b.string(kHead, {{0.0, 0.0}, {10.0, 0.0}}, false);
  const int extraction = b.string(kExtraction, {{-10.0, 0.0}, {0.0, 0.0}}, false);
  SetLine(store, store.STRINGDATA(head).line(1), {1.0, -0.5});
  SetLine(store, store.STRINGDATA(extraction).line(1), {0.0, -1.0});
  SolveWork work;
  WRITEEXTRACTDAT(store, work);
  CHAINWALK(store, work);
  WRITEEXTRACTCSV(store, work);
  ExpectLines(readLines(kExtractCsvFile),
              readLines(std::string(TOVEL_SOURCE_DIR) + "/tests/engine/solver/golden/extract_chain.csv"));

  struct Case {
    const char* name;
    int type;
    std::vector<complex> v;
    bool closed;
    std::size_t records;
  };
  const std::vector<complex> open{{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {1e-12, 0.0}};
  for (const Case& c : {Case{"closed drain", kDrain, {{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}}, true, 61},
                        Case{"drain nearly closed", kDrain, open, false, 1},
                        Case{"qnormal", kQNormal, {{0.0, 0.0}, {10.0, 0.0}}, false, 1},
                        Case{"qtangential", kQTangential, {{0.0, 0.0}, {10.0, 0.0}}, false, 21}}) {
    SCOPED_TRACE(c.name);
    Store one;
    modelfixture::Builder ob{one};
    ob.string(c.type, c.v, c.closed);
    SolveWork w;
    WRITEEXTRACTDAT(one, w);
    CHAINWALK(one, w);
    WRITEEXTRACTCSV(one, w);
    EXPECT_EQ(readLines(kExtractCsvFile).size(), c.records);
  }
}

// errors.csv: the control points of a circle, an ellipse (turned by 90 degrees) and a HEAD
// line, each with its error; a mean head of 0 gives relative errors of 0, not NaN.
TEST(ReportsTest, ErrorsCsvAtEveryControlPoint) {
  for (const double average : {2.0, 0.0}) {
    SCOPED_TRACE(average);
    ScratchFolder folder;
    Store store;
    modelfixture::Builder b{store};
    b.circle({1.0, 2.0}, 3.0, 5.0, 1);  // trunc(3 x 1.5) = 4 points
    b.ellipse({10.0, 1.0}, 5.0, 3.0, 90.0, kEllipseInhomogeneity, 5.0, 1);
    const int head = b.string(kHead, {{0.0, 0.0}, {10.0, 0.0}}, false, 0.0, 3);
    b.string(kExtraction, {{0.0, 5.0}, {10.0, 5.0}}, false);
    store.AQUIFERDATA.averagehead = average;
    for (int k = 1; k <= 4; ++k) {
      store.CIRCLEDATA(1).errors[static_cast<std::size_t>(k)] = 0.001 * k;
      store.ELLIPSEDATA(1).errors[static_cast<std::size_t>(k)] = 0.01 * k;
    }
    LineRecord& line = store.LINEDATA(store.STRINGDATA(head).line(1));
    for (int k = 1; k <= maxlinecontrol; ++k) line.errors[static_cast<std::size_t>(k)] = 0.5 * k;
    WRITEERRORSCSV(store);
    const Lines rows = readLines(kErrorsCsvFile);
    ControlPositions X{};
    int n = 0;
    GET_CONTROL(X, n, 3, 5);
    ASSERT_EQ(rows.size(), 1u + 4u + 4u + static_cast<std::size_t>(n));
    EXPECT_EQ(rows[0], "x,y,type,element_type,absolute_error,relative_error");
    const std::string r1 = average == 0.0 ? "0.00000000E+00" : "0.50000000E-03";
    EXPECT_EQ(rows[1], "      0.40000000E+01,      0.20000000E+01,0,51,      0.10000000E-02,      " + r1);
    EXPECT_EQ(rows[2].substr(0, 46), "      0.10000000E+01,      0.50000000E+01,0,51");
    EXPECT_EQ(rows[3].substr(0, 46), "     -0.20000000E+01,      0.20000000E+01,0,51");
    EXPECT_EQ(rows[4].substr(0, 46), "      0.10000000E+01,     -0.10000000E+01,0,51");
    // The ellipse from its far end at angular coordinate -pi, turned to point down.
    const std::vector<std::string> ellipse{
        "      0.10000000E+02,     -0.40000000E+01,0,31", "      0.13000000E+02,      0.10000000E+01,0,31",
        "      0.10000000E+02,      0.60000000E+01,0,31", "      0.70000000E+01,      0.10000000E+01,0,31"};
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(rows[5 + k].substr(0, 46), ellipse[k]);
      EXPECT_DOUBLE_EQ(std::stod(Fields(rows[5 + k])[4]), 0.01 * static_cast<double>(k + 1));
    }
    // The HEAD line's points, 5e-11 of its length to its left.
    for (int k = 1; k <= n; ++k) {
      const Lines f = Fields(rows[static_cast<std::size_t>(8 + k)]);
      ASSERT_EQ(f.size(), 6u);
      EXPECT_EQ(f[0].size(), 20u);
      EXPECT_EQ(f[2], "0");
      EXPECT_EQ(f[3], " 2");
      EXPECT_NEAR(std::stod(f[0]), 5.0 + 5.0 * X[static_cast<std::size_t>(k)], 1e-7);
      EXPECT_DOUBLE_EQ(std::stod(f[1]), 5e-10);
      EXPECT_DOUBLE_EQ(std::stod(f[4]), 0.5 * k);
      EXPECT_DOUBLE_EQ(std::stod(f[5]), average == 0.0 ? 0.0 : 0.25 * k);
    }
  }
}

// errors.csv of the line strings against the records as they were joined, with the control
// points of every order computed for every line: lines of every order (one past the largest
// and a negative one too), errors of very different sizes, a mean head that makes the
// relative errors differ from the absolute ones.
TEST(ReportsTest, ErrorsCsvOfEveryLineOrderAgainstTheJoinedRecords) {
  ScratchFolder folder;
  Store store;
  modelfixture::Builder b{store};
  std::mt19937_64 random(9);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::uniform_int_distribution<int> decade(-15, 15);
  std::vector<int> orders{-1, maxorder + 1, maxorder + 12};
  for (int order = 0; order <= maxorder; ++order) orders.push_back(order);
  for (const int order : orders) {
    for (const int type : {kHead, kRiver, kInhomogeneity, kExtraction}) {
      const complex a(1000.0 * u(random), 1000.0 * u(random));
      const int s = b.string(type, {a, a + complex(3.0 * u(random), 4.0), a + complex(-2.0, 1.5 * u(random))},
                             type == kInhomogeneity, 1.0, order);
      for (int p = 1; p <= store.STRINGDATA(s).nlines; ++p)
        for (double& e : store.LINEDATA(store.STRINGDATA(s).line(p)).errors)
          e = u(random) * std::pow(10.0, decade(random));
    }
  }
  store.AQUIFERDATA.averagehead = 37.25;
  WRITEERRORSCSV(store);

  Lines expected{"x,y,type,element_type,absolute_error,relative_error"};
  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    if (string.type != kInhomogeneity && string.type != kHead && string.type != kRiver) continue;
    for (int p = 1; p <= string.nlines; ++p) {
      const LineRecord& line = store.LINEDATA(string.line(p));
      const complex z1(line.x1, line.y1), z2(line.x2, line.y2), d = z2 - z1, mid = 0.5 * (z1 + z2);
      ControlPositions X{};
      int n = 0;
      GET_CONTROL(X, n, line.order, 5);
      for (int k = 1; k <= n; ++k) {
        const complex z = mid + (X[static_cast<std::size_t>(k)] / 2.0) * d + 5e-11 * complex(-d.imag(), d.real());
        const double error = line.errors[static_cast<std::size_t>(k)];
        expected.push_back(fio::E(z.real(), 20, 8) + "," + fio::E(z.imag(), 20, 8) + "," + fio::I(0, 1) + "," +
                           fio::I(string.type, 2) + "," + fio::E(error, 20, 8) + "," +
                           fio::E(RelativeError(error, 37.25), 20, 8));
      }
    }
  }
  const Lines rows = readLines(kErrorsCsvFile);
  ASSERT_GT(rows.size(), 1000u);
  ExpectLines(rows, expected);
}

// errors.dat: circles and ellipses with their largest errors, every string with its sides
// (area-sink boundaries named as doublets and line sinks), and the overall largest error,
// raised by the side errors above the iteration's.
TEST(ReportsTest, ErrorsDatPerElementAndOverall) {
  ScratchFolder folder;
  Store store;
  modelfixture::Builder b{store};
  b.circle({0.0, 0.0}, 1.0, 5.0, 1);
  b.ellipse({10.0, 0.0}, 5.0, 3.0, 0.0, kEllipseLake, 5.0, 1);
  const int head = b.string(kHead, {{0.0, 0.0}, {10.0, 0.0}, {20.0, 0.0}}, false);
  const int outer = b.string(kAreaOuter, {{0.0, 0.0}, {5.0, 0.0}, {0.0, 5.0}}, true);
  b.string(kAreaInner, {{0.0, 0.0}, {5.0, 0.0}, {0.0, 5.0}}, true);
  store.CIRCLEDATA(1).maxerror = 0.5;
  store.ELLIPSEDATA(1).maxerror = 0.25;
  store.LINEDATA(store.STRINGDATA(head).line(1)).maxerror = 0.001;
  store.LINEDATA(store.STRINGDATA(head).line(2)).maxerror = 0.003;
  store.LINEDATA(store.STRINGDATA(outer).line(2)).maxerror = 0.0015;
  SolveWork work;
  work.largesterror = 0.002;
  WRITEERRORSDAT(store, work);
  const Lines rows = readLines(kErrorsDatFile);
  ASSERT_EQ(rows.size(), 28u);
  ExpectLines(Lines(rows.begin(), rows.end() - 4), {kDots,
                                                    Pad("Circle 1"),
                                                    "  0.5000E+00 largest error for " + Pad("Circle 1"),
                                                    kDots,
                                                    Pad("Ellipse 1"),
                                                    "  0.2500E+00 largest error for " + Pad("Ellipse 1"),
                                                    kDots,
                                                    Pad("String 1"),
                                                    "  0.1000E-02 largest error for side     1",
                                                    "  0.3000E-02 largest error for side     2",
                                                    "  0.3000E-02 largest error for all sides in " + Pad("String 1"),
                                                    kDots,
                                                    " Doublets in " + Pad("String 2"),
                                                    "  0.0000E+00 largest error for side     1",
                                                    "  0.1500E-02 largest error for side     2",
                                                    "  0.0000E+00 largest error for side     3",
                                                    "  0.1500E-02 largest error for all sides in " + Pad("String 2"),
                                                    kDots,
                                                    " Linesinks in " + Pad("String 3"),
                                                    "  0.0000E+00 largest error for side     1",
                                                    "  0.0000E+00 largest error for side     2",
                                                    "  0.0000E+00 largest error for side     3",
                                                    "  0.0000E+00 largest error for all sides in " + Pad("String 3"),
                                                    kDots});
  EXPECT_EQ(rows[24], "  ");
  EXPECT_EQ(rows[25], kDashes);
  const std::string prefix = " the largest error for all elements is ";
  ASSERT_EQ(rows[26].rfind(prefix, 0), 0u) << rows[26];
  EXPECT_EQ(std::stof(rows[26].substr(prefix.size())), 0.003f);
  EXPECT_EQ(rows[27], kDashes);
}

// phreatic.out: the vertices of the PHREATIC strings only; one without lines gives its label.
TEST(ReportsTest, PhreaticOutHoldsThePhreaticStrings) {
  ScratchFolder folder;
  Store store;
  modelfixture::Builder b{store};
  const int a = b.string(kLeakyWall, {{0.0, 0.0}, {10.0, 0.0}, {10.0, -2.5}}, false);
  const int leaky = b.string(kLeakyWall, {{0.0, 5.0}, {10.0, 5.0}}, false);
  const int empty = b.string(kLeakyWall, {{1.0, 1.0}}, false);
  const int drain = b.string(kDrain, {{0.0, 5.0}, {10.0, 5.0}}, false);
  store.STRINGDATA(a).phreatic = 1;
  store.STRINGDATA(leaky).phreatic = 0;
  store.STRINGDATA(empty).phreatic = 1;
  store.STRINGDATA(drain).phreatic = 1;
  WRITEPHREATIC(store);
  ExpectLines(readLines(kPhreaticFile),
              {Pad("String 1"), "      0.00000000E+00      0.00000000E+00", "      0.10000000E+02      0.00000000E+00",
               "      0.10000000E+02     -0.25000000E+01", Pad("String 3")});
}

// The change report of a solve: each string's change in the last pass (the HEAD string's is
// not 0; the area-sink boundaries, solved once before the iteration, have 0) and the string
// of the largest change; a solve in another iteration mode writes none.
TEST(ReportsTest, ChangeReportGivesTheLastChangeOfEveryString) {
  const std::string model =
      "BASEANDTHICKNESS 0 10\nCONDUCTIVITY 10\nREFERENCEPOINT 0 -3000 20\nSOLVEONLY\n"
      "HEAD river\n 0 -1000 20\n 0 0 20\n 0 1000 20\n&\nWELL w\n 20 0 100 0.2\n&\n"
      "AREASINK area\n 100 100\n 200 100\n 150 200\n&\n 150 150 0.001\n&\nENDINPUT\n";
  for (const int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    ScratchFolder folder;
    LogCapture log;
    Store store;
    const int status = ReadAndSolve(store, model, mode);
    ASSERT_TRUE(status == kSuccess || status == kMaxIterations) << status;
    Lines changes, maximum;
    log.text();  // closes the log
    for (const std::string& record : readLines(kLogFile)) {
      if (record.rfind(" Change of", 0) == 0) changes.push_back(record);
      if (record.rfind(" Maximum change of", 0) == 0) maximum.push_back(record);
    }
    if (mode != 0) {
      EXPECT_TRUE(changes.empty());
      EXPECT_TRUE(maximum.empty());
      continue;
    }
    ASSERT_EQ(store.nstrings, 3);
    ASSERT_EQ(changes.size(), 3u);
    const std::vector<std::string> labels{"HEAD river", "AREASINK area", "AREASINK area"};
    for (std::size_t k = 0; k < 3; ++k) {
      SCOPED_TRACE(labels[k]);
      EXPECT_EQ(changes[k].substr(20), " occured in string: " + Pad(labels[k]));
      const double change = std::stod(changes[k].substr(10, 10));
      if (k == 0) {
        EXPECT_GT(change, 0.0);
        EXPECT_NEAR(change, LastRun().solve.stringchange[k + 1], 5e-3 * change);
      } else {
        EXPECT_EQ(changes[k].substr(0, 20), " Change of 0.000E+00");
      }
    }
    const int largest = LastRun().solve.largeststring;
    ASSERT_EQ(largest, 1);
    ASSERT_EQ(maximum.size(), 1u);
    EXPECT_EQ(maximum[0], " Maximum change of" + changes[static_cast<std::size_t>(largest - 1)].substr(10));
  }
}

// forces: a LEAKYWALL from the base to 10 m in still water with its head at 10 m in a
// vertical-plane aquifer: the hydrostatic pressure p = 10 - y on both sides, total 50 per
// unit thickness, acting at a third of the height; a wall where the conductivity is 0 gets
// its segment header only.
TEST(ReportsTest, ForcesOfStillWaterOnAWall) {
  for (const double K : {1.0, 0.0}) {
    SCOPED_TRACE(K);
    ScratchFolder folder;
    Store store;
    modelfixture::Builder b{store};
    store.AQUIFERDATA.type = 2;
    store.AQUIFERDATA.conductivity = K;
    store.AQUIFERDATA.thickness = 2.0;
    store.FARFIELDDATA.constant = 10.0 * K * 2.0;  // h = phi / (K H) = 10
    store.SOLVECONTROL.xmoment = 4.0;
    store.SOLVECONTROL.ymoment = 0.0;
    b.string(kLeakyWall, {{0.0, 0.0}, {0.0, 10.0}}, false);
    b.string(kDrain, {{5.0, 0.0}, {5.0, 10.0}}, false);
    WRITEFORCES(store);

    const std::string dashes(134, '-');
    const Lines dat = readLines(kForcesDatFile);
    const Lines csv = readLines(kForcesCsvFile);
    const Lines header{dashes, Pad("String 1"), "  first segment is:   0.000E+00  0.000E+00  0.000E+00  0.100E+02",
                       dashes, "Line segment:      1"};
    if (K == 0.0) {
      ExpectLines(dat, {header[0], header[1], header[2], header[3], header[4], "  ", dashes, "  "});
      EXPECT_TRUE(csv.empty());
      continue;
    }
    ASSERT_EQ(dat.size(), 5u + 6u + 3u);
    ExpectLines(Lines(dat.begin(), dat.begin() + 5), header);
    // Sum over X_k = 2k/501 - 1 of (1 - X^2) is 500 - 166.0013..., so the acting point
    // lies at 5 + 10 (0.667997 - 1)/2 = 3.33999 m.
    double s2 = 0.0;
    for (int k = 1; k <= 500; ++k) s2 += std::pow(2.0 * k / 501.0 - 1.0, 2);
    const double ya = 5.0 + 10.0 * ((500.0 - s2) / 500.0 - 1.0) / 2.0;
    const double F = 10.0 * 5.0 * 2.0;
    struct Side {
      const char* name;
      double Fx;
    };
    for (const auto& [index, side] :
         {std::pair{5, Side{"the  left-hand side is: ", F}}, std::pair{8, Side{"the right-hand side is: ", -F}}}) {
      SCOPED_TRACE(side.name);
      const std::string force = dat[static_cast<std::size_t>(index)];
      const std::string lead = "   Force (total, horizontal, vertical) on " + std::string(side.name);
      ASSERT_EQ(force.rfind(lead, 0), 0u) << force;
      const Lines f = Fields(force.substr(lead.size()));
      ASSERT_EQ(f.size(), 3u);
      EXPECT_EQ(f[0], "  0.100E+03");
      EXPECT_NEAR(std::stod(f[1]), side.Fx, 1e-9);
      EXPECT_NEAR(std::stod(f[2]), 0.0, 1e-9);
      const std::string at = dat[static_cast<std::size_t>(index + 1)];
      ASSERT_EQ(at.size(), 23u + 22u);
      EXPECT_EQ(at.substr(0, 23), "        and it acts at:");
      EXPECT_NEAR(std::stod(at.substr(23, 11)), 0.0, 1e-9);
      EXPECT_EQ(at.substr(34), "  0.334E+01");
      // About (4, 0): (0 - ya) Fx - (4 - 0) Fy.
      const std::string moment = dat[static_cast<std::size_t>(index + 2)];
      ASSERT_EQ(moment.substr(0, 16 + 22 + 6), "   Moment about   0.400E+01  0.000E+00  is: ");
      EXPECT_NEAR(std::stod(moment.substr(44)), -ya * side.Fx, 1e-3 * F);
    }
    ExpectLines(Lines(dat.end() - 3, dat.end()), {"  ", dashes, "  "});

    // forces.csv: the right side, then the left, each a header and 500 element forces.
    ASSERT_EQ(csv.size(), 2u * 501u);
    for (const auto& [first, name] : {std::pair{std::size_t{0}, ",right,"}, std::pair{std::size_t{501}, ",left,"}}) {
      SCOPED_TRACE(name);
      const std::string h = csv[first];
      EXPECT_EQ(h.substr(0, 100 + 7 + std::string(name).size()), Pad("String 1") + ",     1" + name);
      EXPECT_EQ(
          h.substr(100 + 7 + std::string(name).size()),
          "  0.000E+00,  0.000E+00,  0.000E+00,  0.100E+02,   500,  0.200E+00,  0.000E+00,  0.334E+01,  0.100E+03");
      // Element forces p ds at y = 10 k/501, ds = 0.02.
      EXPECT_EQ(csv[first + 1], "     0,  0.000E+00,  0.200E-01,  0.200E+00");
      EXPECT_EQ(csv[first + 500], "   499,  0.000E+00,  0.998E+01,  0.399E-03");
      double sum = 0.0;
      for (std::size_t k = 1; k <= 500; ++k) sum += std::stod(Fields(csv[first + k])[3]);
      EXPECT_NEAR(sum * 2.0, F, 0.01 * F);
    }
  }
}

}  // namespace
}  // namespace tovel
