// The headers that the test programs precompile: GoogleTest and the standard library headers
// that most tests include, parsed once for all test programs instead of once in every source.
// Each test still includes what it uses; this list only saves the parsing.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
