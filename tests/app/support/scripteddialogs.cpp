/*
 * Every call is recorded in shown before its queue is read, so a box that finds nothing queued
 * still leaves an entry; replies are then used up oldest first.
 */
#include "scripteddialogs.h"

namespace korvane::doubles {

std::vector<std::string> ScriptedDialogs::Messages() const {
  std::vector<std::string> out;
  for (const auto& d : shown)
    if (d.kind == ShownDialog::Kind::Message) out.push_back(d.text);
  return out;
}

platform::Answer ScriptedDialogs::MessageBox(const std::string& text, int flags,
                                             const std::string& title) {
  shown.push_back({ShownDialog::Kind::Message, text, title, flags, {}});
  // Must precede front and pop_front, which are undefined on an empty deque.
  if (answers_.empty()) return platform::DefaultAnswer(flags);
  const platform::Answer answer = answers_.front();
  answers_.pop_front();
  return answer;
}

std::string ScriptedDialogs::InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) {
  shown.push_back({ShownDialog::Kind::Input, prompt, title, 0, defaultText});
  if (inputs_.empty()) return {};
  std::string text = inputs_.front();
  inputs_.pop_front();
  return text;
}

// File and folder dialogs share this queue, so with A then B queued, OpenFile returns A and a
// following ChooseFolder returns B.
std::string ScriptedDialogs::NextChoice() {
  if (choices_.empty()) return {};
  std::string path = choices_.front();
  choices_.pop_front();
  return path;
}

std::string ScriptedDialogs::OpenFile(const platform::OpenFileRequest& request) {
  // SaveFile forwards here, so a save is also recorded with kind OpenFile.
  shown.push_back({ShownDialog::Kind::OpenFile, request.filter, request.title, 0, request.initialFolder});
  return NextChoice();
}

std::string ScriptedDialogs::ChooseFolder(const std::string& title, const std::string& initialFolder) {
  shown.push_back({ShownDialog::Kind::Folder, {}, title, 0, initialFolder});
  return NextChoice();
}

}  // namespace korvane::doubles
