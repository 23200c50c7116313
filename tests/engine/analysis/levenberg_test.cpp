// The Levenberg-Marquardt search on heads linear in the parameters, where the fit, the
// matrix of the derivatives and the covariance are known in closed form.
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <regex>

#include "analysis/levenberg.h"
#include "base/status.h"
#include "inversefixture.h"

namespace {

using namespace tovel;
using inversefixture::Evaluation;
using inversefixture::LinearHeads;
using inversefixture::Parameter;
using inversefixture::Streams;
using inversefixture::Vector;
using testing_support::readLines;

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Three observations of two parameters, h = a + B theta, B = [[1, 0], [0, 1], [1, 1]], so
// J^T J = [[2, 1], [1, 2]]. The measured heads are those of theta = (2.5, 0.05) plus the
// residual c (1, 1, -1), which is orthogonal to both columns: the least-squares fit is that
// theta, the errors at the fit are -c (1, 1, -1).
LinearHeads Design(double c) {
  LinearHeads m;
  m.a = {10.0, 20.0, 30.0};
  m.B = {{1.0, 0.0}, {0.0, 1.0}, {1.0, 1.0}};
  m.measured = {12.5 + c, 20.05 + c, 32.55 - c};
  return m;
}

class LevenbergTest : public ::testing::Test {
 protected:
  int run(LinearHeads& model, const std::vector<Parameter>& parameters) {
    inversefixture::AddParameters(store, parameters);
    int status = kSuccess;
    LEVENBERG(store, status, std::ref(model), &outcome);
    return status;
  }
  std::vector<std::string> report() const { return readLines(kInverseReportFile); }

