// The property groups of a mesh: the five background groups and the user groups, the
// assignment of elements by point and by flood fill, their coloured drawing and the property
// file (ftq) beside the model file.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "common/messages.h"
#include "common/modCreateInputNumbers.h"
#include "common/modFileManagement.h"
#include "common/modGraphicsOutput.h"
#include "formats/bytemark.h"
#include "geometry/modGeometryPolygon.h"
#include "meshes/modMesh.h"
#include "platform/vbruntime.h"
#include "platform/wholefile.h"

namespace korvane::modMesh {

namespace fs = std::filesystem;
using modCreateInput::NumToText;

namespace {

// The position of a keyword is its property type, 0 to 4, used as an index when writing and
// recovered from the match when reading, so "ElementPoroGroup" stands for type 3. Reordering the
// list would assign groups to the wrong property.
constexpr const char* kGroupKeywords[] = {"ElementCondGroup", "ElementThickGroup", "ElementBaseGroup",
                                          "ElementPoroGroup", "ElementStorageGroup"};
// Same order as the types, and a background group's number equals its type, so the position found
// here is also the index into GroupValue.
constexpr const char* kBackgroundKeywords[] = {"BackgroundCond", "BackgroundThickness", "BackgroundBase",
                                               "BackgroundPorosity", "BackgroundStorage"};

bool ValidType(int type) { return type >= 0 && type < MeshPropertySet::kTypes; }

// Indexes without a check: callers first pass the type through ValidType and the element through
// HasElement.
int& GroupOf(MeshPropertySet& set, int type, int element) {
  return set.ElementGroup[static_cast<std::size_t>(type)][static_cast<std::size_t>(element)];
}

int ElementCount(const MeshRecord& mesh) { return std::min(mesh.NumElements, static_cast<int>(mesh.Elements.size())); }

// A set's element entry exists for the element.
bool HasElement(const MeshPropertySet& set, int element) {
  // Testing type 0 alone is enough because InitMeshProperties gives the arrays of all types the
  // same length. The -1 of a failed search is rejected here too.
  return element >= 0 && static_cast<std::size_t>(element) < set.ElementGroup[0].size();
}

}  // namespace

// Resets the set to its background groups. Group t has type t, so filling the array of type t with
// t puts each element in its background group; a negative element count gives empty arrays.
void InitMeshProperties(const ModelState& st, MeshPropertySet& set, const MeshRecord& mesh) {
  const AquiferSettings& a = st.model.Aquifer;
  set.NumElements = mesh.NumElements;
  set.NumGroups = 5;
  set.GroupType = {0, 1, 2, 3, 4};
  set.GroupValue = {a.Conductivity, a.Thickness, a.BaseElevation, a.Porosity, 0.0};
  for (int t = 0; t < MeshPropertySet::kTypes; ++t)
    set.ElementGroup[static_cast<std::size_t>(t)].assign(static_cast<std::size_t>(std::max(mesh.NumElements, 0)), t);
}

// The new group's number is the old NumGroups. Both arrays are first cut or padded to that length
// so that the pushed entries land at exactly that index. No element belongs to the group yet.
void AddPropertyGroup(MeshPropertySet& set, int type, double value) {
  set.GroupType.resize(static_cast<std::size_t>(set.NumGroups));
  set.GroupValue.resize(static_cast<std::size_t>(set.NumGroups));
  set.GroupType.push_back(type);
  set.GroupValue.push_back(value);
  ++set.NumGroups;
}

void RemovePropertyGroup(MeshPropertySet& set, int group) {
  // Groups 0 to 4 stay, since elements of a removed group fall back to them.
  if (group < 5 || group > set.NumGroups - 1) return;
  const int type = set.GroupType[static_cast<std::size_t>(group)];
  for (int t = 0; t < MeshPropertySet::kTypes; ++t) {
    for (int& g : set.ElementGroup[static_cast<std::size_t>(t)]) {
      // Removing group 6 of type 1 turns 6 into 1 in that type's array, while 7 becomes 6 in
      // whichever array it occurs, matching the shift made by the erasures below.
      if (t == type && g == group) g = type;
      else if (g > group) --g;
    }
  }
  set.GroupType.erase(set.GroupType.begin() + group);
  set.GroupValue.erase(set.GroupValue.begin() + group);
  --set.NumGroups;
}

void ClearMeshProperties(MeshPropertySet& set) { set = MeshPropertySet{}; }

void SetElementGroupAtPoint(double x, double y, MeshPropertySet& set, const MeshRecord& mesh, int group,
                            int& lastFound) {
  if (!mesh.Loaded || group < 0 || group >= set.NumGroups) return;
  const int e = FindMeshElement(mesh, x, y, lastFound);
  const int type = set.GroupType[static_cast<std::size_t>(group)];
  // The search may miss, giving -1, or cross a curved side to a neighbour that does not exist, so
  // its result is checked before it is used as an index.
  if (!HasElement(set, e) || !ValidType(type)) return;
  GroupOf(set, type, e) = group;
}

// Gives the group to the element under the point and to those connected to it through elements of
// the same former group; elements of other groups bound the fill.
void FillGroupAtPoint(const GeometryState& st, double x, double y, MeshPropertySet& set, MeshRecord& mesh, int group,
                      int& lastFound) {
  if (!mesh.Loaded || group < 0 || group >= set.NumGroups) return;
  const int start = FindMeshElement(mesh, x, y, lastFound);
  const int type = set.GroupType[static_cast<std::size_t>(group)];
  const int ne = ElementCount(mesh);
  if (start < 0 || start >= ne || !HasElement(set, start) || !ValidType(type)) return;
  // Read before the loop, which overwrites the start element's entry first.
  const int old = GroupOf(set, type, start);
  // The marks, not the group numbers, end the fill: when group equals old, painted elements still
  // match old and would be pushed again without end.
  for (MeshElement& e : mesh.Elements) e.FillMark = 0.0;
  platform::Picture* picture = modGraphicsOutput::MapPicture(st);
  // Depth first across shared sides, with a stack of its own: meshes of a million elements
  // would overflow the call stack.
  std::vector<int> stack{start};
  while (!stack.empty()) {
    const int e = stack.back();
    stack.pop_back();
    MeshElement& element = mesh.Elements[static_cast<std::size_t>(e)];
    // An element may be pushed by several neighbours before it is popped, so later copies are
    // dropped here.
    if (element.FillMark != 0.0) continue;
    GroupOf(set, type, e) = group;
    element.FillMark = 1.0;
    DrawMeshPropertyGroups(st, mesh, set, type, e, true);
    // Refreshes on element numbers divisible by 20, not on every twentieth element painted.
    if (e % 20 == 0 && picture != nullptr) picture->Refresh();
    // Pushed in reverse, so that neighbour 0 is popped and followed first.
    for (int k = 2; k >= 0; --k) {
      const int n = element.Neighbours[static_cast<std::size_t>(k)];
      if (n < 0 || n > ne - 1 || !HasElement(set, n)) continue;
      if (mesh.Elements[static_cast<std::size_t>(n)].FillMark == 0.0 && GroupOf(set, type, n) == old) stack.push_back(n);
    }
  }
}

std::string FTQFileText(const MeshPropertySet& set, double timeWeight) {
  std::string text;
  const auto line = [&](const std::string& s) {
    text += s;
    text += '\n';
  };
  // A group without a stored value is written as 0.
  const auto value = [&](int g) {
    return static_cast<std::size_t>(g) < set.GroupValue.size() ? set.GroupValue[static_cast<std::size_t>(g)] : 0.0;
  };
  line("NumElems " + NumToText(set.NumElements));
  line("TimeWeight " + NumToText(timeWeight));
  line("BackgroundCond " + NumToText(value(0)));
  line("BackgroundThickness " + NumToText(value(1)));
  line("BackgroundPorosity " + NumToText(value(3)));
  line("BackgroundBase " + NumToText(value(2)));
  line("BackgroundStorage " + NumToText(value(4)));
  // Group numbers are not written: ReadFTQFile numbers the groups from 5 again in file order.
  for (int g = 5; g < set.NumGroups; ++g) {
    const int type = set.GroupType[static_cast<std::size_t>(g)];
    if (!ValidType(type)) continue;
    line(std::string(kGroupKeywords[type]) + " " + NumToText(value(g)));
    std::string members;
    int onLine = 0;
    const auto& groups = set.ElementGroup[static_cast<std::size_t>(type)];
    for (int e = 0; e < static_cast<int>(groups.size()); ++e) {
      if (groups[static_cast<std::size_t>(e)] != g) continue;
      members += " " + NumToText(e);
      // Ten members a line: 23 members give lines of 10, 10 and 3, and an exact multiple of ten
      // leaves nothing for the line after the loop.
      if (++onLine == 10) {
        line(members);
        members.clear();
        onLine = 0;
      }
    }
    if (onLine > 0) line(members);
    // Written for an empty group too; without it the reader would take the next header as members.
    line("&");
  }
  return text;
}

bool WriteFTQFile(const ModelState& st, const fs::path& path, const MeshRecord& mesh, const MeshPropertySet& set,
                  double timeWeight) {
  // The file holds element numbers, which mean nothing for a mesh of another size, so nothing is
  // written on a mismatch.
  if (mesh.NumElements != set.NumElements) {
    MsgBox(st, "Cannot write FTQ file - property arrays and triangular mesh do not have same number of elements");
    return false;
  }
  platform::FileWriteError error;
  if (!platform::ReplaceFile(path, FTQFileText(set, timeWeight), error)) {
    MsgBox(st, error.Message());
    return false;
  }
  return true;
}

void ReadFTQFile(const ModelState& st, const fs::path& path, const MeshRecord& mesh, MeshPropertySet& set,
                 double& timeWeight) {
  // Done before the file is looked for, so a missing file still leaves the background groups in
  // place. The time weight keeps the caller's value unless the file gives one.
  InitMeshProperties(st, set, mesh);
  if (!modFileManagement::FileExists(path)) {
    MsgBox(st, "File " + path.string() + " does not exist");
    return;
  }
  std::ifstream in(modFileManagement::ResolveFileName(path), std::ios::binary);
  tovel::SkipByteOrderMark(in);
  RunGuarded(st, RoutineErrorText(st, "modMesh::ReadFTQFile"), [&] {
    std::vector<std::string> w;
    std::string raw;
    // Only NumElems and the group headers demand a value; the other keywords without one leave the
    // present value unchanged.
    const auto second = [&](int n) {
      if (n < 2) throw std::runtime_error("a keyword without its value");
      return w[1];
    };
    while (std::getline(in, raw)) {
      const int n = modFileManagement::TokenizeLine(raw, ' ', w);
      if (n == 0) continue;
      const std::string& key = w[0];
      if (key == "NumElems") {
        // The file's count is stored before the comparison, so after a mismatch WriteFTQFile
        // refuses this set for the same mesh.
        set.NumElements = vb::CLng(vb::RoundHalfEven(modCreateInput::TextToNum(second(n))));
        if (set.NumElements != mesh.NumElements) {
          MsgBox(st, "ReadFTQFile: Incorrect number of elements");
          return;
        }
        continue;
      }
      if (key == "TimeWeight") {
        if (n >= 2) timeWeight = modCreateInput::TextToNum(w[1]);
        continue;
      }
      const auto background = std::find(std::begin(kBackgroundKeywords), std::end(kBackgroundKeywords), key);
      if (background != std::end(kBackgroundKeywords)) {
        if (n >= 2) set.GroupValue[static_cast<std::size_t>(background - std::begin(kBackgroundKeywords))] =
                        modCreateInput::TextToNum(w[1]);
        continue;
      }
      const auto header = std::find(std::begin(kGroupKeywords), std::end(kGroupKeywords), key);
      // Unknown keywords are skipped.
      if (header == std::end(kGroupKeywords)) continue;
      const int type = static_cast<int>(header - std::begin(kGroupKeywords));
      AddPropertyGroup(set, type, modCreateInput::TextToNum(second(n)));
      const int group = set.NumGroups - 1;
      auto& groups = set.ElementGroup[static_cast<std::size_t>(type)];
      // Tokenizing here overwrites w, and key refers to w[0], so the type and value are taken
      // before this loop.
      while (std::getline(in, raw)) {
        const int m = modFileManagement::TokenizeLine(raw, ' ', w);
        if (m == 0) continue;
        if (w[0] == "&") break;
        for (int k = 0; k < m; ++k) {
          const double e = vb::RoundHalfEven(vb::Val(w[static_cast<std::size_t>(k)]));
          // The range is tested on the double, before the conversion to an index, so a huge number
          // is skipped rather than converted. An element listed in two groups of one type ends in
          // the later one.
          if (e >= 0 && e <= set.NumElements - 1 && e < static_cast<double>(groups.size()))
            groups[static_cast<std::size_t>(e)] = group;
        }
      }
    }
  });
}

}  // namespace korvane::modMesh
