// The random-field generators BOXOFCIRCLES and BOXOFELLIPSES and the particle box: fields
// without overlaps, reproducible from the seed, their files and the REUSE path through the
// reader, and the refusals of their lines.
#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "base/constants.h"
#include "driver/driver.h"
#include "field_checks.h"
#include "input_support.h"
#include "lines_support.h"

namespace tovel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing_fields::circlePairsCloserThan;
using testing_fields::deepestCover;
using testing_fields::ellipsePairs;
using testing_fields::generatorRecords;
using testing_fields::inCircle;
using testing_fields::inEllipse;
using testing_input::LinesRun;
using testing_input::ReadHere;
using testing_support::readLines;
using testing_support::ScratchFolder;

// The box is 0 to 40 by 0 to 20. The sixth value is the standard deviation for the conductivity
// and 0.1 its lower bound; then come the mean radius 1, its standard deviation 0.3 and the count
// 120.
const std::string kCircles = "BOXOFCIRCLES\n 0 40 0 20 0.5 1 0.1 1 0.3 120\n&\n";
// The same box, then three conductivity values, the long axis (mean 2, deviation 0.5), the short
// axis (0.6 and 0.2), the angles 0 to 180 and the count 60. The last value, 1, is the no-nesting
// switch.
const std::string kEllipses = "BOXOFELLIPSES\n 0 40 0 20 0 1 0.01 2 0.5 0.6 0.2 0 180 60 0 1\n&\n";

// Flattens the field to four numbers per circle, so that two fields compare exactly with ==.
// Labels and list positions are left out.
std::vector<double> circleValues(const Store& s) {
  std::vector<double> v;
  for (int i = 1; i <= s.ncircles; ++i) {
    const CircleRecord& c = s.CIRCLEDATA(i);
    v.insert(v.end(), {c.xc, c.yc, c.kc, c.rc});
  }
  return v;
}

// Six numbers per ellipse, in the order of the records. Two fields of equal count therefore line
// up index by index, which the reuse test needs for its tolerance check.
std::vector<double> ellipseValues(const Store& s) {
  std::vector<double> v;
  for (int i = 1; i <= s.nellipses; ++i) {
    const EllipseRecord& e = s.ELLIPSEDATA(i);
    v.insert(v.end(), {e.xe, e.ye, e.ke, e.ae, e.be, e.angle});
  }
  return v;
}

TEST(BoxOfCircles, FieldWithoutOverlapsInTheBox) {
  ScratchFolder folder;
  ReadHere r(kCircles);
  ASSERT_EQ(r.status, kSuccess) << testing::PrintToString(r.log);
  const Store& s = r.store;
  ASSERT_EQ(s.ncircles, 120);
  EXPECT_EQ(circlePairsCloserThan(s, 1, s.ncircles, eps_cir), 0);
  const auto circle = [&s](int i) -> const CircleRecord& { return s.CIRCLEDATA(i); };
  // The window reaches 2 beyond the box on each side because only the centres are held inside it;
  // a circle near an edge sticks out. A depth of 1 means that no two circles were found over the
  // same point.
  EXPECT_EQ(deepestCover(circle, s.ncircles, -2, 42, -2, 22, 20000, inCircle), 1);
  double lnk = 0.0;
  for (int i = 1; i <= s.ncircles; ++i) {
    const CircleRecord& c = s.CIRCLEDATA(i);
    EXPECT_TRUE(c.xc >= 0.0 && c.xc <= 40.0 && c.yc >= 0.0 && c.yc <= 20.0) << i;
    EXPECT_GE(c.kc, 0.1);
    EXPECT_EQ(c.label, fio::Chars("Circular " + fio::I(i, 5) + " ", 100));
    // The link between a circle and the element list must hold both ways: the circle stores its
    // list position, and the list entry there stores the kind and the circle's own number.
    EXPECT_EQ(s.OUTPUTCONTROL.elemkind[static_cast<std::size_t>(c.listpos)], kElemCircle);
    EXPECT_EQ(s.OUTPUTCONTROL.elemindex[static_cast<std::size_t>(c.listpos)], i);
    EXPECT_EQ(c.order, 100);  // from the default precision class once the input ends
    lnk += std::log(c.kc);
  }
  // The report: the mean of ln K that the generator states is the field's.
  ASSERT_EQ(r.log.size(), 4u);
  EXPECT_THAT(r.log[0], HasSubstr("the fill is"));
  EXPECT_THAT(r.log[1], HasSubstr("average radius"));
  // The label is exactly 18 characters long, two blanks after "average" included, so the text from
  // position 18 on is the number that std::stod reads below.
  EXPECT_EQ(r.log[2].substr(0, 18), " average  of log k");
  EXPECT_NEAR(std::stod(r.log[2].substr(18)), lnk / 120, 1e-12);
  EXPECT_THAT(r.log[3], HasSubstr("varaince of log k"));
  // The file holds the mean radius given on the input line, 1.0, and not the average of the radii
  // drawn, which differs because their deviation is 0.3.
  EXPECT_THAT(readLines("size.tmp"), ElementsAre(" " + fio::PG(1.0, 24, 15, 3)));
}

