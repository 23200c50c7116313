#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "formats/fortio.h"
#include "base/runio.h"
#include "base/status.h"
#include "driver/solution.h"
#include "driver/solution_fws.h"
#include "solver/svd.h"
#include "elements/headq.h"
#include "elements/line.h"
#include "elements/linefar.h"
#include "elements/nesting.h"
#include "elements/omegaw.h"
#include "modelfixture.h"
#include "scratch.h"

namespace {

using namespace tovel;
using modelfixture::Builder;
using testing_support::readFile;
using testing_support::readLines;
using testing_support::ScratchFolder;
using testing_support::writeFile;

// Values as the two text forms hold them: 15 or 16 significant digits (free format, rounded
// until the text no longer changes) and 7 (E15.7).
double SnapFree(double v) {
  for (int i = 0; i < 4; ++i) v = *fio::ToDouble(fio::FreeItem(v));
  return v;
}
double SnapFws(double v) { return *fio::ToDouble(fio::E(v, 15, 7)); }

enum class Form { Free, Unformatted, Fws };

template <class... T>
std::string Rec(const T&... values) {
  fio::Record r;
  (r << ... << values);
  return r.str();
}

Store Model(Form form, unsigned seed = 21) {
  Store s;
  modelfixture::EveryKind(s);
  std::mt19937_64 rng(seed);
  const modelfixture::Snap snap = form == Form::Free ? SnapFree : form == Form::Fws ? SnapFws : modelfixture::Exact;
  modelfixture::FillCoefficients(s, rng, snap, form == Form::Free);
  // solution.fws holds both series of an elliptical inhomogeneity, each to 7 digits.
  if (form == Form::Fws) {
    for (int e = 1; e <= s.nellipses; ++e)
      for (auto& c : s.ELLIPSEDATA(e).outside) c = complex(SnapFws(c.real()), SnapFws(c.imag()));
  }
  s.OUTPUTCONTROL.flag[kOutFormattedSolution] = form == Form::Free;
  s.OUTPUTCONTROL.flag[kOutFwsSolution] = form == Form::Fws;
  INIT_OMEGAW(s);
  return s;
}

// Omega, W and the conductivity of both stores agree bit for bit at random points.
void ExpectSameField(Store& a, Store& b, unsigned seed = 4) {
  INIT_OMEGAW(a);
  INIT_OMEGAW(b);
  std::mt19937_64 rng(seed);
  for (const complex z : modelfixture::Points(300, rng)) {
    EVALMASK mask;
    PointEval pa, pb;
    OMEGAW(a, z, mask, pa);
    OMEGAW(b, z, mask, pb);
    ASSERT_EQ(pa.omega.real(), pb.omega.real()) << z;
    ASSERT_EQ(pa.omega.imag(), pb.omega.imag()) << z;
    ASSERT_EQ(pa.W.real(), pb.W.real()) << z;
    ASSERT_EQ(pa.W.imag(), pb.W.imag()) << z;
    ASSERT_EQ(pa.K, pb.K) << z;
  }
}

// The reservoir's drain string is no entry of the element list and has no place in
// solution.fws: it keeps the coefficients of the model.
void KeepDrain(const Store& from, Store& to) {
  for (int s = 1; s <= from.nstrings; ++s) {
    if (from.STRINGDATA(s).listpos != -1 || from.STRINGDATA(s).type != kDrain) continue;
    for (int k = 1; k <= from.STRINGDATA(s).nlines; ++k) {
      const int l = from.STRINGDATA(s).line(k);
      to.LINEDATA(l) = from.LINEDATA(l);
    }
  }
}

class SolutionFiles : public ::testing::Test {
 protected:
  ScratchFolder folder_;
};

TEST_F(SolutionFiles, FreeFormatRoundTripReproducesTheField) {
  Store a = Model(Form::Free);
  int status = kSuccess;
  WRITESOLUTIONFILE(a, status);
  Store b = a;
  modelfixture::ClearCoefficients(b, true);
  for (int s = 1; s <= b.nstrings; ++s) b.STRINGDATA(s).lines.assign(1, 0);  // the file gives them back
  READSOLUTIONFILE(b, status);
  ASSERT_EQ(status, kSuccess);
  EXPECT_EQ(b.FARFIELDDATA.xref, a.FARFIELDDATA.xref);
  for (int s = 1; s <= a.nstrings; ++s) EXPECT_EQ(b.STRINGDATA(s).lines, a.STRINGDATA(s).lines);
  ExpectSameField(a, b);
  // The new set of the lines equals the current one.
  for (int l = 1; l <= b.nlines; ++l) {
    EXPECT_EQ(b.LINEDATA(l).newcoef, b.LINEDATA(l).coef);
    EXPECT_EQ(b.LINEDATA(l).newnfar, b.LINEDATA(l).nfar);
  }
}

TEST_F(SolutionFiles, FreeFormatKeepsEveryValueExactly) {
  Store a = Model(Form::Unformatted);
  a.OUTPUTCONTROL.flag[kOutFormattedSolution] = true;
  int status = kSuccess;
  WRITESOLUTIONFILE(a, status);
  Store b = a;
  modelfixture::ClearCoefficients(b, true);
  READSOLUTIONFILE(b, status);
  ASSERT_EQ(status, kSuccess);
  for (int l = 1; l <= a.nlines; ++l)
    for (int k = 0; k <= a.LINEDATA(l).order; ++k)
    {
      const double v = a.LINEDATA(l).coef[k];
      EXPECT_EQ(b.LINEDATA(l).coef[k], v);
    }
}

TEST_F(SolutionFiles, UnformattedRoundTripReproducesTheFieldWithTheConstantAndReference) {
  Store a = Model(Form::Unformatted);
  int status = kSuccess;
  WRITESOLUTIONFILE(a, status);
  Store b = a;
  modelfixture::ClearCoefficients(b, true);
  READSOLUTIONFILE(b, status);
  ASSERT_EQ(status, kSuccess);
  EXPECT_EQ(b.FARFIELDDATA.constant, a.FARFIELDDATA.constant);
  EXPECT_EQ(b.FARFIELDDATA.yref, a.FARFIELDDATA.yref);
  ExpectSameField(a, b);
}

TEST_F(SolutionFiles, EitherFormReadsBackWhateverTheSwitchSays) {
  for (const bool formatted : {true, false}) {
    Store a = Model(formatted ? Form::Free : Form::Unformatted);
    int status = kSuccess;
    WRITESOLUTIONFILE(a, status);
    Store b = a;
    modelfixture::ClearCoefficients(b, true);
    b.OUTPUTCONTROL.flag[kOutFormattedSolution] = !formatted;
    READSOLUTIONFILE(b, status);
    ASSERT_EQ(status, kSuccess) << formatted;
    ExpectSameField(a, b);
  }
  // A translation run writes the free format without FORMATTED and reads it back.
  Store a = Model(Form::Free);
  a.OUTPUTCONTROL.flag[kOutFormattedSolution] = false;
  a.RUNFLAGS[kRunTranslate] = true;
  int status = kSuccess;
  WRITESOLUTIONFILE(a, status);
  EXPECT_EQ(readLines(kSolutionFile).at(3), " strings");
  Store b = a;
  modelfixture::ClearCoefficients(b, true);
  READSOLUTIONFILE(b, status);
  ASSERT_EQ(status, kSuccess);
  ExpectSameField(a, b);
}

// The unformatted layout without the constant and the reference point, record by record:
// the four counts; per string (i, nlines), per line (j, line, N, t), a(0..N) and 80
// far-field slots; per circle (i, N) and its series; per ellipse (i, N) and c_in or c_out;
// per area sink (i, m), the constant rate and gamma(1..m).
void WriteCommonUnformattedLayout(const Store& a) {
  fio::BinaryWriter file;
  ASSERT_TRUE(file.open(kSolutionFile));
  const auto record = [&](auto... values) {
    fio::BinaryRecord r;
    (r << ... << values);
    file.write(r);
  };
  using I = std::int32_t;
  record(I(a.nstrings), I(a.ncircles), I(a.nellipses), I(a.nareas));
  for (int i = 1; i <= a.nstrings; ++i) {
    const StringRecord& s = a.STRINGDATA(i);
    record(I(i), I(s.nlines));
    for (int j = 1; j <= s.nlines; ++j) {
      const LineRecord& l = a.LINEDATA(s.line(j));
      record(I(j), I(s.line(j)), I(l.order), I(l.nfar));
      for (int k = 0; k <= l.order; ++k) record(l.coef[static_cast<std::size_t>(k)]);
      for (int m = 1; m <= 80; ++m) record(l.far[static_cast<std::size_t>(m)]);
    }
  }
  for (int i = 1; i <= a.ncircles; ++i) {
    const CircleRecord& c = a.CIRCLEDATA(i);
    record(I(i), I(c.order));
    for (int k = 0; k <= c.order; ++k) record(c.A[static_cast<std::size_t>(k)]);
  }
  for (int i = 1; i <= a.nellipses; ++i) {
    const EllipseRecord& e = a.ELLIPSEDATA(i);
    record(I(i), I(e.order));
    for (int k = 0; k <= e.order; ++k)
      record(e.subtype == kEllipseInhomogeneity ? e.inside[static_cast<std::size_t>(k)] : e.outside[static_cast<std::size_t>(k)]);
  }
  for (int i = 1; i <= a.nareas; ++i) {
    const AreaSinkRecord& r = a.AREASINKDATA(i);
    record(I(i), I(r.nbasis2));
    record(r.rate);
    for (int k = 1; k <= r.nbasis2; ++k) record(r.gamma[static_cast<std::size_t>(k)]);
  }
  file.close();
}

// A model solved elsewhere: its file holds no constant, which then follows from the
// reference head of the input, as the solve sets it.
TEST_F(SolutionFiles, UnformattedFileWithoutTheConstantTakesItFromTheReferenceHead) {
  for (const bool balanced : {false, true}) {
    SCOPED_TRACE(balanced);
    Store a = Model(Form::Unformatted);
    // The reference head that the model's constant gives.
    EVALMASK mask;
    PointEval atReference;
    OMEGAW(a, complex(a.FARFIELDDATA.xref, a.FARFIELDDATA.yref), mask, atReference);
    a.FARFIELDDATA.refhead = HeadOf(atReference.K, a.AQUIFERDATA, atReference.omega.real());
    ASSERT_GT(a.FARFIELDDATA.refhead, 0.0);
    a.FARFIELDDATA.headstring = balanced ? 1 : 0;
    WriteCommonUnformattedLayout(a);

    Store b = a;
    modelfixture::ClearCoefficients(b, false);  // the input gives the reference point
    Streams().log.open(kLogFile);
    int status = kSuccess;
    READSOLUTIONFILE(b, status);
    Streams().log.close();
    ASSERT_EQ(status, kSuccess);
    EXPECT_NEAR(b.FARFIELDDATA.constant, a.FARFIELDDATA.constant, 1e-12 * std::abs(a.FARFIELDDATA.constant));
    std::mt19937_64 rng(9);
    for (const complex z : modelfixture::Points(200, rng)) {
      PointEval pa, pb;
      OMEGAW(a, z, mask, pa);
      OMEGAW(b, z, mask, pb);
      ASSERT_NEAR(pa.omega.real(), pb.omega.real(), 1e-12 * std::abs(a.FARFIELDDATA.constant)) << z;
      ASSERT_EQ(pa.omega.imag(), pb.omega.imag()) << z;
      ASSERT_EQ(pa.W, pb.W) << z;
    }
    // Without a reference point the solve balances the constant, which the file cannot give.
    EXPECT_EQ(readFile(kLogFile).find("holds no constant") != std::string::npos, balanced);
  }
}

TEST_F(SolutionFiles, FwsRoundTripReproducesTheField) {
  Store a = Model(Form::Fws);
  int status = kSuccess;
  WRITESOLUTIONFILE(a, status);
  Store b = a;
  modelfixture::ClearCoefficients(b, false);
  KeepDrain(a, b);
  READFWS(b, status);
  ASSERT_EQ(status, kSuccess);
  ExpectSameField(a, b);
}

TEST_F(SolutionFiles, TranslationRoundTripReproducesTheField) {
  Store a = Model(Form::Fws);
  // The free format derives the outside series of an elliptical inhomogeneity from its
  // inside series; with only the constant term both forms hold the same series.
  for (int k = 1; k <= NmaxEllipse; ++k) a.ELLIPSEDATA(1).inside[k] = a.ELLIPSEDATA(1).outside[k] = 0.0;
  a.OUTPUTCONTROL.flag[kOutFwsSolution] = false;
  int status = kSuccess;
  WRITESOLUTIONFILE(a, status);  // the unformatted solution of an earlier run

  // Solution to fws: read it, write it with the fws switch forced on (and the free form of a
  // translation run), then read back what was written.
  Store b = a;
  b.RUNFLAGS[kRunTranslate] = true;
  modelfixture::ClearCoefficients(b, true);
  READSOLUTIONFILE(b, status);
  ASSERT_EQ(status, kSuccess);
  ExpectSameField(a, b);
  b.OUTPUTCONTROL.flag[kOutFwsSolution] = true;
  WRITESOLUTIONFILE(b, status);
  Store b2 = b;
  modelfixture::ClearCoefficients(b2, true);
  READSOLUTIONFILE(b2, status);
  ASSERT_EQ(status, kSuccess);
  ExpectSameField(a, b2);

  // Fws to solution in a fresh model: read solution.fws, write "solution", read it back.
  Store c = a;
  c.RUNFLAGS[kRunTranslate] = true;
  modelfixture::ClearCoefficients(c, false);
  KeepDrain(a, c);
  READFWS(c, status);
  ASSERT_EQ(status, kSuccess);
  ExpectSameField(a, c);
  WRITESOLUTIONFILE(c, status);
  Store d = c;
  modelfixture::ClearCoefficients(d, true);
  READSOLUTIONFILE(d, status);
  ASSERT_EQ(status, kSuccess);
  for (int l = 1; l <= a.nlines; ++l) EXPECT_EQ(d.LINEDATA(l).coef, a.LINEDATA(l).coef) << l;
  for (int i = 1; i <= a.ncircles; ++i) EXPECT_EQ(d.CIRCLEDATA(i).A, a.CIRCLEDATA(i).A) << i;
  ExpectSameField(a, d);
}

TEST_F(SolutionFiles, FwsLayout) {
  Store a = Model(Form::Fws);
  int status = kSuccess;
  WRITESOLUTIONFILE(a, status);
  const auto lines = readLines(kFwsFile);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "FarField");
  EXPECT_EQ(lines[1], fio::E(a.FARFIELDDATA.constant, 15, 7));
  auto find = [&](const std::string& label) {
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (testing_support::rtrim(lines[i]) == label) return i;
    return lines.size();
  };
  // The circle of order 100: 202 values, split after 200.
  const std::size_t circle = find("Circle 2");
  ASSERT_LT(circle + 5, lines.size());
  EXPECT_EQ(lines[circle + 2].size(), 1u + 200u * 15u);
  EXPECT_EQ(lines[circle + 2].substr(0, 1), "*");
  EXPECT_EQ(lines[circle + 3].size(), 2u * 15u);
  EXPECT_EQ(lines[circle + 4].substr(0, 1), "*");
  // An area sink lists its inner string, then its outer string.
  const AreaSinkRecord& area = a.AREASINKDATA(1);
  const std::size_t inner = find(a.STRINGDATA(area.innerstring).label);
  const std::size_t outer = find(a.STRINGDATA(area.outerstring).label);
  EXPECT_EQ(outer, inner + 1 + static_cast<std::size_t>(a.STRINGDATA(area.innerstring).nlines));
  // A well: its discharge.
  const std::size_t well = find("Well 1");
  ASSERT_LT(well + 1, lines.size());
  EXPECT_EQ(lines[well + 1], (fio::Record() << 100.0).str());
}

