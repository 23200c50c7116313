// Recording doubles of the windows that the core calls.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "mapwindow/frm_GraphicsWindowInterface.h"
#include "model/ElementDialogsInterface.h"
#include "platform/picture.h"
#include "platform/shell.h"
#include "workspace/frmSettings_ColorsInterface.h"
#include "workspace/frm_MainInterface.h"
#include "workspace/frm_ObjectManagerInterface.h"
#include "workspace/frm_ProgressBarInterface.h"

namespace korvane::doubles {

struct PickCall {
  int typeId, index, node, point;
  bool snapOnly;
};

// The map window: keeps its interaction state as the window would and records the calls that
// change it as texts ("SetScreenmode 1", "SetDrawType 3", "SetDrawingMode 2", "SetPickType 3",
// "Redraw misc").
class RecordingGraphicsWindow : public frm_GraphicsWindowInterface {
 public:
  int screenMode = 0;
  int drawType = 0;
  int drawingMode = 0;
  int pickType = 0;
  int pickInd = -1;
  int rubberBandPurpose = 0;
  std::vector<PickCall> picks;
  std::vector<int> pickInds;  // every SetPickInd, in order
  std::vector<std::string> calls;

  void Pick(int typeId, int index, int node, int point, bool snapOnly, bool& found) override {
    picks.push_back({typeId, index, node, point, snapOnly});
    found = true;
  }
  int GetScreenmode() const override { return screenMode; }
  void SetPickInd(int index) override {
    pickInds.push_back(index);
    pickInd = index;
  }
  void SetScreenmode(int mode) override {
    screenMode = mode;
    calls.push_back("SetScreenmode " + std::to_string(mode));
  }
  void SetDrawType(int typeId) override {
    drawType = typeId;
    calls.push_back("SetDrawType " + std::to_string(typeId));
  }
  int GetDrawType() const override { return drawType; }
  void SetDrawingMode(int geometryClass) override {
    drawingMode = geometryClass;
    calls.push_back("SetDrawingMode " + std::to_string(geometryClass));
  }
  void SetPickType(int typeId) override {
    pickType = typeId;
    calls.push_back("SetPickType " + std::to_string(typeId));
  }
  int GetPickType() const override { return pickType; }
  int GetPickInd() const override { return pickInd; }
  int GetRubberBandPurpose() const override { return rubberBandPurpose; }
  void Redraw(const std::string& reason, int /*option*/) override {
    calls.push_back("Redraw " + reason);
  }
};

// The main window: the texts shown in the hint panel, in order.
class RecordingMainWindow : public frm_MainInterface {
 public:
  std::vector<std::string> hints;
  void SetStatusHint(const std::string& text) override { hints.push_back(text); }
};

// The object tree: the groups rebuilt, in order.
class RecordingObjectManager : public frm_ObjectManagerInterface {
 public:
  std::vector<int> updatedTrees;
  void UpdateTree(int typeId) override { updatedTrees.push_back(typeId); }
};

// The element windows: every call as a text ("SetDialogIndex frmElemRiver 0",
// "ShowDialog frmElemRiver modal", "PlotTransect 2", "SetMeshInformation ConcMesh 605 0",
// "SetEditingGrid 1", "CalculatePicAspectRatio <picture>"), the index each form holds, and a
// hook that runs while a form is shown, as the form's own code would.
class RecordingElementDialogs : public ElementDialogsInterface {
 public:
  std::vector<std::string> calls;
  std::map<std::string, int> indices;
  double aspectRatio = 1.5;
  std::function<void(const std::string& form)> onShow;

  void SetDialogIndex(const std::string& form, int index) override {
    indices[form] = index;
    calls.push_back("SetDialogIndex " + form + " " + std::to_string(index));
  }
  void ShowDialog(const std::string& form, bool modal) override {
    calls.push_back("ShowDialog " + form + (modal ? " modal" : " modeless"));
    if (onShow) onShow(form);
  }
  void PlotTransect(int index) override {
    calls.push_back("PlotTransect " + std::to_string(index));
  }
  void SetMeshInformation(const std::string& name, int meshType, int index) override {
    calls.push_back("SetMeshInformation " + name + " " + std::to_string(meshType) + " " +
                    std::to_string(index));
  }
  void SetEditingGrid(int gridKind) override {
    calls.push_back("SetEditingGrid " + std::to_string(gridKind));
  }
  double CalculatePicAspectRatio(const std::string& picture) override {
    calls.push_back("CalculatePicAspectRatio " + picture);
    return aspectRatio;
  }
};

// The desktop shell: the documents asked for, and whether a viewer starts.
class RecordingShell : public platform::Shell {
 public:
  std::vector<std::filesystem::path> opened;
  bool viewerStarts = true;
  bool OpenDocument(const std::filesystem::path& document) override {
    opened.push_back(document);
    return viewerStarts;
  }
};

// The progress window, recording its calls as texts: "show <caption> <min> <max>",
// "update <value>", "hide".
class RecordingProgressBar : public frm_ProgressBarInterface {
 public:
  std::vector<std::string> calls;
  void QuickShow(const std::string& caption, int minimum, int maximum) override {
    calls.push_back("show " + caption + " " + std::to_string(minimum) + " " + std::to_string(maximum));
  }
  void QuickUpdate(int value) override { calls.push_back("update " + std::to_string(value)); }
  void QuickHide() override { calls.push_back("hide"); }
};

// The colour settings window with one custom pattern: a diagonal line of pixels from the top
// left and a full bottom row, repainted in the colour asked for.
class PatternColourSettings : public frmSettings_ColorsInterface {
 public:
  struct Call {
    int style;
    Colour colour;
  };
  std::vector<Call> calls;

  static platform::FillPattern Pattern(Colour colour) {
    platform::FillPattern p;
    for (int i = 0; i < platform::FillPattern::kSize; ++i) {
      p.at(i, i) = colour;
      p.at(i, platform::FillPattern::kSize - 1) = colour;
    }
    return p;
  }

  platform::FillPattern ChangeHatchColor(int style, Colour colour) override {
    calls.push_back({style, colour});
    return Pattern(colour);
  }
};

}  // namespace korvane::doubles
