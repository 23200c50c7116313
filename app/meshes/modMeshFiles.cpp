// The triangular mesh files: the ftm reader, the conversion of the older four-file set, and the
// load and save-as commands of the mesh menu.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "common/messages.h"
#include "common/modCreateInputNumbers.h"
#include "common/modFileManagement.h"
#include "formats/bytemark.h"
#include "geometry/modGeometryExtents.h"
#include "meshes/modMesh.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/windowcalls.h"
#include "platform/vbruntime.h"
#include "platform/wholefile.h"

namespace korvane::modMesh {

namespace fs = std::filesystem;
using platform::mb::OKOnly;

namespace {

// A word that is no number where a whole number must stand: the read ends as an unforeseen
// failure.
struct NotAWholeNumber : std::runtime_error {
  NotAWholeNumber() : std::runtime_error("not a whole number") {}
};

// The words of one line, cut at blanks (tabs and commas belong to the words).
struct Words {
  static constexpr int kKept = 16;
  std::array<std::string_view, kKept> word{};
  int n = 0;
  explicit Words(std::string_view line) {
    std::size_t i = 0;
    const std::size_t size = line.size();
    while (i < size) {
      while (i < size && line[i] == ' ') ++i;
      if (i >= size) break;
      const std::size_t start = i;
      while (i < size && line[i] != ' ') ++i;
      if (n < kKept) word[static_cast<std::size_t>(n)] = line.substr(start, i - start);
      ++n;
    }
  }
  std::string_view operator[](int k) const { return word[static_cast<std::size_t>(k)]; }
};

// A number as the program reads one: 0 for a word that is not wholly a number.
double Number(std::string_view word) {
  double value = 0.0;
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, value);
  if (ec == std::errc() && ptr == end) return value;
  return modCreateInput::TextToNum(word);
}

// A whole number: integral words exactly, others rounded halves to even; a word that is no
// number, or one beyond 32 bits, is an unforeseen failure.
int Whole(std::string_view word) {
  int value = 0;
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, value);
  if (ec == std::errc() && ptr == end) return value;
  if (!modCreateInput::IsNumeric(word)) throw NotAWholeNumber();
  const double rounded = vb::RoundHalfEven(modCreateInput::TextToNum(word));
  if (!(rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max()))
    throw NotAWholeNumber();
  return static_cast<int>(rounded);
}

