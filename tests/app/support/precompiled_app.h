// The headers that the test programs of the interactive program precompile: those of every
// test program and the test state, which gathers the whole program state and its doubles and
// which most of these tests build on.
#pragma once

#include "precompiled.h"

#include "teststate.h"
