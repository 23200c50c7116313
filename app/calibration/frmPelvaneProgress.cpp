#include "calibration/frmPelvaneProgress.h"

#include <fstream>

#include "common/messages.h"
#include "common/modFileManagement.h"
#include "formats/bytemark.h"
#include "workspace/frm_Document.h"

namespace korvane {

namespace {

// The most lines a list holds; a longer file ends its refresh as a failed read.
constexpr int kMaxLines = 32767;

std::string Trimmed(const std::string& line) {
  const auto first = line.find_first_not_of(" \r");
  if (first == std::string::npos) return {};
  const auto last = line.find_last_not_of(" \r");
  return line.substr(first, last - first + 1);
}

}  // namespace

void frmPelvaneProgress::Load() {
  watchEnded_ = false;
  timerEnabled_ = true;
  exe_.clear();
  model_.clear();
  output_.clear();
  ++generation_;
}

void frmPelvaneProgress::Activate() {
  ReadPlvProgress(File("PlvOutput0.txt"), File("PlvModel0.txt"), File("PlvExeOut.txt"));
}

bool frmPelvaneProgress::ReadLines(const std::filesystem::path& file, std::vector<std::string>& lines) const {
  if (!modFileManagement::FileExists(file)) return true;
  std::ifstream in(modFileManagement::ResolveFileName(file), std::ios::binary);
  if (!in) return false;
  tovel::SkipByteOrderMark(in);
  std::string line;
  while (!watchEnded_ && std::getline(in, line)) {
    if (Count(lines) >= kMaxLines) return false;
    lines.push_back(Trimmed(line));
  }
  return !in.bad();
}

void frmPelvaneProgress::ReadPlvProgress(const std::filesystem::path& outputFile,
                                         const std::filesystem::path& modelFile,
                                         const std::filesystem::path& exeFile) {
  exe_.clear();
  model_.clear();
  output_.clear();
  ++generation_;
  // A file the program holds open, or one that cannot be read, ends this refresh; the next
  // tick tries again.
  if (!ReadLines(exeFile, exe_)) return;
  if (!ReadLines(outputFile, output_)) return;
  ReadLines(modelFile, model_);
}

void frmPelvaneProgress::EndWatch(const char* message, const char* file) {
  MsgBox(st_, message);
  timerEnabled_ = false;
  watchEnded_ = true;
  modFileManagement::ViewFile(st_, File(file));
}

void frmPelvaneProgress::Tick() {
  if (watchEnded_) return;
  Activate();
  const bool errors = modFileManagement::FileExists(File("PlvErrors0.txt"));
  for (const std::string& line : output_) {
    if (line == kCompletionLine) {
      EndWatch(kCompleteMessage, "PlvOutput0.txt");
      return;
    }
    if (errors) {
      EndWatch(kErrorMessage, "PlvErrors0.txt");
      return;
    }
  }
  // A program that fails before it writes its output leaves only the error file.
  if (output_.empty() && errors) EndWatch(kErrorMessage, "PlvErrors0.txt");
}

bool frmPelvaneProgress::QueryUnload(bool fromCloseBox) {
  if (watchEnded_) return true;
  if (fromCloseBox) {
    watchEnded_ = true;
    timerEnabled_ = false;
  }
  return false;
}

}  // namespace korvane
