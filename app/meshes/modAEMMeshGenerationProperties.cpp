// The properties of a submodel's mesh elements from the flow elements at their centroids.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "meshes/modAEMMeshGeneration.h"
#include "meshes/modMesh.h"
#include "model/frmElemInhomConductivity.h"

namespace korvane::modAEMMeshGeneration {

namespace {

// The groups of one property type by value, the lowest group of a value first.
class GroupsByValue {
 public:
  GroupsByValue(MeshPropertySet& set, int type) : set_(set), type_(type) {
    for (int g = 0; g < set.NumGroups; ++g)
      if (set.GroupType[static_cast<std::size_t>(g)] == type) groups_.emplace(Key(set.GroupValue[static_cast<std::size_t>(g)]), g);
  }
  // FindOrAddPropertyGroup: the element joins the first group of the type with exactly this
  // value, or a new one.
  void Assign(int element, double value) {
    int group = -1;
    const bool comparable = value == value;  // no group equals a value that is not a number
    if (comparable) {
      const auto it = groups_.find(Key(value));
      if (it != groups_.end()) group = it->second;
    }
    if (group < 0) {
      modMesh::AddPropertyGroup(set_, type_, value);
      group = set_.NumGroups - 1;
      if (comparable) groups_.emplace(Key(value), group);
    }
    set_.ElementGroup[static_cast<std::size_t>(type_)][static_cast<std::size_t>(element)] = group;
  }

 private:
  static std::uint64_t Key(double value) {
    if (value == 0.0) value = 0.0;  // -0 equals 0
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
  }
  MeshPropertySet& set_;
  int type_;
  std::unordered_map<std::uint64_t, int> groups_;
};

}  // namespace

void AssignMeshPropertiesFromElements(const ModelState& st, MeshPropertySet& set, const MeshRecord& mesh) {
  const int ne = std::min(mesh.NumElements, static_cast<int>(mesh.Elements.size()));
  for (int t = 0; t < 4; ++t) {
    auto& groups = set.ElementGroup[static_cast<std::size_t>(t)];
    if (static_cast<int>(groups.size()) < ne) groups.resize(static_cast<std::size_t>(ne), t);
  }
  GroupsByValue conductivity(set, modMesh::kConductivity), thickness(set, modMesh::kThickness),
      base(set, modMesh::kBase), porosity(set, modMesh::kPorosity);
  for (int e = 0; e < ne; ++e) {
    const MeshElement& el = mesh.Elements[static_cast<std::size_t>(e)];
    double x = 0.0, y = 0.0;
    for (int node : el.Nodes) {
      x += mesh.Nodes[static_cast<std::size_t>(node)].X;
      y += mesh.Nodes[static_cast<std::size_t>(node)].Y;
    }
    x /= 3.0;
    y /= 3.0;
    conductivity.Assign(e, frmElemInhom::GetConductivity(st, x, y, 0));
    thickness.Assign(e, frmElemBaseInhom::GetLayerThickness(st, x, y, 0));
    base.Assign(e, frmElemBaseInhom::GetLayerBottom(st, x, y, 0));
    porosity.Assign(e, frmElemInhom::GetPorosity(st, x, y, 0));
  }
}

}  // namespace korvane::modAEMMeshGeneration
