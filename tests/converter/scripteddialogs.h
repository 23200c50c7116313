// The converter's window for tests: the open-file dialog answers from a queue (empty: the
// user cancels) and every request and message is recorded.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "dialogs.h"

namespace pellock::testing {

class ScriptedDialogs : public PellockDialogs {
 public:
  std::deque<std::string> answers;
  std::vector<std::string> requests;  // title, then filter, of each dialog shown
  std::vector<std::string> messages;

  std::string ShowOpen(const std::string& title, const std::string& filter) override {
    requests.push_back(title);
    requests.push_back(filter);
    if (answers.empty()) return {};
    std::string answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void MsgBox(const std::string& text) override { messages.push_back(text); }
};

}  // namespace pellock::testing
