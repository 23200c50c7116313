// The finite-element submodel property editor's logic: the submodel edited, its property
// groups added, removed, stepped through, valued, randomised and taken from the flow
// elements, and what the window shows of them. The map's painting and filling reach the
// submodels through MeshPropEditTool.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "mapwindow/maptools.h"
#include "meshes/meshesstate.h"
#include "model/modelstate.h"

namespace korvane::frmMeshPropEdit {

inline constexpr const char* kPropertyTypes[] = {"Conductivity", "Thickness", "Base Elev.", "Porosity", "Storage"};

// What the window shows for the submodel and the property type.
struct Display {
  std::string name;
  bool disabled = false;
  bool meshControlsEnabled = false;  // the frames, type list, value box, add and drawing buttons
  std::string propertyCaption;       // lblPropType
  std::string backgroundCaption;     // lblBackground
  std::string addCaption;
  std::string removeCaption;
  std::array<Colour, 6> scheme{};
  Colour current = kWhite;
  std::string groupNumber;  // "---" without a user group of the type current
  bool groupEnabled = false;  // lblPropType, txtValue and cmdRemoveGroup
  std::string value;
  std::string background;
  bool nextEnabled = false;
  bool previousEnabled = false;
};

FESubModelRecord* Edited(ModelState& st, const MeshPropEditState& e);

// The window loads: property type 0, group 0.
void Load(MeshPropEditState& e);
// The window comes up: the boundary is marked defined, and a background group current gives
// way to the newest group.
void Activate(ModelState& st, MeshPropEditState& e);
Display Refresh(const ModelState& st, const MeshPropEditState& e);

double GetDefaultPropertyValue(const ModelState& st, int type);
int GetNextGroupOfType(const MeshPropertySet& set, int type, int group);
int GetPrevGroupOfType(const MeshPropertySet& set, int type, int group);
int CountUserGroups(const MeshPropertySet& set, int type);
int GetPropGroupInd(const MeshPropertySet& set, int type, int group);

void AddGroup(ModelState& st, MeshPropEditState& e);
void RemoveGroup(ModelState& st, MeshPropEditState& e);
void NextGroup(ModelState& st, MeshPropEditState& e);
void PreviousGroup(ModelState& st, MeshPropEditState& e);
// "Obtain Properties from Elements", asking first when user groups exist.
void ObtainPropertiesFromElements(ModelState& st, MeshPropEditState& e);
// Every element into a group of the current type drawn at random: its background group or one
// of its user groups, each as likely.
void Randomize(ModelState& st, MeshPropEditState& e);
// "Generate/Regenerate Mesh": the generation dialog for the submodel (`showGeneration`), then
// fresh groups for a mesh that was loaded.
void NewMesh(ModelState& st, MeshesState& ms, const std::function<void()>& showGeneration);

void SetName(ModelState& st, MeshPropEditState& e, const std::string& name);
void SetDisabled(ModelState& st, MeshPropEditState& e, bool disabled);
void SetPropertyType(MeshPropEditState& e, int type);
void SetBackgroundText(ModelState& st, MeshPropEditState& e, const std::string& text);
void SetValueText(ModelState& st, MeshPropEditState& e, const std::string& text);

}  // namespace korvane::frmMeshPropEdit

namespace korvane {

// The painting and filling of the map's modes 21 and 22 on the submodels' meshes.
class MeshPropEditTool : public frmMeshPropEditInterface {
 public:
  MeshPropEditTool(ModelState& st, MeshesState& ms) : st_(st), ms_(ms) {}
  std::function<void()> bringToFront;
  int CurrentGroup() const override { return ms_.propEdit.CurrentGroup; }
  int GroupPropertyType(int subModel, int group) const override;
  void SetElementGroupAtPoint(double x, double y, int subModel, int group) override;
  void FillGroupAtPoint(double x, double y, int subModel, int group) override;
  int FindMeshElement(int subModel, double x, double y) const override;
  void DrawMeshPropertyGroups(int subModel, int element) override;
  void BringToFront() override {
    if (bringToFront) bringToFront();
  }

 private:
  FESubModelRecord* SubModel(int index) const;
  ModelState& st_;
  MeshesState& ms_;
};

}  // namespace korvane
