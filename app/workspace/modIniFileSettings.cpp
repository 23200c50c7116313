// The program settings file: ten keys in four sections, read once at start-up, written whole
// on request and in part at every exit. A number read is taken within the range of what it
// sets (the map window's size, a colour, the snap slider's range).
#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <string>

#include "mapwindow/frmSettings_SnapEdit.h"
#include "mapwindow/frm_GraphicsWindowLayout.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "common/messages.h"
#include "common/modFileManagement.h"
#include "platform/settingsfile.h"
#include "platform/vbruntime.h"
#include "workspace/modIniFile.h"

namespace korvane::modIniFile {

namespace {

constexpr int kBuffer = 40;          // a value is cut to 39 characters
constexpr int kFolderBuffer = 256;   // a folder to 255

// "True" or "False" in any case, or a number (0 false); anything else is a conversion error.
bool ToBoolean(const std::string& text) {
  std::string word;
  for (char c : text) {
    if (c != ' ' && c != '\t') word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (word == "true") return true;
  if (word == "false") return false;
  return vb::CDbl(text) != 0.0;
}

std::string BooleanText(bool value) { return value ? "True" : "False"; }

// The shortest text that reads back as the single-precision number.
std::string SingleText(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value));
  return std::string(buffer, result.ptr);
}

int MapHeight(const WorkspaceAreaState& st) {
  return st.windows.graphicsWindow != nullptr ? st.windows.graphicsWindow->Placement().height
                                              : st.forms.program.MapWindowHeight;
}
int MapWidth(const WorkspaceAreaState& st) {
  return st.windows.graphicsWindow != nullptr ? st.windows.graphicsWindow->Placement().width
                                              : st.forms.program.MapWindowWidth;
}

// A window size in twips within what the map window can take.
int MapSide(const std::string& text) { return std::clamp(vb::CLng(text), 0, kMapWindowLargestSide); }

struct Key {
  const char* section;
  const char* name;
  // Applies the text read; throws a run-time error when it does not convert.
  std::function<void(WorkspaceAreaState&, const std::string&)> apply;
  std::function<std::string(const WorkspaceAreaState&)> text;
};

// The keys in the order in which they are read and written.
const Key kKeys[] = {
    {"Application", "SurferExists",
     [](WorkspaceAreaState& st, const std::string& t) { st.forms.program.SurferExists = ToBoolean(t); },
     [](const WorkspaceAreaState& st) { return BooleanText(st.forms.program.SurferExists); }},
    // A folder that no longer exists is skipped, and the reading goes on.
    {"Application", "DefaultDirectory",
     [](WorkspaceAreaState& st, const std::string& t) {
       if (modFileManagement::DirectoryExists(t)) st.workspace.DefaultModelDirectory = t;
     },
     [](const WorkspaceAreaState& st) { return st.workspace.DefaultModelDirectory.string(); }},
    {"Window", "GForm_H",
     [](WorkspaceAreaState& st, const std::string& t) {
       const int height = MapSide(t);
       if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->SetHeight(height);
       st.forms.program.MapWindowHeight = height;
     },
     [](const WorkspaceAreaState& st) { return SingleText(MapHeight(st)); }},
    {"Window", "GForm_W",
     [](WorkspaceAreaState& st, const std::string& t) {
       const int width = MapSide(t);
       if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->SetWidth(width);
       st.forms.program.MapWindowWidth = width;
     },
     [](const WorkspaceAreaState& st) { return SingleText(MapWidth(st)); }},
    // A colour value is red + 256 green + 65536 blue, from black (0) to white.
    {"View", "ScreenColor",
     [](WorkspaceAreaState& st, const std::string& t) {
       st.colours.ScreenColor = static_cast<Colour>(std::clamp(vb::CLng(t), 0, static_cast<int>(kWhite)));
     },
     [](const WorkspaceAreaState& st) { return std::to_string(st.colours.ScreenColor); }},
    {"View", "OtherLayerVisible",
     [](WorkspaceAreaState& st, const std::string& t) { st.colours.OtherLayerVisible = ToBoolean(t); },
     [](const WorkspaceAreaState& st) { return BooleanText(st.colours.OtherLayerVisible); }},
    {"View", "OtherLayerGray", [](WorkspaceAreaState& st, const std::string& t) { st.colours.OtherLayerGray = ToBoolean(t); },
     [](const WorkspaceAreaState& st) { return BooleanText(st.colours.OtherLayerGray); }},
    {"View", "FillInhoms", [](WorkspaceAreaState& st, const std::string& t) { st.colours.FillInhoms = ToBoolean(t); },
     [](const WorkspaceAreaState& st) { return BooleanText(st.colours.FillInhoms); }},
    {"View", "FillInhomsByCond",
     [](WorkspaceAreaState& st, const std::string& t) { st.colours.FillInhomsByCond = ToBoolean(t); },
     [](const WorkspaceAreaState& st) { return BooleanText(st.colours.FillInhomsByCond); }},
    {"Mouse", "SnapSensitivity",
     [](WorkspaceAreaState& st, const std::string& t) {
       st.snapPick.SnapSensitivity = static_cast<float>(frmSettings_SnapEdit::SensitivityInRange(vb::CDbl(t)));
     },
     [](const WorkspaceAreaState& st) { return SingleText(st.snapPick.SnapSensitivity); }},
};

constexpr int kSurferExistsKey = 0;
constexpr int kDefaultDirectoryKey = 1;

bool Write(WorkspaceAreaState& st, const Key& key) {
  return st.platform.settings->WriteString(key.section, key.name, key.text(st));
}

}  // namespace

void LoadSettings(WorkspaceAreaState& st) {
  platform::SettingsFile* file = st.platform.settings;
  if (file == nullptr || !file->Exists()) return;
  try {
    for (const Key& key : kKeys) {
      const bool folder = &key == &kKeys[kDefaultDirectoryKey];
      key.apply(st, file->GetString(key.section, key.name, folder ? kFolderBuffer : kBuffer));
    }
  } catch (const std::exception&) {
    // The first key that does not convert ends the reading; the rest keep their defaults.
  }
}

bool SaveSettings(WorkspaceAreaState& st) {
  if (st.platform.settings == nullptr) return false;
  bool written = true;
  for (const Key& key : kKeys) written = Write(st, key) && written;
  return written;
}

bool SaveSessionSettings(WorkspaceAreaState& st) {
  if (st.platform.settings == nullptr) return false;
  const bool surfer = Write(st, kKeys[kSurferExistsKey]);
  const bool folder = Write(st, kKeys[kDefaultDirectoryKey]);
  return surfer && folder;
}

void SaveCurrentSettings(WorkspaceAreaState& st) {
  if (SaveSettings(st)) {
    MsgBox(st, "Settings Saved");
    return;
  }
  const std::string file = st.platform.settings != nullptr ? st.platform.settings->Path().string() : "Korvane.ini";
  MsgBox(st, "The settings could not be saved: " + file + " could not be written.",
         platform::mb::OKOnly | platform::mb::Exclamation);
}

}  // namespace korvane::modIniFile
