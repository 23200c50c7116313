// Fuzz target of the converter: arbitrary bytes as a shapefile's main file and, after a line
// "=====", its index, read record by record and converted to a BNA file. Neither may crash,
// hang or allocate beyond what the files hold (run.sh sets a malloc limit).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "cshapefile.h"
#include "errors.h"
#include "fuzzfolder.h"
#include "pellock.h"

namespace {

namespace fs = std::filesystem;

class SilentDialogs : public pellock::PellockDialogs {
 public:
  std::string ShowOpen(const std::string&, const std::string&) override { return {}; }
  void MsgBox(const std::string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzfolder::EnterFolderOnce("pellock-shapefile-fuzz");
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t split = bytes.find("\n=====\n");
  fuzzfolder::WriteFile("fuzz.shp", bytes.substr(0, split));
  std::error_code ec;
  if (split != std::string_view::npos) {
    fuzzfolder::WriteFile("fuzz.shx", bytes.substr(split + 7));
  } else {
    fs::remove("fuzz.shx", ec);
  }
  const std::string shp = (fs::current_path() / "fuzz.shp").string();
  SilentDialogs dialogs;

  pellock::CFileName name;
  name.SetFileSpec(shp);
  pellock::CShapeFile reader(dialogs);
  reader.SetFileSpec(name, 0);
  const pellock::CPoint origin(0.0, 0.0);
  // Only the readable types read their records (the conversion converts no other).
  const std::int32_t type = reader.FileType();
  const bool readable = type == 1 || type == 3 || type == 5 || type == 8;
  for (std::int32_t i = 1; readable && i <= reader.Count(); ++i) {
    try {
      const pellock::Shape shape = reader.Item(i);
      if (const pellock::IShape* s = pellock::ShapeOf(shape)) (void)origin.Distance(*s);
    } catch (const pellock::ConverterError& e) {
      if (e.number() == pellock::kInputPastEndOfFile) break;  // the index ends here
    }
  }

  pellock::Pellock::ConvertShapefile(shp, (fs::current_path() / "fuzz.bna").string(), dialogs);
  return 0;
}
