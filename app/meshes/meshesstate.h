// What the meshes and grids area keeps between calls: the element the point location found
// last, the mesh-generation dialog's current copy of the settings, the submodel property
// editor's choices and the finite-difference grid editor's.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "model/meshrecords.h"

namespace korvane {

// The mesh-generation dialog: the settings it edits (loaded from the mesh's owner and stored
// back when it closes) and the owner.
struct MeshGenerationDialogState {
  MeshGenerationSettings Current;
  // "Include Discontinuous Boundaries", taken from the dialog's check box at every OK.
  bool IncludeDiscontinuous = false;
  std::string MeshName;
  bool MeshInfoSet = false;
  int MeshType = 0;  // 605 the transport mesh, 50 a finite-element submodel
  int Index = 0;     // the submodel
};

// The submodel property editor: the submodel edited, the group that painting and filling
// apply and the property type shown. The random sequence of Randomize is never reseeded.
struct MeshPropEditState {
  int SubModel = -1;
  int CurrentGroup = 0;
  int PropertyType = 0;
  std::mt19937_64 Random{0};
};

// The finite-difference grid editor: the grid edited (0 the flow grid, 1 the transport grid),
// the line picked first for a refine or coarsen (-1 none), the direction (0 rows, 1 columns)
// and the operation (0 add, 1 delete, 2 refine, 3 coarsen).
struct GridEditState {
  int EditedGridType = 1;
  int PendingLine = -1;
  int Direction = 0;
  int Operation = 0;
};

struct MeshesState {
  int LastFoundElement = 0;
  MeshGenerationDialogState generation;
  MeshPropEditState propEdit;
  GridEditState gridEdit;
};

}  // namespace korvane