// Lines of a text, LF or CRLF ended; the last line may lack its end.
class LineCursor {
 public:
  explicit LineCursor(std::string_view text) : text_(text) {}
  bool AtEnd() const { return pos_ >= text_.size(); }
  std::size_t Remaining() const { return AtEnd() ? 0 : text_.size() - pos_; }
  std::string_view Next() {
    const std::size_t end = text_.find('\n', pos_);
    std::string_view line = text_.substr(pos_, end == std::string_view::npos ? std::string_view::npos : end - pos_);
    pos_ = end == std::string_view::npos ? text_.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number_;
    return line;
  }
  int LineNumber() const { return number_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  int number_ = 0;
};

// The record lines of one section; false with no change for a line that does not fit.
bool NodeLine(const Words& w, MeshNode& node) {
  if (w.n != 4 && w.n != 6) return false;
  node.X = Number(w[1]);
  node.Y = Number(w[2]);
  node.BoundaryCode = Whole(w[3]);
  node.DirX = w.n == 6 ? Number(w[4]) : 0.0;
  node.DirY = w.n == 6 ? Number(w[5]) : 0.0;
  // A node at no place ("nan", "inf", a number beyond the doubles) cannot be drawn, found or
  // solved on: the line is not a node.
  if (!std::isfinite(node.X) || !std::isfinite(node.Y) || !std::isfinite(node.DirX) || !std::isfinite(node.DirY))
    return false;
  const double length = std::sqrt(node.DirX * node.DirX + node.DirY * node.DirY);
  if (length > 0.0) {
    node.DirX /= length;
    node.DirY /= length;
  }
  return true;
}

bool ElementLine(const Words& w, const MeshRecord& mesh, MeshElement& element) {
  if (w.n != 13) return false;
  for (int k = 0; k < 3; ++k) {
    element.Nodes[static_cast<std::size_t>(k)] = Whole(w[1 + k]);
    element.Neighbours[static_cast<std::size_t>(k)] = Whole(w[4 + k]);
    element.Sides[static_cast<std::size_t>(k)] = Whole(w[7 + k]);
  }
  element.Value1 = Number(w[10]);
  element.Value2 = Number(w[11]);
  for (int k = 0; k < 3; ++k) {
    const int corner = element.Nodes[static_cast<std::size_t>(k)];
    if (corner < 0 || corner >= mesh.NumNodes) return false;
    if (element.Sides[static_cast<std::size_t>(k)] >= mesh.NumSides) return false;
  }
  return true;
}

bool SideLine(const Words& w, const MeshRecord& mesh, MeshSide& side) {
  if (w.n != 8 && w.n != 9) return false;
  side.Nodes = {Whole(w[1]), Whole(w[2])};
  side.OppositeNodes = {Whole(w[3]), Whole(w[4])};
  side.Elements = {Whole(w[5]), Whole(w[6])};
  side.BoundaryCode = Whole(w[7]);
  side.Curved = w.n == 9;
  side.Radius = w.n == 9 ? Number(w[8]) : 0.0;
  for (int node : {side.Nodes[0], side.Nodes[1], side.OppositeNodes[0], side.OppositeNodes[1]}) {
    if (node >= mesh.NumNodes) return false;
  }
  return true;
}

// A count line: exactly one word.
bool CountLine(std::string_view line, int& count) {
  const Words w(line);
  if (w.n != 1) return false;
  count = Whole(w[0]);
  return count >= 0;
}

// The three sections from their own cursors (one cursor for an ftm file), with the messages of
// the file kind. Returns the message of the first fault, empty on success.
struct SectionMessages {
  const char* nodes;
  const char* elements;
  const char* sides;
  const char* doubleNodes;
};
constexpr SectionMessages kFtmMessages{"Mesh node data was in an incorrect format",
                                       "Mesh element data was in an incorrect format",
                                       "Mesh side data was in an incorrect format",
                                       "Mesh doublenode data was in an incorrect format"};
constexpr SectionMessages kSetMessages{"Mesh nodes file was in an incorrect format",
                                       "Mesh element file was in an incorrect format",
                                       "Mesh sides file was in an incorrect format",
                                       "Mesh doublenodes file was in an incorrect format"};

template <class Record, class Parse>
bool ReadSection(LineCursor& lines, int count, std::vector<Record>& records, std::string* copy, Parse parse) {
  records.clear();
  // No more than the rest of the text can hold (a record line takes at least two bytes), so
  // that a count claiming a billion records costs nothing before the lines run out.
  records.reserve(std::min({static_cast<std::size_t>(std::max(count, 0)), std::size_t{1} << 20, lines.Remaining() / 2}));
  while (static_cast<int>(records.size()) < count && !lines.AtEnd()) {
    const std::string_view line = lines.Next();
    Record record;
    if (!parse(Words(line), record)) return false;
    records.push_back(record);
    if (copy != nullptr) {
      copy->append(line);
      copy->push_back('\n');
    }
  }
  return true;
}

std::string ShortFileMessage(const MeshRecord& mesh) {
  return "The mesh file ends before the " + modCreateInput::NumToText(mesh.NumNodes) + " nodes, " +
         modCreateInput::NumToText(mesh.NumElements) + " elements and " + modCreateInput::NumToText(mesh.NumSides) +
         " sides that it announces; the mesh was not loaded.";
}

bool ReadRecords(LineCursor& nodes, LineCursor& elements, LineCursor& sides, MeshRecord& mesh,
                 const SectionMessages& messages, std::string& message, std::string* copy) {
  mesh.Loaded = false;
  if (!ReadSection(nodes, mesh.NumNodes, mesh.Nodes, copy, NodeLine)) {
    message = messages.nodes;
    return false;
  }
  if (!ReadSection(elements, mesh.NumElements, mesh.Elements, copy,
                   [&](const Words& w, MeshElement& e) { return ElementLine(w, mesh, e); })) {
    message = messages.elements;
    return false;
  }
  if (!ReadSection(sides, mesh.NumSides, mesh.Sides, copy,
                   [&](const Words& w, MeshSide& s) { return SideLine(w, mesh, s); })) {
    message = messages.sides;
    return false;
  }
  if (static_cast<int>(mesh.Nodes.size()) < mesh.NumNodes || static_cast<int>(mesh.Elements.size()) < mesh.NumElements ||
      static_cast<int>(mesh.Sides.size()) < mesh.NumSides) {
    message = ShortFileMessage(mesh);
    return false;
  }
  int side = 0;
  if (!ComputeSideLines(mesh, side)) {
    message = messages.doubleNodes;
    return false;
  }
  BuildMeshIndex(mesh);
  mesh.Loaded = true;
  return true;
}

// The whole file as text; false when it cannot be read.
bool ReadWhole(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  in.seekg(0, std::ios::beg);
  text.resize(static_cast<std::size_t>(size));
  if (size > 0 && !in.read(text.data(), size)) return false;
  text.erase(0, text.size() - tovel::WithoutByteOrderMark(text).size());
  return true;
}

// Tells the map window that a mesh was read.
void MeshRead(const ModelState& st) {
  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->ResetButtons();
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

fs::path WithSuffix(const fs::path& base, const char* suffix) { return fs::path(base.string() + suffix); }

// The four counts and the records of an ftm text.
bool ParseRecords(std::string_view text, MeshRecord& mesh, std::string& message);

}  // namespace

bool ComputeSideLines(MeshRecord& mesh, int& failedSide) {
  for (int k = 0; k < static_cast<int>(mesh.Sides.size()); ++k) {
    MeshSide& s = mesh.Sides[static_cast<std::size_t>(k)];
    if (s.Nodes[0] < 0 || s.Nodes[1] < 0) continue;
    const MeshNode& p1 = mesh.Nodes[static_cast<std::size_t>(s.Nodes[0])];
    const MeshNode& p2 = mesh.Nodes[static_cast<std::size_t>(s.Nodes[1])];
    // The line through both nodes as A x + B y = C, which no side's position can make vanish.
    s.LineA = p2.Y - p1.Y;
    s.LineB = p1.X - p2.X;
    s.LineC = s.LineA * p1.X + s.LineB * p1.Y;
    const auto value = [&](int node) {
      const MeshNode& p = mesh.Nodes[static_cast<std::size_t>(node)];
      return s.LineA * p.X + s.LineB * p.Y - s.LineC;
    };
    if (s.OppositeNodes[0] >= 0) {
      s.SideValue = value(s.OppositeNodes[0]);
    } else if (s.OppositeNodes[1] >= 0) {
      s.SideValue = -value(s.OppositeNodes[1]);
    } else {
      failedSide = k;
      return false;
    }
  }
  return true;
}

bool ParseMeshFTM(std::string_view text, MeshRecord& mesh, std::string& message) {
  const bool before = mesh.Loaded;
  try {
    return ParseRecords(text, mesh, message);
  } catch (const NotAWholeNumber&) {
    // A word that is no number where a whole number stands leaves the loaded flag as it was.
    mesh.Loaded = before;
    message = "Unrecognized error in module ReadmeshFTM";
    return false;
  }
}

bool ReadmeshFTM(const ModelState& st, const fs::path& path, MeshRecord& mesh) {
  if (!modFileManagement::FileExists(path)) {
    MsgBox(st, "Mesh file (" + path.string() + ") does not exist.", OKOnly);
    return false;
  }
  const fs::path file = modFileManagement::ResolveFileName(path);
  std::string text;
  if (!ReadWhole(file, text) || text.empty()) {
    MsgBox(st, "File " + path.string() + " is empty", OKOnly);
    return false;
  }
  std::string message;
  if (!ParseMeshFTM(text, mesh, message)) {
    MsgBox(st, message, OKOnly);
    return false;
  }
  MeshRead(st);
  return true;
}

namespace {
bool ParseRecords(std::string_view text, MeshRecord& mesh, std::string& message) {
  LineCursor lines(text);
  int counts[4] = {0, 0, 0, 0};
  for (int& count : counts) {
    if (lines.AtEnd() || !CountLine(lines.Next(), count)) {
      message = "The FTM Mesh file header was in an incorrect format";
      mesh.Loaded = false;
      return false;
    }
  }
  mesh.NumNodes = counts[0];
  mesh.NumElements = counts[1];
  mesh.NumSides = counts[2];
  return ReadRecords(lines, lines, lines, mesh, kFtmMessages, message, nullptr);
}
}  // namespace

bool ReadMesh(const ModelState& st, const fs::path& basePath, MeshRecord& mesh) {
  const fs::path output = WithSuffix(basePath, ".ftm");
  MsgBox(st, "New File " + output.string() + " is being created in updated Ferrow Triangular Mesh (*.ftm) file format",
         OKOnly);
  std::string texts[4];
  for (int k = 0; k < 3; ++k) {
    const fs::path file = WithSuffix(basePath, k == 0 ? ".n" : k == 1 ? ".e" : ".s");
    if (!modFileManagement::FileExists(file) || !ReadWhole(modFileManagement::ResolveFileName(file), texts[k])) {
      MsgBox(st, "ReadMesh: Mesh file (" + file.string() + ") does not exist.", OKOnly);
      return false;
    }
  }
  const fs::path doubleNodes = WithSuffix(basePath, ".d");
  const bool hasDoubleNodes = modFileManagement::FileExists(doubleNodes) &&
                              ReadWhole(modFileManagement::ResolveFileName(doubleNodes), texts[3]);
  try {
    LineCursor nodes(texts[0]), elements(texts[1]), sides(texts[2]), doubles(texts[3]);
    int counts[4] = {0, 0, 0, 0};
    LineCursor* cursors[4] = {&nodes, &elements, &sides, &doubles};
    for (int k = 0; k < 4; ++k) {
      if (k == 3 && !hasDoubleNodes) break;
      if (cursors[k]->AtEnd() || !CountLine(cursors[k]->Next(), counts[k])) {
        MsgBox(st, "One of the Mesh files was in an incorrect format", OKOnly);
        mesh.Loaded = false;
        return false;
      }
    }
    mesh.NumNodes = counts[0];
    mesh.NumElements = counts[1];
    mesh.NumSides = counts[2];
    // The counts as the program writes whole numbers: a leading blank when not negative and one
    // trailing blank.
    std::string ftm;
    for (int count : counts) ftm += " " + modCreateInput::NumToText(count) + " \n";
    std::string message;
    if (!ReadRecords(nodes, elements, sides, mesh, kSetMessages, message, &ftm)) {
      MsgBox(st, message, OKOnly);
      return false;
    }
    for (int k = 0; k < counts[3] && !doubles.AtEnd(); ++k) {
      ftm.append(doubles.Next());
      ftm.push_back('\n');
    }
    // The new file replaces an earlier one only now that the set was read whole.
    platform::FileWriteError error;
    if (!platform::ReplaceFile(output, ftm, error)) {
      mesh.Loaded = false;
      MsgBox(st, error.Message(), OKOnly);
      return false;
    }
  } catch (const std::exception&) {
    mesh.Loaded = false;
    MsgBox(st, "Unrecognized error in module Readmesh", OKOnly);
    return false;
  }
  MeshRead(st);
  return true;
}

void LoadTriangularMesh(ModelState& st, const std::string& name, MeshRecord& mesh) {
  platform::OpenFileRequest request;
  request.title = "Open Triangular Mesh";
  request.filter =
      "Ferrow Mesh (All Filetypes) (*.ftm,*.n,*.s,*.e)|*.ftm;*.n;*.s;*.e|"
      "Ferrow Triangular Mesh Files (*.ftm)|*.ftm|"
      "Ferrow Mesh Node Files (old format) (*.n)|*.n|"
      "Ferrow Mesh Element Files (old format)(*.e)|*.e|"
      "Ferrow Mesh Side Files (old format) (*.s)|*.s|";
  request.initialFolder = st.workspace.ModelDirectory.string();
  request.fileMustExist = true;
  request.pathMustExist = true;
  request.hideReadOnly = true;
  const std::string chosen = OpenFileDialog(st, request);
  if (chosen.empty()) return;
  const fs::path target = st.workspace.ModelDirectory / (name + ".ftm");
  // The chosen mesh is read first: only a mesh read whole replaces the model's mesh file and
  // the mesh in memory.
  MeshRecord read;
  bool loaded = false;
  if (EndsWith(chosen, "ftm")) {
    if (!modFileManagement::FileExists(chosen)) {
      MsgBox(st, "Cannot load mesh: There is no ftm mesh to load (or a mesh file does not exist)", OKOnly);
    } else {
      loaded = ReadmeshFTM(st, chosen, read) && modFileManagement::CopyFile(st, chosen, target);
    }
  } else {
    const fs::path base = chosen.substr(0, chosen.size() >= 2 ? chosen.size() - 2 : 0);
    if (modFileManagement::FileExists(WithSuffix(base, ".s")) && modFileManagement::FileExists(WithSuffix(base, ".e")) &&
        modFileManagement::FileExists(WithSuffix(base, ".n"))) {
      loaded = ReadMesh(st, base, read) && modFileManagement::CopyFile(st, WithSuffix(base, ".ftm"), target);
    } else {
      MsgBox(st, "Cannot load mesh: There is no mesh to load (or the complete set of mesh files does not exist)",
             OKOnly);
    }
  }
  if (loaded) {
    mesh = std::move(read);
    st.model.Transport.Settings.TransportDiscretisation = TransportDiscretisation::Mesh;
  }
  RedrawMap(st, "misc", 1);
  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->ResetButtons();
}

void SaveTriangularMeshAs(ModelState& st, const std::string& name) {
  platform::OpenFileRequest request;
  request.title = "Save Triangular Mesh As";
  request.filter = "Ferrow Mesh Files (*.ftm)|*.ftm|";
  request.initialFolder = st.workspace.ModelDirectory.string();
  request.fileMustExist = false;
  request.pathMustExist = true;
  const std::string chosen = SaveFileDialog(st, request);
  if (chosen.empty()) return;
  const fs::path folder = st.workspace.ModelDirectory;
  const fs::path ftm = folder / (name + ".ftm");
  if (modFileManagement::FileExists(ftm)) {
    modFileManagement::CopyFile(st, modFileManagement::ResolveFileName(ftm), chosen);
    return;
  }
  const fs::path base = folder / name;
  const char* suffixes[] = {".n", ".e", ".s", ".d"};
  if (std::all_of(std::begin(suffixes), std::end(suffixes),
                  [&](const char* s) { return modFileManagement::FileExists(WithSuffix(base, s)); })) {
    for (const char* s : suffixes) {
      if (!modFileManagement::CopyFile(st, modFileManagement::ResolveFileName(WithSuffix(base, s)),
                                       WithSuffix(chosen, s)))
        return;
    }
    return;
  }
  MsgBox(st, "Cannot save mesh: There is no mesh to save (or a mesh file does not exist)", OKOnly);
}

void ClearMesh(MeshRecord& mesh) { mesh = MeshRecord{}; }

void GetMeshExtents(const MeshRecord& mesh, ExtentsRecord& box) {
  modGeometry::ResetExtents(box);
  for (int i = 0; i < std::min(mesh.NumNodes, static_cast<int>(mesh.Nodes.size())); ++i) {
    const MeshNode& p = mesh.Nodes[static_cast<std::size_t>(i)];
    box.north = std::max(box.north, p.Y);
    box.south = std::min(box.south, p.Y);
    box.east = std::max(box.east, p.X);
    box.west = std::min(box.west, p.X);
  }
}

}  // namespace korvane::modMesh
