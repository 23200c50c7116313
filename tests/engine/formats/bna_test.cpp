#include "formats/bna.h"

#include <gtest/gtest.h>
#include <string>

namespace {

namespace bna = tovel::bna;

TEST(BnaRecord, HeaderAndPointLines) {
  EXPECT_EQ(bna::Header("\"well 1\",\"\"", -3), "\"well 1\",\"\"        -3");
  EXPECT_EQ(bna::Header("\"a\"", 12, 4), "\"a\"  12");

  const std::string element = bna::ElementHeader("river", 5);
  ASSERT_EQ(element.size(), 1u + 100 + 1 + 3 + 10);
  EXPECT_EQ(element.substr(0, 7), "\"river ");
  EXPECT_EQ(element.substr(101), "\"            5");
  // A label longer than the field is cut to 100 characters.
  EXPECT_EQ(bna::ElementHeader(std::string(120, 'x'), 2).substr(0, 102), "\"" + std::string(100, 'x') + "\"");

  EXPECT_EQ(bna::Point(1500.0, -0.25), "      0.15000000E+04     -0.25000000E+00");
}

}  // namespace