TEST_F(SolutionFiles, FwsReaderUnderJacobiFillsBothSets) {
  Store a = Model(Form::Fws);
  int status = kSuccess;
  WRITESOLUTIONFILE(a, status);
  Store b = a;
  modelfixture::ClearCoefficients(b, false);
  b.SOLVERSETTINGS.jacobi = true;
  READFWS(b, status);
  ASSERT_EQ(status, kSuccess);
  const int l = b.STRINGDATA(1).line(1);
  EXPECT_EQ(b.LINEDATA(l).far, a.LINEDATA(l).far);
  EXPECT_EQ(b.LINEDATA(l).newfar, a.LINEDATA(l).far);
  EXPECT_EQ(b.LINEDATA(l).newcoef, a.LINEDATA(l).coef);
}

TEST_F(SolutionFiles, WalkingOrderOfTheFwsFile) {
  Store s;
  Builder b{s};
  using modelfixture::Square;
  const int open = b.string(kHead, {{0.0, 0.0}, {5.0, 0.0}, {5.0, 5.0}}, false);
  const int ccw = b.string(kInhomogeneity, Square({0.0, 0.0}, 10.0), true, 1.0);           // first edge +x
  const int cw = b.string(kInhomogeneity, {{10.0, 0.0}, {0.0, 0.0}, {0.0, 10.0}, {10.0, 10.0}}, true, 1.0);
  const int small = b.string(kInhomogeneity, Square({0.0, 0.0}, 0.5), true, 1.0);          // test point outside
  const int vertical = b.string(kInhomogeneity, {{0.0, 0.0}, {0.0, -10.0}, {10.0, -10.0}}, true, 1.0);
  int inside = 0;
  INSIDESTRING(s.STRINGDATA(ccw), s, inside);
  EXPECT_EQ(inside, -1);
  INSIDESTRING(s.STRINGDATA(cw), s, inside);
  EXPECT_EQ(inside, 0);
  EXPECT_FALSE(FwsReversed(s, open));
  EXPECT_FALSE(FwsReversed(s, ccw));
  EXPECT_TRUE(FwsReversed(s, cw));
  EXPECT_TRUE(FwsReversed(s, small));
  EXPECT_TRUE(FwsReversed(s, vertical));
}

