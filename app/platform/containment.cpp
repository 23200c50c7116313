#include "platform/containment.h"

#include <cstddef>
#include <optional>

namespace korvane::platform {

namespace {

std::size_t Slot(int level) { return static_cast<std::size_t>(level); }

}  // namespace

bool Containment::TryKeep(int level) {
  try {
    Keep(level);
    return true;
  } catch (...) {
    return false;
  }
}

int Containment::Enter(EntryKind kind) {
  const int level = depth_;
  if (kept_.size() <= Slot(level)) {
    kept_.resize(Slot(level) + 1, false);
    stopped_.resize(Slot(level) + 1, false);
  }
  if (kind == EntryKind::Continuous) {
    if (stopped_[Slot(level)]) return -1;
  } else {
    // The levels below belong to loops that have ended: what they kept is of no use now.
    kept_.resize(Slot(level) + 1);
    stopped_.resize(Slot(level) + 1);
    stopped_[Slot(level)] = false;
    // In the main loop the state after the last action is kept, which is the state this action
    // starts from. Inside an entry point the operation around it may change the state between
    // two of its events, so each action keeps the state at its own start.
    if (level > 0 || !kept_[0]) kept_[Slot(level)] = TryKeep(level);
  }
  ++depth_;
  return level;
}

void Containment::Leave(EntryKind kind, int level) {
  --depth_;
  if (kind != EntryKind::Action) return;
  // Only the main loop keeps the state an action leaves: continuous entries that fail there put
  // it back. Inside an entry point the next action keeps its own.
  kept_[Slot(level)] = level == 0 && TryKeep(0);
}

void Containment::Fail(std::string_view routine, EntryKind kind, int level) {
  // Called inside the handler of the failure: CurrentError names it. Without the memory to
  // describe it, it is put back all the same and told no more.
  std::optional<vb::VbError> error;
  try {
    error.emplace(vb::CurrentError());
  } catch (...) {
  }
  const bool putBack = kept_[Slot(level)] && (kind == EntryKind::Action || level == 0);
  if (putBack) {
    try {
      PutBack(level);
    } catch (...) {
    }
    kept_[Slot(level)] = false;
  }
  if (kind == EntryKind::Continuous) stopped_[Slot(level)] = true;
  // The report's own window runs its events one level deeper, as inside the entry point.
  try {
    if (error) Report(routine, *error);
  } catch (...) {
    // A message that cannot be shown must not end the program either.
  }
  --depth_;
}

void Containment::Escaped(std::string_view routine) {
  const int level = depth_;
  if (kept_.size() <= Slot(level)) {
    kept_.resize(Slot(level) + 1, false);
    stopped_.resize(Slot(level) + 1, false);
  }
  ++depth_;
  Fail(routine, EntryKind::Continuous, level);
}

}  // namespace korvane::platform
