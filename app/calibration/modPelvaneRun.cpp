#include "calibration/modPelvaneRun.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "calibration/PlvSettings.h"
#include "calibration/modEditElementsCalibration.h"
#include "common/messages.h"
#include "common/modFileManagement.h"
#include "model/modEditElementsNames.h"
#include "modelfile/modCreateInput.h"
#include "modelfile/modModelFolderFiles.h"
#include "workspace/frm_MainMenu.h"

namespace korvane::modPelvaneRun {

namespace fs = std::filesystem;
using namespace ElementType;

namespace {

// The calibration program's outputs and the engine's head residuals of an earlier run.
constexpr std::array<const char*, 7> kOldOutputs{"stop",          "PlvErrors0.txt", "PlvExeOut.txt", "PlvOutput0.txt",
                                                 "PlvModel0.txt", "Headerr.dat",    "Headerr.csv"};

void DeleteOldOutputs(const fs::path& folder) {
  std::error_code ec;
  const std::vector<fs::path> files = modFileManagement::VisibleFiles(folder, ec);
  for (const char* name : kOldOutputs) {
    for (const fs::path& file : files) {
      if (modFileManagement::EqualIgnoringCase(file.filename().string(), name)) fs::remove(file, ec);
    }
  }
}

template <class Array, class Flag>
void AddFlagged(std::vector<CalibratedElement>& list, int typeId, const Array& array, Flag flag) {
  for (int i = 0; i < array.Count(); ++i) {
    if (flag(array[i])) list.push_back({typeId, i});
  }
}

void AddParameter(ModelState& st, int typeId, int index, const std::string& name, int transform, double low,
                  double initial, double high) {
  if (NegatedForPelvane(st, typeId, index)) {
    PlvParamGroup::AddParameter(st, name, transform, -high, -initial, -low);
  } else {
    PlvParamGroup::AddParameter(st, name, transform, low, initial, high);
  }
}

void AddObservations(ModelState& st, const fs::path& folder) {
  const int engine = st.model.Solution.Engine;
  if (engine != Engine::Tovel && engine != Engine::Ferrow) return;
  const bool tovel = engine == Engine::Tovel;
  const std::string file = (folder / (tovel ? "headerr.dat" : "headerr.csv")).string();
  const std::string keyword = tovel ? "computed" : "PLV_NULL";
  for (int i = 0; i < st.model.HeadObservations.Count(); ++i) {
    PlvObsGroup::AddObservation(st, "HeadObs" + std::to_string(i), st.model.HeadObservations[i].Value, 1.0, file,
                                keyword, tovel ? i + 2 : i, 3);
  }
}

// The first element whose range or first value is out of order, with its message.
bool RangesInOrder(ModelState& st, const std::vector<CalibratedElement>& list) {
  for (const CalibratedElement& e : list) {
    double low = 0.0, initial = 0.0, high = 0.0;
    modEditElements::GetElementCalibRange(st, e.typeId, e.index, low, initial, high);
    const std::string name = modEditElements::GetElementName(st, e.typeId, e.index);
    if (high < low) {
      MsgBox(st, "Invalid parameter value range (upper bound < lower bound) for the following element : " + name);
      return false;
    }
    if (initial < low || initial > high) {
      MsgBox(st, "Initial guess for parameter value out of range for the following element : " + name);
      return false;
    }
  }
  return true;
}

// The calibration program reads its input by lines and cuts its names at blanks: a name or a
// folder holding a blank, a tab or a line break would be cut short or would add a line of its
// own (a model file named "a<LF>ModelExecutable x" must never name the program it starts).
bool FitsInputLine(const std::string& text) {
  for (const char c : text) {
    if (c == ' ' || (static_cast<unsigned char>(c) < 0x20) || c == 0x7f) return false;
  }
  return true;
}

// The names that go into the calibration program's input; the first that does not fit is
// reported and ends the run before anything is written.
bool NamesFitInput(WorkspaceAreaState& st, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    if (FitsInputLine(name)) continue;
    std::string shown;
    for (const char c : name) shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    std::string message(kNameNotForPelvaneMessage);
    message += "\n\n";
    message += shown;
    MsgBox(st, message);
    return false;
  }
  return true;
}

bool PelvaneFound(const WorkspaceAreaState& st) {
  return modFileManagement::FileExists(st.workspace.PelvaneFolder / std::string(modFileManagement::kPelvaneProgram));
}

}  // namespace

