// The number of observations a comparison takes: maxobserved of the preset.
#include <gtest/gtest.h>
#include <string>

#include "analysis/headcompare.h"
#include "base/status.h"
#include "scratch.h"
#include "solvefixture.h"

namespace {

using namespace tovel;

std::string Observations(int n) {
  std::string text;
  for (int k = 1; k <= n; ++k) text += " " + std::to_string(k) + " 0 1\n";
  return text;
}

int Compare(int n, HeadComparison& result) {
  testing_support::writeFile(kObservedHeadsFile, Observations(n));
  Store store;
  store.FARFIELDDATA.constant = 10.0;
  int status = kSuccess;
  HEADCOMPARE(store, status, 2.0, result);
  return status;
}

TEST(HeadCompareCapacity, TakesMaxobservedAndRefusesOneMore) {
  testing_support::ScratchFolder folder;
  solvefixture::LogCapture log;
  HeadComparison result;
  EXPECT_EQ(Compare(maxobserved, result), kSuccess);
  EXPECT_EQ(result.count, maxobserved);

  EXPECT_EQ(Compare(maxobserved + 1, result), kHeadFileUnusable);
  EXPECT_NE(log.text().find(" to many observed heads"), std::string::npos);
  // The row of the excess observation is written before the comparison ends.
  EXPECT_EQ(testing_support::readLines(kHeadErrorsFile).size(), static_cast<std::size_t>(3 + maxobserved + 1));
}

}  // namespace
