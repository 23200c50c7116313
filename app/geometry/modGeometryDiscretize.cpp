/*
 * Asks the user how finely to divide a polyline and inserts evenly spaced points into its
 * segments. AskSubdivision turns the answers into a Subdivision, SubdivisionParts converts that
 * into a part count for each segment, and DiscretizeNodeList builds the new node list from the
 * counts. The new coordinates are collected in separate vectors and replace the caller's only at
 * the end, so cancelling or an error on the way leaves the input as it was.
 */
#include "geometry/modGeometryDiscretize.h"

#include <cmath>
#include <cstddef>

#include "common/messages.h"
#include "common/modCommonFunctions.h"
#include "platform/dialogs.h"
#include "platform/vbruntime.h"

namespace korvane::modGeometry {

namespace {

using modCommonFunctions::RoundToCoordFormat;

const char* const kDiscretizeError = "An error has occurred in the polyline discretization routine";

// Partitions of one segment; more than a 16-bit count per segment is refused as an overflow.
int CheckedPartitions(double partitions) {
  // Written as a negation so that NaN is refused too, before the conversion to int.
  if (!(partitions <= 32767.0)) vb::Raise(vb::kOverflow);
  return static_cast<int>(partitions);
}

}  // namespace

SubdivisionPrompts PolylinePrompts() {
  return {"Would you like to specify an estimated segment length? (If you answer no, you will be "
          "asked for the number of partitions per segment)",
          "Input estimated (maximum) length for each polyline segment",
          "Input number of partitions for each polyline segment"};
}

std::optional<Subdivision> AskSubdivision(const CommonState& st, const SubdivisionPrompts& prompts,
                                          bool leadingNumber) {
  const platform::Answer answer = MsgBox(st, prompts.question, platform::mb::YesNoCancel, "Discretize");
  if (answer != platform::Answer::Yes && answer != platform::Answer::No) return std::nullopt;
  Subdivision s;
  s.byLength = answer == platform::Answer::Yes;
  if (s.byLength) {
    const std::string text = InputBox(st, prompts.lengthPrompt, "Discretize Polyline", "");
    s.length = leadingNumber ? vb::Val(text) : vb::CDbl(text);
    if (!(s.length > 0.0)) {
      MsgBox(st, "Invalid length specified. Must be greater than zero");
      return std::nullopt;
    }
  } else {
    const std::string text = InputBox(st, prompts.partitionsPrompt, "Discretize Polyline", "");
    const double count = leadingNumber ? vb::RoundHalfEven(vb::Val(text)) : vb::CLng(text);
    // The count is already rounded here, so an entry of 1.5 becomes 2 and is accepted, while 1.4
    // becomes 1 and is refused.
    if (!(count >= 2.0)) {
      MsgBox(st, "Invalid number of partitions specified. Must be greater than one");
      return std::nullopt;
    }
    s.partitions = CheckedPartitions(count);
  }
  return s;
}

int SubdivisionParts(const Subdivision& subdivision, double segmentLength) {
  if (!subdivision.byLength) return subdivision.partitions;
  // Rounding and adding 1 keeps each part shorter than the requested length: 100 at length 30
  // gives 3 + 1 = 4 parts of 25. A ratio of 0.5 or less gives one part, so the segment stays
  // whole.
  return CheckedPartitions(vb::CInt(segmentLength / subdivision.length) + 1.0);
}

bool DiscretizeNodeList(const CommonState& st, std::vector<double>& x, std::vector<double>& y,
                        std::int32_t& nNodes) {
  bool replaced = false;
  RunGuarded(st, kDiscretizeError, [&] {
    const std::optional<Subdivision> subdivision = AskSubdivision(st, PolylinePrompts(), false);
    if (!subdivision) return;

    const int m = nNodes < 0 ? 0 : nNodes;
    // Checks the last node's index in both vectors, because the loop below reads them without
    // checks.
    vb::CheckIndex(m - 1, x.size());
    vb::CheckIndex(m - 1, y.size());
    if (m < 2) return;
    std::vector<double> xs{x[0]}, ys{y[0]};
    // Stays set once a segment has been split. With segments of 5, 40 and 5 at length 20, the
    // parts are 1, 3 and 1: the second node is kept exactly, but the last is rounded although its
    // own segment is whole.
    bool shifted = false;
    for (std::size_t i = 0; i + 1 < static_cast<std::size_t>(m); ++i) {
      const double ax = x[i], ay = y[i];
      const double bx = x[i + 1], by = y[i + 1];
      const int p =
          SubdivisionParts(*subdivision, std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay)));
      if (p >= 2) {
        shifted = true;
        for (int t = 1; t < p; ++t) {
          // Measured from the original segment ends, so rounding does not build up from point to
          // point; 0 to 10 in 4 parts gives 2.5, 5 and 7.5.
          xs.push_back(RoundToCoordFormat(st, ax + (bx - ax) * t / p));
          ys.push_back(RoundToCoordFormat(st, ay + (by - ay) * t / p));
        }
      }
      xs.push_back(shifted ? RoundToCoordFormat(st, bx) : bx);
      ys.push_back(shifted ? RoundToCoordFormat(st, by) : by);
    }
    x = std::move(xs);
    y = std::move(ys);
    nNodes = static_cast<std::int32_t>(x.size());
    // Set even when no segment was long enough to be split.
    replaced = true;
  });
  return replaced;
}

}  // namespace korvane::modGeometry