TEST_F(SolutionFiles, EmptyModelWritesEveryWord) {
  Store s;
  s.OUTPUTCONTROL.flag[kOutFormattedSolution] = true;
  int status = kSuccess;
  WRITESOLUTIONFILE(s, status);
  const auto lines = readLines(kSolutionFile);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[2], (fio::Record() << 0 << 0 << 0 << 0).str());
  EXPECT_EQ(lines[3], " strings");
  EXPECT_EQ(lines[4], " circles");
  EXPECT_EQ(lines[5], " ellipses");
  EXPECT_EQ(lines[6], " areasinks");
  READSOLUTIONFILE(s, status);
  EXPECT_EQ(status, kSuccess);
}

TEST_F(SolutionFiles, ReadingOverwritesTheCounts) {
  Store a = Model(Form::Free);
  int status = kSuccess;
  WRITESOLUTIONFILE(a, status);
  Store b = a;
  Builder more{b};
  more.string(kHead, {{100.0, 0.0}, {110.0, 0.0}}, false);
  more.circle({100.0, 100.0}, 1.0, 1.0, 2);
  b.STRINGDATA(1).nlines = 7;
  READSOLUTIONFILE(b, status);
  ASSERT_EQ(status, kSuccess);
  EXPECT_EQ(b.nstrings, a.nstrings);
  EXPECT_EQ(b.ncircles, a.ncircles);
  EXPECT_EQ(b.STRINGDATA(1).nlines, a.STRINGDATA(1).nlines);
}

