// Message boxes, the input box and the file and folder choices. The Qt version shows real
// dialogs; the scripted version answers from a queue and records every text, so that tests
// check exact messages.
#pragma once

#include <string>

namespace korvane::platform {

// Buttons, icon and default button of a message box, added together.
namespace mb {
enum : int {
  OKOnly = 0,
  OKCancel = 1,
  AbortRetryIgnore = 2,
  YesNoCancel = 3,
  YesNo = 4,
  RetryCancel = 5,
  Critical = 16,
  Question = 32,
  Exclamation = 48,
  Information = 64,
  DefaultButton1 = 0,
  DefaultButton2 = 256,
  DefaultButton3 = 512,
};
constexpr int ButtonsOf(int flags) { return flags & 0x0F; }
constexpr int IconOf(int flags) { return flags & 0xF0; }
constexpr int DefaultButtonOf(int flags) { return (flags & 0xF00) >> 8; }  // 0-based
}  // namespace mb

enum class Answer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// The answer of the default button of a message box with these flags.
Answer DefaultAnswer(int flags);

// An open-file dialog: its title, the filter as shown name and pattern alternating, each
// followed by "|" ("Data Files (*.dat)|*.dat|"), the entry shown first (1-based), the folder
// it opens in and what the chosen file must satisfy.
struct OpenFileRequest {
  std::string title;
  std::string filter;
  int filterIndex = 1;
  std::string initialFolder;
  bool fileMustExist = true;
  bool pathMustExist = true;
  bool hideReadOnly = true;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual Answer MessageBox(const std::string& text, int flags, const std::string& title) = 0;
  // The entered text; an empty text when the box is cancelled.
  virtual std::string InputBox(const std::string& prompt, const std::string& title,
                               const std::string& defaultText) = 0;
  // The full path of the chosen file; an empty text when the dialog is cancelled.
  virtual std::string OpenFile(const OpenFileRequest& request) = 0;
  // The save-file dialog (asking before a file is replaced); an empty text when cancelled.
  virtual std::string SaveFile(const OpenFileRequest& /*request*/) { return {}; }
  // The chosen folder; an empty text when the choice is cancelled.
  virtual std::string ChooseFolder(const std::string& title, const std::string& initialFolder) = 0;
};

}  // namespace korvane::platform
