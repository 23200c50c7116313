/*
 * Finds the answer of a message box's default button by looking up the button set, then the
 * position in it.
 */
#include "platform/dialogs.h"

#include <array>
#include <vector>

namespace korvane::platform {

Answer DefaultAnswer(int flags) {
  static const std::array<std::vector<Answer>, 6> buttons = {{
      {Answer::OK},
      {Answer::OK, Answer::Cancel},
      {Answer::Abort, Answer::Retry, Answer::Ignore},
      {Answer::Yes, Answer::No, Answer::Cancel},
      {Answer::Yes, Answer::No},
      {Answer::Retry, Answer::Cancel},
  }};
  const int set = mb::ButtonsOf(flags);
  const auto& row = buttons[set < 6 ? set : 0];
  const auto index = static_cast<std::size_t>(mb::DefaultButtonOf(flags));
  // YesNo + DefaultButton3 gives index 2 in a row of 2, so Yes.
  return index < row.size() ? row[index] : row[0];
}

}  // namespace korvane::platform
