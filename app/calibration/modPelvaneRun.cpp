#include "calibration/modPelvaneRun.h"

#include <algorithm>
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

// The computed heads are read from the engine's residual table, named from the model folder,
// where the calibration program runs.
void AddObservations(ModelState& st) {
  const int engine = st.model.Solution.Engine;
  if (engine != Engine::Tovel && engine != Engine::Ferrow) return;
  const bool tovel = engine == Engine::Tovel;
  const std::string file = tovel ? "headerr.dat" : "headerr.csv";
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

// The calibration program reads its input line by line: a name or a folder holding a line
// break would add a line of its own (a model named "a<LF>ModelExecutable x" must never name
// the program it starts). The first such name is reported and ends the run before anything is
// written.
bool NamesFitInput(WorkspaceAreaState& st, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    if (name.find_first_of("\r\n") == std::string::npos) continue;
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

// A name that any reading of the calibration program's lines keeps whole: no blank, tab or
// other control character, no quote, and neither the pair separator ";" nor the comment mark.
bool NeedsNoQuoting(const std::string& name) {
  if (name.empty()) return false;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f || c == '"' || c == '\'' || c == ';' || c == '#') return false;
  }
  return true;
}

// Why the template cannot carry an element's range.
enum class NotCarried { NoPlace, Disabled, OutsideEngine, MixedSigns, Undeclared };

std::string NotCarriedMessage(NotCarried why, const std::string& name) {
  const char* reason = "";
  switch (why) {
    case NotCarried::NoPlace:
      reason = "the engine input has no place for its calibrated value (a river that is not resistance-specified, "
               "a lake that is not a polygonal reservoir, a recharge zone given by control points, an element "
               "without size, or a group member that no longer exists)";
      break;
    case NotCarried::Disabled: reason = "the element is disabled"; break;
    case NotCarried::OutsideEngine: reason = "the model's engine does not take this element"; break;
    case NotCarried::MixedSigns:
      reason = "the one parameter of its group cannot stand for both a recharge and a leakage zone";
      break;
    case NotCarried::Undeclared: reason = "its parameter is not among the parameters of the run"; break;
  }
  return std::string(kNotCalibratedMessage) + reason + ". Please remove its range or change the element : " + name;
}

// The elements behind the run's parameters: the calibrated list, then the group members that
// are not in it.
std::vector<CalibratedElement> ElementsOfParameters(const ModelState& st, std::vector<CalibratedElement> list) {
  for (const CalibrationGroup& group : st.calibration.Groups) {
    for (int j = 0; j < group.MemberCount; ++j) {
      const CalibratedElement e{group.MemberTypes[static_cast<std::size_t>(j)],
                                group.MemberIndices[static_cast<std::size_t>(j)]};
      if (std::find(list.begin(), list.end(), e) == list.end()) list.push_back(e);
    }
  }
  return list;
}

// Every element behind a parameter must have its name in the engine's input, and every name
// in the template must be a parameter: the first element that breaks this is reported and
// ends the run before anything is written.
bool TemplateCarriesEveryRange(WorkspaceAreaState& st, const std::vector<CalibratedElement>& elements,
                               const std::vector<modCreateInput::TemplateValue>& values) {
  using Place = modCreateInput::TemplateValue::Place;
  const auto refuse = [&](NotCarried why, int typeId, int index) {
    MsgBox(st, NotCarriedMessage(why, modEditElements::GetElementName(st, typeId, index)));
    return false;
  };
  for (const CalibratedElement& e : elements) {
    const auto value = std::find_if(values.begin(), values.end(), [&](const modCreateInput::TemplateValue& v) {
      return v.typeId == e.typeId && v.index == e.index;
    });
    if (value == values.end()) return refuse(NotCarried::NoPlace, e.typeId, e.index);
    if (value->place == Place::Disabled) return refuse(NotCarried::Disabled, e.typeId, e.index);
    if (value->place == Place::OutsideEngine) return refuse(NotCarried::OutsideEngine, e.typeId, e.index);
  }
  // A group's parameter takes the place of each member's signed rate: recharge and leakage
  // zones cannot share one.
  for (const CalibrationGroup& group : st.calibration.Groups) {
    for (int j = 1; j < group.MemberCount; ++j) {
      const auto at = static_cast<std::size_t>(j);
      if (NegatedForPelvane(st, group.MemberTypes[at], group.MemberIndices[at]) !=
          NegatedForPelvane(st, group.MemberTypes[0], group.MemberIndices[0])) {
        return refuse(NotCarried::MixedSigns, group.MemberTypes[at], group.MemberIndices[at]);
      }
    }
  }
  const std::vector<CalibParameter>& declared = st.calibration.Settings.Parameters;
  for (const modCreateInput::TemplateValue& v : values) {
    const bool named = std::any_of(declared.begin(), declared.end(),
                                   [&](const CalibParameter& p) { return p.Name == v.name; });
    if (v.place == Place::Carried && !named) return refuse(NotCarried::Undeclared, v.typeId, v.index);
  }
  return true;
}