TEST(BoxOfCircles, TheSeedFixesTheField) {
  ScratchFolder folder;
  const std::vector<double> first = circleValues(ReadHere(kCircles).store);
  // A second run in the same process must give bit-identical values, so no random-number state may
  // carry over from one run to the next.
  EXPECT_EQ(circleValues(ReadHere(kCircles).store), first);
  // DUMM sets the seed and has to stand before the generating line. The seeds 7 and 12345 must
  // both give a field other than the default one.
  EXPECT_NE(circleValues(ReadHere("DUMM 7\n" + kCircles).store), first);
  EXPECT_NE(circleValues(ReadHere("DUMM 12345\n" + kCircles).store), first);
  EXPECT_EQ(circleValues(ReadHere("DUMM 12345\n" + kCircles).store),
            circleValues(ReadHere("DUMM 12345\n" + kCircles).store));
}

// circle.tmp holds the records of the last generating line; REUSE reads them back after the
// input, and the reused field is the generated one.
TEST(BoxOfCircles, CircleFileAndReuse) {
  ScratchFolder folder;
  // Two generating lines: the first makes circles 1 to 3, the second circles 4 to 123. The file
  // must hold the second set alone, under its numbers in the model.
  ReadHere generated("BOXOFCIRCLES\n 0 10 0 10 0 1 0 0.5 0.1 3\n&\n" + kCircles);
  ASSERT_EQ(generated.status, kSuccess);
  const std::vector<std::string> lines = readLines("circle.tmp");
  // A circle takes three lines, in the form of an input block: the keyword with the number, the
  // values, and the closing "&".
  ASSERT_EQ(lines.size(), 3u * 120);
  EXPECT_EQ(lines[0], "CircularInh       4");
  EXPECT_EQ(lines[1].size(), 4u * 18 + 1);
  // Four values of width 18 and one trailing blank, 73 characters.
  EXPECT_EQ(lines[2], "&");
  // The third line from the end is the keyword line of the last record; its number is 3 + 120 =
  // 123.
  EXPECT_EQ(lines[lines.size() - 3], "CircularInh     123");
  const auto records = generatorRecords("circle.tmp");
  const CircleRecord& c = generated.store.CIRCLEDATA(4);
  EXPECT_EQ(lines[1], fio::E(c.xc, 18, 10) + fio::E(c.yc, 18, 10) + fio::E(c.kc, 18, 10) + fio::E(c.rc, 18, 10) + " ");

  // The data line asks for 3 circles of mean radius 0.5, but the field comes from the file, so 120
  // circles are expected and not 3 or 123.
  ReadHere reused("BOXOFCIRCLES REUSE\n 0 10 0 10 0 1 0 0.5 0.1 3\n&\n");
  ASSERT_EQ(reused.status, kSuccess) << testing::PrintToString(reused.log);
  EXPECT_EQ(reused.console.str(), " Reusing circle data from  file circle.tmp\n");
  ASSERT_EQ(reused.store.ncircles, 120);
  for (int i = 1; i <= 120; ++i) {
    // The file starts at circle 4 of the generated model and reuse numbers from 1, so circle i
    // here is circle i + 3 there.
    const CircleRecord &a = reused.store.CIRCLEDATA(i), &b = generated.store.CIRCLEDATA(i + 3);
    // E18.10 writes a mantissa from 0.1 to 1 with ten decimals. Rounding is off by at most
    // 0.5e-10, which relative to the smallest mantissa 0.1 is the 5e-10 used here.
    for (auto [x, y] : {std::pair{a.xc, b.xc}, {a.yc, b.yc}, {a.kc, b.kc}, {a.rc, b.rc}})
      EXPECT_NEAR(x, y, 5e-10 * std::abs(y)) << i;  // ten digits of E18.10
    EXPECT_EQ(a.label, fio::Chars("Circular " + fio::I(i, 5) + " ", 100));
  }
  EXPECT_EQ(readLines("circle.tmp").size(), 3u * 120);  // reusing leaves the file alone
  // The mean radius is still taken from the data line of the REUSE input, 0.5, not from the line
  // with mean radius 1 that generated the circles.
  EXPECT_THAT(readLines("size.tmp"), ElementsAre(" " + fio::PG(0.5, 24, 15, 3)));

  // Once reusing, later circle lines of the input generate nothing either.
  ReadHere later("BOXOFCIRCLES REUSE\n 0 10 0 10 0 1 0 0.5 0.1 3\n&\nBOXOFCIRCLES\n 0 10 0 10 0 1 0 0.5 0.1 3\n&\n");
  // The second block has no REUSE word, yet its 3 circles are not added; otherwise the count would
  // be 123.
  EXPECT_EQ(later.store.ncircles, 120);
}

