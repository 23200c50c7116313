/*
 * Drives the wizard's pages from state alone: Step is the page shown and StepDone tells whether
 * that page's action was used. The page commands hand over to the same dialogs, map modes and
 * engine calls as the rest of the program, and those that count as the page's action finish by
 * calling Done. Next reads StepDone to decide whether to ask before moving on, then clears it for
 * the new page. Load has to run first, since it sets both values; Activate and Close switch the
 * running flag that other modules read.
 */
#include "workspace/frmCreationWizard.h"

#include "common/messages.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/modEditElementsCreate.h"
#include "model/modExecuteEngine.h"
#include "model/windowcalls.h"
#include "modelfile/modModelFolderFiles.h"
#include "runs/modCheckInput.h"
#include "workspace/frmFolderSelect.h"
#include "workspace/frmModelProperties.h"
#include "workspace/frm_MainCommands.h"
#include "workspace/frm_MainMenu.h"

namespace korvane::frmCreationWizard {

namespace {

// Has to equal kModelFolder in frmFolderSelect.cpp, which keeps its own copy; the value 1 would
// make the picker change the default directory instead.
constexpr int kModelFolderPicker = 0;
constexpr int kEditMode = 2;
constexpr int kRubberBandMode = 3;
constexpr int kContourWindowPurpose = 2;

CreationWizardState& Wizard(WorkspaceAreaState& st) { return st.forms.creationWizard; }
int Step(const WorkspaceAreaState& st) { return st.forms.creationWizard.Step; }

// Records that the action was used, not that it succeeded: Solve, for example, calls it whatever
// came of the engine run.
void Done(WorkspaceAreaState& st) { Wizard(st).StepDone = true; }

// The question of a page left without its action; only Yes goes on.
const char* SkipQuestion(int step) {
  switch (step) {
    case 3: return "Are you sure you don't want to edit aquifer and farfield properties?";
    case 4: return "Are you sure you don't want to add elements?";
    case 5: return "Are you sure you don't want to check model quality?";
    case 6: return "Are you sure you don't want to solve the model?";
    case 7: return "Are you sure you don't want to create contour plots?";
    // Pages without a question give null, which Next takes as leave to go on; page 2 can thus be
    // left without an import.
    default: return nullptr;
  }
}

void ResetMapButtons(WorkspaceAreaState& st) {
  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->ResetButtons();
}

void RunOperation(WorkspaceAreaState& st, const std::function<void(WorkspaceAreaState&)>& operation,
                  const char* name) {
  // An operation that was never assigned is an empty std::function, and calling it would throw;
  // the user gets a notice with its name instead.
  if (operation) operation(st);
  else frm_MainMenu::ShowNotBuilt(st, name);
}

}  // namespace

void Load(WorkspaceAreaState& st) {
  CreationWizardState& w = Wizard(st);
  w.Step = 1;
  w.StepDone = false;
  w.Precision = st.model.Solution.Precision;
  const ModelRecord* record = st.workspace.ActiveModel();
  // Without an active record the folder is empty rather than left over from an earlier run.
  w.FolderAbove = record != nullptr ? record->Location : std::string();
  // The wizard makes an entirely new model: the store is emptied when it is accepted.
  st.forms.modelProperties.NewEmptyModel = true;
}

void Activate(WorkspaceAreaState& st) {
  // frmFolderSelect::OK reads this flag to decide whether the chosen folder is also copied into
  // the wizard's FolderAbove.
  st.workspace.CreationWizardRunning = true;
  ResetMapButtons(st);
}

// Page 2 is excluded along with page 1 because leaving page 1 has already accepted the model, and
// that step must not run again. From page 3 the user can return to page 2, no further.
bool BackEnabled(const WorkspaceAreaState& st) { return Step(st) > 2; }
bool ForwardEnabled(const WorkspaceAreaState& st) { return Step(st) < kPages; }
std::string CancelCaption(const WorkspaceAreaState& st) { return Step(st) == kPages ? "Finish" : "Cancel"; }
bool TimMLOptionVisible(const WorkspaceAreaState& st) { return st.workspace.TimMLEnabled; }

void Back(WorkspaceAreaState& st) {
  if (BackEnabled(st)) --Wizard(st).Step;
}

void Next(WorkspaceAreaState& st) {
  CreationWizardState& w = Wizard(st);
  if (w.Step >= kPages) return;
  if (w.Step == 1) {
    const ModelRecord* record = st.workspace.ActiveModel();
    if (record == nullptr) return;
    // Code 0 means no unit chosen, and one missing unit is enough to stay on page 1.
    if (record->LengthUnit == 0 || record->TimeUnit == 0) {
      MsgBox(st,
             "Both time and space units for the model must be specified.\r\nThe most important consideration here "
             "is the dimensions of the basemaps to be imported. All other units may be converted",
             platform::mb::OKOnly | platform::mb::Critical);
      return;
    }
    // A refusal keeps page 1 and the unaccepted record, so Close can still withdraw it.
    if (!frmModelProperties::AcceptNewModel(st)) return;
  } else if (const char* question = SkipQuestion(w.Step); question != nullptr && !w.StepDone) {
    // Cancel stays on the page just as No does. On page 4 with no element begun, Yes leads to page
    // 5; after CreateElement the question is not asked at all.
    if (MsgBox(st, question, platform::mb::YesNoCancel | platform::mb::DefaultButton2) != platform::Answer::Yes)
      return;
  }
  ++w.Step;
  // Cleared for the new page; otherwise an element begun on page 4 would silence the question of
  // page 5.
  w.StepDone = false;
}

void Close(WorkspaceAreaState& st) {
  // On page 1 the new model was never accepted: its record goes again.
  if (Step(st) == 1 && st.workspace.ActiveModel() != nullptr && st.forms.modelProperties.Adding)
    frmModelProperties::CancelNewModel(st);
  // Cleared before the redraw and the button reset, so that both find the wizard already stopped.
  st.workspace.CreationWizardRunning = false;
  RedrawMap(st, "Creation Wizard unload", 0);
  ResetMapButtons(st);
}

void SetName(WorkspaceAreaState& st, const std::string& name) {
  if (ModelRecord* record = st.workspace.ActiveModel()) record->Name = name;
}

void ChooseFolder(WorkspaceAreaState& st) { frmFolderSelect::Show(st, kModelFolderPicker); }

void ChooseLengthUnit(WorkspaceAreaState& st, int position) {
  ModelRecord* record = st.workspace.ActiveModel();
  if (record == nullptr) return;
  record->LengthUnit = frmModelProperties::LengthCode(position);
  // The unit is kept twice, in the model's record and in the workspace, and both must change
  // together; ChooseTimeUnit does the same.
  st.workspace.LengthUnit = record->LengthUnit;
}

void ChooseTimeUnit(WorkspaceAreaState& st, int position) {
  ModelRecord* record = st.workspace.ActiveModel();
  if (record == nullptr) return;
  // The list position is itself the time code. Position 2, days, is stored as 2, while -1 or 6
  // becomes 0, with which Next refuses to leave page 1.
  record->TimeUnit = position >= 0 && position <= 5 ? position : 0;
  st.workspace.TimeUnit = record->TimeUnit;
}

void ImportBasemap(WorkspaceAreaState& st) {
  RunOperation(st, st.forms.mainWindow.Operations.ImportBaseMap, "frmBasemap.ImportBaseMap");
}

void ImportDEM(WorkspaceAreaState& st) {
  RunOperation(st, st.forms.mainWindow.Operations.ImportDEM, "modSurferInterface.ImportDEM");
}

void EditAquifer(WorkspaceAreaState& st) {
  frm_MainMenu::ShowForm(st, st.workspace.TimMLEnabled ? "frmElemMLAquifer" : "frmElemAquifer", true);
  Done(st);
}

void EditUniformFlow(WorkspaceAreaState& st) {
  frm_MainMenu::ShowForm(st, "frmElemFarField", true);
  Done(st);
}

void CreateElement(WorkspaceAreaState& st, int typeId) {
  modEditElements::BeginCreateElement(st, typeId);
  Done(st);
}

void EditElements(WorkspaceAreaState& st) {
  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->SetScreenmode(kEditMode);
  Done(st);
}

void CheckModelQuality(WorkspaceAreaState& st, ModelCheckLists& lists) {
  modCheckInput::CheckModel(st, lists, true);
  Done(st);
}

void ChooseEngine(WorkspaceAreaState& st, int option) {
  constexpr int kEngines[] = {Engine::Ferrow, Engine::Tovel, Engine::TimML};
  // Checked before the array is indexed. The order of kEngines has to stay that of the options on
  // the page.
  if (option < 0 || option > 2) return;
  modExecuteEngine::SetEngine(st, kEngines[option]);
}

void SetPrecision(WorkspaceAreaState& st, int value) {
  Wizard(st).Precision = value;
  // Written to the model as well, from which Load takes the value the next time the wizard opens.
  st.model.Solution.Precision = value;
}

void Solve(WorkspaceAreaState& st) {
  // Solve sets the first flag of RunEngine and GridContours the second, so the two pages start
  // separate runs.
  frm_MainMenu::RunEngine(st, true, false, false, false, false);
  Done(st);
}

void ChooseGridWindow(WorkspaceAreaState& st) {
  frm_GraphicsWindowInterface* map = st.windows.graphicsWindow;
  if (map == nullptr) return;
  // The purpose is set before the mode, so it is in place when the user starts to drag. Choosing a
  // window does not call Done: Next still asks on page 7 until GridContours has run.
  map->SetRubberBandPurpose(kContourWindowPurpose);
  map->SetScreenmode(kRubberBandMode);
}

void GridContours(WorkspaceAreaState& st) {
  if (!modFileManagement::SolutionFileExists(st)) {
    MsgBox(st, "Must Solve the system before contours may be gridded", platform::mb::OKOnly);
    // Returns without Done, so a refused request does not count as the page's action.
    return;
  }
  frm_MainMenu::RunEngine(st, false, true, false, false, false);
  Done(st);
}

}  // namespace korvane::frmCreationWizard
