// Dialogs that answer from queues and record every box shown: message boxes take the queued
// answers, input boxes the queued texts, file dialogs and folder choices the queued paths;
// with an empty queue a message box answers with its default button and the others as
// cancelled (an empty text).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace korvane::doubles {

struct ShownDialog {
  enum class Kind { Message, Input, OpenFile, Folder };
  Kind kind = Kind::Message;
  std::string text;  // the message, the input box's prompt, or the file dialog's filter
  std::string title;
  int flags = 0;
  std::string defaultText;  // the input box's proposal, or the folder a choice opens in
};

class ScriptedDialogs : public platform::Dialogs {
 public:
  void QueueAnswer(platform::Answer answer) { answers_.push_back(answer); }
  void QueueInput(const std::string& text) { inputs_.push_back(text); }
  // The answer of the next file dialog or folder choice; an empty text cancels it.
  void QueueChoice(const std::string& path) { choices_.push_back(path); }

  std::vector<ShownDialog> shown;
  // The texts of the message boxes shown, in order.
  std::vector<std::string> Messages() const;
  // Answers and texts queued but never asked for.
  std::size_t UnusedAnswers() const { return answers_.size() + inputs_.size() + choices_.size(); }

  platform::Answer MessageBox(const std::string& text, int flags, const std::string& title) override;
  std::string InputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override;
  std::string OpenFile(const platform::OpenFileRequest& request) override;
  // The save dialog takes the queued paths as the open dialog does.
  std::string SaveFile(const platform::OpenFileRequest& request) override { return OpenFile(request); }
  std::string ChooseFolder(const std::string& title, const std::string& initialFolder) override;

 private:
  std::deque<platform::Answer> answers_;
  std::deque<std::string> inputs_;
  std::deque<std::string> choices_;
  std::string NextChoice();
};

}  // namespace korvane::doubles