  Streams streams;
  Store store;
  InverseOutcome outcome;
};

TEST_F(LevenbergTest, FitsExactHeads) {
  LinearHeads model = Design(0.0);
  ASSERT_EQ(run(model, {{1.0, 1.0, 10.0}, {0.01, 0.2, 1.0}}), kSuccess);
  EXPECT_NEAR(outcome.values[1], 2.5, 1e-6 * 2.5);
  EXPECT_NEAR(outcome.values[2], 0.05, 1e-6 * 0.05);
  EXPECT_GE(outcome.iterations, 2);
  // The store holds the fitted values, and the last evaluation was made with them.
  EXPECT_EQ(store.STRINGDATA(1).conductivity, outcome.values[1]);
  EXPECT_EQ(model.evaluations.back().values, outcome.values);
  EXPECT_EQ(model.evaluations.back().derivative, 0);
}

// The matrix built from the derivative of sum |e|^p: from any power the search reaches the
// exact fit, for smooth objectives (p > 1) in a few steps; the matrix of the squares alone
// gives steps off by |e|^(p-2). The power 1 is not smooth at the fit, which differences of
// the objective resolve only step by step.
TEST_F(LevenbergTest, FitsExactHeadsAtEveryPower) {
  for (const double p : {1.0, 1.5, 3.0, 4.0}) {
    Store fresh;
    store = fresh;
    LinearHeads model = Design(0.0);
    model.power = p;
    store.INVERSEDATA.power = p;
    store.INVERSEDATA.tolerance = 1e-9;
    store.INVERSEDATA.maxiterations = 50;
    ASSERT_EQ(run(model, {{1.0, 1.0, 10.0}, {0.01, 0.2, 1.0}}), kSuccess) << p;
    EXPECT_NEAR(outcome.values[1], 2.5, 1e-6) << p;
    EXPECT_NEAR(outcome.values[2], 0.05, 1e-6) << p;
    if (p > 1.0) {
      EXPECT_LE(outcome.iterations, 8) << p;
    }
  }
}

// Least squares of a linear model: the fit is the closed form, H = 2 J^T J, and the
// covariance is s^2 (J^T J)^-1 with s^2 the variance of the errors about their mean.
TEST_F(LevenbergTest, CovarianceOfALinearModelIsTheClosedForm) {
  const double c = 0.01;
  LinearHeads model = Design(c);
  ASSERT_EQ(run(model, {{1.0, 1.0, 10.0}, {0.01, 0.2, 1.0}}), kSuccess);
  EXPECT_NEAR(outcome.values[1], 2.5, 1e-9);
  EXPECT_NEAR(outcome.values[2], 0.05, 1e-9);

  const double JtJ[2][2] = {{2.0, 1.0}, {1.0, 2.0}};
  const double inverse[2][2] = {{2.0 / 3.0, -1.0 / 3.0}, {-1.0 / 3.0, 2.0 / 3.0}};
  const double mean = -c / 3.0, meansquared = c * c;
  const double s2 = meansquared - mean * mean;
  ASSERT_TRUE(outcome.statistics);
  for (int i = 1; i <= 2; ++i) {
    for (int j = 1; j <= 2; ++j) {
      EXPECT_NEAR(outcome.H(i, j), 2.0 * JtJ[i - 1][j - 1], 1e-6) << i << j;
      EXPECT_NEAR(outcome.covariance(i, j), s2 * inverse[i - 1][j - 1], 1e-6 * s2) << i << j;
    }
  }
  EXPECT_NEAR(outcome.correlation(1, 2), -0.5, 1e-6);
  EXPECT_NEAR(outcome.correlation(1, 1), 1.0, 1e-12);
}

// The report of the fit above with the second parameter a reservoir's rate (area 200).
TEST_F(LevenbergTest, ReportLayout) {
  LinearHeads model = Design(0.01);
  ASSERT_EQ(run(model, {{1.0, 1.0, 10.0}, {0.01, 0.2, 1.0, kAreaInner, 200.0}}), kSuccess);
  const auto lines = report();
  const std::regex iteration(R"( Iteration: {0,2}\d{1,3} Change:[ .0-9E+-]{8} Error:[ .0-9E+-]{8})");
  const std::regex time(R"( Inverse model (started  at|finished at): \d\d:\d\d:\d\d)");
  std::size_t k = 0;
  for (int i = 0; i <= outcome.iterations; ++i, ++k) {
    ASSERT_LT(k, lines.size());
    EXPECT_TRUE(std::regex_match(lines[k], iteration)) << lines[k];
    EXPECT_EQ(lines[k].substr(11, 3), fio::I(i, 3));
  }
  EXPECT_TRUE(std::regex_match(lines[k++], time)) << lines[k - 1];
  EXPECT_TRUE(std::regex_match(lines[k++], time)) << lines[k - 1];

  const std::string rule = " " + std::string(74, '-');
  const std::string zone1 = fio::Chars("ZONE 1", 100), zone2 = fio::Chars("ZONE 2", 100);
  const std::vector<std::string> table{
      "",
      rule,
      " Parameters fitted by the inverse model",
      rule,
      "",
      rule,
      "Parameter ID   1; Value  0.25000E+01; from " + zone1,
      "Parameter ID   2; Value  0.50000E-01; Leakage number   1; from " + zone2,
      "Reservoar area   0.20000E+03 total extraction   0.10000E+02",
      rule,
      "",
      "",
      "",
      rule,
      " Estimate of the variance-covariance matrix",
      rule,
      "",
      rule,
      "   ID          1         2",
      rule,
      "    1   |   0.59E-04 -0.30E-04",
      "    2   |  -0.30E-04  0.59E-04",
      rule,
      "",
      "",
      "",
      rule,
      " Estimate of the correlation matrix",
      rule,
      "",
      rule,
      "   ID          1         2",
      rule,
      "    1   |   0.10E+01 -0.50E+00",
      "    2   |  -0.50E+00  0.10E+01",
      rule,
  };
  EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(k), lines.end()), table);

  // The same iteration lines on the console; on the progress stream as I5, 2 E15.3.
  EXPECT_NE(streams.console.str().find(lines[0]), std::string::npos);
  const auto progress = streams.progress();
  ASSERT_EQ(progress.size(), static_cast<std::size_t>(outcome.iterations + 1));
  EXPECT_TRUE(std::regex_match(progress[1], std::regex(R"( {4}1 {6}0\.\d{3}E[+-]\d\d {6}0\.\d{3}E[+-]\d\d)")))
      << progress[1];
}

TEST_F(LevenbergTest, TrialsStayWithinTheBounds) {
  LinearHeads model = Design(0.0);  // theta1 = 2.5 lies above its upper bound 2
  ASSERT_EQ(run(model, {{0.5, 1.0, 2.0}, {0.01, 0.2, 1.0}}), kSuccess);
  EXPECT_EQ(outcome.values[1], 2.0);
  for (const Evaluation& e : model.trials()) {
    EXPECT_GE(e.values[1], 0.5);
    EXPECT_LE(e.values[1], 2.0);
    EXPECT_GE(e.values[2], 0.01);
    EXPECT_LE(e.values[2], 1.0);
  }
}