TEST(BoxOfCircles, KeywordLineWords) {
  ScratchFolder folder;
  // DISABLED: the lines are needed and checked, size.tmp is written, no circle is added.
  ReadHere disabled("BOXOFCIRCLES Field DISABLED REUSE\n 0 10 0 10 0 1 0 0.25 0 3\n&\n");
  // DISABLED wins over REUSE: there is no circle.tmp in this folder, and the run still succeeds
  // instead of failing to open it.
  EXPECT_EQ(disabled.status, kSuccess);
  EXPECT_EQ(disabled.store.ncircles, 0);
  EXPECT_FALSE(testing_support::readFile("size.tmp").empty());
  EXPECT_FALSE(std::filesystem::exists("circle.tmp"));
  // A disabled block must still be valid: a mean radius of 0 is refused, and so is a block without
  // its closing line.
  EXPECT_EQ(ReadHere("BOXOFCIRCLES DISABLED\n 0 10 0 10 0 1 0 0 0 3\n&\n").status, kInconsistentInput);
  EXPECT_EQ(ReadHere("BOXOFCIRCLES DISABLED\n 0 10 0 10 0 1 0 1 0 3\n").status, kParseError);

  ReadHere missing("REMARK\nBOXOFCIRCLES REUSE\n 0 10 0 10 0 1 0 0.5 0.1 3\n&\n");
  // The echoed line is the keyword line, so the file is opened before the data line is read.
  EXPECT_EQ(missing.status, kFileNotOpened);
  EXPECT_THAT(missing.log, ElementsAre(" could not open file circle.tmp", " the offensive line reads:",
                                       "BOXOFCIRCLES REUSE"));
}

// With rsd 0 every radius is rmean; with e = 1 no centre lies outside the inscribed ellipse.
TEST(BoxOfCircles, FixedRadiusAndInscribedEllipse) {
  ScratchFolder folder;
  // The eleventh value, 1, is the switch e. The box 10 to 30 by 0 to 10 has its centre at (20, 5),
  // and its inscribed ellipse has the half-axes 10 and 5 used in the check below.
  ReadHere r("BOXOFCIRCLES\n 10 30 0 10 0 0.5 0 0.4 0 80 1\n&\n");
  ASSERT_EQ(r.status, kSuccess);
  ASSERT_EQ(r.store.ncircles, 80);
  for (int i = 1; i <= 80; ++i) {
    const CircleRecord& c = r.store.CIRCLEDATA(i);
    EXPECT_DOUBLE_EQ(c.rc, 0.4);
    EXPECT_LE(std::pow((c.xc - 20) / 10, 2) + std::pow((c.yc - 5) / 5, 2), 1.0) << i;
  }
  EXPECT_EQ(circlePairsCloserThan(r.store, 1, 80, eps_cir), 0);
  EXPECT_THAT(readLines("size.tmp"), ElementsAre(" " + fio::PG(0.4, 24, 15, 3)));
}

