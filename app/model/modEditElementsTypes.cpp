// Type questions, tree keys and counts of the registry.
#include <string>

#include "model/modEditElements.h"

namespace korvane::modEditElements {

// An id that is not in the registry counts as a point, so callers always get a usable class and
// need no null test.
int ElementGeometryClass(int typeId) {
  const ElementTypeInfo* type = FindElementType(typeId);
  return type != nullptr ? type->geometryClass : GeometryClass::Point;
}

bool HasNodeList(int typeId) {
  const ElementTypeInfo* type = FindElementType(typeId);
  return type != nullptr && type->hasNodeList;
}

std::string_view ElementTypeName(int typeId) {
  const ElementTypeInfo* type = FindElementType(typeId);
  return type != nullptr ? type->name : std::string_view{};
}

std::string GetElementKey(int typeId, int index) {
  // There is a single mesh, so its key is fixed and the index is ignored.
  if (typeId == ElementType::TransportMesh) return "CMesh 0";
  const ElementTypeInfo* type = FindElementType(typeId);
  const std::string code =
      type != nullptr && !type->code.empty() ? std::string(type->code) : std::string("none  ");
  return code + std::to_string(index);
}

int GetTypeFromKey(std::string_view key) {
  const std::string_view code = key.substr(0, 6);
  for (const ElementTypeInfo& type : ElementTypes()) {
    // Types without a code are skipped, as an empty key would otherwise match the first of them.
    // The comparison covers the whole six-character prefix, trailing blanks included, so codes
    // must be stored with their padding.
    if (!type.code.empty() && type.code == code) return type.id;
  }
  return 0;
}

int ElementCount(const ModelState& st, int typeId) {
  const ModelStore& m = st.model;
  int count = 0;
  // ForElementArray returns true when the type has an array. The types below exist at most once
  // and are counted by their state.
  if (ForElementArray(m, typeId, [&](const auto& array) { count = array.Count(); })) return count;
  using namespace ElementType;
  switch (typeId) {
    case FarField:
    case GeorefPoints:
      return 1;
    case MomentPoint:
      return m.MomentPoint.Defined ? 1 : 0;
    case TransportMesh:
      // Mesh and grid test the same setting for different values, so at most one of the two is
      // counted at a time.
      return m.Transport.Settings.TransportDiscretisation == TransportDiscretisation::Mesh &&
                     m.Transport.Mesh.BoundaryDefined
                 ? 1
                 : 0;
    case TransportGrid:
      return m.Transport.Settings.TransportDiscretisation == TransportDiscretisation::Grid &&
                     m.Transport.Grid.isValid
                 ? 1
                 : 0;
    case ContourMask:
      return m.Solution.ContourMaskEnabled ? 1 : 0;
    default:
      return 0;  // the aquifer and ids that name no type
  }
}

// Stays 0 for a type without an array, so a result of 0 does not prove that an element exists;
// ElementCount answers that.
int ElementUpperBound(const ModelState& st, int typeId) {
  int upper = 0;
  ForElementArray(st.model, typeId, [&](const auto& array) { upper = array.UpperBound(); });
  return upper;
}

}  // namespace korvane::modEditElements
