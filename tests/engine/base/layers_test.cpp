// The engine's layers: a source includes only headers of its own folder and of the folders
// below it. The ground (base) is below the element functions, which are below the solver;
// output and analysis ask the elements (analysis also the solver and output); the driver is
// on top and may include everything.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folders a folder's sources may include from, its own included.
const std::map<std::string, std::set<std::string>>& Layers() {
  static const std::map<std::string, std::set<std::string>> layers = {
      {"base", {"base"}},
      {"elements", {"base", "elements"}},
      {"solver", {"base", "elements", "solver"}},
      {"output", {"base", "elements", "output"}},
      {"analysis", {"base", "elements", "solver", "output", "analysis"}},
      {"driver", {"base", "elements", "solver", "output", "analysis", "driver"}},
  };
  return layers;
}

// The quoted includes of a source that its folder may not use: a folder above it, or a header
// named without its folder.
std::vector<std::string> Violations(const std::string& folder, const std::string& text) {
  std::vector<std::string> bad;
  const auto layer = Layers().find(folder);
  static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::smatch m;
    if (!std::regex_search(line, m, include)) continue;
    const std::string header = m[1];
    const auto slash = header.find('/');
    const std::string from = slash == std::string::npos ? "" : header.substr(0, slash);
    if (layer == Layers().end() || !layer->second.count(from)) bad.push_back(header);
  }
  return bad;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The checker itself, on fixtures: each wrong include is found, each right one passes.
TEST(Layers, CheckerFindsAnIncludeFromAbove) {
  struct Case {
    const char* folder;
    const char* text;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"elements", "#include \"base/store.h\"\n#include \"elements/line.h\"\n", {}},
      {"elements", "#include \"base/store.h\"\n#include \"driver/input.h\"\n", {"driver/input.h"}},
      {"elements", "  #  include \"solver/solve.h\"  // indented\n", {"solver/solve.h"}},
      {"base", "#include <vector>\n#include \"elements/omegaw.h\"\n", {"elements/omegaw.h"}},
      {"solver", "#include \"output/grid.h\"\n#include \"elements/omegaw.h\"\n", {"output/grid.h"}},
      {"output", "#include \"solver/solve.h\"\n", {"solver/solve.h"}},
      {"output", "#include \"elements/omegaw.h\"\n#include \"output/surfer.h\"\n", {}},
      {"analysis", "#include \"solver/solve.h\"\n#include \"output/grid.h\"\n", {}},
      {"analysis", "#include \"driver/read.h\"\n", {"driver/read.h"}},
      {"driver", "#include \"analysis/levenberg.h\"\n#include \"base/store.h\"\n", {}},
      {"solver", "#include \"store.h\"\n", {"store.h"}},
      {"newfolder", "#include \"base/store.h\"\n", {"base/store.h"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Violations(c.folder, c.text), c.expected) << c.folder << ": " << c.text;
}

// Every source of the engine keeps to its layer, and every folder has one.
TEST(Layers, EngineSourcesIncludeOnlyTheirLayerAndBelow) {
  const fs::path engine = fs::path(TOVEL_SOURCE_DIR) / "engine";
  int sources = 0;
  for (const auto& entry : fs::recursive_directory_iterator(engine)) {
    const fs::path& path = entry.path();
    if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp")) continue;
    const std::string folder = fs::relative(path, engine).begin()->string();
    EXPECT_TRUE(Layers().count(folder)) << "folder without a layer: " << folder;
    for (const std::string& header : Violations(folder, ReadFile(path)))
      ADD_FAILURE() << fs::relative(path, engine).string() << " includes " << header;
    ++sources;
  }
  EXPECT_GT(sources, 100);
}

}  // namespace