TEST_F(SolutionFiles, EllipticalInhomogeneityGetsItsOutsideSeriesFromTheInside) {
  Store s;
  Builder b{s};
  s.OUTPUTCONTROL.flag[kOutFormattedSolution] = true;
  b.ellipse({0.0, 0.0}, 4.0, 3.0, 10.0, kEllipseInhomogeneity, 2.0, 10);
  b.ellipse({0.0, 20.0}, 10.0, 9.99, 0.0, kEllipseInhomogeneity, 2.0, 100);  // eta0 about 3.8
  for (int e = 1; e <= 2; ++e)
    for (int k = 0; k <= s.ELLIPSEDATA(e).order; ++k) s.ELLIPSEDATA(e).inside[k] = complex(0.5 / (k + 1), -0.25 / (k + 1));
  int status = kSuccess;
  WRITESOLUTIONFILE(s, status);
  Store r = s;
  r.ELLIPSEDATA(1).outside[0] = complex(7.0, 8.0);
  READSOLUTIONFILE(r, status);
  ASSERT_EQ(status, kSuccess);
  const EllipseRecord& e = r.ELLIPSEDATA(1);
  EXPECT_EQ(e.outside[0], complex(7.0, 8.0));
  for (int k = 1; k <= 10; ++k) {
    const double E = std::exp(2.0 * k * e.eta0);
    EXPECT_DOUBLE_EQ(e.outside[k].real(), e.inside[k].real() * (1.0 - E));
    EXPECT_DOUBLE_EQ(e.outside[k].imag(), -e.inside[k].imag() * (1.0 + E));
  }
  const EllipseRecord& thin = r.ELLIPSEDATA(2);
  for (int k = 1; k <= 100; ++k) {
    EXPECT_TRUE(std::isfinite(thin.outside[k].real()) && std::isfinite(thin.outside[k].imag())) << k;
    if (2.0 * k * thin.eta0 >= 500.0) {
      EXPECT_EQ(thin.outside[k], complex(0.0, 0.0)) << k;
    }
  }
}