std::vector<CalibratedElement> FillCalibratedList(const ModelState& st) {
  const ModelStore& m = st.model;
  std::vector<CalibratedElement> list;
  const auto flagged = [](const auto& r) { return r.HasCalibRange; };
  AddFlagged(list, PolyInhom, m.PolyInhoms, flagged);
  AddFlagged(list, ThinInhom, m.ThinInhoms, flagged);
  AddFlagged(list, CirInhom, m.CirInhoms, flagged);
  AddFlagged(list, PilotPoint, m.PilotPoints, flagged);
  AddFlagged(list, EllInhom, m.EllInhoms, flagged);
  AddFlagged(list, River, m.Rivers, flagged);
  AddFlagged(list, AreaSink, m.AreaSinks, flagged);
  // The kinds that take a range on the element only: the template carries their names too
  // (a reservoir's extraction, a circular zone's rate, a base elevation), so each of them must
  // be a parameter of the run.
  AddFlagged(list, Lake, m.Lakes,
             [](const LakeRecord& r) { return r.HasCalibRange && r.Kind == LakeKind::ExtractionSpecified; });
  AddFlagged(list, CirAreaSink, m.CirAreaSinks,
             [](const CircleElementRecord& r) { return r.HasCalibRange && r.Circle.r > 0.0; });
  AddFlagged(list, BaseInhom, m.BaseInhoms, flagged);
  if (m.Aquifer.HasCalibrationRange) list.push_back({Aquifer, 0});
  return list;
}

int ParameterTransform(int typeId) {
  switch (typeId) {
    case PolyInhom: case ThinInhom: case CirInhom: case EllInhom: case PilotPoint: case Aquifer:
      return 2;
    default:
      return 0;
  }
}

bool NegatedForPelvane(const ModelState& st, int typeId, int index) {
  if (typeId == AreaSink) {
    return index >= 0 && index < st.model.AreaSinks.Count() && st.model.AreaSinks[index].IsRecharge;
  }
  if (typeId == CirAreaSink) {
    return index >= 0 && index < st.model.CirAreaSinks.Count() && st.model.CirAreaSinks[index].IsRecharge;
  }
  return false;
}