// Circles that are there already, entered by hand or by an earlier line, are kept clear of.
TEST(BoxOfCircles, KeepsClearOfEarlierCircles) {
  ScratchFolder folder;
  Store s;
  s.ncircles = 1;
  s.CIRCLEDATA(1).xc = 10;
  s.CIRCLEDATA(1).yc = 10;
  s.CIRCLEDATA(1).rc = 6;
  LinesRun r(s, "BOXOFCIRCLES\n 0 20 0 20 0 0 1 0.5 0.2 100\n&\n");
  ASSERT_EQ(r.status, kSuccess) << testing::PrintToString(r.log);
  ASSERT_EQ(s.ncircles, 101);
  // The range starts at 1 to include the circle entered by hand, which has radius 6 and sits in
  // the middle of the box.
  EXPECT_EQ(circlePairsCloserThan(s, 1, 101, eps_cir), 0);
  EXPECT_EQ(s.CIRCLEDATA(2).label.substr(0, 15), "Circular     2 ");
  // The block uses up three lines: keyword, data and closing line. A wrong count would shift the
  // line numbers of later messages.
  EXPECT_EQ(r.in.linecounter, 3);
}

TEST(BoxOfCircles, Refusals) {
  struct Case {
    const char* data;
    int status;
    const char* message;
  };
  // A complete line has ten values, with the switch e optional after them. The last two cases stop
  // at nine values or have "&" where the count belongs; both are parse errors, not inconsistent
  // input.
  const Case cases[] = {
      {" 10 0 0 10 0 1 0 1 0 3", kInconsistentInput, "  xmax can not be less than xmin, line            2"},
      {" 0 10 10 0 0 1 0 1 0 3", kInconsistentInput, "  ymax can not be less than ymin, line            2"},
      {" 5 5 0 10 0 1 0 1 0 3", kInconsistentInput, "  box has no width, line            2"},
      {" 0 10 5 5 0 1 0 1 0 3", kInconsistentInput, "  box has no height, line            2"},
      {" 0 10 0 10 0 1 0 0 0 3", kInconsistentInput, "  nonpositive mean radius, line            2"},
      {" 0 10 0 10 0 -1 0 1 0 3", kInconsistentInput, "  negative conductivity standard  deviation, line            2"},
      {" 0 10 0 10 0 1 0 1 -1 3", kInconsistentInput, "  negative radius standard  deviation, line            2"},
      {" 0 10 0 10 0 1 0 1 0 0", kInconsistentInput, "  need at least one circle, line            2"},
      // Radius 3 circles in a box of 10: a handful fit, a hundred do not.
      {" 0 10 0 10 0 1 0 3 0 100", kInconsistentInput, "  to many trials, need to quit            2"},
      {" 0 10 0 10 0 1 0 1 0", kParseError, " can not parse input file at line            2"},
      {" 0 10 0 10 0 1 0 1 0 &", kParseError, " can not parse input file at line            2"},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    ReadHere r(std::string("BOXOFCIRCLES\n") + c.data + "\n&\n");
    EXPECT_EQ(r.status, c.status) << c.data;
    ASSERT_FALSE(r.log.empty()) << c.data;
    EXPECT_EQ(r.log.front(), c.message) << c.data;
    // The last record echoes the refused data line unchanged, leading blank included.
    EXPECT_EQ(r.log.back(), c.data) << c.data;
  }
  // The closing line must be there and open with "&".
  for (const char* tail : {"", "END\n", "  REMARK &\n"}) {
    // In turn: no closing line at all, a line without "&", and a line where "&" is not the first
    // word.
    ScratchFolder folder;
    ReadHere r(std::string("BOXOFCIRCLES\n 0 10 0 10 0 1 0 0.5 0 3\n") + tail);
    EXPECT_EQ(r.status, kParseError) << tail;
  }
  ScratchFolder folder;
  // Blanks before the "&" and text after it are accepted.
  EXPECT_EQ(ReadHere("BOXOFCIRCLES\n 0 10 0 10 0 1 0 0.5 0 3\n  & 3 ignored\n").status, kSuccess);
}

