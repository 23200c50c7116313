// Containment of the program's entry points: the places where the window system calls the
// program (a menu item, a button, a dialog's event, a mouse press or key on the map, a timer).
// Whatever leaves an entry point (a run-time error, an allocation failure, any other
// exception) is caught there, what the program kept before it is put back, and the user is
// told; the program goes on. The window system never sees the exception: it is not built to
// be unwound through.
//
// Entry points nest: a modal dialog, a message box or a long operation letting events run
// (DoEvents) handles events inside the entry point that opened it. Each event is its own
// entry point, one level deeper, and a failure puts back only what its own level kept, so the
// operation around it goes on with the state it left there.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/vbruntime.h"

namespace korvane::platform {

enum class EntryKind {
  // A discrete user action: a menu item, a click, a key, a dialog's event, a press or release
  // of the mouse, a timer's tick. A failure puts back the state as it was before the action.
  Action,
  // What follows an action without being one: a move of the mouse, a paint, a resize. It keeps
  // nothing of its own (a move comes many times a second, and a copy of a large model costs
  // milliseconds). A failure in the main loop puts back the state as the last action there
  // left it; further continuous entries of that level are passed over until the next action,
  // so that one failed drag is told once.
  Continuous,
};

class Containment {
 public:
  virtual ~Containment() = default;

  // Runs `body` as the entry point `routine` ("frm_Main.mnuFileOpen_Click"). Whatever leaves
  // it is caught here: the state kept for it is put back and the failure reported. False when
  // the body failed or was passed over.
  template <class Body>
  bool Run(std::string_view routine, EntryKind kind, Body&& body) {
    const int level = Enter(kind);
    if (level < 0) return false;
    try {
      std::forward<Body>(body)();
    } catch (...) {
      Fail(routine, kind, level);
      return false;
    }
    Leave(kind, level);
    return true;
  }

  // The level an entry point would run at now: 0 in the main loop, one more inside each entry
  // point that is running.
  int level() const { return depth_; }

  // The last resort, for a failure that reached the window system's dispatch of an event
  // without passing an entry point (call it inside the handler of the failure): told and, in
  // the main loop, put back as a failed continuous entry is.
  void Escaped(std::string_view routine);

 protected:
  // Keeps what a failure at `level` is to put back.
  virtual void Keep(int level) = 0;
  // Puts back what Keep(level) kept, which it may use up: the next action keeps anew.
  virtual void PutBack(int level) = 0;
  // Tells the user that `routine` failed with `error`.
  virtual void Report(std::string_view routine, const vb::VbError& error) = 0;

 private:
  int Enter(EntryKind kind);
  void Leave(EntryKind kind, int level);
  // Inside the handler of the failure of an entry point at `level`.
  void Fail(std::string_view routine, EntryKind kind, int level);
  // Keep(level) that does not fail: false when the copy could not be made (out of memory).
  bool TryKeep(int level);

  int depth_ = 0;
  // Per level: what a failure there would put back is kept.
  std::vector<bool> kept_;
  // Per level: continuous entries are passed over until the next action.
  std::vector<bool> stopped_;
};

}  // namespace korvane::platform
