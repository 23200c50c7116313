/*
 * Runs the program's start as one ordered sequence and turns an exception that leaves it into a
 * single message box. Main sets the title and the help file path, then calls Start, which creates
 * the windows, fills the state with defaults, loads the settings, shows the windows and last hands
 * the command line to ProcessCommandLine. That function turns the given name into the path of an
 * fwl file and passes it to OpenModel.
 */
#include "workspace/modMain.h"

#include <new>

#include "drawing/frmSettings_Labels.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "mapwindow/frmSettings_SnapEdit.h"
#include "common/messages.h"
#include "model/modEditElementsHelp.h"
#include "model/windowcalls.h"
#include "common/modFileManagement.h"
#include "workspace/modModelFolders.h"
#include "platform/vbruntime.h"
#include "model/modExecuteEngine.h"
#include "modelfile/modModelFolderFiles.h"
#include "workspace/frmSettings_Colors.h"
#include "workspace/modIniFile.h"

namespace korvane::modMain {

namespace {

// Standard C++ exceptions carry no error number, so Main reports them under these two.
constexpr int kOutOfMemory = 7;
constexpr int kInternalError = 51;

// The size test comes first because the subtraction would wrap around for a text shorter than the
// ending. "a.brl" is compared from index 2.
bool EndsWith(const std::string& text, const std::string& ending) {
  return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

void Start(WorkspaceAreaState& st, const std::string& commandLine, ProgramWindowsInterface* windows) {
  WorkspaceState& ws = st.workspace;
  ws.TimMLEnabled = true;
  ws.BetaMenusShown = false;
  st.forms.program.TwexMode = false;
  st.forms.program.BetaMenusHidden = true;
  ws.DefaultModelDirectory = ws.ProgramFolder;

  if (windows != nullptr) windows->CreateWindows();
  frmSettings_Colors::SetDefaultColors(st);  // before the grid defaults copy its ramp
  modIniFile::SetStartupDefaults(st);
  modIniFile::ResetModelDefaults(st);
  frmSettings_SnapEdit::SetSnapDefaults(st);
  frmSettings_Labels::SetDefaultLabelSettings(st);
  modExecuteEngine::SetEngine(st, modFileManagement::DefaultEngine(st.workspace));
  const MainMenuOperations& operations = st.forms.mainWindow.Operations;
  if (operations.EnableBrantle) operations.EnableBrantle(st, true);
  if (operations.EnablePelvane) operations.EnablePelvane(st, true);
  if (operations.EnableTimML) operations.EnableTimML(st, ws.TimMLEnabled);
  modIniFile::SetBetaMenusHidden(st, st.forms.program.BetaMenusHidden);
  // Loaded after the defaults above, which would otherwise overwrite what was read.
  modIniFile::LoadSettings(st);

  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->SetFocus();
  frmSettings_Colors::BlackToWhiteScreen(st);
  RedrawMap(st, "Main", 1);
  modIniFile::EnableModelControls(st, false);
  modEditElements::SetStatusHint(st, 0, 7, false);
  if (windows != nullptr) {
    windows->SetMenuBitmap();
    windows->ShowMainWindow();
    windows->ShowSplash();
  }
  // Comes last: OpenModel turns the model controls on, and the call that disables them above would
  // undo that if it ran later.
  ProcessCommandLine(st, commandLine);
}

}  // namespace

std::string MainErrorText(const WorkspaceAreaState& st, int number, const std::string& description) {
  return "An error (error #" + vb::Str(number) + ":" + description + ") occured in the main " + st.AppTitle +
         " routine. This may indicate that you are missing important libraries on your computer. Please run or "
         "re-run the installation program. If problem persists, e-mail " +
         st.SupportContact;
}

void Main(WorkspaceAreaState& st, const std::string& commandLine, ProgramWindowsInterface* windows) {
  // Set ahead of the try block because MainErrorText puts AppTitle into its text.
  st.AppTitle = "Korvane";
  st.forms.program.HelpFile = st.workspace.ProgramFolder / "Korvane.hlp";
  try {
    Start(st, commandLine, windows);
  } catch (const vb::VbError& error) {
    MsgBox(st, MainErrorText(st, error.number(), error.what()));
  } catch (const std::bad_alloc&) {
    // bad_alloc is itself a std::exception, so this handler must stand before the general one to
    // give its own number.
    MsgBox(st, MainErrorText(st, kOutOfMemory, "Out of memory"));
  } catch (const std::exception& error) {
    MsgBox(st, MainErrorText(st, kInternalError, error.what()));
  }
}

void ProcessCommandLine(WorkspaceAreaState& st, std::string path) {
  if (path.empty()) return;
  if (path.front() == '"') path.erase(0, 1);
  // A lone quote has left an empty path by now, so emptiness is tested again before the last
  // character is read.
  if (!path.empty() && path.back() == '"') path.pop_back();
  if (!modFileManagement::FileExists(path)) {
    MsgBox(st, path + " does not exist. Cannot open.");
    return;
  }
  if (EndsWith(path, "fwl")) {
    modFileManagement::OpenModel(st, path, false);
  } else if (EndsWith(path, "brl") || EndsWith(path, "kwo")) {
    // Cutting three characters keeps the dot: "site.brl" becomes "site." and then "site.fwl". Only
    // the brl or kwo file was checked above; OpenModel checks the fwl file itself.
    modFileManagement::OpenModel(st, path.substr(0, path.size() - 3) + "fwl", false);
  } else {
    MsgBox(st, path + " not a valid " + st.AppTitle + " input file (must have .fwl, .brl, or .kwo extension)");
  }
}

}  // namespace korvane::modMain