// The engine program as the calibration program's input names it: its full path, or where
// that holds a blank (a user's folder "John Smith"), its path from the model folder, where
// the calibration program runs, when that holds none.
std::string ProgramForPelvane(const fs::path& program, const fs::path& folder) {
  const std::string full = program.string();
  if (NeedsNoQuoting(full)) return full;
  std::error_code ec;
  const fs::path from = fs::weakly_canonical(folder, ec);
  const fs::path to = fs::weakly_canonical(program.parent_path(), ec) / program.filename();
  const std::string relative = to.lexically_relative(from).string();
  return !ec && NeedsNoQuoting(relative) ? relative : full;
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
  // The kinds that take a range on the element only: every range is a parameter of the run,
  // which the template carries or the run refuses, never one left out without a word.
  AddFlagged(list, Lake, m.Lakes, flagged);
  AddFlagged(list, EllLake, m.EllLakes, flagged);
  AddFlagged(list, BlobLake, m.BlobLakes, flagged);
  AddFlagged(list, CirAreaSink, m.CirAreaSinks, flagged);
  AddFlagged(list, BaseInhom, m.BaseInhoms, flagged);
  if (m.Aquifer.HasCalibrationRange) list.push_back({Aquifer, 0});
  return list;
}

std::string TemplateFileName(const std::string& modelName) {
  const std::string own = modelName + ".tpl";
  const bool fits = own.size() + std::string_view(modCreateInput::kFlowInputFile).size() <= PlvModelGroup::kMaxFilePairLength;
  return NeedsNoQuoting(own) && fits && modFileManagement::IsPlainFileName(own) ? own : std::string(kDefaultTemplate);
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
  AddObservations(st);
  if (PlvObsGroup::GetNumObservations(st) == 0) {
    MsgBox(st, kNoObservationsMessage);
    return;
  }
  if (PlvParamGroup::GetNumParameters(st) == 0) {
    MsgBox(st, kNoParametersMessage);
    return;
  }
  const ModelRecord* named = st.workspace.ActiveModel();
  const std::string modelName = named != nullptr ? named->Name : std::string();
  const fs::path engine = modFileManagement::EngineProgramPath(st);
  if (!NamesFitInput(st, {modelName, folder.string(), engine.string()})) return;

  // The template is made first: a range that it cannot carry ends the run before anything is
  // written, before its bounds are looked at. Every model run of the calibration program must
  // solve, whatever the last run from the menus did.
  st.model.Run.Solve = true;
  modCreateInput::PrepareDerivedSettings(st);
  const ModelState& model = st;
  const auto names = [&model](int typeId, int index) { return modEditElements::CalibParameterName(model, typeId, index); };
  modCreateInput::CalibrationTemplate made;
  if (!modCreateInput::MakeCalibrationTemplate(st, names, made)) return;
  if (!TemplateCarriesEveryRange(st, ElementsOfParameters(st, list), made.values)) return;
  if (!RangesInOrder(st, list)) return;

  // Every name in the calibration program's input needs no quoting: the template's is chosen
  // so, the input and the residual tables are named from the model folder, where the program
  // runs, and so is the engine where its full path holds a blank.
  const std::string templateName = TemplateFileName(modelName);
  if (!modCreateInput::WriteToInputFile(st, false, templateName, made)) return;
  PlvModelGroup::ModifyFilePair(st, 0, templateName, modCreateInput::kFlowInputFile);
  PlvModelGroup::SetExecutable(st, ProgramForPelvane(engine, folder), folder);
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