// A random-number error (an invalid seed) fails the generator's line through the normal
// error path: the run ends with its status line and "finished".
TEST(BoxOfCircles, RandomNumberErrorEndsTheRunNormally) {
  ScratchFolder folder;
  ReadHere r("DUMM -5\n" + kCircles);
  EXPECT_EQ(r.status, kInconsistentInput);
  ASSERT_GE(r.log.size(), 3u);
  EXPECT_EQ(r.log[r.log.size() - 3], " inconsistent parameters at line            3");
  EXPECT_EQ(r.store.ncircles, 0);

  // The same error again, now through the whole program, which reads tovel.dat from the scratch
  // folder.
  testing_support::writeFile("tovel.dat", "DUMM -5\n" + kEllipses);
  std::ostringstream console;
  Streams().console = &console;
  EXPECT_EQ(TOVEL(), kInconsistentInput);
  // The stream points at a local object and must be reset before that object goes out of scope, or
  // later output would go to a dead stream.
  Streams().console = nullptr;
  const auto log = readLines(kLogFile);
  ASSERT_FALSE(log.empty());
  // The first line of the log is the status as a number, equal to the value TOVEL returned.
  EXPECT_EQ(std::stoi(log.front()), kInconsistentInput);
  EXPECT_EQ(testing_support::rtrim(readLines(kProgressFile).back()), " finished");
}

TEST(BoxOfEllipses, FieldWithoutIntersections) {
  ScratchFolder folder;
  ReadHere r(kEllipses);
  ASSERT_EQ(r.status, kSuccess) << testing::PrintToString(r.log);
  const Store& s = r.store;
  ASSERT_EQ(s.nellipses, 60);
  const auto pairs = ellipsePairs(s);
  // Crossing boundaries and one ellipse inside another are counted apart. Both must be zero here
  // because the last value of kEllipses forbids nesting.
  EXPECT_EQ(pairs.intersecting, 0);
  EXPECT_EQ(pairs.nested, 0);
  const auto ellipse = [&s](int i) -> const EllipseRecord& { return s.ELLIPSEDATA(i); };
  EXPECT_EQ(deepestCover(ellipse, s.nellipses, -5, 45, -5, 25, 20000, inEllipse), 1);
  for (int i = 1; i <= s.nellipses; ++i) {
    const EllipseRecord& e = s.ELLIPSEDATA(i);
    EXPECT_TRUE(e.be / e.ae >= minratio && e.be / e.ae <= maxratio) << i;
    EXPECT_TRUE(e.angle >= 0 && e.angle <= 180) << i;
    EXPECT_EQ(e.subtype, kEllipseInhomogeneity);
    EXPECT_EQ(e.he, -1.0);
    EXPECT_EQ(e.qe, -1.0);
    // fe is half the distance between the foci. For ae = 2 and be = 0.6 it is sqrt(4 - 0.36) =
    // 1.908, and eta0 is about 0.31, the value whose tanh is be / ae = 0.3.
    EXPECT_DOUBLE_EQ(e.fe, std::sqrt(e.ae * e.ae - e.be * e.be));
    // The boundary's elliptical radius: a = f cosh(eta0), b = f sinh(eta0).
    EXPECT_NEAR(e.fe * std::cosh(e.eta0), e.ae, 1e-9 * e.ae);
    EXPECT_NEAR(e.fe * std::sinh(e.eta0), e.be, 1e-9 * e.ae);
    EXPECT_EQ(e.label, fio::Chars("Elliptici" + fio::I(i, 5) + " ", 100));
    EXPECT_EQ(s.OUTPUTCONTROL.elemkind[static_cast<std::size_t>(e.listpos)], 31);
  }
  EXPECT_THAT(r.log[1], HasSubstr("average long"));
  EXPECT_THAT(r.log[2], HasSubstr("average short"));
  // For ellipses the size written is the mean long axis of the input line, 2.0.
  EXPECT_THAT(readLines("size.tmp"), ElementsAre(" " + fio::PG(2.0, 24, 15, 3)));
  EXPECT_EQ(ellipseValues(ReadHere(kEllipses).store), ellipseValues(s));
  EXPECT_NE(ellipseValues(ReadHere("DUMM 3\n" + kEllipses).store), ellipseValues(s));
}