void ExecutePelvane(WorkspaceAreaState& st, frmPelvaneProgressInterface* progress) {
  if (const ModelRecord* model = st.workspace.ActiveModel(); model != nullptr && !model->Location.empty()) {
    st.workspace.ModelDirectory = model->Location;
  }
  const fs::path folder = st.workspace.ModelDirectory;
  DeleteOldOutputs(folder);
  if (st.model.Solution.Transient) {
    MsgBox(st, kTransientMessage, platform::mb::OKOnly | platform::mb::Exclamation, "Flow Model Quality Check");
    return;
  }

  // The parameters: one per free element in list order, then one per group with members.
  for (int i = PlvParamGroup::GetNumParameters(st) - 1; i >= 0; --i) PlvParamGroup::DeleteParameter(st, i);
  const std::vector<CalibratedElement> list = FillCalibratedList(st);
  for (const CalibratedElement& e : list) {
    int group = -1;
    if (modEditElements::FindCalibGroup(st, e.typeId, e.index, group)) continue;
    double low = 0.0, initial = 0.0, high = 0.0;
    modEditElements::GetElementCalibRange(st, e.typeId, e.index, low, initial, high);
    AddParameter(st, e.typeId, e.index, modEditElements::CalibParameterName(st, e.typeId, e.index),
                 ParameterTransform(e.typeId), low, initial, high);
  }
  for (int g = 0; g < CalibrationState::kGroups; ++g) {
    const CalibrationGroup& group = st.calibration.Groups[static_cast<std::size_t>(g)];
    if (group.MemberCount < 1) continue;
    const int type = group.MemberTypes[0];
    const int index = group.MemberIndices[0];
    const std::string name = modEditElements::CalibParameterName(st, type, index);
    const int transform = ParameterTransform(type);
    if (group.ParameterType == 2) {
      AddParameter(st, type, index, name, transform, group.Low, group.InitialGuess, group.High);
    } else {
      PlvParamGroup::AddParameter(st, name, transform, group.Low, group.InitialGuess, group.High);
    }
  }

  for (int i = PlvObsGroup::GetNumObservations(st) - 1; i >= 0; --i) PlvObsGroup::DeleteObservation(st, i);
  AddObservations(st, folder);
  if (PlvObsGroup::GetNumObservations(st) == 0) {
    MsgBox(st, kNoObservationsMessage);
    return;
  }
  if (PlvParamGroup::GetNumParameters(st) == 0) {
    MsgBox(st, kNoParametersMessage);
    return;
  }
  if (!RangesInOrder(st, list)) return;
  const ModelRecord* named = st.workspace.ActiveModel();
  const std::string templateName = (named != nullptr ? named->Name : std::string()) + ".tpl";
  if (!NamesFitInput(st, {templateName, folder.string(), modFileManagement::EngineProgramPath(st).string()})) return;

  // The template and the engine input; a failed write has said why and ends the run. Every
  // model run of the calibration program must solve, whatever the last run from the menus did.
  st.model.Run.Solve = true;
  modCreateInput::PrepareDerivedSettings(st);
  const ModelState& model = st;
  const auto names = [&model](int typeId, int index) { return modEditElements::CalibParameterName(model, typeId, index); };
  if (!modCreateInput::WriteToInputFile(st, false, true, names)) return;
  PlvModelGroup::ModifyFilePair(st, 0, templateName, modCreateInput::kFlowInputFile);
  PlvModelGroup::SetExecutable(st, modFileManagement::EngineProgramPath(st).string());
  PlvModelGroup::SetObjFunc(st, 2);
  if (!PlvMain::WriteInputFile(st, folder)) {
    MsgBox(st, "The calibration input " + (folder / PlvMain::kInputFileName).string() + " could not be written.");
    return;
  }

  st.workspace.ModelDirectory = folder;
  while (!PelvaneFound(st)) {
    MsgBox(st, kNoPelvaneMessage);
    while (!modFileManagement::LocatePelvaneExe(st)) {
      if (MsgBox(st, kTryAgainQuestion, platform::mb::YesNo) == platform::Answer::No) return;
    }
  }
  const fs::path program = st.workspace.PelvaneFolder / std::string(modFileManagement::kPelvaneProgram);
  std::unique_ptr<platform::RunningProgram> pelvane =
      st.platform.shell != nullptr ? st.platform.shell->StartWatched(program, {}, folder) : nullptr;
  if (pelvane == nullptr) {
    // Without the program nothing would ever end the progress window's watch.
    MsgBox(st, kStartFailureMessage);
    return;
  }
  if (progress != nullptr) progress->ShowProgress(pelvane.get());
}

void EnablePelvane(WorkspaceAreaState& st, bool flag) {
  const std::pair<const char*, int> items[] = {{"mnuPelvaneWizard", -1}, {"mnuViewInputFile", 2},
                                               {"mnuPlvCalibrate", -1},  {"mnuViewPlvOut", -1},
                                               {"mnuCalibrationSetup", -1}, {"mnuOpenOutput", 5},
                                               {"mnuOpenOutput", 6},     {"mnuOpenOutput", 7},
                                               {"mnuManual", 2}};
  if (st.forms.mainWindow.Menu.empty()) return;  // the menus are not loaded yet
  for (const auto& [control, index] : items) frm_MainMenu::SetMenuVisible(st, control, index, flag);
}

}  // namespace korvane::modPelvaneRun
