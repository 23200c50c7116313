// Drawing meshes on the current target: a mesh's sides coloured by their boundary codes, the
// sides of the transport mesh inside a source zone, and the property groups of a submodel's
// mesh in their colours. The rest of the mesh module is in app/meshes.
#pragma once

#include <array>

#include "geometry/geometrystate.h"
#include "model/meshrecords.h"

namespace korvane::modMesh {

// Colours of the sides with the boundary codes 1, 2 and 3; other codes take the caller's.
inline constexpr Colour kSideCode1 = RGB(0, 200, 0);
inline constexpr Colour kSideCode2 = RGB(125, 0, 0);
inline constexpr Colour kSideCode3 = RGB(200, 0, 200);

// Draws every side of a loaded mesh, coloured by its code; curved sides as arcs.
void DrawMesh(const GeometryState& st, const MeshRecord& mesh, Colour colour);
// Draws dotted the sides whose two end nodes lie inside the zone; nothing when disabled.
void DrawMeshInsidePolygon(const GeometryState& st, const PolygonRecord& zone, const MeshRecord& mesh,
                           Colour colour, bool disabled);
void DrawMeshInsideEllipse(const GeometryState& st, const EllipseRecord& zone, const MeshRecord& mesh,
                           Colour colour, bool disabled);

// The place of the group among the user groups of its type (1 for the first), 0 for a
// background group.
int GroupPosition(const MeshPropertySet& set, int group);
// The colour table of a property type.
const std::array<Colour, 6>& GroupColourTable(const GeometryState& st, int type);
// The colour of a group: its type's table entry (position mod 6), the map background for a
// background group.
Colour GroupColour(const GeometryState& st, const MeshPropertySet& set, int group);
// Fills the element (every element for -1) in the colour of its group of the type, outlined
// in light grey when asked.
void DrawMeshPropertyGroups(const GeometryState& st, const MeshRecord& mesh, const MeshPropertySet& set,
                            int type, int element, bool outline);

}  // namespace korvane::modMesh
