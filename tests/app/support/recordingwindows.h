// Recording doubles of the windows that the core calls.
#pragma once

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/frmSettings_ColorsInterface.h"
#include "common/frm_ProgressBarInterface.h"
#include "model/ElementDialogsInterface.h"
#include "model/frmElemFarFieldInterface.h"
#include "model/frmObservationsInterface.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/frm_MainInterface.h"
#include "model/frm_ObjectManagerInterface.h"
#include "model/modelstore.h"
#include "modelfile/GridFilesInterface.h"
#include "modelfile/MeshFilesInterface.h"
#include "modelfile/frmModelManagerInterface.h"
#include "platform/picture.h"
#include "platform/printer.h"
#include "platform/shell.h"
#include "workspace/frm_DocumentInterface.h"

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
  int pickNode = -1;
  int pickPoint = -1;
  int rubberBandPurpose = 0;
  int viewLayer = 0;
  std::vector<PickCall> picks;
  std::vector<int> pickInds;  // every SetPickInd, in order
  std::vector<std::string> calls;
  // The multi-selection that picks in group editing go to (TestState wires the store's).
  std::vector<SelectionEntry>* selection = nullptr;
  // What SelectElement does at a point; nothing unless a test sets it.
  std::function<void(double, double)> selectAt;
  // Called by every SetPickInd with its index (a test may throw from it to fail the caller).
  std::function<void(int)> onSetPickInd;

  // A hit in group editing joins the multi-selection; any other hit that is not a snap
  // target becomes the picked element.
  void Pick(int typeId, int index, int node, int point, bool snapOnly, bool& found) override {
    picks.push_back({typeId, index, node, point, snapOnly});
    found = true;
    if (snapOnly) return;
    if (screenMode == 16 && selection != nullptr) {
      selection->push_back({typeId, index, node});
      return;
    }
    pickType = typeId;
    pickInd = index;
    pickNode = node;
    pickPoint = point;
  }
  int GetScreenmode() const override { return screenMode; }
  void SelectElement(double x, double y) override {
    if (selectAt) selectAt(x, y);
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
  void SetPickInd(int index) override {
    pickInds.push_back(index);
    pickInd = index;
    if (onSetPickInd) onSetPickInd(index);
  }
  int GetPickInd() const override { return pickInd; }
  int GetPickNode() const override { return pickNode; }
  void SetPickNode(int node) override { pickNode = node; }
  int GetPickPoint() const override { return pickPoint; }
  void SetPickPoint(int point) override { pickPoint = point; }
  int GetRubberBandPurpose() const override { return rubberBandPurpose; }
  int GetViewLayer() const override { return viewLayer; }
  int viewTimeIndex = 0;
  int GetViewTimeIndex() const override { return viewTimeIndex; }
  void Redraw(const std::string& reason, int /*option*/) override {
    calls.push_back("Redraw " + reason);
  }
  void ResetButtons() override { calls.push_back("ResetButtons"); }
  void BringToFront() override { calls.push_back("BringToFront"); }
  void ResetViewTimeInfo() override { calls.push_back("ResetViewTimeInfo"); }
  void ResetConcPlotInfo() override { calls.push_back("ResetConcPlotInfo"); }
  void SetModeSwitchVisible(bool visible) override {
    calls.push_back(std::string("SetModeSwitchVisible ") + (visible ? "1" : "0"));
  }

  // The window's place in twips; focus, clearing and view-control resets are counted apart
  // from `calls`.
  platform::TwipsRect placement{0, 0, 9000, 9000};
  int focusCount = 0;
  int clearCount = 0;
  std::vector<std::string> viewControlResets;  // the grid resolution text of each
  platform::TwipsRect Placement() const override { return placement; }
  void SetHeight(int twips) override { placement.height = twips; }
  void SetWidth(int twips) override { placement.width = twips; }
  void SetFocus() override { ++focusCount; }
  void ClearViewingWindow() override { ++clearCount; }
  void ResetViewControls(const std::string& gridResolution) override { viewControlResets.push_back(gridResolution); }
};

// The main window: the texts shown in the hint panel, in order, whether the model controls are
// enabled and whether the DEM menu entry was enabled.
class RecordingMainWindow : public frm_MainInterface {
 public:
  std::vector<std::string> hints;
  bool modelControlsEnabled = false;
  bool demMenuEnabled = false;
  platform::TwipsRect placement{0, 0, 15000, 12000};
  bool betaMenusVisible = false;
  std::array<RecentModelEntry, 4> recentModels{};
  std::pair<std::string, std::string> coordinates;  // the cursor panels 1 and 2
  void SetStatusHint(const std::string& text) override { hints.push_back(text); }
  void SetCoordinatePanels(const std::string& x, const std::string& y) override { coordinates = {x, y}; }
  void EnableModelControls(bool enabled) override { modelControlsEnabled = enabled; }
  void EnableDEMMenu() override { demMenuEnabled = true; }
  platform::TwipsRect Placement() const override { return placement; }
  void SetBetaMenusVisible(bool visible) override { betaMenusVisible = visible; }
  void ShowRecentModels(const std::array<RecentModelEntry, 4>& entries) override { recentModels = entries; }
};

