// The string solves of the types without heads: each string meets its condition once the
// model has converged.
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

#include "base/status.h"
#include "solvefixture.h"
#include "solver/gensolve.h"
#include "solver/iteration.h"
#include "solver/solvework.h"
#include "solver/stringcommon.h"
#include "solver/stringsolve.h"

namespace tovel {
namespace {

using solvefixture::LastRun;
using solvefixture::Evaluate;
using solvefixture::LogCapture;
using solvefixture::ReadAndSolve;
using testing_support::ScratchFolder;

double F(const LineRecord& line, double X) { return ElementFunction(line.coef.data(), line.order, X); }

// Discharge along the left normal (or along the element) just left of local coordinate X.
double Qn(Store& s, const LineRecord& line, double X) { return NormalDischarge(line, Evaluate(s, OnElement(line, X, 1e-7)).W); }
double Qs(Store& s, const LineRecord& line, double X) { return TangentialDischarge(line, Evaluate(s, OnElement(line, X, 1e-7)).W); }

double Length(const LineRecord& l) { return std::hypot(l.x2 - l.x1, l.y2 - l.y1); }

struct Case {
  const char* name;
  std::string block;
  std::function<void(Store&, const StringRecord&)> check;
};

TEST(StringSolveTest, EachTypeMeetsItsCondition) {
  const std::vector<Case> cases = {
      {"EXTRACTION joins its elements and extracts rate times length",
       "EXTRACTION e\n 0 0 0.05\n 40 10 0.05\n 80 0 0.05\n 120 20 0.05\n&\n",
       [](Store& s, const StringRecord& r) {
         double length = 0.0, extracted = 0.0;
         for (int p = 1; p <= r.nlines; ++p) {
           const LineRecord& l = s.LINEDATA(r.line(p));
           length += Length(l);
           extracted += LineExtraction(l);
           EXPECT_NEAR(F(l, -1.0), p == 1 ? 0.0 : F(s.LINEDATA(r.line(p - 1)), 1.0), 1e-12) << p;
         }
         EXPECT_NEAR(extracted, 0.05 * length, 1e-10);
       }},
      {"JUMPQT of one element starts at 0", "JUMPQT j\n 0 0 0.02\n 50 0 0.01\n&\n",
       [](Store& s, const StringRecord& r) { EXPECT_NEAR(F(s.LINEDATA(r.line(1)), -1.0), 0.0, 1e-12); }},
      {"JUMPQT of two elements starts and ends at 0", "JUMPQT j\n 0 0 0.02\n 50 0 0.01\n 100 0 -0.01\n&\n",
       [](Store& s, const StringRecord& r) {
         const LineRecord& a = s.LINEDATA(r.line(1));
         const LineRecord& b = s.LINEDATA(r.line(2));
         EXPECT_NEAR(F(a, -1.0), 0.0, 1e-12);
         EXPECT_NEAR(F(b, -1.0), F(a, 1.0), 1e-12);
         EXPECT_NEAR(F(b, 1.0), 0.0, 1e-12);
       }},
      // Discharges at points between the control points, within the discretisation error of
      // class 4 (the ends of the strings are singular); the uniform flow is 0.41.
      {"QNORMAL of zero is a barrier", "QNORMAL wall\n 50 -100 0\n 50 0 0\n 50 100 0\n&\n",
       [](Store& s, const StringRecord& r) {
         for (int p = 1; p <= r.nlines; ++p)
           for (const double X : {-0.6, 0.0, 0.6}) EXPECT_NEAR(Qn(s, s.LINEDATA(r.line(p)), X), 0.0, 1e-3);
       }},
      {"NORMALDISCHARGE gives its discharge on the left", "NORMALDISCHARGE n\n 50 -100 0.2\n 50 0 0.2\n 50 100 0.2\n&\n",
       [](Store& s, const StringRecord& r) {
         for (int p = 1; p <= r.nlines; ++p)
           for (const double X : {-0.6, 0.0, 0.6}) EXPECT_NEAR(Qn(s, s.LINEDATA(r.line(p)), X), 0.2, 1e-3);
       }},
      {"QTANGENTIAL gives its discharge along the string", "QTANGENTIAL t\n 50 -100 0.3\n 50 0 0.3\n 50 100 0.3\n&\n",
       [](Store& s, const StringRecord& r) {
         for (int p = 1; p <= r.nlines; ++p)
           for (const double X : {-0.6, 0.0, 0.6}) EXPECT_NEAR(Qs(s, s.LINEDATA(r.line(p)), X), 0.3, 1e-3);
       }},
      {"HWELL extracts its discharge at one head", "HWELL h\n 50\n 40 -30\n 60 30\n&\n",
       [](Store& s, const StringRecord& r) {
         const LineRecord& l = s.LINEDATA(r.line(1));
         EXPECT_NEAR(LineExtraction(l), 50.0, 1e-9);
         for (const double X : {-0.5, 0.0, 0.5}) EXPECT_NEAR(Qs(s, l, X), 0.0, 0.02);
       }},
      {"DRAIN carries its extraction with its resistance", "DRAIN d\n 2\n 40\n 50 -100\n 50 0\n 50 100\n&\n",
       [](Store& s, const StringRecord& r) {
         const double resistance = s.AQUIFERDATA.conductivity / (40.0 * 2.0);
         for (int p = 1; p <= r.nlines; ++p) {
           const LineRecord& l = s.LINEDATA(r.line(p));
           for (const double X : {-0.6, 0.0, 0.6}) EXPECT_NEAR(resistance * F(l, X) + Qs(s, l, X), 0.0, 1e-3);
         }
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    LogCapture log;
    Store store;
    const std::string text = "BASEANDTHICKNESS 0 20\nCONDUCTIVITY 5\nUNIFORM 0.4 0.1\nREFERENCEPOINT 1000 200 25\n"
                             "SOLVEONLY\nPRECISION 4\nMAXIMUMSOLVEITERATIONS 300\n" + c.block +
                             "WELL w\n -60 20 30 0.2\n&\nENDINPUT\n";
    ASSERT_EQ(ReadAndSolve(store, text), kSuccess);
    for (int l = 1; l <= store.nlines; ++l) EXPECT_EQ(LastRun().solve.lineflags[static_cast<std::size_t>(l)], 1);
    c.check(store, store.STRINGDATA(1));
  }
}

// A closed boundary of line sinks without end terms and without a resistance term (a closed
// QTANGENTIAL of zero, the third boundary of a reservoir) is an equipotential whose elements
// can all shift their a(0) together without moving any water. The iteration must converge
// all the same, to a boundary of one head that passes the water the model extracts inside.
TEST(StringSolveTest, ClosedEquipotentialBoundariesConverge) {
  struct Closed {
    const char* name;
    std::string block;
    double extraction;  // the net extraction inside the boundary
  };
  const std::vector<Closed> cases = {
      {"closed QTANGENTIAL of zero", "QTANGENTIAL t\n -25 -25 0\n 25 -25 0\n 25 25 0\n -25 25 0\n -25 -25 0\n&\n", 0.0},
      {"reservoir", "RESERVOIR r\n 5\n -25 -25\n 25 -25\n 25 25\n -25 25\n&\n", 5.0},
  };
  for (const Closed& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    LogCapture log;
    Store store;
    const std::string text = "BASEANDTHICKNESS 0 20\nCONDUCTIVITY 10\nUNIFORM 0.1 0\nREFERENCEPOINT 1000 0 25\n"
                             "SOLVEONLY\nMAXIMUMSOLVEITERATIONS 100\n" + c.block + "ENDINPUT\n";
    ASSERT_EQ(ReadAndSolve(store, text), kSuccess);
    EXPECT_LT(LastRun().solve.iterations, 100);
    // One head along the boundary, 0.05 outside it; the uniform flow alone would make the
    // heads of the upstream and downstream sides differ by 0.025.
    std::vector<double> heads;
    for (const double t : {-20.0, -10.0, 0.0, 10.0, 20.0})
      for (const complex z : {complex(t, -25.05), complex(25.05, t), complex(t, 25.05), complex(-25.05, t)})
        heads.push_back(solvefixture::Head(store, z));
    const auto [low, high] = std::minmax_element(heads.begin(), heads.end());
    EXPECT_LT(*high - *low, 3e-4);
    // Mass balance: the water entering a circle of radius 100 is the extraction inside.
    constexpr int n = 720;
    double inflow = 0.0;
    for (int k = 0; k < n; ++k) {
      const complex u = std::polar(1.0, 2.0 * std::acos(-1.0) * (k + 0.5) / n);
      const complex W = Evaluate(store, 100.0 * u).W;  // Qx - i Qy
      inflow -= (W.real() * u.real() - W.imag() * u.imag()) * (2.0 * std::acos(-1.0) * 100.0 / n);
    }
    EXPECT_NEAR(inflow, c.extraction, 1e-8);
  }
}

}  // namespace
}  // namespace tovel