TEST_F(SolutionFiles, OldStyleFilesHoldOneMoreValuePerString) {
  Store a = Model(Form::Free);
  int status = kSuccess;
  WRITESOLUTIONFILE(a, status);
  // Insert a real after each string record.
  std::string text;
  int string = 0;
  bool inStrings = false;
  for (const std::string& line : readLines(kSolutionFile)) {
    text += line + "\n";
    if (line == " strings") inStrings = true;
    if (line == " circles") inStrings = false;
    if (inStrings && string < a.nstrings && line == (fio::Record() << string + 1 << a.STRINGDATA(string + 1).nlines).str()) {
      text += (fio::Record() << 1.5).str() + "\n";
      ++string;
    }
  }
  ASSERT_EQ(string, a.nstrings);
  writeFile(kSolutionFile, text);
  Store b = a;
  modelfixture::ClearCoefficients(b, true);
  READSOLUTIONFILE(b, status);
  EXPECT_EQ(status, kSolutionFileUnreadable);
  status = kSuccess;
  b.OUTPUTCONTROL.flag[kOutOldStyleSolution] = true;
  READSOLUTIONFILE(b, status);
  ASSERT_EQ(status, kSuccess);
  ExpectSameField(a, b);
}

// A checkpoint is the solution of its pass with one more record, "checkpoint" and the pass:
// it reads back in either form as the same field, and the log says what it is. A solution
// written at the end of a solve, or one followed by any other record, is no checkpoint.
TEST_F(SolutionFiles, CheckpointsReadBackAndSayWhichPassTheyHold) {
  const std::string said = "Warning: the solution file is the checkpoint of pass           7, left by a solve";
  for (const Form form : {Form::Free, Form::Unformatted}) {
    SCOPED_TRACE(form == Form::Free ? "free format" : "unformatted");
    Store a = Model(form);
    int status = kSuccess;
    WriteCheckpoint(a, 7, status);
    ASSERT_EQ(status, kSuccess);
    if (form == Form::Free) {
      EXPECT_EQ(readLines(kSolutionFile).back(), Rec("checkpoint", 7));
    }
    const std::string checkpoint = readFile(kSolutionFile);
    WRITESOLUTIONFILE(a, status);
    const std::string solution = readFile(kSolutionFile);
    EXPECT_EQ(checkpoint.substr(0, solution.size()), solution);
    // Another record after the solution: of other words, or (unformatted) of the same length.
    const std::string marker = checkpoint.substr(solution.size(), 4);
    const std::string other =
        solution + (form == Form::Free ? Rec("something", 7) + "\n" : marker + "anything!!1234" + marker);
    for (const auto& [content, isCheckpoint] :
         std::vector<std::pair<std::string, bool>>{{checkpoint, true}, {solution, false}, {other, false}}) {
      writeFile(kSolutionFile, content);
      Store b = a;
      modelfixture::ClearCoefficients(b, true);
      Streams().log.open(kLogFile);
      READSOLUTIONFILE(b, status);
      Streams().log.close();
      ASSERT_EQ(status, kSuccess);
      ExpectSameField(a, b);
      EXPECT_EQ(readFile(kLogFile).find(said) != std::string::npos, isCheckpoint) << readFile(kLogFile);
    }
  }
}

