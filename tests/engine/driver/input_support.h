// Running the input reader on a tovel.dat in a scratch folder, with debug.out and the
// console captured.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "base/runio.h"
#include "base/store.h"
#include "driver/input.h"
#include "driver/read.h"
#include "scratch.h"

namespace tovel::testing_input {

// The banner lines that frame the messages in debug.out.
inline const std::string kBanner = "----ERROR-----------------------------------------";
inline const std::string kWarning = "----WARNING---------------------------------------";
inline const std::string kDashes = "--------------------------------------------------";

struct ReadRun {
  testing_support::ScratchFolder folder;
  Store store;
  int status = 0;
  std::vector<std::string> log;  // debug.out, trailing blanks removed
  std::ostringstream console;

  // Runs READ on the text as tovel.dat (no file at all when text is null).
  explicit ReadRun(const char* text, int rank = 0) {
    if (text != nullptr) testing_support::writeFile("tovel.dat", text);
    run(rank);
  }
  explicit ReadRun(const std::string& text, int rank = 0) {
    testing_support::writeFile("tovel.dat", text);
    run(rank);
  }

 private:
  void run(int rank) {
    Streams().console = &console;
    Streams().process = rank;
    Streams().log.open("debug.out");
    RunState run;
    READ(store, run, status);
    Streams().log.close();
    Streams().console = nullptr;
    Streams().process = 0;
    for (const std::string& line : testing_support::readLines("debug.out")) log.push_back(testing_support::rtrim(line));
  }
};

}  // namespace tovel::testing_input
