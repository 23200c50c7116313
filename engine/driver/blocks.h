// What every element block of the input shares. A block opens with its keyword line
// (keyword, label words, optionally a word that abbreviates DISABLED), goes on with data
// lines that its handler reads itself, and closes with a line whose first field is "&",
// optionally followed by a precision class 1..5.
//
// `ElementBlock` keeps the counts of the store from before the block, so that a failing
// block leaves them as they were and a disabled element, read and checked in full, is taken
// out again without trace: family counts, the element list and the slots it wrote are as if
// the block were absent.
#pragma once

#include "base/store.h"
#include "driver/input.h"
#include "formats/fortio.h"

namespace tovel {

// Scans the rest of the keyword line (up to 100 words) for a word that abbreviates DISABLED,
// in any letter case. True when the element is enabled.
bool DISABLESCAN(InputContext& in);

class ElementBlock {
 public:
  // At the keyword line, with the reading position after the keyword: keeps the counts,
  // takes the label (the first 100 characters of the line) and runs the disable scan.
  ElementBlock(Store& store, InputContext& in);

  bool enabled() const { return enabled_; }
  const Label& label() const { return label_; }
  // Number of the keyword line in tovel.dat.
  int keywordLine() const { return keywordline_; }

  // Fails the block with the status, after the message when one is given: the counts go
  // back to their values before the block.
  bool fail(int code);
  bool fail(int code, const fio::Record& record);

  // Counts the current line and reads the next line of the block; false (the block failed
  // with status -12) at the end of the file.
  bool next();

  // The first field of a data line: true with end set when it is the mark "&" (the reading
  // position is then just after the mark), true with value set for a number; false (the
  // block failed with status -12) for anything else.
  bool firstField(double& value, bool& end);
  // A number field; false (the block failed with status -12) when it is missing, malformed
  // or the mark "&".
  bool number(double& value);

  // Reads the next line, which must be the closing line of the block (first field "&").
  bool closingLine();
  // The precision class that may follow the "&" of the closing line (0 when there is none),
  // and the orders of that class (`GETPRECISION`). A class outside 1..5 fails the block with
  // status -4 and the message, followed by the line number.
  bool precisionClass(int& lineorder, int& circleorder, int& ellipseorder, const char* message);

  // The block is complete, with its closing line current: counts that line. A disabled
  // element is taken out again. Returns true.
  bool finish();

 private:
  struct Counts {
    int nlines, nstrings, nwells, ncircles, nellipses, nareas, nzones, npar, nelem, ninhom, nhead;
  };
  Counts counts() const;
  void restore();
  void clearSlots();

  Store& store_;
  InputContext& in_;
  Counts before_;
  Label label_;
  int keywordline_ = 0;
  bool enabled_ = true;
};

// Appends an inverse parameter; fails the block with status -2 when the table is full.
bool ADDPARAMETER(Store& store, InputContext& in, ElementBlock& block, const InverseParameter& parameter);

// Appends a circular inhomogeneity (the next circle, with its element-list entry of kind 51)
// and returns its number. The label is left blank and the order 0. The caller checks the
// capacity.
int APPENDCIRCLE(Store& store, double x, double y, double k, double r);

// Appends an elliptical element of the subtype (1 inhomogeneity, 2 lake, 3 reservoir) with
// its element-list entry of kind 30 + subtype, and returns its number: the value goes to the
// field of the subtype (`ke`, `he` or `qe`), -1.0 to the other two; the focal distance and
// the elliptical radius of the boundary follow from the half-axes. The label is left blank
// and the order 0. The caller checks the capacity and that a > b > 0.
int APPENDELLIPSE(Store& store, int subtype, double x, double y, double value, double a, double b, double angle);

}  // namespace tovel