TEST_F(SolutionFiles, MissingFilesGiveStatusSix) {
  Store s;
  int status = kSuccess;
  READSOLUTIONFILE(s, status);
  EXPECT_EQ(status, kSolutionFileUnreadable);
  status = kSuccess;
  READFWS(s, status);
  EXPECT_EQ(status, kSolutionFileUnreadable);
}

// Reads a damaged file into a copy of the model; the status must be -6.
void ExpectUnreadable(const Store& model, Form form, const std::string& content, const std::string& what) {
  writeFile(form == Form::Fws ? kFwsFile : kSolutionFile, content);
  Store b = model;
  int status = kSuccess;
  if (form == Form::Fws)
    READFWS(b, status);
  else
    READSOLUTIONFILE(b, status);
  EXPECT_EQ(status, kSolutionFileUnreadable) << what;
}

TEST_F(SolutionFiles, TruncatedFilesGiveStatusSix) {
  for (const Form form : {Form::Free, Form::Unformatted, Form::Fws}) {
    const Store a = Model(form);
    Store w = a;
    int status = kSuccess;
    WRITESOLUTIONFILE(w, status);
    const std::string path = form == Form::Fws ? kFwsFile : kSolutionFile;
    const std::string full = readFile(path);
    // A text file cut within its last value still reads; every earlier cut must fail.
    std::size_t last = full.size();
    if (form != Form::Unformatted) last = full.rfind('\n', full.size() - 2) + 1;
    // About 200 cuts spread over the file, and every byte of its first 120.
    const std::size_t step = (last / 200) | 1;
    for (std::size_t cut = 0; cut < last; cut += cut < 120 ? 1 : step)
      ExpectUnreadable(a, form, full.substr(0, cut), std::to_string(cut));
    ExpectUnreadable(a, form, full.substr(0, last - 1), "before the last record");
  }
}

// A text file the engine writes and reads back as a solution, written by the engine's own
// writer: the text solution or solution.fws of a model, or inverse.dat of a 4 x 3 matrix.
struct SolutionText {
  const char* name;
  Form form;  // Free and Fws: a solution file; Unformatted stands for inverse.dat
  Store store;
  static constexpr int nrows = 4, ncols = 3;

