// Model files in tests: a fresh model with an active model record and a scratch model folder,
// the model file written from its store, and a model file read into a fresh store.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "modelfile/modCreateInput.h"
#include "modelfile/modFileManagement.h"
#include "modelfile/modReadInput.h"
#include "scratch.h"
#include "teststate.h"
#include "workspace/modIniFile.h"

namespace modelfile_test {

using korvane::State;
using Lines = std::vector<std::string>;

// A folder of its own for a test, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    do {
      path_ = base / ("korvane-test-" + std::to_string(rd()) + std::to_string(rd()));
    } while (!std::filesystem::create_directory(path_));
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A new empty model, as the model manager holds it, whose folder is a folder of its own.
class Model {
 public:
  Model() {
    State& s = st();
    korvane::modIniFile::SetStartupDefaults(s);
    korvane::modIniFile::ResetModelDefaults(s);
    s.workspace.Models.assign(1, korvane::ModelRecord{});
    s.workspace.CurrentModelIndex = 0;
    s.workspace.ModelDirectory = folder_.path();
  }
  State& st() { return test_->st; }
  korvane::doubles::TestState& doubles() { return *test_; }
  const std::filesystem::path& folder() const { return folder_.path(); }

 private:
  TempFolder folder_;
  std::unique_ptr<korvane::doubles::TestState> test_ = std::make_unique<korvane::doubles::TestState>();
};

// The model file of the store, as the writer writes it.
inline std::string WriteText(State& st) {
  std::ostringstream out;
  korvane::modCreateInput::ModelFileWriter w(st, out);
  w.observationsExist = korvane::modCreateInput::ObservationsExist(st);
  w.transportExists = korvane::modCreateInput::TransportExists(st);
  korvane::modCreateInput::WriteModelFile(w);
  return out.str();
}

// The lines of a text.
inline Lines SplitLines(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

inline std::string JoinLines(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The lines of the text from the first that equals `from` up to, not including, the first
// after it that begins with `to` (all the rest when there is none).
inline Lines Section(const std::string& text, const std::string& from, const std::string& to) {
  const Lines lines = SplitLines(text);
  auto first = std::find(lines.begin(), lines.end(), from);
  if (first == lines.end()) return {};
  auto last = std::find_if(first + 1, lines.end(), [&](const std::string& l) { return l.rfind(to, 0) == 0; });
  return Lines(first, last);
}

// Reads the text into the store, as a model file of the model folder, and keeps the reader's
// report of malformed lines.
struct ReadResult {
  std::string unrecognized;
};
inline ReadResult ReadText(State& st, const std::string& text) {
  korvane::modReadInput::ModelFileReader reader(st, text, st.workspace.ModelDirectory / "model.fwl");
  korvane::modReadInput::ReadModelLines(reader);
  korvane::modReadInput::SetDefaultReference(reader);
  return {reader.unrecognized};
}

// The model written from `from` and read into a fresh model.
inline std::unique_ptr<Model> RoundTrip(State& from) {
  auto to = std::make_unique<Model>();
  ReadText(to->st(), WriteText(from));
  return to;
}

}  // namespace modelfile_test