// Without the no-nesting switch small ellipses may lie inside large ones, never across them.
TEST(BoxOfEllipses, NestingOnlyWhenAllowed) {
  ScratchFolder folder;
  const std::string nesting = "BOXOFELLIPSES\n 0 20 0 20 0 1 0.01 4 3 1 1.5 0 180 80 0 0\n&\n";
  ReadHere r(nesting);
  ASSERT_EQ(r.status, kSuccess) << testing::PrintToString(r.log);
  const auto pairs = ellipsePairs(r.store);
  EXPECT_EQ(pairs.intersecting, 0);
  // Some nesting must really occur; otherwise the check for crossings would say nothing about
  // ellipses inside others.
  EXPECT_GT(pairs.nested, 0);

  // The last four characters are the switch 0, a line end, "&" and a line end. Replacing them
  // turns the switch to 1 and leaves the other values as they are.
  ReadHere apart(nesting.substr(0, nesting.size() - 4) + "1\n&\n");
  ASSERT_EQ(apart.status, kSuccess);
  EXPECT_EQ(ellipsePairs(apart.store).nested, 0);
  EXPECT_EQ(ellipsePairs(apart.store).intersecting, 0);
}

TEST(BoxOfEllipses, EllipseFileAndReuse) {
  ScratchFolder folder;
  ReadHere generated(kEllipses);
  const std::vector<std::string> lines = readLines("ellipse.tmp");
  ASSERT_EQ(lines.size(), 3u * 60);
  EXPECT_EQ(lines[0], "Elliptical        1");
  EXPECT_EQ(lines[1].size(), 6u * 18 + 1);
  EXPECT_EQ(lines[2], "&");
  ASSERT_EQ(generatorRecords("ellipse.tmp").size(), 60u);

  ReadHere reused("BOXOFELLIPSES REUSE\n 0 40 0 20 0 1 0.01 2 0.5 0.6 0.2 0 180 60 0 1\n&\n");
  ASSERT_EQ(reused.status, kSuccess) << testing::PrintToString(reused.log);
  EXPECT_EQ(reused.console.str(), " Reusing ellipse data from  file ellipse.tmp\n");
  ASSERT_EQ(reused.store.nellipses, 60);
  const std::vector<double> a = ellipseValues(reused.store), b = ellipseValues(generated.store);
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 5e-10 * std::abs(b[i])) << i;
  // The records hold six numbers and no subtype or order, so reading them back has to set both, as
  // generating does.
  EXPECT_EQ(reused.store.ELLIPSEDATA(60).subtype, kEllipseInhomogeneity);
  EXPECT_EQ(reused.store.ELLIPSEDATA(60).order, 100);
}

// Draws that can never be used (every axis ratio above 0.9, or below 0.001) count as trials.
TEST(BoxOfEllipses, RedrawsCountAgainstTheTrialLimit) {
  // The first line draws ratios near 2 / 1 = 2, the second near 0.001 / 10 = 0.0001. If such
  // redraws were not counted as trials, the generator would go on drawing without end.
  for (const char* data : {" 0 10 0 10 0 1 0.01 1 0.01 2 0.01 0 180 1 0 1",
                           " 0 10 0 10 0 1 0.01 10 0.01 0.001 0.0001 0 180 1 0 0"}) {
    ScratchFolder folder;
    ReadHere r(std::string("BOXOFELLIPSES\n") + data + "\n&\n");
    EXPECT_EQ(r.status, kInconsistentInput) << data;
    ASSERT_FALSE(r.log.empty());
    EXPECT_EQ(r.log.front(), "  to many trials, need to quit            2") << data;
  }
}

