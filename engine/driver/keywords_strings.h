// String keywords: the line-element strings of every type.
// The calling convention of a keyword handler is described in input.h.
#pragma once

#include "base/store.h"
#include "driver/input.h"

namespace tovel {

bool HANDLE_INHOMOGENEITY(Store& store, InputContext& in);
bool HANDLE_HEAD(Store& store, InputContext& in);
bool HANDLE_QNORMAL(Store& store, InputContext& in);
bool HANDLE_QTANGENTIAL(Store& store, InputContext& in);
bool HANDLE_EXTRACTION(Store& store, InputContext& in);
bool HANDLE_JUMPQT(Store& store, InputContext& in);
bool HANDLE_NORMALDISCHARGE(Store& store, InputContext& in);
bool HANDLE_LEAKYWALL(Store& store, InputContext& in);
bool HANDLE_PHREATIC(Store& store, InputContext& in);
bool HANDLE_DRAIN(Store& store, InputContext& in);
bool HANDLE_RIVER(Store& store, InputContext& in);
bool HANDLE_HWELL(Store& store, InputContext& in);

}  // namespace tovel
