// Dialogs that answer from queues and record every box shown: message boxes take the queued
// answers, input boxes the queued texts; with an empty queue a message box answers with its
// default button and an input box as cancelled (an empty text).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace korvane::doubles {

struct ShownDialog {
  enum class Kind { Message, Input };
  Kind kind = Kind::Message;
  std::string text;  // the message, or the input box's prompt
  std::string title;
  int flags = 0;
  std::string defaultText;
};

class ScriptedDialogs : public platform::Dialogs {
 public:
  void QueueAnswer(platform::Answer answer) { answers_.push_back(answer); }
  void QueueInput(const std::string& text) { inputs_.push_back(text); }

  std::vector<ShownDialog> shown;
  // The texts of the message boxes shown, in order.
  std::vector<std::string> Messages() const;
  // Answers and texts queued but never asked for.
  std::size_t UnusedAnswers() const { return answers_.size() + inputs_.size(); }

  platform::Answer MessageBox(const std::string& text, int flags, const std::string& title) override;
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override;

 private:
  std::deque<platform::Answer> answers_;
  std::deque<std::string> inputs_;
};

}  // namespace korvane::doubles
