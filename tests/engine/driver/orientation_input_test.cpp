// Closed boundaries given clockwise in tovel.dat are turned counter-clockwise by the reader.
#include <gtest/gtest.h>

#include "base/runio.h"
#include "base/status.h"
#include "driver/read.h"
#include "elements/nesting.h"
#include "elements/orientation.h"
#include "scratch.h"

namespace {

using namespace tovel;

TEST(InputOrientation, ClockwiseInhomogeneityIsReadCounterClockwise) {
  // The first vertex list already runs counter-clockwise and must stay so; the second goes round
  // the same square clockwise and must be reversed. Both then give string 1 a positive signed
  // area.
  for (const char* vertices : {"0 0\n10 0\n10 10\n0 10\n", "0 0\n0 10\n10 10\n10 0\n"}) {
    // A new folder for each list keeps the files of the two reads apart.
    testing_support::ScratchFolder folder;
    testing_support::writeFile("tovel.dat", std::string("SOLVEONLY\nINHOMOGENEITY square\n2.0\n") + vertices + "&\nENDINPUT\n");
    Store store;
    int status = kSuccess;
    RunState run;
    READ(store, run, status);
    ASSERT_EQ(status, kSuccess) << testing_support::readFile("debug.out");
    ASSERT_EQ(store.nstrings, 1);
    EXPECT_GT(SIGNEDAREA2(store, 1), 0.0) << vertices;
  }
}

}  // namespace
