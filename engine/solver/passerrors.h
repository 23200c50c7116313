// The errors of the last finished pass of a solve. A user stop within a pass leaves the
// elements solved before it with the errors of that unfinished pass and the others with those
// of the pass before: the solve reports would mix two passes. The outer iteration keeps the
// errors after every finished pass and puts them back when a stop abandons a pass.
#pragma once

#include <vector>

#include "base/store.h"
#include "solver/solvmisc.h"

namespace tovel {

class PassErrors {
 public:
  // After a finished pass: the largest error and the control-point errors of every line
  // element, circle and ellipse, the string changes and the values of the pass.
  void keep(const Store& store, const std::vector<double>& stringchange, const PassValues& values);
  // After a stop within a pass: the errors, string changes and values kept after the last
  // finished pass back in place. False, with nothing changed, when no pass was finished.
  bool restore(Store& store, std::vector<double>& stringchange, PassValues& values) const;

 private:
  std::vector<double> errors_;
  std::vector<double> stringchange_;
  PassValues values_;
  bool kept_ = false;
};

}  // namespace tovel
