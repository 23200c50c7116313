/*
 * Flattens the errors of every line, circle and ellipse into one unlabelled array and copies them
 * back by the same walk, so element counts and series orders must match between the two calls.
 */
#include "solver/passerrors.h"

#include <algorithm>

#include "solver/reports.h"

namespace tovel {

namespace {

// Calls f(maxerror, errors, count) for every element, in one fixed order; the counts depend
// on the orders alone, which a solve does not change.
template <class StoreT, class F>
void ForElementErrors(StoreT& store, F f) {
  for (int l = 1; l <= store.nlines; ++l) {
    auto& line = store.LINEDATA(l);
    // The count is fixed whatever the line's order, so unused slots are copied too.
    f(line.maxerror, line.errors, maxlinecontrol);
  }
  for (int c = 1; c <= store.ncircles; ++c) {
    auto& circle = store.CIRCLEDATA(c);
    f(circle.maxerror, circle.errors, SeriesControlPoints(circle.order));
  }
  for (int e = 1; e <= store.nellipses; ++e) {
    auto& ellipse = store.ELLIPSEDATA(e);
    f(ellipse.maxerror, ellipse.errors, SeriesControlPoints(ellipse.order));
  }
}

}  // namespace

void PassErrors::keep(const Store& store, const std::vector<double>& stringchange, const PassValues& values) {
  errors_.clear();
  ForElementErrors(store, [this](double maxerror, const auto& errors, int n) {
    errors_.push_back(maxerror);
    // Slot 0 is skipped: with n = 3, errors[1..3] follow the maximum, four numbers in all.
    errors_.insert(errors_.end(), errors.begin() + 1, errors.begin() + 1 + n);
  });
  stringchange_ = stringchange;
  values_ = values;
  // Set last, so if a copy throws during the first keep, restore still refuses.
  kept_ = true;
}

bool PassErrors::restore(Store& store, std::vector<double>& stringchange, PassValues& values) const {
  if (!kept_) return false;
  std::size_t at = 0;
  ForElementErrors(store, [this, &at](double& maxerror, auto& errors, int n) {
    maxerror = errors_[at++];
    std::copy_n(errors_.begin() + static_cast<std::ptrdiff_t>(at), n, errors.begin() + 1);
    // Now at the next element's maximum.
    at += static_cast<std::size_t>(n);
  });
  stringchange = stringchange_;
  values = values_;
  return true;
}

}  // namespace tovel
