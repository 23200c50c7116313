// The breakthrough-curve phase: the advective travel time from every breakthrough location
// to its sink, and for each the breakthrough of a unit pulse at the sink over time, written
// with their sum and mean to btc.csv.
#pragma once

#include <string>
#include <vector>

#include "base/store.h"
#include "output/green.h"

namespace tovel {

// The output times t_i = 10^(i / perdecade + firstexponent), i = 0 .. noutput - 1.
double BreakthroughTime(const BreakthroughSettings& d, int i);

// The breakthrough at time t of a location of travel time tau > 0: e^(beta^2 tau / 2) times
// the inverse transform of FS with X = beta tau and shift beta^2 / 4, beta = sqrt(2/tau) /
// variation; 0 below 1e-99 (negative values included). d takes the location's X and shift.
double BreakthroughValue(BreakthroughSettings& d, double tau, double t, std::vector<std::complex<double>>& nodes);

// The lines of one btc.csv record: the values as E18.10 each followed by a comma, at most
// 102 values a line.
std::vector<std::string> BreakthroughRecord(const std::vector<double>& values);

// The phase: the locations and time span are those of the store's breakthrough block.
// A location whose particle no sink captures within the time span has no travel time: its
// curve is written as zeros and counts as zero in the sum and the mean, with a note in the
// log. Without locations the sum and the mean are 0.
void BREAKTHROUGHCURVE(Store& store);

}  // namespace tovel
