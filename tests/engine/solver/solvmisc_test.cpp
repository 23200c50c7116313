// The records of the bookkeeping after each pass.
#include <gtest/gtest.h>
#include <sstream>

#include "solver/solvmisc.h"

namespace {

using namespace tovel;

TEST(WriteSol, ShortAndLongForms) {
  std::ostringstream s;
  // With 0 as first argument the 2.0 is left out of the record; with 1 it is appended as
  // NetExtract.
  WRITE_SOL(0, 3, 0.5, 1e-3, 2.0, s);
  WRITE_SOL(1, 12, 0.5, 1e-3, -2.0, s);
  // Mantissas lie below one, so 1e-3 prints as 0.100E-02.
  EXPECT_EQ(s.str(),
            " Iteration:   3  Maxchange: 0.500E+00  Maxerror: 0.100E-02\n"
            " Iteration:  12  Maxchange: 0.500E+00  Maxerror: 0.100E-02  NetExtract:-0.200E+01\n");
}

}  // namespace
