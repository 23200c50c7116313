// The stored pseudo-inverse of the head-line constants: the same constants as the solved
// systems, the exact inverse of a square system, inverse.dat kept and refused, and the
// decomposition's progress records.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

#include "base/status.h"
#include "driver/driver.h"
#include "solvefixture.h"
#include "solver/iteration.h"
#include "solver/linesinkconst.h"
#include "solver/solve.h"
#include "solver/solvework.h"
#include "solver/svd.h"

namespace tovel {
namespace {

using solvefixture::LastRun;
using solvefixture::LogCapture;
using solvefixture::Read;
using solvefixture::ReadAndSolve;
using solvefixture::Vertices;
using testing_support::readFile;
using testing_support::readLines;
using testing_support::ScratchFolder;
using testing_support::writeFile;

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// Three winding HEAD strings of ten lines, their heads rising along them, in uniform flow
// with a well; one pass of the outer iteration.
std::string Rivers(const std::string& constraints, int passes = 1) {
  std::string text = "CONSTRAINTS " + constraints + "\nMAXIMUMSOLVEITERATIONS " + std::to_string(passes) +
                     "\nREFERENCEPOINT 3000 0 12\nUNIFORM 0.5 0\nBASEANDTHICKNESS 0 20\nCONDUCTIVITY 5\n"
                     "SOLVEONLY\nPRECISION 3\n";
  for (int s = 0; s < 3; ++s) {
    std::vector<complex> p;
    std::vector<double> h;
    for (int k = 0; k <= 10; ++k) {
      p.push_back({250.0 * s + 30.0 * std::sin(k), -500.0 + 100.0 * k + 40.0 * s});
      h.push_back(10.0 + 0.1 * k + 0.3 * s);
    }
    text += "HEAD r" + std::to_string(s) + "\n" + Vertices(p, h) + "&\n";
  }
  return text + "WELL w\n 150 0 100 0.2\n&\nENDINPUT\n";
}

// Reads the model, decomposes and solves it as the main program does with the SVD solver.
int SvdSolve(Store& store, const std::string& text) {
  const int read = Read(store, text);
  if (read != kSuccess) return read;
  int status = kSuccess;
  SVD(store, status);
  if (status != kSuccess) return status;
  SOLVE(store, LastRun(), status, 0, 0);
  return status;
}

// The constants of the first pass are the least-squares fit over all control points, by
// whichever path: elimination and conjugate gradients on the normal equations (ALLPOINTS)
// and the stored pseudo-inverse; each scheme writes them back alike.
TEST(SvdTest, ConstantsAgreeWithTheSolvedSystems) {
  ScratchFolder folder;
  LogCapture log;
  for (const std::string scheme : {"A1S", "FLUXES", "Q1S"}) {
    SCOPED_TRACE(scheme);
    Store gauss, pcg, svd;
    ASSERT_EQ(ReadAndSolve(gauss, Rivers("4 GAUSS ALLPOINTS " + scheme, 3)), kMaxIterations);
    const HeadLineWork reference = LastRun().solve.headwork;
    ASSERT_EQ(ReadAndSolve(pcg, Rivers("4 PCG ALLPOINTS " + scheme, 3)), kMaxIterations);
    const HeadLineWork conjugate = LastRun().solve.headwork;
    ASSERT_EQ(SvdSolve(svd, Rivers("4 SVD " + scheme, 3)), kMaxIterations);
    const HeadLineWork& stored = LastRun().solve.headwork;
    ASSERT_EQ(reference.n, 30);
    ASSERT_EQ(stored.n, 30);
    double largest = 0.0;
    for (int i = 1; i <= 30; ++i) largest = std::max(largest, std::abs(reference.c[At(i)]));
    ASSERT_GT(largest, 0.0);
    for (int i = 1; i <= 30; ++i) {
      EXPECT_NEAR(conjugate.c[At(i)], reference.c[At(i)], 1e-8 * largest) << i;
      EXPECT_NEAR(stored.c[At(i)], reference.c[At(i)], 1e-8 * largest) << i;
      const LineRecord& a = gauss.LINEDATA(i);
      for (const Store* other : {&pcg, &svd}) {
        const LineRecord& b = other->LINEDATA(i);
        if (scheme == "A1S") {
          EXPECT_NEAR(b.coef[1], a.coef[1], 1e-8 * largest) << i;
          EXPECT_NEAR(b.newcoef[1], a.newcoef[1], 1e-8 * largest) << i;
        } else {
          EXPECT_NEAR(b.discharge, a.discharge, 1e-8 * largest) << i;
        }
      }
    }
  }
}

// With one control point per line the system is square: the stored matrix is the exact
// inverse of the unit potentials at the midpoints.
TEST(SvdTest, OneControlPointGivesTheExactInverse) {
  ScratchFolder folder;
  LogCapture log;
  Store store;
  ASSERT_EQ(Read(store, Rivers("1 SVD A1S")), kSuccess);
  int status = kSuccess;
  SVD(store, status);
  ASSERT_EQ(status, kSuccess);
  const int n = 30;
  std::vector<double> M;
  READINVERSE(M, n, n, status);
  ASSERT_EQ(status, kSuccess);
  std::vector<int> S(1, 0);
  for (int l = 1; l <= n; ++l) S.push_back(l);
  std::vector<complex> z;
  HEADLINEPOINTS(store, S, {0.0, 0.0}, 1, z);
  // G(r, l) = phi_l(z_r); M' G = P G = I.
  std::vector<double> G(At(n) * At(n));
  double largest = 0.0;
  for (int r = 1; r <= n; ++r)
    for (int l = 1; l <= n; ++l) {
      G[At(r - 1) + At(n) * At(l - 1)] = HEADBASIS(store, l, z[At(r - 1)]);
      largest = std::max(largest, std::abs(G[At(r - 1) + At(n) * At(l - 1)]));
    }
  double inverse = 0.0;
  for (double v : M) inverse = std::max(inverse, std::abs(v));
  for (int i = 1; i <= n; ++i)
    for (int l = 1; l <= n; ++l) {
      double s = 0.0;
      for (int r = 1; r <= n; ++r) s += M[At(r - 1) + At(n) * At(i - 1)] * G[At(r - 1) + At(n) * At(l - 1)];
      EXPECT_NEAR(s, i == l ? 1.0 : 0.0, 1e-12 * n * largest * inverse) << i << " " << l;
    }
  // The decomposition's progress: the last record is the whole work, 2 n n m + 4 n.
  const auto progress = readLines(kProgressTmpFile);
  ASSERT_EQ(progress.size(), 1u);
  const int total = 2 * n * n + 4 * n;
  const int step = total / 100;
  const int last = (total - 1) - (total - 1) % step;
  fio::Record expected;
  expected << last / step << last << total;
  EXPECT_EQ(progress[0], expected.str());
}

// inverse.dat is written by one run and read back by the next as it stands; a file that
// does not fit the model is refused with its file and line.
TEST(SvdTest, InverseFileIsCheckedWhenRead) {
  ScratchFolder folder;
  const int nrows = 3, ncols = 2;
  const std::vector<double> M{1.0, 2.0, 3.0, -4.0, 5.5e-30, 6.0};
  int status = kSuccess;
  WRITEINVERSE(M, nrows, ncols, status);
  ASSERT_EQ(status, kSuccess);
  EXPECT_EQ(readLines(kInverseFile).size(), 3u);
  std::vector<double> back;
  READINVERSE(back, nrows, ncols, status);
  ASSERT_EQ(status, kSuccess);
  EXPECT_EQ(back, M);

  struct Bad {
    const char* name;
    int nrows, ncols;
    std::string content;  // empty: no file
    const char* message;
  };
  const Bad cases[] = {
      {"missing", 3, 2, "", "does not exist"},
      {"a record short", 3, 2, "1 2\n3 4\n", "does not fit this model"},
      {"a value short", 3, 2, "1 2\n3 4\n5\n", "does not fit this model"},
      {"a record too many", 2, 2, "1 2\n3 4\n5 6\n", "does not fit this model"},
      {"records too long", 3, 1, "1 2\n3 4\n5 6\n", "does not fit this model"},
      {"not numbers", 3, 2, "1 2\nx y\n5 6\n", "not a list of numbers"},
      {"not finite", 3, 2, "1 2\n3 nan\n5 6\n", "inverse.dat, line"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(kInverseFile);
    if (*c.content.c_str() != '\0') writeFile(kInverseFile, c.content);
    LogCapture log;
    std::vector<double> read{9.0};
    status = kSuccess;
    READINVERSE(read, c.nrows, c.ncols, status);
    EXPECT_EQ(status, kSolverFailed);
    EXPECT_TRUE(read.empty());
    const std::string text = log.text();
    EXPECT_NE(text.find(c.message), std::string::npos) << text;
    EXPECT_NE(text.find(kInverseFile), std::string::npos) << text;
  }
}

// A decomposition that cannot be made removes the inverse.dat of an earlier run: the solve
// that follows must not take another model's inverse for this one's.
TEST(SvdTest, FailedDecompositionLeavesNoInverse) {
  ScratchFolder folder;
  LogCapture log;
  writeFile(kInverseFile, "1\n");
  Store store;
  // A line end that is no number (as a broken model file might give): the unit potentials
  // are no numbers either.
  ASSERT_EQ(Read(store, Rivers("4 SVD A1S")), kSuccess);
  store.LINEDATA(7).x2 = std::nan("");
  int status = kSuccess;
  SVD(store, status);
  EXPECT_EQ(status, kSolverFailed);
  EXPECT_FALSE(std::filesystem::exists(kInverseFile));
  EXPECT_NE(log.text().find("is not finite"), std::string::npos);
}

// Without head lines the inverse is empty, and no progress record is written.
TEST(SvdTest, NoHeadLinesGiveAnEmptyInverse) {
  ScratchFolder folder;
  LogCapture log;
  Store store;
  ASSERT_EQ(Read(store, "CONSTRAINTS 4 SVD A1S\nREFERENCEPOINT 3000 0 12\nUNIFORM 0.5 0\nSOLVEONLY\n"
                        "WELL w\n 150 0 100 0.2\n&\nENDINPUT\n"),
            kSuccess);
  int status = kSuccess;
  SVD(store, status);
  EXPECT_EQ(status, kSuccess);
  ASSERT_TRUE(std::filesystem::exists(kInverseFile));
  EXPECT_EQ(readFile(kInverseFile), "");
  EXPECT_FALSE(std::filesystem::exists(kProgressTmpFile));
}

// Whole runs: WARMSVD takes the constants from the inverse.dat of the run before, as it
// stands; after a change of the model the old file no longer fits and the run fails.
TEST(SvdTest, WarmRunReusesTheInverse) {
  ScratchFolder folder;
  const std::string cold = Rivers("4 SVD A1S");
  writeFile("tovel.dat", cold);
  ASSERT_EQ(TOVEL(solvefixture::PhasesKeepingLastRun()), kMaxIterations);
  const HeadLineWork first = LastRun().solve.headwork;
  ASSERT_EQ(first.n, 30);

  // A marked inverse (every value doubled) is read, not rewritten, and doubles the
  // constants of the first pass.
  std::vector<double> M;
  int status = kSuccess;
  READINVERSE(M, 120, 30, status);
  ASSERT_EQ(status, kSuccess);
  for (double& v : M) v *= 2.0;
  WRITEINVERSE(M, 120, 30, status);
  const std::string marked = readFile(kInverseFile);
  std::string warm = cold;
  warm.replace(warm.find("SOLVEONLY"), 9, "SOLVEONLY\nWARMSVD");
  writeFile("tovel.dat", warm);
  ASSERT_EQ(TOVEL(solvefixture::PhasesKeepingLastRun()), kMaxIterations);
  EXPECT_EQ(readFile(kInverseFile), marked);
  const HeadLineWork& again = LastRun().solve.headwork;
  ASSERT_EQ(again.n, 30);
  double largest = 0.0;
  for (int i = 1; i <= 30; ++i) largest = std::max(largest, std::abs(first.c[At(i)]));
  for (int i = 1; i <= 30; ++i) EXPECT_NEAR(again.c[At(i)], 2.0 * first.c[At(i)], 1e-10 * largest) << i;

  // One string fewer: 20 head lines against the 30 of the file.
  std::string changed = warm;
  const std::size_t from = changed.find("HEAD r2");
  changed.erase(from, changed.find("WELL w") - from);
  writeFile("tovel.dat", changed);
  EXPECT_EQ(TOVEL(), kSolverFailed);
  EXPECT_EQ(readFile(kInverseFile), marked);
  EXPECT_NE(readFile(kLogFile).find("inverse.dat does not fit this model"), std::string::npos);
}

}  // namespace
}  // namespace tovel