  bool inverse() const { return form == Form::Unformatted; }
  int refused() const { return inverse() ? kSolverFailed : kSolutionFileUnreadable; }
  // The file as written; empty when the writer failed.
  std::string write() const {
    int status = kSuccess;
    if (inverse()) {
      const std::vector<double> M{1.0, -2.5, 3.25e-7, 4.0, 5.0, 6.0, -7.0, 8.0, 9.0, 1e10, 11.0, 0.125};
      WRITEINVERSE(M, nrows, ncols, status);
    } else {
      Store w = store;
      WRITESOLUTIONFILE(w, status);
    }
    return status == kSuccess ? readFile(name) : std::string();
  }
  // The status of reading the file holding content; values tells whether the reader left
  // values a caller could take (a refused pseudo-inverse is emptied).
  int read(const std::string& content, bool& values) const {
    writeFile(name, content);
    int status = kSuccess;
    values = false;
    if (inverse()) {
      std::vector<double> back;
      READINVERSE(back, nrows, ncols, status);
      values = !back.empty();
    } else {
      Store b = store;
      if (form == Form::Fws)
        READFWS(b, status);
      else
        READSOLUTIONFILE(b, status);
    }
    return status;
  }
};

SolutionText TextFile(Form form, bool areas = true, bool wellLast = false) {
  SolutionText f{form == Form::Free ? kSolutionFile : form == Form::Fws ? kFwsFile : kInverseFile, form, Store()};
  if (f.inverse()) return f;
  f.store = Model(form);
  if (!areas) f.store.nareas = 0;
  if (wellLast) Builder{f.store}.well({0.0, -30.0}, 50.0, 0.1);
  return f;
}

// Each text file the engine writes and reads back, cut inside its last value or keyword,
// inside a record and after its first record, is refused with a message naming it; the whole
// file reads. Without area sinks the text solution ends with the keyword "areasinks".
TEST_F(SolutionFiles, TextFilesCutInsideTheirLastValueAreRefused) {
  const SolutionText files[] = {TextFile(Form::Free), TextFile(Form::Free, false), TextFile(Form::Fws),
                                TextFile(Form::Unformatted)};
  for (const SolutionText& f : files) {
    SCOPED_TRACE(std::string(f.name) + (f.store.nareas > 0 ? " with area sinks" : ""));
    const std::string full = f.write();
    ASSERT_FALSE(full.empty());
    ASSERT_EQ(full.back(), '\n');
    const std::size_t lastLine = full.rfind('\n', full.size() - 2) + 1;
    // The last digit of the last number (trailing blanks of a fixed-form real, or a word of
    // the text solution, may follow it); the cuts fall inside that number.
    const std::size_t last = full.find_last_of("0123456789");
    struct Cut {
      const char* what;
      std::size_t size;
    };
    std::vector<Cut> cuts = {
        {"the last digit", last},
        {"the last exponent", last - 2},
        {"inside the last value", last - 10},
        {"inside a record", lastLine / 2 + 7},
        {"after the first record", full.find('\n') + 1},
    };
    if (f.form == Form::Free) cuts.push_back({"the final s of \"areasinks\"", full.rfind("areasinks") + 8});
    bool values = false;
    for (const Cut& c : cuts) {
      SCOPED_TRACE(c.what);
      Streams().log.open(kLogFile);
      EXPECT_EQ(f.read(full.substr(0, c.size), values), f.refused());
      Streams().log.close();
      EXPECT_NE(readFile(kLogFile).find(f.name), std::string::npos) << readFile(kLogFile);
    }
    EXPECT_EQ(f.read(full, values), kSuccess);
  }
}

