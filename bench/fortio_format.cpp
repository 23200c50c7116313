// Throughput of the number formatting and reading that every result file goes through.
#include <chrono>
#include <cmath>
#include <cstddef>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "formats/fortio.h"
#include "timing.h"

using tovel::bench::nanosecondsPerItem;

// The program times four conversions over the same million values: three ways of turning a number
// into text, then reading the text back. The values and texts are made outside the timed calls,
// and each timed call feeds one running sum that is printed last.
int main() {
  using namespace tovel::fio;
  constexpr std::size_t n = 1'000'000;
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-6, 8);
  std::vector<double> values(n);
  // The powers of ten spread the sizes: a mantissa of 0.5 with exponent 3 gives 500, and no value
  // exceeds 1e8 in size.
  for (auto& v : values) v = mantissa(random) * std::pow(10.0, exponent(random));

  // Printing this sum at the end keeps the results in use, so the compiler cannot drop the timed
  // calls.
  std::size_t sink = 0;
  const double pg = nanosecondsPerItem(n, [&](std::size_t i) { sink += FreeItem(values[i]).size(); });
  const double e = nanosecondsPerItem(n, [&](std::size_t i) { sink += E(values[i], 14, 6).size(); });
  const double f = nanosecondsPerItem(n, [&](std::size_t i) { sink += F(values[i], 12, 3).size(); });
  std::vector<std::string> texts(n);
  for (std::size_t i = 0; i < n; ++i) texts[i] = FreeItem(values[i]);
  const double read = nanosecondsPerItem(n, [&](std::size_t i) { sink += ToDouble(texts[i]).has_value(); });

  std::cout << "1PG24.15E3 " << pg << " ns/value\n"
            << "E14.6      " << e << " ns/value\n"
            << "F12.3      " << f << " ns/value\n"
            << "toDouble   " << read << " ns/value\n"
            << "(checksum " << sink << ")\n";
}
