// The keyword dispatch of the input: one line of tovel.dat at a time.
#pragma once

#include "base/store.h"
#include "driver/input.h"

namespace tovel {

// A keyword handler (the calling convention is described in input.h).
using KeywordHandler = bool (*)(Store& store, InputContext& in);

// A handler of a keyword that this build does not contain: writes a message naming the
// keyword and the line and fails the line with status -4.
bool KeywordNotBuilt(InputContext& in, const char* keyword);

// Handles the line in in.line: identifies its keyword, keeps the report of unrecognised
// lines in debug.out, runs the keyword's handler and, when the line fails, writes the
// generic message of its status and the offending line. True when the line was handled
// (status 1); false with in.status set when it failed. Every line taken from the file is
// counted in in.linecounter.
bool PROCESSCOMMANDLINE(Store& store, InputContext& in);

// The messages of a failing line (at rank 0): the generic message of its status unless the
// handler suppressed it, then "the offensive line reads:" and the line's 256 characters.
void INPUTFAILURE(const InputContext& in);

}  // namespace tovel
