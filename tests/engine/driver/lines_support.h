// Running input lines through the keyword dispatch on a store the test has prepared (the
// input reader would first reset it to its defaults), with debug.out and the console
// captured. The caller provides the scratch folder.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "formats/fortio.h"
#include "base/runstate.h"
#include "base/runio.h"
#include "base/store.h"
#include "driver/input.h"
#include "driver/process.h"
#include "driver/read.h"
#include "scratch.h"

namespace tovel::testing_input {

struct LinesRun {
  RunState run;
  InputContext in;
  int status = 0;
  std::vector<std::string> log;  // debug.out, trailing blanks removed
  std::ostringstream console;

  // The text becomes tovel.dat; its lines are handled as the reader does until one fails.
  // The random numbers start afresh, as in a new run.
  LinesRun(Store& store, const std::string& text) {
    in.random = &run.random;
    testing_support::writeFile("tovel.dat", text);
    fio::TextReader file;
    file.open("tovel.dat");
    in.input = &file;
    Streams().console = &console;
    Streams().log.open("debug.out");
    status = kSuccess;
    std::string record;
    while (file.nextChars(record, kLineLength)) {
      in.line = record;
      if (!PROCESSCOMMANDLINE(store, in) && in.status != kSuccess) {
        status = in.status;
        break;
      }
    }
    Streams().log.close();
    Streams().console = nullptr;
    in.input = nullptr;
    for (const std::string& line : testing_support::readLines("debug.out")) log.push_back(testing_support::rtrim(line));
  }
};

// The input reader on tovel.dat of the current folder (which the caller provides, so that
// files written by one run stay for the next), with fresh random numbers.
struct ReadHere {
  Store store;
  RunState run;
  int status = 0;
  std::vector<std::string> log;
  std::ostringstream console;

  explicit ReadHere(const std::string& text) {
    testing_support::writeFile("tovel.dat", text);
    Streams().console = &console;
    Streams().log.open("debug.out");
    READ(store, run, status);
    Streams().log.close();
    Streams().console = nullptr;
    for (const std::string& line : testing_support::readLines("debug.out")) log.push_back(testing_support::rtrim(line));
  }
};

}  // namespace tovel::testing_input
