// The rows of the influence cache filled several at a time: each row as its own refresh leaves
// it, to the bit, whatever the rows beside it.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "base/status.h"
#include "scratch.h"
#include "solvefixture.h"
#include "solver/influencefill.h"
#include "solver/influencelayout.h"

namespace tovel {
namespace {

// A row and the memory it fills, every number set to a mark first, so that what a fill leaves
// alone is compared too.
struct TestRow {
  std::vector<double> phi, W, book;
  InfluenceRow row;

  TestRow(const InfluenceLayout& layout, complex z, bool wantPhi, bool wantW)
      : phi(wantPhi ? layout.total : 0, -7.25),
        W(wantW ? 2 * layout.total : 0, -7.25),
        book(RowBookkeepingDoubles(layout), -7.25) {
    row.z = z;
    row.phi = wantPhi ? phi.data() : nullptr;
    row.W = wantW ? W.data() : nullptr;
    row.pending = reinterpret_cast<std::int32_t*>(book.data());
    row.state = reinterpret_cast<std::uint8_t*>(row.pending + kPendingSlots);
  }
};

void ExpectSameRow(const TestRow& got, const TestRow& want, const InfluenceLayout& layout) {
  EXPECT_EQ(got.row.ready, want.row.ready);
  EXPECT_EQ(got.row.checked, want.row.checked);
  EXPECT_EQ(got.row.pendingCount, want.row.pendingCount);
  const std::size_t listed = std::min(want.row.pendingCount, kPendingSlots);
  EXPECT_TRUE(std::equal(got.row.pending, got.row.pending + listed, want.row.pending));
  const std::size_t columns = layout.columns.size();
  for (std::size_t c = 0; c < columns; ++c) EXPECT_EQ(StateOf(got.row, c), StateOf(want.row, c)) << "column " << c;
  EXPECT_EQ(std::memcmp(got.phi.data(), want.phi.data(), got.phi.size() * sizeof(double)), 0);
  EXPECT_EQ(std::memcmp(got.W.data(), want.W.data(), got.W.size() * sizeof(double)), 0);
}

struct FillCase {
  const char* name;
  bool constantsApart;
  bool W;            // the rows want W beside the potentials
  int zeroEvery;     // every zeroEvery-th column takes nothing (0: none; 1: all but every fifth)
  bool alsoZero;     // and the third column
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class RefreshRowsTest : public testing::TestWithParam<FillCase> {};

// Eight rivers, extraction lines and wells; fourteen rows at points far from the elements and
// among them, in runs
// broken by a row already filled and (with W) by one without W: the rows filled together and
// one by one hold the same numbers, states and lists of waiting columns, and count the same
// fills; a later refresh of every column finds them alike too.
TEST_P(RefreshRowsTest, RowsFilledTogetherAreEachRowAsFilledAlone) {
  const FillCase& fc = GetParam();
  // The model's file is written in a folder of the test's own: the suite's tests run at once.
  testing_support::ScratchFolder folder;
  solvefixture::LogCapture log;
  Store store;
  ASSERT_EQ(solvefixture::ReadAndSolve(store, solvefixture::RiversAndExtractionLines("")), kSuccess);
  InfluenceLayout layout;
  layout.Build(store, 10, fc.constantsApart);
  const std::size_t columns = layout.columns.size();
  ASSERT_GT(layout.lineColumns, 64u);
  ASSERT_GT(columns, layout.lineColumns);
  std::vector<unsigned char> zero(columns, 0);
  for (std::size_t c = 0; c < columns; ++c) {
    if (fc.zeroEvery == 1) zero[c] = c % 5 != 0;
    if (fc.zeroEvery > 1) zero[c] = c % static_cast<std::size_t>(fc.zeroEvery) == 1;
  }
  const std::size_t alsoZero = fc.alsoZero ? 2 : kNoColumn;
  const unsigned char* zeros = fc.zeroEvery == 0 ? nullptr : zero.data();

  std::vector<complex> points;
  for (int k = 0; k < 6; ++k) points.push_back(std::polar(3000.0 + 700.0 * k, 0.9 * k));
  points.insert(points.end(), {{500.0, 300.0}, {455.0, 500.0}, {130.0, 241.0}, {0.0, 200.0}, {1000.0, 800.0},
                               {700.0, 650.0}, {-50.0, -50.0}, {0.5, 0.25}});
  const std::size_t m = points.size();
  std::vector<TestRow> together, alone;
  for (std::size_t p = 0; p < m; ++p) {
    const bool W = fc.W && p != 9;
    together.emplace_back(layout, points[p], true, W);
    alone.emplace_back(layout, points[p], true, W);
  }
  std::size_t before = 0, readyFills = 0;
  RefreshRow(store, layout, together[5].row, nullptr, before);
  RefreshRow(store, layout, alone[5].row, nullptr, readyFills);

  std::vector<InfluenceRow*> rows;
  for (TestRow& r : together) rows.push_back(&r.row);
  std::size_t fillsTogether = 0, fillsAlone = 0;
  RefreshRows(store, layout, rows.data(), rows.size(), zeros, fillsTogether, alsoZero);
  for (TestRow& r : alone) RefreshRow(store, layout, r.row, zeros, fillsAlone, alsoZero);
  EXPECT_EQ(fillsTogether, fillsAlone);
  EXPECT_GT(fillsTogether, 0u);
  for (std::size_t p = 0; p < m; ++p) {
    SCOPED_TRACE(testing::Message() << "row " << p);
    ExpectSameRow(together[p], alone[p], layout);
  }
  // The waiting columns filled afterwards, row by row.
  for (std::size_t p = 0; p < m; ++p) {
    std::size_t fills = 0;
    RefreshRow(store, layout, together[p].row, nullptr, fills);
    RefreshRow(store, layout, alone[p].row, nullptr, fills);
    SCOPED_TRACE(testing::Message() << "row " << p << " refreshed");
    ExpectSameRow(together[p], alone[p], layout);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefreshRowsTest,
    testing::Values(FillCase{"EveryColumn", false, false, 0, false}, FillCase{"EveryColumnWithW", false, true, 0, false},
                    FillCase{"ConstantsApart", true, false, 0, false},
                    FillCase{"ConstantsApartWithW", true, true, 3, true},
                    FillCase{"EveryThirdWaits", false, false, 3, true},
                    FillCase{"MostWait", true, false, 1, false}, FillCase{"MostWaitWithW", false, true, 1, true}),
    [](const testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovel
