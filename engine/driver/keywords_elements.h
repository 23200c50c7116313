// Well, circle and ellipse keywords.
// The calling convention of a keyword handler is described in input.h.
#pragma once

#include "base/store.h"
#include "driver/input.h"

namespace tovel {

bool HANDLE_WELL(Store& store, InputContext& in);
bool HANDLE_CIRCULARINHOMOGENEITY(Store& store, InputContext& in);
bool HANDLE_ELLIPTICALINHOMOGENEITY(Store& store, InputContext& in);
bool HANDLE_ELLIPTICALLAKE(Store& store, InputContext& in);
bool HANDLE_ELLIPTICALRESERVOIR(Store& store, InputContext& in);

}  // namespace tovel
