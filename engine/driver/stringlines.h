// The line elements that the vertex lines of a block cut: every vertex starts one line
// element in each of the block's strings (strings that run over the same vertices, as the
// boundaries of an area sink do) and ends the line elements that the vertex before it
// started. Vertex k starts line elements L0 + count*(k-1) + 1 .. L0 + count*k, the i-th of
// them (i from 0) in string first + i, where L0 is `nlines` before the block.
#pragma once

#include "base/store.h"
#include "driver/blocks.h"
#include "driver/input.h"

namespace tovel {

// Appends a string with the label of the block and returns its number. A string of an
// element-list kind gets its entry; kind 0 (the boundary strings of area sinks) gets none
// and `listpos` -1. The caller checks the capacity.
int NEWSTRING(Store& store, const ElementBlock& block, int kind);

class StringLines {
 public:
  // instring: the message when a string would get more than `maxinstring` line elements.
  StringLines(Store& store, InputContext& in, ElementBlock& block, int first, int count, const char* instring);

  // The vertex of the current line: checks the capacities, starts the new line elements and
  // ends the previous ones. False when the block failed (status -2).
  bool add(double x, double y);
  // Vertices taken so far.
  int vertices() const { return k_; }
  // Line element of string first + i that starts at vertex k.
  int line(int i, int k) const { return l0_ + count_ * (k - 1) + i + 1; }

  // An open string: the line elements of the last vertex end nowhere and are dropped; each
  // string keeps k - 1 line elements.
  void open();
  // A closed string: the line elements of the last vertex end at the first vertex; each
  // string keeps k line elements.
  void close();
  // The closing edge of a closed string must not be shorter than 1e-10 (status -2 else).
  bool closingEdge();
  // Series order of the line elements of string first + i (all strings when i is -1).
  void setOrder(int order, int i = -1);

 private:
  bool zeroLength(double x1, double y1, double x2, double y2) const;

  Store& store_;
  InputContext& in_;
  ElementBlock& block_;
  int first_, count_;
  const char* instring_;
  int l0_;
  int k_ = 0;
  double x0_ = 0.0, y0_ = 0.0;  // first vertex
  double xlast_ = 0.0, ylast_ = 0.0;
};

}  // namespace tovel
