// The tools that the map's screen modes hand over to, recording their calls as texts
// ("QuickTrack 10 20 1", "PauseUnpause", "Pause 1").
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "mapwindow/maptools.h"

namespace korvane::doubles {

// One object answers for five tool interfaces at once. Most calls that act on a tool append one
// line of text to calls, in call order, while the queries answer from public fields that a test
// can set beforehand and leave no entry. PauseUnpause and Pause do both: they change their field
// and record the call.
class RecordingMapTools : public frmViewXSectionInterface,
                          public frmViewPointValuesInterface,
                          public frmGridEditInterface,
                          public frmEngine_TrackingInterface,
                          public frmMeshPropEditInterface {
 public:
  std::vector<std::string> calls;
  bool crossSectionPaused = false;
  bool horizontal = true;
  bool pointValuesPaused = false;
  int group = 3;
  int propertyType = 1;

  // The same object fills all five places, so calls to different tools land in one list and their
  // relative order can be checked. It must outlive the result, which is built from its address.
  MapTools Tools() { return {this, this, this, this, this}; }

  void PauseUnpause() override {
    crossSectionPaused = !crossSectionPaused;
    Record("PauseUnpause");
  }
  bool IsPaused() const override { return crossSectionPaused; }
  void XSectRedraw(double x, double y) override { Record("XSectRedraw", x, y); }
  bool Orientation() const override { return horizontal; }
  // Leaves no entry in calls; a test sees the change through horizontal or Orientation.
  void SetOrientation(bool h) override { horizontal = h; }

  void Pause(bool paused) override {
    pointValuesPaused = paused;
    Record("Pause", paused);
  }
  void MoveValues(double x, double y) override { Record("MoveValues", x, y); }
  void Hide() override { Record("Hide"); }

  void AddEditingGrid(double x, double y) override { Record("AddEditingGrid", x, y); }
  void DeleteEditingGrid(double x, double y) override { Record("DeleteEditingGrid", x, y); }
  void RefineEditingGrid(double x, double y) override { Record("RefineEditingGrid", x, y); }
  void CoarsenEditingGrid(double x, double y) override { Record("CoarsenEditingGrid", x, y); }
  void BringToFront() override { Record("BringToFront"); }

  void QuickTrack(double x, double y, int button) override { Record("QuickTrack", x, y, button); }

  int CurrentGroup() const override { return group; }
  // Both arguments are ignored, so one propertyType holds for all groups.
  int GroupPropertyType(int, int) const override { return propertyType; }
  void SetElementGroupAtPoint(double x, double y, int subModel, int g) override {
    Record("SetElementGroupAtPoint", x, y, subModel, g);
  }
  void FillGroupAtPoint(double x, double y, int subModel, int g) override { Record("FillGroupAtPoint", x, y, subModel, g); }
  int foundElement = 7;  // the mesh element under every point; -1 for a point off the mesh
  int FindMeshElement(int, double, double) const override { return foundElement; }
  void DrawMeshPropertyGroups(int subModel, int element) override { Record("DrawMeshPropertyGroups", subModel, element); }

 private:
  // Puts a space before each argument; with none, the text is the bare name, as in "Hide".
  template <class... Args>
  void Record(const char* name, Args... args) {
    // The stream keeps its default six significant digits, so 1234567.0 is recorded as
    // "1.23457e+06".
    std::ostringstream out;
    out << name;
    ((out << ' ' << args), ...);
    calls.push_back(out.str());
  }
};

}  // namespace korvane::doubles
