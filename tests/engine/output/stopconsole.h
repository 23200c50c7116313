// A console that creates the stop file once it has shown a given text, to stop a phase from
// within its own progress output.
#pragma once

#include <sstream>
#include <string>

#include "base/runio.h"
#include "scratch.h"

namespace stopconsole {

class StopWhenShown : public std::stringbuf {
 public:
  explicit StopWhenShown(std::string text) : text_(std::move(text)) {}
  bool fired() const { return fired_; }

 protected:
  int sync() override {
    if (!fired_ && str().find(text_) != std::string::npos) {
      testing_support::writeFile(tovel::kStopFile, "");
      fired_ = true;
    }
    return 0;
  }

 private:
  std::string text_;
  bool fired_ = false;
};

}  // namespace stopconsole