// A parameter that no head depends on keeps its value in every trial, is named in the
// report, and has no variance.
TEST_F(LevenbergTest, ParameterWithoutInfluenceIsHeld) {
  LinearHeads model = Design(0.01);
  for (Vector& row : model.B) row.push_back(0.0);
  ASSERT_EQ(run(model, {{1.0, 1.0, 10.0}, {0.01, 0.2, 1.0}, {1.0, 7.0, 9.0}}), kSuccess);
  for (const Evaluation& e : model.trials()) EXPECT_EQ(e.values[3], 7.0);
  EXPECT_NEAR(outcome.values[1], 2.5, 1e-9);
  EXPECT_TRUE(Contains(report(), " zero gradient of parameter            3"));
  ASSERT_TRUE(outcome.statistics);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(outcome.covariance(i, 3), 0.0);
    EXPECT_EQ(outcome.covariance(3, i), 0.0);
  }
  EXPECT_GT(outcome.covariance(1, 1), 0.0);
}

// Second derivatives from differences of the objective: on a quadratic objective the matrix
// is its Hessian 2 J^T J, one-sided and central.
TEST_F(LevenbergTest, SecondDerivativesGiveTheHessian) {
  for (const int sidedness : {0, 1}) {
    Store fresh;
    store = fresh;
    store.INVERSEDATA.derivativeorder = 2;
    store.INVERSEDATA.sidedness = sidedness;
    LinearHeads model = Design(0.01);
    ASSERT_EQ(run(model, {{1.0, 1.0, 10.0}, {0.01, 0.2, 1.0}}), kSuccess) << sidedness;
    // One-sided gradients are off by half the step times the curvature.
    const double tolerance = sidedness == 1 ? 1e-7 : 1e-3;
    EXPECT_NEAR(outcome.values[1], 2.5, tolerance * 2.5) << sidedness;
    EXPECT_NEAR(outcome.values[2], 0.05, tolerance * 0.05) << sidedness;
    EXPECT_NEAR(outcome.H(1, 1), 4.0, 1e-3) << sidedness;
    EXPECT_NEAR(outcome.H(1, 2), 2.0, 1e-3) << sidedness;
    EXPECT_NEAR(outcome.H(2, 1), 2.0, 1e-3) << sidedness;
  }
}

// Difference points: absolute (conductivity x step) for a value of 0, relative otherwise; a
// step that hardly changes the objective grows tenfold.
TEST_F(LevenbergTest, DifferencePointsAndTheirSteps) {
  store.AQUIFERDATA.conductivity = 4.0;
  LinearHeads model = Design(0.0);
  ASSERT_EQ(run(model, {{0.0, 0.0, 10.0}, {0.01, 0.2, 1.0}}), kSuccess);
  // Parameter 1 from 0: minus point 4e-5 changes the objective by 3e-5 relative, so its step
  // grows to 1e-4; the plus point is twice the minus point.
  std::vector<double> first;
  for (std::size_t e = 1; e < model.evaluations.size() && first.size() < 3; ++e) first.push_back(model.evaluations[e].values[1]);
  ASSERT_EQ(first.size(), 3u);
  EXPECT_DOUBLE_EQ(first[0], 4.0 * 1e-5);
  EXPECT_DOUBLE_EQ(first[1], 4.0 * 1e-4);
  EXPECT_DOUBLE_EQ(first[2], 2.0 * 4.0 * 1e-4);
  // Parameter 2 from 0.2: relative points.
  const Evaluation& minus2 = model.evaluations[4];
  EXPECT_EQ(minus2.values[1], 0.0);
  EXPECT_NEAR(minus2.values[2], 0.2 * (1.0 - 1e-5), 1e-15);
}

// The elements named to a derivative evaluation: those whose values differ from the previous
// evaluation (the one just moved and the one put back); the trials name none.
TEST_F(LevenbergTest, DerivativeEvaluationsNameTheChangedElements) {
  LinearHeads model = Design(0.01);
  for (Vector& row : model.B) row.push_back(0.5);
  ASSERT_EQ(run(model, {{1.0, 1.0, 10.0}, {0.01, 0.2, 1.0, kAreaInner, -1.0}, {1.0, 7.0, 9.0}}), kSuccess);
  const int s2 = store.INVERSEDATA.par(2).pstring;
  Vector previous = model.evaluations.front().values;
  for (std::size_t e = 1; e < model.evaluations.size(); ++e) {
    const Evaluation& ev = model.evaluations[e];
    std::vector<int> differing;
    for (int i = 1; i <= 3; ++i)
      if (ev.values[static_cast<std::size_t>(i)] != previous[static_cast<std::size_t>(i)])
        differing.push_back(store.INVERSEDATA.par(i).pstring);
    previous = ev.values;
    if (ev.derivative == 0 || differing.size() > 2) {
      EXPECT_TRUE(ev.changed.all()) << e;
      continue;
    }
    for (std::size_t k = 0; k < 2; ++k)
      EXPECT_EQ(ev.changed.changed[k].string, k < differing.size() ? differing[k] : 0) << e;
  }
  // The reservoir's parameter names its area-sink record.
  bool named = false;
  for (const Evaluation& ev : model.evaluations)
    for (const ChangedElement& c : ev.changed.changed)
      if (c.string == s2) named = named || c.area == 1;
  EXPECT_TRUE(named);
}