TEST_F(SolutionFiles, CorruptCountsGiveStatusSixAndAMessage) {
  const Store a = Model(Form::Free);
  Store w = a;
  int status = kSuccess;
  WRITESOLUTIONFILE(w, status);
  const auto lines = readLines(kSolutionFile);
  auto with = [&](std::size_t index, const std::string& record) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i == index ? record : lines[i]) + "\n";
    return text;
  };
  const int l = a.STRINGDATA(1).line(1);
  const int N = a.LINEDATA(l).order;
  const int t = a.LINEDATA(l).nfar;
  const std::vector<std::pair<std::size_t, std::string>> cases = {
      {2, Rec(1000000, a.ncircles, a.nellipses, a.nareas)},
      {2, Rec(-1, a.ncircles, a.nellipses, a.nareas)},
      {2, Rec(a.nstrings + 1, a.ncircles, a.nellipses, a.nareas)},
      {2, Rec(a.nstrings, a.ncircles, 2000000000, a.nareas)},
      {2, Rec(a.nstrings, a.ncircles, a.nellipses, maxareas + 1)},
      {4, Rec(1, maxinstring + 1)},
      {4, Rec(2, a.STRINGDATA(1).nlines)},
      {5, Rec(1, 0, N, t)},
      {5, Rec(1, a.nlines + 1, N, t)},
      {5, Rec(1, l, maxorder + 1, t)},
      {5, Rec(1, l, N, maxfarterms + 1)},
      {5, Rec(2, l, N, t)},
      {3, " string"},
      {4, " 1 x"},
  };
  Streams().log.open(kLogFile);
  for (const auto& [index, record] : cases) ExpectUnreadable(a, Form::Free, with(index, record), record);
  Streams().log.close();
  const auto log = readLines(kLogFile);
  ASSERT_EQ(log.size(), cases.size());
  EXPECT_NE(log[0].find("the string count out of range, line"), std::string::npos) << log[0];
  EXPECT_NE(log[8].find("the line number out of range, line"), std::string::npos) << log[8];
  EXPECT_EQ(testing_support::rtrim(log[8]).substr(log[8].size() - 2), " 6");

  // The unformatted counts record: the third record.
  Store u = Model(Form::Unformatted);
  WRITESOLUTIONFILE(u, status);
  std::string bytes = readFile(kSolutionFile);
  const std::size_t counts = (4 + 8 + 4) + (4 + 16 + 4) + 4;
  for (const std::uint32_t bad : {0x7fffffffu, 0xffffffffu}) {
    std::string damaged = bytes;
    for (int k = 0; k < 4; ++k) damaged[counts + k] = static_cast<char>((bad >> (8 * k)) & 0xff);
    ExpectUnreadable(u, Form::Unformatted, damaged, "binary count");
  }
}

// The cut points of a text file: every offset inside its last `tail` records, and the end of
// every record before them without its line end (a record that looks whole).
std::vector<std::size_t> CutPoints(const std::string& full, int tail) {
  std::size_t tailStart = full.size() - 1;
  for (int n = 0; n < tail && tailStart > 0; ++n) {
    const std::size_t end = full.rfind('\n', tailStart - 1);
    tailStart = end == std::string::npos ? 0 : end + 1;
  }
  std::vector<std::size_t> cuts;
  for (std::size_t i = 0; i < tailStart; ++i)
    if (full[i] == '\n') cuts.push_back(i);
  for (std::size_t i = tailStart; i < full.size() - 1; ++i) cuts.push_back(i);
  return cuts;
}

// Every file the engine writes and reads back as a solution, cut at every point of its last
// records and at the end of every record, is refused with a message naming it: nothing but
// the whole file (with or without its final line end) reads as a solution. Without area sinks
// the text solution ends with its keyword "areasinks"; with a well last in the element list
// solution.fws ends with its discharge, a record of one real.
TEST_F(SolutionFiles, EveryCutOfATextSolutionFileIsRefused) {
  const SolutionText files[] = {TextFile(Form::Free), TextFile(Form::Free, false), TextFile(Form::Fws),
                                TextFile(Form::Fws, true, true), TextFile(Form::Unformatted)};
  for (const SolutionText& f : files) {
    SCOPED_TRACE(std::string(f.name) + (f.store.nareas > 0 ? " with area sinks" : "") +
                 (f.store.nwells > 2 ? ", a well last" : ""));
    const std::string full = f.write();
    ASSERT_FALSE(full.empty());
    ASSERT_EQ(full.back(), '\n');
    if (f.form == Form::Free) {
      ASSERT_EQ(full.ends_with(" areasinks\n"), f.store.nareas == 0);
    }
    const std::vector<std::size_t> cuts = CutPoints(full, 12);
    Streams().log.open(kLogFile);
    std::size_t accepted = 0;
    for (const std::size_t cut : cuts) {
      bool values = false;
      const int st = f.read(full.substr(0, cut), values);
      if (st == f.refused() && !values) continue;
      if (++accepted <= 5)
        ADD_FAILURE() << "a cut at byte " << cut << " of " << full.size() << " gives status " << st
                      << "; the file ends with \"" << full.substr(cut - std::min<std::size_t>(cut, 40), std::min<std::size_t>(cut, 40)) << "\"";
    }
    Streams().log.close();
    EXPECT_EQ(accepted, 0u);
    // Each refusal names the file.
    std::size_t named = 0;
    for (const std::string& line : readLines(kLogFile)) named += line.find(f.name) != std::string::npos;
    EXPECT_GE(named, cuts.size());
    for (const std::size_t whole : {full.size() - 1, full.size()}) {
      bool values = false;
      EXPECT_EQ(f.read(full.substr(0, whole), values), kSuccess) << whole;
      EXPECT_EQ(values, f.inverse());
    }
  }
}

}  // namespace
