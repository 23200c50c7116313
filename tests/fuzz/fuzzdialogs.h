// Message boxes for the fuzz targets: every box is answered with the same answer, the input box
// with an empty text, the open-file dialog with the file given.
#pragma once

#include <string>

#include "platform/dialogs.h"

namespace fuzzdialogs {

class ChooseFile : public korvane::platform::Dialogs {
 public:
  explicit ChooseFile(korvane::platform::Answer answer = korvane::platform::Answer::Yes) : answer_(answer) {}
  std::string file;
  korvane::platform::Answer MessageBox(const std::string&, int, const std::string&) override { return answer_; }
  std::string InputBox(const std::string&, const std::string&, const std::string&) override { return ""; }
  std::string OpenFile(const korvane::platform::OpenFileRequest&) override { return file; }
  std::string ChooseFolder(const std::string&, const std::string&) override { return ""; }

 private:
  korvane::platform::Answer answer_;
};

}  // namespace fuzzdialogs
