// The engine's layout: a source includes only headers of its own folder and of the folders
// below it (the file formats at the bottom, standard library only; the ground, base, above
// them, below the element functions, which are below the solver; output and analysis ask the
// elements, analysis also the solver and output; the driver on top may include everything),
// and every routine a source defines outside an anonymous namespace is declared in the header
// named as the source. The interactive program's areas (app/) stand in one order as well, the
// windows and the program on top.
#include <algorithm>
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

// One include line of a source: the header named, whether in angle brackets, and for a quoted
// header the folder it names first (empty without a folder).
struct Include {
  std::string header;
  bool system = false;
  std::string folder;
};

std::vector<Include> Includes(const std::string& text) {
  static const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
  static const std::regex angled(R"(^\s*#\s*include\s*<([^>]+)>)");
  std::vector<Include> includes;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::smatch m;
    if (std::regex_search(line, m, angled)) {
      includes.push_back({m[1], true, ""});
    } else if (std::regex_search(line, m, quoted)) {
      const std::string header = m[1];
      const auto slash = header.find('/');
      includes.push_back({header, false, slash == std::string::npos ? "" : header.substr(0, slash)});
    }
  }
  return includes;
}

// The includes of a source that its folder may not use: a quoted header of a folder above it
// or named without its folder, and in the format library any header outside the standard
// library.
std::vector<std::string> Violations(const std::string& folder, const std::string& text) {
  std::vector<std::string> bad;
  const auto layer = Layers().find(folder);
  for (const Include& i : Includes(text)) {
    if (i.system) {
      if (folder == "formats" && !IsStandardHeader(i.header)) bad.push_back("<" + i.header + ">");
    } else if (layer == Layers().end() || !layer->second.count(i.folder)) {
      bad.push_back(i.header);
    }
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

// The interactive program's areas, bottom to top (CONTRIBUTING.md): the platform layer, the
// ground, geometry, the model, then the areas above it, the top state header, which gathers
// the state groups of all of them, and the program that puts every area's windows together.
const std::vector<std::string>& AppAreas() {
  static const std::vector<std::string> areas = {
      "platform",  "common",    "geometry", "model",     "drawing", "mapwindow",
      "gis",       "modelfile", "runs",     "workspace", "editors", "calibration",
      "transport", "meshes",    "xsection", "state",     "program"};
  return areas;
}

// The includes of an app/ source (its path below app/) that its place may not use. The core
// (korvane_core) includes its own area, the areas below and the engine's format library, no
// window header ("<area>/ui/...") and no Qt; a window (a source in a ui folder) also the
// windows of its area and the areas below, the Qt side of the platform (platform/ui), Qt and,
// above the platform, the top state. app/main.cpp may include everything; a folder that is no
// area may include nothing.
std::vector<std::string> AppViolations(const std::string& path, const std::string& text) {
  std::vector<std::string> bad;
  if (path == "main.cpp") return bad;
  const auto slash = path.find('/');
  const std::string area = slash == std::string::npos ? "" : path.substr(0, slash);
  const auto& areas = AppAreas();
  const auto at = std::find(areas.begin(), areas.end(), area);
  const bool window = path.find("/ui/") != std::string::npos;
  for (const Include& i : Includes(text)) {
    if (i.system) {
      if (!window && i.header.rfind('Q', 0) == 0) bad.push_back("<" + i.header + ">");
      continue;
    }
    const auto below = std::find(areas.begin(), areas.end(), i.folder);
    bool allowed =
        at != areas.end() && (i.folder == "formats" || (below != areas.end() && below <= at));
    if (i.header.find("/ui/") != std::string::npos) allowed = allowed && window;
    if (window && at != areas.end() && i.header.rfind("platform/ui/", 0) == 0) allowed = true;
    if (window && at != areas.end() && area != "platform" && i.folder == "state") allowed = true;
    if (!allowed) bad.push_back(i.header);
  }
  return bad;
}

TEST(Layout, AppCheckerFindsAnIncludeFromAbove) {
  struct Case {
    const char* path;
    const char* text;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"geometry/modGeometryPoint.cpp",
       "#include \"common/messages.h\"\n#include \"geometry/modGeometryPoint.h\"\n",
       {}},
      {"geometry/modGeometryPoint.cpp",
       "#include \"model/modelstate.h\"\n",
       {"model/modelstate.h"}},
      {"common/messages.h",
       "#include \"platform/dialogs.h\"\n#include \"geometry/georecords.h\"\n",
       {"geometry/georecords.h"}},
      {"platform/picture.h", "#include \"common/commonstate.h\"\n", {"common/commonstate.h"}},
      {"platform/ui/formregion.h", "#include <QWidget>\n#include \"platform/formregion.h\"\n", {}},
      {"platform/ui/formregion.h", "#include \"model/modelstate.h\"\n", {"model/modelstate.h"}},
      {"platform/ui/formregion.h", "#include \"state/state.h\"\n", {"state/state.h"}},
      {"model/modEditElements.cpp",
       "#include \"drawing/modEditElementsDraw.h\"\n",
       {"drawing/modEditElementsDraw.h"}},
      {"modelfile/modReadInput.cpp",
       "#include \"gis/modGeoreference.h\"\n#include \"formats/bna.h\"\n",
       {}},
      {"modelfile/modReadInput.cpp",
       "#include \"workspace/modIniFile.h\"\n",
       {"workspace/modIniFile.h"}},
      {"model/modEditElements.cpp", "#include \"state/state.h\"\n", {"state/state.h"}},
      {"model/modEditElements.cpp", "#include <QString>\n#include <vector>\n", {"<QString>"}},
      {"drawing/modEditElementsDraw.cpp",
       "#include \"mapwindow/ui/frmSimplify.h\"\n",
       {"mapwindow/ui/frmSimplify.h"}},
      {"mapwindow/ui/frmSimplify.cpp",
       "#include <QDialog>\n#include \"state/state.h\"\n#include \"platform/ui/qtcontrols.h\"\n",
       {}},
      {"mapwindow/ui/frmSimplify.cpp",
       "#include \"drawing/modEditElementsDraw.h\"\n#include \"model/ui/x.h\"\n",
       {}},
      {"mapwindow/ui/frmSimplify.cpp",
       "#include \"workspace/ui/frm_Main.h\"\n",
       {"workspace/ui/frm_Main.h"}},
      {"editors/lines/ui/frmElemRiver.cpp", "#include \"modelfile/modReadInput.h\"\n", {}},
      {"editors/lines/modRiver.cpp", "#include \"calibration/x.h\"\n", {"calibration/x.h"}},
      {"workspace/modIniFile.cpp", "#include \"modIniFile.h\"\n", {"modIniFile.h"}},
      {"newarea/x.cpp", "#include \"common/messages.h\"\n", {"common/messages.h"}},
      {"main.cpp", "#include \"workspace/ui/frm_Main.h\"\n#include <QApplication>\n", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AppViolations(c.path, c.text), c.expected) << c.path << ": " << c.text;
}

// Every source of the interactive program keeps to its area's place, and every folder of app/
// is an area. Read when the test runs: add `#include "model/modelstate.h"` to
// app/geometry/modGeometryPoint.cpp and run engine_base_tests to see it fail.
TEST(Layout, AppSourcesIncludeOnlyTheirAreaAndBelow) {
  const fs::path app = fs::path(TOVEL_SOURCE_DIR) / "app";
  int sources = 0;
  for (const auto& entry : fs::recursive_directory_iterator(app)) {
    const fs::path& path = entry.path();
    if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp"))
      continue;
    const std::string relative = fs::relative(path, app).generic_string();
    const std::string folder = fs::relative(path, app).begin()->string();
    if (relative != "main.cpp") {
      EXPECT_TRUE(std::find(AppAreas().begin(), AppAreas().end(), folder) != AppAreas().end())
          << "folder without a place in the order: " << folder;
    }
    for (const std::string& header : AppViolations(relative, ReadFile(path)))
      ADD_FAILURE() << "app/" << relative << " includes " << header;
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
