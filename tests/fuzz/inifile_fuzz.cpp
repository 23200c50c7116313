// Fuzz target of the program's settings file: arbitrary bytes as Korvane.ini must never crash
// or hang the reading of its keys, nor a save of the settings over it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzzfolder.h"
#include "fuzzmodel.h"
#include "platform/profilefile.h"
#include "state/state.h"
#include "workspace/modIniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korvane;
  fuzzfolder::EnterFolderOnce("korvane-inifile-fuzz");
  fuzzfolder::WriteFile("Korvane.ini", std::string_view(reinterpret_cast<const char*>(data), size));
  State st;
  fuzzmodel::NewModel(st);
  platform::ProfileFile settings("Korvane.ini");
  st.platform.settings = &settings;
  modIniFile::LoadSettings(st);
  modIniFile::SaveSettings(st);
  modIniFile::LoadSettings(st);
  return 0;
}
