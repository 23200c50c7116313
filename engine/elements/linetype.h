// Line-element kinds: the kind a string type gives its elements, and the three flags that
// the line-element functions take for a kind.
#pragma once

namespace tovel {

// Kind of the line elements of a string of the given type: 0 (line doublet) for types 1, 3,
// 6, 9 and 11; 2 (line sink with end terms) for types 2, 5, 8, 10, 12 and 13; 3 (line sink
// without end terms) for types 4 and 7. Any other type gives 0.
int LINEKIND(int stringType);

// The flags of a kind, each 0 or 1: kind 0 gives (0, 0, 0), kind 1 (1, 1, 1), kind 2 (1, 1, 0)
// and any other kind (1, 0, 0).
void GET_TYPE(int kind, int& isSink, int& hasEnds, int& singleEnd);

// True for the string types whose line sinks extract water (and capture particles): 2, 5, 8,
// 10, 12 and 13.
bool IsSinkString(int type);

}  // namespace tovel
