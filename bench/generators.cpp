// Cost of the random-field generators: BOXOFCIRCLES and BOXOFELLIPSES filling a box, run
// through the input reader in a scratch folder.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "base/random.h"
#include "base/runio.h"
#include "base/store.h"
#include "driver/read.h"

namespace {

// Milliseconds that the reader takes on the input; the store's counts are printed after.
double readMilliseconds(const std::string& text, tovel::Store& store) {
  {
    // The unnamed stream closes at the end of this statement, so the whole text is in the file
    // before READ starts, and writing it is not timed.
    std::ofstream("tovel.dat") << text;
  }
  tovel::RunState run;
  int status = 0;
  const auto start = std::chrono::steady_clock::now();
  tovel::READ(store, run, status);
  const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
  // A failed read is reported but its time is still returned, so the figure after such a line
  // covers only the work done up to the failure.
  if (status != tovel::kSuccess) std::cout << "(status " << status << ")\n";
  return elapsed.count();
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  const fs::path previous = fs::current_path();
  const fs::path folder = fs::temp_directory_path() / "tovel-bench-generators";
  fs::create_directories(folder);
  // tovel.dat is written under a relative name, so the move must come before the first case.
  fs::current_path(folder);
  std::ostringstream console;
  tovel::Streams().console = &console;

  struct Case {
    const char* name;
    std::string input;
  };
  const Case cases[] = {
      {"BOXOFCIRCLES, 14000 circles, fill 0.3", "BOXOFCIRCLES\n 0 400 0 400 0 1 0.01 1 0.3 14000\n&\n"},
      {"BOXOFCIRCLES, 47000 circles, fill 0.3", "BOXOFCIRCLES\n 0 700 0 700 0 1 0.01 1 0.3 47000\n&\n"},
      {"BOXOFELLIPSES, 5000 ellipses, fill 0.25",
       "BOXOFELLIPSES\n 0 300 0 300 0 1 0.01 2 0.5 0.6 0.2 0 180 5000 0 1\n&\n"},
      {"DENSECIRCLES, two levels, up to the capacity (-2)", "DENSECIRCLES\n 0 300 0 300 0 1 0.01 1 0.9 2 1\n&\n"},
  };
  for (const Case& c : cases) {
    // Each case gets its own store, so the printed counts belong to that case alone.
    tovel::Store store;
    const double ms = readMilliseconds("SOLVEONLY\n" + c.input, store);
    std::cout << c.name << ": " << ms << " ms (" << store.ncircles << " circles, " << store.nellipses
              << " ellipses)\n";
  }
  // The stream is a local of main, so the shared pointer is cleared before it goes. The old folder
  // is restored before the scratch one is removed, as some systems refuse to delete the current
  // folder.
  tovel::Streams().console = nullptr;
  fs::current_path(previous);
  fs::remove_all(folder);
  return 0;
}
