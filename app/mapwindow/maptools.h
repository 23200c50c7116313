// The tools that the map's screen modes hand the cursor over to: the cross-section viewer
// (mode 9), the point value viewer (11), the finite-difference grid editor (14), the
// in-program particle tracker (15) and the mesh property editor with its painting (21, 22).
// Each is a small interface that its window implements; the map window holds one pointer of
// each in `MapTools`, and a mode whose tool is not there does nothing.
#pragma once

namespace korvane {

class frmViewXSectionInterface {
 public:
  virtual ~frmViewXSectionInterface() = default;
  virtual void PauseUnpause() = 0;
  virtual bool IsPaused() const = 0;
  // Draws the section through the cursor.
  virtual void XSectRedraw(double x, double y) = 0;
  // The viewer's orientation flag: true a west-east section (the horizontal line), false a
  // south-north one.
  virtual bool Orientation() const = 0;
  virtual void SetOrientation(bool horizontal) = 0;
};

class frmViewPointValuesInterface {
 public:
  virtual ~frmViewPointValuesInterface() = default;
  virtual void Pause(bool paused) = 0;
  virtual bool IsPaused() const = 0;
  virtual void MoveValues(double x, double y) = 0;
  virtual void Hide() = 0;
};

class frmGridEditInterface {
 public:
  virtual ~frmGridEditInterface() = default;
  virtual void AddEditingGrid(double x, double y) = 0;
  virtual void DeleteEditingGrid(double x, double y) = 0;
  virtual void RefineEditingGrid(double x, double y) = 0;
  virtual void CoarsenEditingGrid(double x, double y) = 0;
  virtual void BringToFront() = 0;
  // The hint lines for the cursor at the point, drawn by the map's redraw in grid editing.
  virtual void ShowGridEditOverlay(double /*x*/, double /*y*/) {}
};

class frmEngine_TrackingInterface {
 public:
  virtual ~frmEngine_TrackingInterface() = default;
  // Tracks a particle from the point, forward for the left button (1) and backward for any
  // other, and draws its path.
  virtual void QuickTrack(double x, double y, int button) = 0;
};

// The mesh property editor and the painting of a submodel's mesh property groups.
class frmMeshPropEditInterface {
 public:
  virtual ~frmMeshPropEditInterface() = default;
  // The group chosen in the editor, and the property type recorded for a group of the
  // submodel's property set (the number of that type's background group).
  virtual int CurrentGroup() const = 0;
  virtual int GroupPropertyType(int subModel, int group) const = 0;
  // Puts the mesh element under the point into the group.
  virtual void SetElementGroupAtPoint(double x, double y, int subModel, int group) = 0;
  // Floods the group from the element under the point over its neighbours of the same group.
  virtual void FillGroupAtPoint(double x, double y, int subModel, int group) = 0;
  // The submodel's mesh element under the point, -1 for none.
  virtual int FindMeshElement(int subModel, double x, double y) const = 0;
  // Draws the element (-1 every element) in the colour of its group.
  virtual void DrawMeshPropertyGroups(int subModel, int element) = 0;
  virtual void BringToFront() = 0;
};

struct MapTools {
  frmViewXSectionInterface* crossSection = nullptr;
  frmViewPointValuesInterface* pointValues = nullptr;
  frmGridEditInterface* gridEdit = nullptr;
  frmEngine_TrackingInterface* tracking = nullptr;
  frmMeshPropEditInterface* meshPropEdit = nullptr;
};

// A line of the map's cross-hair overlay (mode 9), in world coordinates; not drawn into the map.
struct CrossHairLine {
  bool visible = false;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

}  // namespace korvane
