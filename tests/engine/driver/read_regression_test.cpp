// Inputs that once broke the reader (found by the fuzz target tests/fuzz/read_fuzz.cpp),
// driven the way the fuzz target drives it: the part before a line "=====" as tovel.dat,
// the part after it as circle.tmp and ellipse.tmp for the completion steps.
#include <gtest/gtest.h>
#include <string>

#include "base/runio.h"
#include "driver/input.h"
#include "driver/read.h"
#include "scratch.h"

namespace tovel {
namespace {

struct Outcome {
  int readStatus = 0;
  int completeStatus = 0;
};

Outcome runLikeTheFuzzTarget(const std::string& text) {
  testing_support::ScratchFolder folder;
  const std::size_t split = text.find("\n=====\n");
  testing_support::writeFile("tovel.dat", text.substr(0, split));
  Outcome outcome;
  Streams().log.open("debug.out");
  {
    Store store;
    RunState run;
    READ(store, run, outcome.readStatus);
  }
  if (split != std::string::npos) {
    testing_support::writeFile("circle.tmp", text.substr(split + 7));
    testing_support::writeFile("ellipse.tmp", text.substr(split + 7));
    Store store;
    InputContext in;
    in.circlereuse = in.circlefile.open("circle.tmp");
    in.ellipsereuse = in.ellipsefile.open("ellipse.tmp");
    outcome.completeStatus = kSuccess;
    COMPLETEINPUT(store, in, outcome.completeStatus);
  }
  Streams().log.close();
  return outcome;
}

// A repeat count of a billion in a reuse record once expanded into a billion values. The
// record reads as a circle 1116 1116 1116 1116, and as an ellipse whose axes are equal,
// which is refused.
TEST(ReadRegression, HugeRepeatCountInAReuseRecord) {
  const Outcome o = runLikeTheFuzzTarget(" \xfa \n=====\n 2111 1\n1111111111*1116 4 3 2 4 ");
  EXPECT_EQ(o.readStatus, kSuccess);
  EXPECT_EQ(o.completeStatus, kInconsistentInput);
}

}  // namespace
}  // namespace tovel
