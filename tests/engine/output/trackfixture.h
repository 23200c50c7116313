// Flow fields whose particle paths are known in closed form, written straight into the store
// as a solve would leave them: uniform flow and wells in a confined aquifer (the constant is
// large enough that the head stays above the top everywhere, so the specific discharge is the
// discharge over the thickness); and models read from input text and solved.
#pragma once

#include <cmath>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "base/random.h"
#include "base/runio.h"
#include "base/store.h"
#include "driver/read.h"
#include "modelfixture.h"
#include "scratch.h"
#include "solver/solve.h"

namespace trackfixture {

using tovel::complex;
using tovel::Store;

constexpr double kPi = 3.141592653589793;

struct ConfinedFlow {
  double K = 5.0, H = 20.0, n = 0.25;
  complex Q0{0.0, 0.0};  // uniform discharge (per unit width)

  // The aquifer and far field of the flow, without elements.
  void apply(Store& s) const {
    s.AQUIFERDATA.conductivity = K;
    s.AQUIFERDATA.thickness = H;
    s.AQUIFERDATA.porosity = n;
    s.FARFIELDDATA.Qx0 = Q0.real();
    s.FARFIELDDATA.Qy0 = Q0.imag();
    s.FARFIELDDATA.xref = 1e4;
    s.FARFIELDDATA.yref = 0.0;
    s.FARFIELDDATA.constant = 1e6;  // confined everywhere
  }
  // Pore velocity of the undisturbed flow.
  complex velocity() const { return Q0 / (H * n); }
  // Time for a particle to go from radius r0 to radius rw of a lone well of discharge Q.
  double wellTime(double Q, double r0, double rw) const { return kPi * n * H * (r0 * r0 - rw * rw) / std::abs(Q); }
};

// Reads the input text in the current folder and solves it with the run state; the read or
// solve status.
inline int ReadAndSolve(Store& store, tovel::RunState& run, const std::string& text) {
  testing_support::writeFile("tovel.dat", text);
  tovel::ClearStore(store);
  int status = 1;
  tovel::READ(store, run, status);
  if (status != 1) return status;
  tovel::SOLVE(store, run, status, 0, 0);
  return status;
}

// A test in a scratch folder with the run state of a fresh run and the console kept.
class TrackingTest : public testing::Test {
 protected:
  void SetUp() override { tovel::Streams().console = &console_; }
  void TearDown() override { tovel::Streams().console = nullptr; }
  testing_support::ScratchFolder folder_;
  std::ostringstream console_;
  tovel::RunState run_;
};

}  // namespace trackfixture