// The object tree: the groups rebuilt, in order.
class RecordingObjectManager : public frm_ObjectManagerInterface {
 public:
  std::vector<int> updatedTrees;
  platform::TwipsRect placement;
  void UpdateTree(int typeId) override { updatedTrees.push_back(typeId); }
  void Place(const platform::TwipsRect& rect) override { placement = rect; }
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
  // The programs started, with their arguments and folders.
  struct Started {
    std::string program;
    std::vector<std::string> arguments;
    std::filesystem::path folder;
  };
  std::vector<Started> started;
  bool StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                    const std::filesystem::path& folder) override {
    started.push_back({program, arguments, folder});
    return viewerStarts;
  }
  // The programs started and watched; each handle reports `running` (shared, so a test can end
  // the program), and a start is refused while watchedStarts is false. onStart runs at the
  // start, in the folder's state of that moment (a test looks at the files then).
  struct Watched {
    std::filesystem::path program;
    std::vector<std::string> arguments;
    std::filesystem::path folder;
    platform::WindowShow show = platform::WindowShow::Normal;
  };
  std::vector<Watched> watched;
  bool watchedStarts = true;
  std::shared_ptr<bool> running = std::make_shared<bool>(true);
  std::function<void(const Watched&)> onStart;
  class Handle : public platform::RunningProgram {
   public:
    explicit Handle(std::shared_ptr<bool> running) : running_(std::move(running)) {}
    bool Running() override { return *running_; }

   private:
    std::shared_ptr<bool> running_;
  };
  std::unique_ptr<platform::RunningProgram> StartWatched(const std::filesystem::path& program,
                                                         const std::vector<std::string>& arguments,
                                                         const std::filesystem::path& folder) override {
    return StartWatchedShown(program, arguments, folder, platform::WindowShow::Normal);
  }
  std::unique_ptr<platform::RunningProgram> StartWatchedShown(const std::filesystem::path& program,
                                                              const std::vector<std::string>& arguments,
                                                              const std::filesystem::path& folder,
                                                              platform::WindowShow show) override {
    watched.push_back({program, arguments, folder, show});
    if (onStart) onStart(watched.back());
    if (!watchedStarts) return nullptr;
    return std::make_unique<Handle>(running);
  }
};

// The printer: whether its dialog is accepted, the pictures printed and the bitmaps saved.
class RecordingPrinter : public platform::Printer {
 public:
  bool accept = true;
  bool saveSucceeds = true;
  int printed = 0;
  std::vector<std::filesystem::path> saved;
  bool ShowPrintDialog() override { return accept; }
  void PrintPicture(const platform::Picture& /*picture*/, int /*left*/, int /*top*/) override { ++printed; }
  bool SaveBitmap(const platform::Picture& /*picture*/, const std::filesystem::path& path) override {
    saved.push_back(path);
    return saveSucceeds;
  }
};

// The text viewers opened: caption, file and place.
class RecordingDocuments : public frm_DocumentInterface {
 public:
  struct Opened {
    std::string caption;
    std::filesystem::path path;
    platform::TwipsRect place;
  };
  std::vector<Opened> opened;
  void OpenDocument(const std::string& caption, const std::filesystem::path& document,
                    const platform::TwipsRect& place) override {
    opened.push_back({caption, document, place});
  }
};

// The far-field dialog, recording its calls as texts: "far", "draw", "highlight <size> <node>",
// "move <node> <x> <y>"; placing the point far runs a hook, as the dialog's own code would.
class RecordingFarField : public frmElemFarFieldInterface {
 public:
  std::vector<std::string> calls;
  std::function<void()> onSetFFFar;
  void SetFFFar() override {
    calls.push_back("far");
    if (onSetFFFar) onSetFFFar();
  }
  void FFDraw() override { calls.push_back("draw"); }
  void FFHighlight(double markerSize, int node) override {
    calls.push_back("highlight " + std::to_string(markerSize) + " " + std::to_string(node));
  }
  void FFMoveNode(int node, double x, double y) override {
    calls.push_back("move " + std::to_string(node) + " " + std::to_string(x) + " " +
                    std::to_string(y));
  }
};

// The observations window, recording its calls as texts: "graddraw <i>",
// "gradhighlight <i> <size> <node>", "gradmove <i> <node> <x> <y>", "movehead <i> <x> <y>",
// "movebf ...", "movelake ...".
class RecordingObservations : public frmObservationsInterface {
 public:
  std::vector<std::string> calls;
  void GradObsDraw(int index) override { calls.push_back("graddraw " + std::to_string(index)); }
  void GradObsHighlight(int index, double handleSize, int node) override {
    calls.push_back("gradhighlight " + std::to_string(index) + " " + std::to_string(handleSize) +
                    " " + std::to_string(node));
  }
  void GradObsMoveNode(int index, int node, double x, double y) override {
    calls.push_back("gradmove " + std::to_string(index) + " " + std::to_string(node) + " " +
                    Xy(x, y));
  }
  // The hit test of a gradient observation answers snapHit.
  bool snapHit = false;
  bool GradObsSnap(int index, bool snapOnly, double x, double y, double tolerance) override {
    calls.push_back("gradsnap " + std::to_string(index) + " " + std::to_string(snapOnly) + " " + Xy(x, y) + " " +
                    std::to_string(tolerance));
    return snapHit;
  }
  void MoveHeadObs(int index, double x, double y) override {
    calls.push_back("movehead " + std::to_string(index) + " " + Xy(x, y));
  }
  void MoveBFObs(int index, double x, double y) override {
    calls.push_back("movebf " + std::to_string(index) + " " + Xy(x, y));
  }
  void MoveLakeObs(int index, double x, double y) override {
    calls.push_back("movelake " + std::to_string(index) + " " + Xy(x, y));
  }

