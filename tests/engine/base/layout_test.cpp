// The engine's layout: a source includes only headers of its own folder and of the folders
// below it (the file formats at the bottom, standard library only; the ground, base, above
// them, below the element functions, which are below the solver; output and analysis ask the
// elements, analysis also the solver and output; the driver on top may include everything),
// and every routine a source defines outside an anonymous namespace is declared in the header
// named as the source.
#include <cctype>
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
      {"formats", {"formats"}},
      {"base", {"formats", "base"}},
      {"elements", {"formats", "base", "elements"}},
      {"solver", {"formats", "base", "elements", "solver"}},
      {"output", {"formats", "base", "elements", "output"}},
      {"analysis", {"formats", "base", "elements", "solver", "output", "analysis"}},
      {"driver", {"formats", "base", "elements", "solver", "output", "analysis", "driver"}},
  };
  return layers;
}

// The headers of the C++ standard library that the format library may use: it is linked by
// programs that share nothing else with the engine, so it needs nothing but the compiler.
bool IsStandardHeader(const std::string& header) {
  static const std::set<std::string> standard = {
      "algorithm", "array",    "bit",       "cctype",      "charconv", "cmath",    "complex",
      "cstddef",   "cstdint",  "cstdio",    "cstdlib",     "cstring",  "exception", "filesystem", "fstream",
      "functional", "ios",     "iomanip",   "iosfwd",      "iostream", "istream",  "iterator",
      "limits",    "map",      "memory",    "numeric",     "optional", "ostream",  "span",
      "sstream",   "stdexcept", "string",   "string_view", "system_error", "tuple", "type_traits",
      "utility",   "variant",  "vector"};
  return standard.count(header) > 0;
}

// The includes of a source that its folder may not use: a quoted header of a folder above it
// or named without its folder, and in the format library any header outside the standard
// library.
std::vector<std::string> Violations(const std::string& folder, const std::string& text) {
  std::vector<std::string> bad;
  const auto layer = Layers().find(folder);
  static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
  static const std::regex system(R"(^\s*#\s*include\s*<([^>]+)>)");
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::smatch m;
    if (folder == "formats" && std::regex_search(line, m, system) && !IsStandardHeader(m[1])) {
      bad.push_back("<" + std::string(m[1]) + ">");
      continue;
    }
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
TEST(Layout, CheckerFindsAnIncludeFromAbove) {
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
      {"formats", "#include <vector>\n#include \"formats/fortio.h\"\n", {}},
      {"formats", "#include \"base/capacity.h\"\n", {"base/capacity.h"}},
      {"formats", "#include \"output/grid.h\"\n", {"output/grid.h"}},
      {"formats", "#include <QString>\n#include <charconv>\n", {"<QString>"}},
      {"base", "#include \"formats/fortio.h\"\n", {}},
      {"driver", "#include \"formats/surfergrid.h\"\n#include <QString>\n", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Violations(c.folder, c.text), c.expected) << c.folder << ": " << c.text;
}

// Every source of the engine keeps to its layer, and every folder has one. The test reads the
// sources when it runs: add `#include "driver/input.h"` to engine/elements/well.cpp, or
// `#include "base/capacity.h"` to engine/formats/bna.cpp, and run engine_base_tests (no
// rebuild needed) to see it fail.
TEST(Layout, EngineSourcesIncludeOnlyTheirLayerAndBelow) {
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

// The text without the bodies of its anonymous namespaces.
std::string WithoutAnonymousNamespaces(const std::string& text) {
  std::string out;
  static const std::regex open(R"((^|\n)namespace \{\n)");
  std::smatch m;
  std::string rest = text;
  while (std::regex_search(rest, m, open)) {
    out += rest.substr(0, static_cast<std::size_t>(m.position(0)));
    std::size_t i = static_cast<std::size_t>(m.position(0) + m.length(0));
    int depth = 1;
    for (; i < rest.size() && depth > 0; ++i) depth += rest[i] == '{' ? 1 : rest[i] == '}' ? -1 : 0;
    rest = rest.substr(i);
  }
  return out + rest;
}

// Routines that a source defines at file level (not members, not in anonymous namespaces)
// and that the header text does not declare.
std::vector<std::string> Undeclared(const std::string& source, const std::string& header) {
  std::vector<std::string> missing;
  static const std::regex definition(R"(^(?:[A-Za-z_][\w:<>,\s\*&]*?[\s\*&])([A-Za-z_]\w*)\s*\([^;]*$)");
  std::istringstream lines(WithoutAnonymousNamespaces(source));
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || std::isspace(static_cast<unsigned char>(line[0])) || line[0] == '/' || line[0] == '#') continue;
    std::smatch m;
    if (!std::regex_search(line, m, definition)) continue;
    const std::string name = m[1];
    if (name == "main" || line.rfind("return", 0) == 0) continue;
    if (!std::regex_search(header, std::regex("\\b" + name + "\\s*\\("))) missing.push_back(name);
  }
  return missing;
}

TEST(Layout, CheckerFindsARoutineDeclaredElsewhere) {
  const std::string source =
      "#include \"solver/x.h\"\n"
      "namespace tovel {\n"
      "namespace {\n"
      "int Helper(int i) { return i; }\n"
      "}  // namespace\n"
      "void TYPE2SOLVE(Store& store, int s,\n"
      "                double& change) {\n"
      "  change = Helper(s);\n"
      "}\n"
      "double PassValues::total() const { return 0.0; }\n"
      "const FarMoments& FARMOMENTS() {\n"
      "  return table;\n"
      "}\n"
      "}  // namespace tovel\n";
  EXPECT_EQ(Undeclared(source, "void TYPE2SOLVE(Store& store);\nconst FarMoments& FARMOMENTS();\n"),
            std::vector<std::string>{});
  EXPECT_EQ(Undeclared(source, "const FarMoments& FARMOMENTS();\n"), std::vector<std::string>{"TYPE2SOLVE"});
  EXPECT_EQ(Undeclared(source, ""), (std::vector<std::string>{"TYPE2SOLVE", "FARMOMENTS"}));
}

// grep for a routine finds its declaration in the header named as its source file.
TEST(Layout, EveryRoutineIsDeclaredInTheHeaderNamedAsItsSource) {
  const fs::path engine = fs::path(TOVEL_SOURCE_DIR) / "engine";
  for (const auto& entry : fs::recursive_directory_iterator(engine)) {
    const fs::path& path = entry.path();
    if (!entry.is_regular_file() || path.extension() != ".cpp") continue;
    fs::path header = path;
    header.replace_extension(".h");
    const std::string headerText = fs::exists(header) ? ReadFile(header) : std::string();
    for (const std::string& name : Undeclared(ReadFile(path), headerText))
      ADD_FAILURE() << fs::relative(path, engine).string() << " defines " << name << ", which "
                    << fs::relative(header, engine).string() << " does not declare";
  }
}

}  // namespace