// ---------------------------------------------------------------------------------------
// Ends of the search.

TEST_F(LevenbergTest, WithoutParameters) {
  LinearHeads model = Design(0.0);
  EXPECT_EQ(run(model, {}), kNoInverseParameters);
  EXPECT_EQ(report(), (std::vector<std::string>{" no parameters to optimize"}));
  EXPECT_NE(streams.log().find(" no parameters to optimize"), std::string::npos);
  EXPECT_TRUE(model.evaluations.empty());
}

TEST_F(LevenbergTest, StopFileBeforeTheRun) {
  testing_support::writeFile(kStopFile, "");
  LinearHeads model = Design(0.0);
  EXPECT_EQ(run(model, {{1.0, 1.0, 10.0}}), kSuccess);
  EXPECT_TRUE(store.run(kRunUserStop));
  EXPECT_FALSE(std::filesystem::exists(kStopFile));
  EXPECT_FALSE(std::filesystem::exists(kInverseReportFile));
  EXPECT_TRUE(model.evaluations.empty());
}

// The iteration limit holds over the least number of iterations: a limit of 1 ends after the
// first.
TEST_F(LevenbergTest, LimitOfOneIterationStopsAtTheFirst) {
  store.INVERSEDATA.maxiterations = 1;
  LinearHeads model = Design(0.0);
  EXPECT_EQ(run(model, {{1.0, 1.0, 10.0}, {0.01, 0.2, 1.0}}), kInverseFirstIteration);
  EXPECT_EQ(outcome.iterations, 1);
  const auto lines = report();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[4], " Maximum number of inverse model iterations reached");
  EXPECT_EQ(lines[5], " Stoped at first iteration, inverse model failed");
  EXPECT_NE(streams.log().find(" Stoped at first iteration, inverse model failed"), std::string::npos);
}

TEST_F(LevenbergTest, TwoIterationsEvenWhenTheFirstStepConverges) {
  store.INVERSEDATA.tolerance = 0.5;
  LinearHeads model = Design(0.0);
  EXPECT_EQ(run(model, {{1.0, 2.4, 10.0}, {0.01, 0.06, 1.0}}), kSuccess);
  EXPECT_EQ(outcome.iterations, 2);
}

// A start that already meets the heads exactly succeeds at once.
TEST_F(LevenbergTest, PerfectStartSucceedsAtOnce) {
  LinearHeads model = Design(0.0);
  EXPECT_EQ(run(model, {{1.0, 2.5, 10.0}, {0.01, 0.05, 1.0}}), kSuccess);
  EXPECT_EQ(model.evaluations.size(), 1u);
  EXPECT_EQ(outcome.iterations, 0);
  const auto lines = report();
  EXPECT_TRUE(Contains(lines, " the model meets the observed heads exactly"));
  EXPECT_TRUE(Contains(lines, "Parameter ID   1; Value  0.25000E+01; from " + fio::Chars("ZONE 1", 100)));
  EXPECT_FALSE(Contains(lines, " Estimate of the variance-covariance matrix"));
}

TEST_F(LevenbergTest, ObjectiveThatIsNoNumber) {
  LinearHeads model = Design(0.0);
  model.tamper = [](int, const Evaluation&, int&, HeadComparison& r) {
    r.powersum = std::numeric_limits<double>::quiet_NaN();
  };
  EXPECT_EQ(run(model, {{1.0, 1.0, 10.0}}), kInitialGuessUnusable);
  EXPECT_TRUE(Contains(report(), " initial guess can not be used"));
  EXPECT_NE(streams.console.str().find(" initial guess can not be used"), std::string::npos);
}

TEST_F(LevenbergTest, FirstObjectiveTooLarge) {
  LinearHeads model = Design(0.0);
  model.tamper = [](int, const Evaluation&, int&, HeadComparison& r) { r.powersum = 2e100; };
  EXPECT_EQ(run(model, {{1.0, 1.0, 10.0}}), kComputationFailed);
  EXPECT_EQ(report(), (std::vector<std::string>{" Objective function to large, inverse failed"}));
  const std::string log = streams.log();
  EXPECT_NE(log.find("2.000000000000000E+100"), std::string::npos) << log;
  EXPECT_NE(log.find(" Objective function to large, inverse failed"), std::string::npos);
}

