// Computed heads compared with the measured heads.
#pragma once

#include "base/store.h"

namespace tovel {

struct HeadComparison {
  double sum = 0.0, mean = 0.0, largest = 0.0;  // error sums
  int count = 0;
};
void HEADCOMPARE(Store& store, int& status, double exponent, HeadComparison& result);

}  // namespace tovel