 private:
  static std::string Xy(double x, double y) { return std::to_string(x) + " " + std::to_string(y); }
};

// The progress window, recording its calls as texts: "show <caption> <value> <max>",
// "update <value>", "hide", "setup <caption> <value> <max> <min>", "value <value> <caption>",
// "done". UpdateValue answers false for the calls whose 1-based numbers are in `cancelAt`.
class RecordingProgressBar : public frm_ProgressBarInterface {
 public:
  std::vector<std::string> calls;
  void QuickShow(const std::string& caption, double value, double maximum, bool) override {
    calls.push_back("show " + caption + " " + Number(value) + " " + Number(maximum));
  }
  void QuickUpdate(double value) override { calls.push_back("update " + Number(value)); }
  void QuickHide() override { calls.push_back("hide"); }
  void SetupAndShow(const std::string& caption, double value, double maximum, double minimum) override {
    calls.push_back("setup " + caption + " " + Number(value) + " " + Number(maximum) + " " + Number(minimum));
  }
  // Answers false at the call numbered cancelAtUpdate (from 1), as if Cancel had been pressed.
  bool UpdateValue(double value, const std::string& caption) override {
    ++updates;
    calls.push_back("value " + Number(value) + " " + caption);
    return updates != cancelAtUpdate;
  }
  void done() override { calls.push_back("done"); }

  int updates = 0;
  int cancelAtUpdate = 0;

 private:
  static std::string Number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
  }
};

// The model manager: its calls as texts ("TakeScreenShot", "AddModelToTabs",
// "ShowModelProperties new").
class RecordingModelManager : public frmModelManagerInterface {
 public:
  std::vector<std::string> calls;
  void AddModelToTabs() override { calls.push_back("AddModelToTabs"); }
  void TakeScreenShot() override { calls.push_back("TakeScreenShot"); }
  void ShowModelProperties(bool newModel) override {
    calls.push_back(newModel ? "ShowModelProperties new" : "ShowModelProperties");
  }
  // How often the call was made.
  int Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }
};

// The mesh module's files: every call recorded, each write succeeding unless failWrite is set.
class RecordingMeshFiles : public MeshFilesInterface {
 public:
  std::vector<std::string> calls;
  bool failWrite = false;
  void ReadmeshFTM(const std::filesystem::path& path, MeshRecord&) override { calls.push_back("ftm " + path.string()); }
  void ReadFTQFile(const std::filesystem::path& path, MeshRecord&, MeshPropertySet&, double) override {
    calls.push_back("read ftq " + path.string());
  }
  bool WriteFTQFile(const std::filesystem::path& path, const MeshRecord&, const MeshPropertySet&, double) override {
    calls.push_back("write ftq " + path.string());
    return !failWrite;
  }
  // The mesh-generation block handed out; an empty one stops the request.
  std::string block = "MeshGenerateOnly\nMeshBoundaries ConcMesh\n3003\n&\n&\n";
  bool MeshGenerationBlock(std::string& text) override {
    calls.push_back("mesh generation block");
    text = block;
    return !block.empty();
  }
};

// The grid editor's files: every call recorded, each write succeeding unless failWrite is set.
class RecordingGridFiles : public GridFilesInterface {
 public:
  std::vector<std::string> calls;
  bool failWrite = false;
  bool WriteGridOutput(int gridType, const std::filesystem::path& path) override {
    calls.push_back("write " + std::to_string(gridType) + " " + path.string());
    return !failWrite;
  }
  void ReadFDGrid(int gridType, const std::filesystem::path& path) override {
    calls.push_back("read " + std::to_string(gridType) + " " + path.string());
  }
};

// The colour settings window with one custom pattern: a diagonal line of pixels from the top
// left and a full bottom row, repainted in the colour asked for. Inhomogeneity colours are
// RGB(conductivity mod 256, 1, 2).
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

  // Every conductivity asked for, in order; the answer encodes it so that a test can tell
  // which conductivity a colour was chosen for.
  std::vector<double> inhomColourRequests;
  static Colour InhomColourOf(double conductivity) {
    return RGB(static_cast<int>(conductivity) % 256, 1, 2);
  }
  Colour GetInhomColor(double conductivity, bool) override {
    inhomColourRequests.push_back(conductivity);
    return InhomColourOf(conductivity);
  }
};

}  // namespace korvane::doubles