TEST(BoxOfEllipses, Refusals) {
  struct Case {
    const char* data;
    int status;
    const char* message;
  };
  // A complete line has sixteen values; the last case has fifteen. Unlike the radius of
  // BOXOFCIRCLES, which may have a deviation of 0, both axes need a positive one.
  const Case cases[] = {
      {" 10 0 0 10 0 1 0 2 1 1 1 0 0 3 0 0", kInconsistentInput, "  xmax can not be less than xmin, line            2"},
      {" 0 10 10 0 0 1 0 2 1 1 1 0 0 3 0 0", kInconsistentInput, "  ymax can not be less than ymin, line            2"},
      {" 0 10 3 3 0 1 0 2 1 1 1 0 0 3 0 0", kInconsistentInput, "  box has no height, line            2"},
      {" 0 10 0 10 0 -1 0 2 1 1 1 0 0 3 0 0", kInconsistentInput,
       "  negative conductivity standard  deviation, line            2"},
      {" 0 10 0 10 0 1 0 0 1 1 1 0 0 3 0 0", kInconsistentInput, "  nonpositive mean long axis, line            2"},
      {" 0 10 0 10 0 1 0 2 0 1 1 0 0 3 0 0", kInconsistentInput, "  nonpositive stdev long axis, line            2"},
      {" 0 10 0 10 0 1 0 2 1 0 1 0 0 3 0 0", kInconsistentInput, "  nonpositive mean short axis, line            2"},
      {" 0 10 0 10 0 1 0 2 1 1 0 0 0 3 0 0", kInconsistentInput, "  nonpositive stdev short axis, line            2"},
      {" 0 10 0 10 0 1 0 2 1 1 1 0 0 0 0 0", kInconsistentInput, "  need at least one ellipse, line            2"},
      {" 0 10 0 10 0 1 0 2 1 1 1 0 0 3 0", kParseError, " can not parse input file at line            2"},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    ReadHere r(std::string("BOXOFELLIPSES\n") + c.data + "\n&\n");
    EXPECT_EQ(r.status, c.status) << c.data;
    ASSERT_FALSE(r.log.empty()) << c.data;
    EXPECT_EQ(r.log.front(), c.message) << c.data;
  }
  ScratchFolder folder;
  // There is no data line either, but the missing file is reported first, when the keyword is
  // read.
  ReadHere missing("BOXOFELLIPSES REUSE\n");
  EXPECT_EQ(missing.status, kFileNotOpened);
  EXPECT_EQ(missing.log.front(), " could not open file ellipse.tmp");
}

TEST(BoxParticles, RegularGridOfStarts) {
  ScratchFolder folder;
  Store s;
  s.PARTICLEDATA.npart = 2;
  // The first window has no width, and 0 divisions are accepted in that direction: it gives one
  // column of 4 particles at x = 5. The second gives 2 x 1, so 2 + 4 + 2 = 8 in total.
  LinesRun r(s, "BOXPARTICLES 5 5 0 10 0 4\nBOXPARTICLES 0 4 0 2 2 1\n");
  ASSERT_EQ(r.status, kSuccess) << testing::PrintToString(r.log);
  const ParticleData& p = s.PARTICLEDATA;
  ASSERT_EQ(p.npart, 8);
  // Particles count from 1 and two were there before, so the first line fills 3 to 6. They sit at
  // the centres of cells 10 / 4 = 2.5 high, the lowest at 1.25.
  const std::vector<double> ys(p.yp.begin() + 3, p.yp.begin() + 7);
  EXPECT_THAT(ys, ElementsAre(1.25, 3.75, 6.25, 8.75));
  EXPECT_EQ(p.xp[3], 5.0);
  EXPECT_EQ(p.plabel[3], fio::Chars("Particle     3 ", 100));
  EXPECT_EQ(p.xp[7], 1.0);
  EXPECT_EQ(p.xp[8], 3.0);
  EXPECT_EQ(p.yp[8], 1.0);
  EXPECT_EQ(r.in.linecounter, 2);

  struct Case {
    const char* line;
    const char* message;
  };
  // Reversed limits in x or y are a wrong window. Zero divisions are refused here because this
  // window has a width, unlike the first one above.
  for (const Case& c : {Case{"BOXPARTICLES 6 5 0 10 1 1", " particle window incorrect, line           1"},
                        Case{"BOXPARTICLES 0 5 10 0 1 1", " particle window incorrect, line           1"},
                        Case{"BOXPARTICLES 0 5 0 10 0 1", " to few particle divisions, line           1"},
                        Case{"BOXPARTICLES 0 5 0 10 2 -1", " to few particle divisions, line           1"}}) {
    ReadHere bad(std::string(c.line) + "\n");
    EXPECT_EQ(bad.status, kInconsistentInput) << c.line;
    EXPECT_EQ(bad.log.front(), c.message) << c.line;
    EXPECT_EQ(bad.store.PARTICLEDATA.npart, 0);
  }
  EXPECT_EQ(ReadHere("BOXPARTICLES 0 5 0 10 2\n").status, kParseError);
}

}  // namespace
}  // namespace tovel
