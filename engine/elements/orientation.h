// Orientation of closed boundaries: the strings whose inside must lie on their left made
// to run counter-clockwise.
#pragma once

#include "base/store.h"

namespace tovel {

// Makes every closed boundary whose inside must lie on its left run counter-clockwise:
// polygonal inhomogeneities and the boundary strings of area sinks and reservoirs (the three
// strings of a reservoir turn together). A clockwise string is reversed in place: its line
// list in reverse order, each line element's end points swapped and its specified values
// (vhalf and the other odd terms, also the river depths) negated; coefficients and far-field
// coefficients are carried over so that the element's potential is unchanged. Called once
// when the input is complete. Returns the number of strings reversed.
int ORIENTBOUNDARIES(Store& store);

// Twice the signed area enclosed by the string's line elements (positive counter-clockwise).
double SIGNEDAREA2(const Store& store, int s);

// Reverses string s as ORIENTBOUNDARIES does.
void REVERSESTRING(Store& store, int s);

}  // namespace tovel
