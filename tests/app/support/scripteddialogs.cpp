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

}  // namespace korvane::doubles
