// The subdivision of the segments of a node list (a ring's edges or a line's segments) that the
// user asks for: an estimated segment length or a number of partitions per segment.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "geometry/geometrystate.h"

namespace korvane::modGeometry {

// How the user asked to subdivide: every segment into `partitions` parts, or each into the
// fewest parts no longer than about `length`.
struct Subdivision {
  bool byLength = false;
  int partitions = 0;
  double length = 0.0;
};

// The texts of the question (titled "Discretize") and of the two input boxes ("Discretize
// Polyline"), which name what is discretised.
struct SubdivisionPrompts {
  std::string question;
  std::string lengthPrompt;
  std::string partitionsPrompt;
};
// The prompts of polylines and rings.
SubdivisionPrompts PolylinePrompts();

// Asks how to subdivide. Nothing for Cancel, or after the message of a partition count below 2
// or a length not above 0. Answers are read strictly (a text that is not a number raises the
// type-mismatch error) unless leadingNumber, which reads the number the text begins with (0
// for none, so that it is refused). A partition count is rounded, halves to even.
std::optional<Subdivision> AskSubdivision(const CommonState& st, const SubdivisionPrompts& prompts,
                                          bool leadingNumber);
// The parts of a segment of this length: the partition count, or round(length / L) + 1 by
// length (halves to even). More than 32767 parts raise the overflow error.
int SubdivisionParts(const Subdivision& subdivision, double segmentLength);

// Asks how to subdivide and puts the subdivision points in between the nodes. Every node after
// the first inserted point is rounded again, as an insertion moves it up; the inserted points
// are rounded. A refusal leaves the nodes unchanged and so does any error, which shows the
// discretisation error message. True when the nodes were replaced.
bool DiscretizeNodeList(const CommonState& st, std::vector<double>& x, std::vector<double>& y,
                        std::int32_t& nNodes);

}  // namespace korvane::modGeometry
