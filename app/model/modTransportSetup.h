// The species list and the discretisation objects of the transport set-up.
#pragma once

#include "model/modelstate.h"

namespace korvane::modTransportSetup {

// Adds a species ("Species #n", molecular weight 12.0) and gives every soil type an isotherm
// slot for it; refused with a message when six species exist. True when added.
bool AddSpecies(ModelState& st);
// Removes the last species, resetting its entry; refused with a message while only one
// species exists. True when removed.
bool RemoveSpecies(ModelState& st);

// Removes the transport mesh: its boundary and flag cleared, node limit 3000; a mesh
// discretisation becomes none.
void DeleteTransportMesh(ModelState& st);
// Starts digitising a new transport mesh boundary, from the menu or from the map's panel
// alike: the earlier ring is emptied (its corners never join the new one), the boundary
// counts as specified and the discretisation becomes the mesh.
void StartMeshBoundary(ModelState& st);
// Removes the transport grid: invalid, cell edges emptied; a grid discretisation becomes none.
void DeleteTransportGrid(ModelState& st);

}  // namespace korvane::modTransportSetup
