// Triangular meshes: the transport mesh of a finite-element transport run and the meshes of the
// finite-element submodels. Their files (ftm, the older n/e/s/d set), the point location, the
// drawing, the property groups with their file (ftq), and the export as a finite-element
// problem file (fem).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "drawing/modMeshDraw.h"
#include "meshes/meshesstate.h"
#include "model/modelstate.h"

namespace korvane::modMesh {

// ---- Files ----

// Reads the text of a mesh file into the mesh. False with the message of the first fault (the
// header, node, element or side section, a corner, side or end node beyond its count, a side
// without an opposite corner, a file shorter than its counts); the records read so far stay.
// On success the side lines and the bin index are built and Loaded is set.
bool ParseMeshFTM(std::string_view text, MeshRecord& mesh, std::string& message);
// Reads an ftm file into the mesh (see ParseMeshFTM), showing the fault. A missing or empty
// file leaves the mesh as it is. True when the mesh was loaded.
bool ReadmeshFTM(const ModelState& st, const std::filesystem::path& path, MeshRecord& mesh);
// Converts the older set base.n, base.e, base.s and base.d (optional) into base.ftm, which is
// replaced only when the set was read whole, and fills the mesh from it. True when loaded.
bool ReadMesh(const ModelState& st, const std::filesystem::path& basePath, MeshRecord& mesh);
// "Open Triangular Mesh": a mesh file or an older set chosen by the user is copied into the
// model folder as name.ftm and read into the mesh; a mesh read whole becomes the transport
// domain.
void LoadTriangularMesh(ModelState& st, const std::string& name, MeshRecord& mesh);
// "Save Triangular Mesh As": copies name.ftm of the model folder (or its older set) to a file
// chosen by the user.
void SaveTriangularMeshAs(ModelState& st, const std::string& name);

// Empties the mesh: no records, counts 0, not loaded.
void ClearMesh(MeshRecord& mesh);
// The box of the mesh's nodes; an empty mesh leaves the reset box.
void GetMeshExtents(const MeshRecord& mesh, ExtentsRecord& box);

// Computes every side's line and the value at its first element's opposite corner; false for
// the first side without an opposite corner (its index in `side`).
bool ComputeSideLines(MeshRecord& mesh, int& side);
// Builds the bin index of the point location from the elements' corners.
void BuildMeshIndex(MeshRecord& mesh);

// ---- Point location ----

// Is the point strictly inside the element by its three side lines (a point on a side is in
// neither element)?
bool ElementContains(const MeshRecord& mesh, int element, double x, double y);
// The element containing the point, -1 for none: the remembered element first, then the
// elements of the point's bin. `lastFound` is the element found last, kept across calls and
// meshes; it changes only when an element is found.
int FindMeshElement(const MeshRecord& mesh, double x, double y, int& lastFound);
// The same answer by visiting every element outward from the remembered one.
int FindMeshElementBySearch(const MeshRecord& mesh, double x, double y, int& lastFound);

// ---- Property groups ----

enum PropertyType : int { kConductivity = 0, kThickness = 1, kBase = 2, kPorosity = 3, kStorage = 4 };

// Five background groups with the aquifer's values (storage 0), every element in them.
void InitMeshProperties(const ModelState& st, MeshPropertySet& set, const MeshRecord& mesh);
void AddPropertyGroup(MeshPropertySet& set, int type, double value);
// Removes a user group: its elements go back to the background group of its type and the
// groups above it move down one place.
void RemovePropertyGroup(MeshPropertySet& set, int group);
void ClearMeshProperties(MeshPropertySet& set);
// The element under the point joins the group (for the group's type).
void SetElementGroupAtPoint(double x, double y, MeshPropertySet& set, const MeshRecord& mesh, int group,
                            int& lastFound);
// Floods the group from the element under the point over the elements connected to it across
// shared sides that have the start element's group; each element reached is drawn.
void FillGroupAtPoint(const GeometryState& st, double x, double y, MeshPropertySet& set, MeshRecord& mesh,
                      int group, int& lastFound);

// The text of the property file of the set (see WriteFTQFile).
std::string FTQFileText(const MeshPropertySet& set, double timeWeight);
// Writes the property file; refused (with its message) when the mesh and the set differ in
// their element counts. False when nothing was written.
bool WriteFTQFile(const ModelState& st, const std::filesystem::path& path, const MeshRecord& mesh,
                  const MeshPropertySet& set, double timeWeight);
// Reads a property file into the set, first initialised from the mesh and the aquifer.
void ReadFTQFile(const ModelState& st, const std::filesystem::path& path, const MeshRecord& mesh,
                 MeshPropertySet& set, double& timeWeight);

// ---- Export ----

// A number by a C-style format ("%5d", "%13.6e", "%21.14le", ...); "" for another format.
std::string FormatFEFLOWNumber(double value, std::string_view format);
// The finite-element problem file of the mesh.
std::string FEFlowFileText(const ModelState& st, const MeshRecord& mesh);
// Writes it to the path, replacing the file; false (with the message) when it cannot be.
bool WriteFEFLowFile(const ModelState& st, const std::filesystem::path& path, const MeshRecord& mesh);

}  // namespace korvane::modMesh
