// The containment of the program's entry points on a state of one number: what each kind of
// entry keeps and puts back, at the main loop's level and inside an entry point, and that
// nothing leaves it, whatever the body, the copy or the report throws.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/containment.h"

namespace korvane::platform {
namespace {

class Ledger : public Containment {
 public:
  int state = 0;
  std::vector<std::string> reports;
  bool keepFails = false;
  bool reportFails = false;
  int keeps = 0;

 protected:
  void Keep(int level) override {
    if (keepFails) throw std::bad_alloc();
    ++keeps;
    if (kept_.size() <= static_cast<std::size_t>(level)) kept_.resize(static_cast<std::size_t>(level) + 1);
    kept_[static_cast<std::size_t>(level)] = state;
  }
  void PutBack(int level) override { state = kept_[static_cast<std::size_t>(level)]; }
  void Report(std::string_view routine, const vb::VbError& error) override {
    reports.push_back(std::string(routine) + " " + std::to_string(error.number()) + " " + error.what());
    if (reportFails) throw std::runtime_error("no window for the message");
  }

 private:
  std::vector<int> kept_;
};

[[noreturn]] void Fault() { vb::Raise(vb::kSubscriptOutOfRange); }

TEST(Containment, AFailedActionPutsBackTheStateItStartedFromWhateverItThrows) {
  struct Case {
    const char* name;
    std::function<void()> fault;
    std::string report;
  };
  const Case cases[] = {
      {"run-time error", [] { Fault(); }, "frm.cmd_Click 9 Subscript out of range"},
      {"allocation failure", [] { throw std::bad_alloc(); }, "frm.cmd_Click 7 Out of memory"},
      {"standard exception", [] { throw std::runtime_error("grid too large"); }, "frm.cmd_Click 51 grid too large"},
      {"anything else", [] { throw 42; }, "frm.cmd_Click 51 Internal error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ledger ledger;
    ASSERT_TRUE(ledger.Run("frm.cmd_Click", EntryKind::Action, [&] { ledger.state = 1; }));
    EXPECT_FALSE(ledger.Run("frm.cmd_Click", EntryKind::Action, [&] {
      ledger.state = 2;
      c.fault();
    }));
    EXPECT_EQ(ledger.state, 1);
    EXPECT_EQ(ledger.reports, std::vector<std::string>{c.report});
    EXPECT_EQ(ledger.level(), 0);
  }
}

TEST(Containment, AFailedMoveInTheMainLoopPutsBackWhatTheLastActionLeftAndEndsTheGesture) {
  Ledger ledger;
  ASSERT_TRUE(ledger.Run("map.press", EntryKind::Action, [&] { ledger.state = 1; }));
  ASSERT_TRUE(ledger.Run("map.move", EntryKind::Continuous, [&] { ledger.state = 2; }));
  EXPECT_EQ(ledger.keeps, 2) << "the press keeps what it found and what it left; the move keeps nothing";
  EXPECT_FALSE(ledger.Run("map.move", EntryKind::Continuous, [&] {
    ledger.state = 3;
    Fault();
  }));
  EXPECT_EQ(ledger.state, 1);
  // The moves that follow are passed over, so the failure is told once.
  bool ran = false;
  EXPECT_FALSE(ledger.Run("map.move", EntryKind::Continuous, [&] { ran = true; }));
  EXPECT_FALSE(ran);
  EXPECT_EQ(ledger.reports.size(), 1u);
  // The next action begins anew, and its moves run again.
  ASSERT_TRUE(ledger.Run("map.press", EntryKind::Action, [] {}));
  EXPECT_TRUE(ledger.Run("map.move", EntryKind::Continuous, [&] { ran = true; }));
  EXPECT_TRUE(ran);
}

TEST(Containment, InsideAnEntryPointAFailurePutsBackOnlyItsOwnLevel) {
  Ledger ledger;
  std::vector<int> seen;
  ASSERT_TRUE(ledger.Run("frm_Main.mnuDialog_Click", EntryKind::Action, [&] {
    ledger.state = 10;
    // The dialog's first button works; the operation around it changes the state again before
    // the dialog's next event, which fails: it goes back to its own start, not to the first
    // button's.
    EXPECT_TRUE(ledger.Run("frmDialog.cmdA_Click", EntryKind::Action, [&] { ledger.state = 11; }));
    EXPECT_EQ(ledger.level(), 1);
    ledger.state = 12;
    EXPECT_FALSE(ledger.Run("frmDialog.cmdB_Click", EntryKind::Action, [&] {
      ledger.state = 13;
      Fault();
    }));
    seen.push_back(ledger.state);
    // A continuous entry inside an action keeps nothing and puts nothing back: the operation
    // around it owns the state.
    EXPECT_FALSE(ledger.Run("frmDialog.picChart_MouseMove", EntryKind::Continuous, [&] {
      ledger.state = 14;
      Fault();
    }));
    seen.push_back(ledger.state);
    ledger.state = 15;
  }));
  EXPECT_EQ(seen, (std::vector<int>{12, 14}));
  EXPECT_EQ(ledger.state, 15);
  EXPECT_EQ(ledger.level(), 0);
  // The outer action failing afterwards goes back to the state before it.
  EXPECT_FALSE(ledger.Run("frm_Main.mnuDialog_Click", EntryKind::Action, [&] {
    ledger.state = 20;
    throw std::bad_alloc();
  }));
  EXPECT_EQ(ledger.state, 15);
}

TEST(Containment, NothingLeavesWhenTheCopyOrTheReportFails) {
  {
    SCOPED_TRACE("no memory for the copy: the action runs, and its failure is told but not put back");
    Ledger ledger;
    ledger.keepFails = true;
    bool ran = false;
    EXPECT_FALSE(ledger.Run("frm.cmd_Click", EntryKind::Action, [&] {
      ran = true;
      ledger.state = 5;
      Fault();
    }));
    EXPECT_TRUE(ran);
    EXPECT_EQ(ledger.state, 5);
    EXPECT_EQ(ledger.reports.size(), 1u);
    ledger.keepFails = false;
    EXPECT_TRUE(ledger.Run("frm.cmd_Click", EntryKind::Action, [&] { ledger.state = 6; }));
    EXPECT_FALSE(ledger.Run("frm.cmd_Click", EntryKind::Action, [] { Fault(); }));
    EXPECT_EQ(ledger.state, 6);
  }
  {
    SCOPED_TRACE("a report that fails");
    Ledger ledger;
    ledger.reportFails = true;
    EXPECT_FALSE(ledger.Run("frm.cmd_Click", EntryKind::Action, [&] {
      ledger.state = 1;
      Fault();
    }));
    EXPECT_EQ(ledger.state, 0);
    EXPECT_EQ(ledger.level(), 0);
  }
}

TEST(Containment, AFailureThatEscapedEveryEntryPointIsToldAndPutBackInTheMainLoop) {
  Ledger ledger;
  ASSERT_TRUE(ledger.Run("frm.cmd_Click", EntryKind::Action, [&] { ledger.state = 1; }));
  try {
    ledger.state = 2;
    throw std::runtime_error("left a handler that is no entry point");
  } catch (...) {
    ledger.Escaped("frm.cmd_MouseButtonRelease");
  }
  EXPECT_EQ(ledger.state, 1);
  EXPECT_EQ(ledger.reports,
            std::vector<std::string>{"frm.cmd_MouseButtonRelease 51 left a handler that is no entry point"});
  EXPECT_EQ(ledger.level(), 0);
}

}  // namespace
}  // namespace korvane::platform
