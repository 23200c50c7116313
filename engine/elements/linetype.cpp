/*
 * Turns a string type into the kind of its line elements, and a kind into the flags the line
 * functions take, through stateless lookups.
 */
#include "elements/linetype.h"

#include "base/store.h"

namespace tovel {

int LINEKIND(int stringType) {
  switch (stringType) {
    case kHead:
    case kExtraction:
    case kRiver:
    case kNormalDischarge:
    case kAreaInner:
    case kHWell:
      return kLineSinkEndTerms;
    case kQTangential:
    case kDrain:
      return kLineSinkNoEndTerms;
    default:
      return kLineDoublet;
  }
}

void GET_TYPE(int kind, int& isSink, int& hasEnds, int& singleEnd) {
  switch (kind) {
    case 0:
      isSink = hasEnds = singleEnd = 0;
      return;
    case 1:
      isSink = hasEnds = singleEnd = 1;
      return;
    case 2:
      isSink = hasEnds = 1;
      singleEnd = 0;
      return;
    default:
      isSink = 1;
      hasEnds = singleEnd = 0;
  }
}

// These are the types to which LINEKIND gives kLineSinkEndTerms, so a change to either list has to
// be weighed against the other.
bool IsSinkString(int type) {
  return type == kHead || type == kExtraction || type == kRiver || type == kNormalDischarge || type == kAreaInner ||
         type == kHWell;
}

}  // namespace tovel
