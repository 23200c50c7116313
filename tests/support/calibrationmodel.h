// A model to calibrate: a confined aquifer in uniform flow with a pumping well, a zone of the
// aquifer's own conductivity that holds the whole model, a more permeable zone inside it, a
// recharge area and a river without bed resistance. Its inverse parameters are the two
// conductivities, the recharge and the river's bed conductivity (which no head depends on).
// The heads at 30 observation points of the model with the true values are the observed
// heads of a calibration from other values.
#pragma once

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "analysis/headcompare.h"
#include "formats/fortio.h"
#include "base/status.h"
#include "base/store.h"

namespace calibrationmodel {

struct Values {
  double aquifer = 10.0;     // conductivity of the aquifer zone
  double inner = 40.0;       // conductivity of the inner zone
  double recharge = -0.002;  // leakage of the recharge area (negative: infiltration)
  double bed = 3.0;          // bed conductivity of the river
};

inline const Values kTrue{};

// The ranges that make the values inverse parameters ("": not a parameter).
struct Ranges {
  std::string aquifer = " 1 100";
  std::string inner = " 1 400";
  std::string recharge = " -0.01 -0.0001";
  std::string bed = " 0.1 100";
};

inline std::string Number(double v) { return tovel::fio::FreeItem(v); }

// The input with the given values; `run` holds the run keywords.
inline std::string Input(const Values& v, const std::string& run, const Ranges& r = Ranges{}) {
  return "BASEANDTHICKNESS 0 20\nCONDUCTIVITY 10\nUNIFORM 0.5 0.2\nREFERENCEPOINT 3000 0 40\nPRECISION 3\n" + run +
         "WELL pumping well\n 50 20 400 0.3\n&\n"
         "INHOMOGENEITY aquifer zone\n " + Number(v.aquifer) + r.aquifer +
         "\n -200 -200\n 200 -200\n 200 200\n -200 200\n& 3\n"
         "INHOMOGENEITY inner zone\n " + Number(v.inner) + r.inner + "\n -60 -40\n 20 -40\n 20 30\n -60 30\n& 3\n"
         "AREASINK recharge\n -150 60\n -50 60\n -50 150\n -150 150\n&\n -100 100 " + Number(v.recharge) +
         r.recharge + "\n&\n"
         "RIVER stream\n 0 10\n " + Number(v.bed) + r.bed + "\n 120 -190 41 1\n 150 0 40.5 1\n 130 190 40 1\n& 3\n"
         "ENDINPUT\n";
}

// 30 observation points on a jittered lattice over the aquifer zone.
inline std::vector<std::complex<double>> Observations() {
  std::vector<std::complex<double>> points;
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 5; ++j)
      points.emplace_back(-170.0 + 60.0 * i + 7.0 * std::sin(3.0 * i + j), -160.0 + 75.0 * j + 9.0 * std::cos(i + 2.0 * j));
  return points;
}

// Measurement errors of the observed heads: a micrometre, far below what the calibration must
// resolve and far above the noise of the solves (an exact fit drives the objective into that
// noise, where differences of it say nothing).
inline double MeasurementError(int k) { return 1e-6 * std::sin(1.7 * k); }

// head.dat of the solved model in the store: its heads at the observation points with their
// measurement errors, written so that they read back exactly.
inline int WriteObservedHeads(tovel::Store& store) {
  const auto points = Observations();
  {
    tovel::fio::TextWriter out;
    out.open(tovel::kObservedHeadsFile);
    for (const auto& z : points) out.write(tovel::fio::Record() << z.real() << z.imag() << 0.0);
  }
  tovel::HeadComparison result;
  int status = tovel::kSuccess;
  tovel::HEADCOMPARE(store, status, 2.0, result);
  if (status != tovel::kSuccess) return status;
  tovel::fio::TextWriter out;
  out.open(tovel::kObservedHeadsFile);
  for (std::size_t k = 0; k < points.size(); ++k)
    out.write(tovel::fio::Record() << tovel::fio::Exact(points[k].real()) << tovel::fio::Exact(points[k].imag())
                                   << tovel::fio::Exact(result.computed[k + 1] + MeasurementError(static_cast<int>(k) + 1)) << " observation " + std::to_string(k + 1));
  return status;
}

}  // namespace calibrationmodel
