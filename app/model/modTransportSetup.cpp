/*
 * Manages the species list and the choice between a mesh and a grid for transport. Species occupy
 * the first SpeciesCount slots of the list, so they are added and removed only at its end.
 * Deleting a mesh or grid also clears the selected discretisation, but only if it was the one
 * being deleted.
 */
#include "model/modTransportSetup.h"

#include <string>

#include "common/messages.h"
#include "model/modEditElements.h"
#include "model/modEditElementsCreate.h"

namespace korvane::modTransportSetup {

namespace {

// The entry of a species added to (or removed from the end of) the list.
void ResetAddedSpecies(SpeciesRecord& species, int index) {
  species.Name = "Species #" + std::to_string(index + 1);
  species.DecayRate = 0.0;
  species.DiffusionCoeff = 0.0;
  species.MolecularWeight = 12.0;
  species.BackgroundConc = 0.0;
}

}  // namespace

bool AddSpecies(ModelState& st) {
  TransportStore& t = st.model.Transport;
  if (t.SpeciesCount >= TransportStore::kMaxSpecies) {
    MsgBox(st, std::to_string(TransportStore::kMaxSpecies) + "Species is the maximum allowed");
    return false;
  }
  // Before the increment, SpeciesCount is the index of the first free slot: with 2 species, slot 2
  // is filled and named "Species #3".
  ResetAddedSpecies(t.Species[t.SpeciesCount], t.SpeciesCount);
  ++t.SpeciesCount;
  for (SoilTypeRecord& soil : t.SoilTypes) {
    // Each soil keeps one isotherm entry more than there are species, so a third species makes the
    // size 4.
    soil.Isotherms.resize(static_cast<std::size_t>(t.SpeciesCount) + 1);
  }
  return true;
}

bool RemoveSpecies(ModelState& st) {
  TransportStore& t = st.model.Transport;
  if (t.SpeciesCount <= 1) {
    MsgBox(st, "Brantle requires at least one species to perform transport calculations");
    return false;
  }
  // The slot is put back to its starting values while the count still reaches it.
  ResetAddedSpecies(t.Species[t.SpeciesCount - 1], t.SpeciesCount - 1);
  --t.SpeciesCount;
  return true;
}

void DeleteTransportMesh(ModelState& st) {
  TransportStore& t = st.model.Transport;
  t.Mesh.BoundaryDefined = false;
  t.Mesh.Boundary = PolygonRecord{};
  t.Mesh.MaxNodes = MeshGenerationSettings::kDefaultMaxNodes;
  // A selected grid stays selected when the mesh is deleted.
  if (t.Settings.TransportDiscretisation == TransportDiscretisation::Mesh) {
    t.Settings.TransportDiscretisation = TransportDiscretisation::None;
  }
}

void StartMeshBoundary(ModelState& st) {
  TransportStore& t = st.model.Transport;
  // Both node lists keep their single element, as after a deletion of the mesh.
  t.Mesh.Boundary = PolygonRecord{};
  t.Mesh.Boundary.x.assign(1, 0.0);
  t.Mesh.Boundary.y.assign(1, 0.0);
  modEditElements::BeginCreateElement(st, ElementType::TransportMesh);
  // Set as soon as the boundary is started, so a true flag does not mean that it has nodes yet.
  t.Mesh.BoundaryDefined = true;
  t.Settings.TransportDiscretisation = TransportDiscretisation::Mesh;
}

void DeleteTransportGrid(ModelState& st) {
  TransportStore& t = st.model.Transport;
  modEditElements::ClearGridFrame(t.Grid);
  if (t.Settings.TransportDiscretisation == TransportDiscretisation::Grid) {
    t.Settings.TransportDiscretisation = TransportDiscretisation::None;
  }
}

}  // namespace korvane::modTransportSetup
