/*
 * Turns the travel time of each breakthrough location into a concentration curve, all curves
 * sharing one series of output times. The particles are moved first, because the concentrations
 * need the captured flags and travel times that BTCMOVE leaves in the store. One settings object
 * and one node buffer serve every evaluation, BreakthroughValue replacing X and shift each time.
 * Records collect in memory and are written together at the end.
 */
#include "output/btc.h"

#include <cmath>

#include "base/index.h"
#include "base/runio.h"
#include "formats/fortio.h"
#include "output/btcmove.h"
#include "output/particlefield.h"

namespace tovel {

namespace {

constexpr int kValuesPerLine = 102;
constexpr double kLeastValue = 1e-99;

}  // namespace

double BreakthroughTime(const BreakthroughSettings& d, int i) {
  return std::pow(10.0, static_cast<double>(i) / d.perdecade + d.firstexponent);
}

double BreakthroughValue(BreakthroughSettings& d, double tau, double t, std::vector<std::complex<double>>& nodes) {
  const double beta = (1.0 / d.variation) * std::pow(tau, -d.rootexponent) * std::sqrt(2.0);
  // X and shift must be set before GREEN, which gets them through d. With beta = 0.2 and tau =
  // 100, X is 20 and the factor on f below is e^(0.1 * 20) = e^2.
  d.X = beta * tau;
  d.shift = 0.5 * 0.5 * beta * beta;
  double f = 0.0;
  int status = 0;
  GREEN(f, t, d, nodes, status);
  const double c = std::exp(std::sqrt(0.25 * beta * beta) * d.X) * f;
  return c < kLeastValue ? 0.0 : c;
}

std::vector<std::string> BreakthroughRecord(const std::vector<double>& values) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // A new line starts before values 0, 102, 204 and so on: 100 locations make 103 values, so the
    // last one stands alone on a second line.
    if (i % kValuesPerLine == 0) lines.emplace_back();
    lines.back() += fio::E(values[i], 18, 10) + ",";
  }
  return lines;
}

void BREAKTHROUGHCURVE(Store& store) {
  ParticleField field(store);
  BreakthroughLocations& block = store.BREAKTHROUGH;
  const int n = block.count;
  // BTCMOVE starts from this step length and stores its last one here, so a value left by an
  // earlier run must not carry over.
  for (int k = 1; k <= n; ++k) block.loc[At(k)].dt = -1.0;
  const double Lmax = field.L, Lmin = field.L / 100.0;
  BreakthroughSettings d;

  for (int k = 1; k <= n; ++k) {
    BTCMOVE(field, k, Lmin, Lmax);
    ConsoleRecord(fio::Record() << k << " of " << n << " travel times done");
  }
  for (int k = 1; k <= n; ++k) {
    if (block.loc[At(k)].captured) continue;
    LogRecord(fio::Record() << "breakthrough location" << k << " reaches no sink within the time span"
                            << block.parameter << "; its curve in btc.csv is zero");
  }
  ConsoleRecord(fio::Record() << "computing concentrations and " << "writting output to btc.csv");

  std::vector<std::complex<double>> nodes(static_cast<std::size_t>(d.capacity));
  std::vector<std::string> lines;
  std::vector<double> values(static_cast<std::size_t>(n) + 3);
  for (int i = 0; i < d.noutput; ++i) {
    const double t = BreakthroughTime(d, i);
    double sum = 0.0;
    for (int k = 1; k <= n; ++k) {
      const BreakthroughLocation& location = block.loc[At(k)];
      // A travel time of 0 is kept out too, since BreakthroughValue raises it to a power and needs
      // tau > 0.
      const double c = location.captured && location.traveltime > 0.0
                           ? BreakthroughValue(d, location.traveltime, t, nodes)
                           : 0.0;
      // Slots 0 to 2 hold time, sum and mean, so location 1 goes to slot 3.
      values[At(k + 2)] = c;
      sum += c;
    }
    values[0] = t;
    values[1] = sum;
    values[2] = n > 0 ? sum / n : 0.0;
    for (std::string& line : BreakthroughRecord(values)) lines.push_back(std::move(line));
  }
  if (!fio::WriteRecords("btc.csv", lines))
    LogRecord(fio::Record() << "Warning: the breakthrough file btc.csv could not be written.");
}

}  // namespace tovel