TEST_F(LevenbergTest, FailedFirstEvaluation) {
  LinearHeads model = Design(0.0);
  model.tamper = [](int, const Evaluation&, int& status, HeadComparison&) { status = kSolverFailed; };
  EXPECT_EQ(run(model, {{1.0, 1.0, 10.0}}), kSolverFailed);
  const std::string log = streams.log();
  EXPECT_NE(log.find("  code         -14\n model can not be solved during inversion"), std::string::npos) << log;
  EXPECT_EQ(report(), (std::vector<std::string>{" model can not be solved during inversion"}));
}

// A failure in the second iteration ends the search with the values of the first; the final
// evaluation decides the status.
TEST_F(LevenbergTest, FailedLaterEvaluationEndsTheSearch) {
  LinearHeads model = Design(0.01);
  int firstOfSecond = 0;
  model.tamper = [&](int i, const Evaluation&, int& status, HeadComparison&) {
    if (i == firstOfSecond) status = kComputationFailed;
  };
  inversefixture::AddParameters(store, {{1.0, 1.0, 10.0}, {0.01, 0.2, 1.0}});
  {
    // The number of evaluations up to the first accepted step, from an undisturbed run.
    Store probe = store;
    LinearHeads undisturbed = Design(0.01);
    InverseOutcome o;
    int st = kSuccess;
    probe.INVERSEDATA.maxiterations = 1;
    LEVENBERG(probe, st, std::ref(undisturbed), &o);
    firstOfSecond = static_cast<int>(undisturbed.evaluations.size()) + 1;
  }
  int status = kSuccess;
  LEVENBERG(store, status, std::ref(model), &outcome);
  EXPECT_EQ(status, kSuccess);
  EXPECT_EQ(outcome.iterations, 2);
  EXPECT_TRUE(Contains(report(), " model can not be solved during inversion"));
  EXPECT_EQ(model.evaluations.back().derivative, 0);
}

// Every step raises the objective: the factor grows past maxlambda in the first iteration.
TEST_F(LevenbergTest, ObjectiveThatCanNotBeImproved) {
  LinearHeads model = Design(0.01);
  model.tamper = [](int i, const Evaluation& e, int&, HeadComparison& r) {
    if (i > 1 && e.derivative == 0) r.powersum += 1e6;
  };
  EXPECT_EQ(run(model, {{1.0, 1.0, 10.0}, {0.01, 0.2, 1.0}}), kInverseFirstIteration);
  const auto lines = report();
  EXPECT_TRUE(Contains(lines, " Objective function can not be improved, iteration:           1"));
  EXPECT_TRUE(Contains(lines, " Stoped at first iteration, inverse model failed"));
  // lambda 1e-3 times 10 per rejected trial until above 1e5: nine trials.
  EXPECT_EQ(model.trials().size(), 1u + 9u);
}

TEST_F(LevenbergTest, LaterObjectiveTooLargeEndsTheSearch) {
  LinearHeads model = Design(0.01);
  model.tamper = [](int i, const Evaluation& e, int&, HeadComparison& r) {
    if (i > 1 && e.derivative == 0) r.powersum = 1e101;
  };
  EXPECT_EQ(run(model, {{1.0, 1.0, 10.0}, {0.01, 0.2, 1.0}}), kInverseFirstIteration);
  EXPECT_TRUE(Contains(report(), " Objective function to large for inverse"));
  EXPECT_NE(streams.log().find(" Objective function to large for inverse"), std::string::npos);
}

// Two parameters that act alike: their matrix is singular, so there is no covariance.
TEST_F(LevenbergTest, SingularMatrixGivesNoCovariance) {
  LinearHeads model;
  model.a = {1.0, 2.0, 3.0};
  model.B = {{1.0, 1.0}, {2.0, 2.0}, {0.5, 0.5}};
  model.measured = {1.0 + 6.0, 2.0 + 12.0, 3.0 + 3.0 + 0.01};
  ASSERT_EQ(run(model, {{1.0, 2.0, 10.0}, {1.0, 2.0, 10.0}}), kSuccess);
  const auto lines = report();
  EXPECT_TRUE(Contains(lines, " Can not compute covariance matrix,Hessian singular"));
  EXPECT_FALSE(Contains(lines, " Estimate of the variance-covariance matrix"));
  EXPECT_NE(streams.console.str().find(" Can not compute covariance matrix, Hessian singular"), std::string::npos);
  EXPECT_FALSE(outcome.statistics);
}

}  // namespace
