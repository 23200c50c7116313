// Fuzz target of the mesh readers: arbitrary bytes as a mesh file (ftm) and as a property file
// of a small mesh must never crash or hang the reading, the element index built on it or the
// look-ups through it. A leading byte repeats the element lines of the input so that short
// inputs reach meshes of many elements, as the index must bear.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzzfolder.h"
#include "fuzzmodel.h"
#include "meshes/modMesh.h"
#include "state/state.h"

namespace {

using namespace korvane;

// Two triangles over the unit square.
const char* const kSquare =
    "4\n2\n5\n0\n"
    "0 0 0 0\n1 1 0 0\n2 1 1 0\n3 0 1 0\n"
    "0 0 1 2 -1 1 -1 0 1 2 0 0 0\n"
    "1 0 2 3 -1 -1 0 3 4 1 0 0 0\n"
    "0 1 2 0 -1 0 -1 0\n1 2 0 1 3 0 1 0\n2 0 1 2 -1 0 -1 0\n3 2 3 0 -1 1 -1 0\n4 3 0 2 -1 1 -1 0\n";

// The text with its lines after the fourth repeated `times` times in all (the element and
// side lines of a small mesh become those of a large one, its counts as the input gives them).
std::string Repeated(std::string_view text, int times) {
  std::size_t at = 0;
  for (int line = 0; line < 4 && at != std::string_view::npos; ++line) {
    at = text.find('\n', at);
    if (at != std::string_view::npos) ++at;
  }
  if (at == std::string_view::npos || times <= 1) return std::string(text);
  std::string out(text.substr(0, at));
  for (int k = 0; k < times; ++k) out += text.substr(at);
  return out;
}

void LookUp(const MeshRecord& mesh) {
  ExtentsRecord box;
  modMesh::GetMeshExtents(mesh, box);
  int last = 0;
  for (const double f : {0.0, 0.25, 0.5, 0.999, 1.5})
    for (const double g : {0.0, 0.5, 1.0}) {
      const double x = box.west + f * (box.east - box.west), y = box.south + g * (box.north - box.south);
      modMesh::FindMeshElement(mesh, x, y, last);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzfolder::EnterFolderOnce("korvane-mesh-fuzz");
  if (size == 0) return 0;
  const int times = 1 + (data[0] % 4 == 0 ? data[0] * 4 : 0);  // up to about 1000 copies
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  State st;
  fuzzmodel::NewModel(st);

  MeshRecord mesh;
  std::string message;
  if (modMesh::ParseMeshFTM(Repeated(input, times), mesh, message)) LookUp(mesh);

  MeshRecord square;
  if (!modMesh::ParseMeshFTM(kSquare, square, message)) __builtin_trap();
  fuzzfolder::WriteFile("m.ftq", input);
  MeshPropertySet set;
  double timeWeight = 0.0;
  modMesh::ReadFTQFile(st, "m.ftq", square, set, timeWeight);
  return 0;
}
