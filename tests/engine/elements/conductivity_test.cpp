// The conductivity at a point from containment alone against the one the full evaluation
// returns, over nested polygon inhomogeneities, circles, an elliptical inhomogeneity and a lake.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "elements/conductivity.h"
#include "solvefixture.h"

namespace tovel {
namespace {

using solvefixture::LogCapture;
using testing_support::ScratchFolder;

TEST(ConductivityAtTest, AgreesWithTheFullEvaluation) {
  ScratchFolder folder;
  LogCapture log;
  const std::string text =
      "BASEANDTHICKNESS 0 20\nCONDUCTIVITY 5\nUNIFORM 1 0.3\nREFERENCEPOINT 800 0 30\nSOLVEONLY\n"
      "MAXIMUMSOLVEITERATIONS 1\n"
      "INHOMOGENEITY outer\n 20\n -100 -100\n 100 -100\n 100 100\n -100 100\n& 3\n"
      "INHOMOGENEITY inner\n 40\n -50 -50\n 0 -50\n 0 0\n -50 0\n& 3\n"
      "CIRCULARINHOMOGENEITY c\n 50 50 2 20\n&\n"
      "CIRCULARINHOMOGENEITY d\n 150 0 7 15\n&\n"
      "ELLIPTICALINHOMOGENEITY e\n 40 -40 11 25 10 30\n& 3\n"
      "ELLIPTICALLAKE l\n -150 60 12 20 8 -20\n& 3\nENDINPUT\n";
  Store store;
  const int status = solvefixture::ReadAndSolve(store, text);
  ASSERT_TRUE(status == kSuccess || status == kMaxIterations) << status;
  ASSERT_EQ(store.ncircles, 2);
  ASSERT_EQ(store.nellipses, 2);
  std::set<double> seen;
  for (int i = 0; i <= 60; ++i)
    for (int j = 0; j <= 40; ++j) {
      const complex z(-200.0 + 400.0 * i / 60.0 + 0.013, -120.0 + 240.0 * j / 40.0 + 0.007);
      const double K = CONDUCTIVITYAT(store, z);
      EXPECT_EQ(K, solvefixture::Evaluate(store, z).K) << z;
      seen.insert(K);
    }
  // Every region was visited: the aquifer, both polygons, both circles, the ellipse, the lake.
  EXPECT_EQ(seen, (std::set<double>{0.0, 2.0, 5.0, 7.0, 11.0, 20.0, 40.0}));
}

}  // namespace
}  // namespace tovel
