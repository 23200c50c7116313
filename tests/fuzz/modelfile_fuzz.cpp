// Fuzz target of the interactive program's model-file reader: arbitrary bytes as a model file
// must never crash or hang the reading, nor the writing of the model read (a file without the
// view window tag is adopted and written again). A part after a line "=====" is also offered as
// the files that a model file names: the observations and head files, the first basemap, the
// DEM and the image's world file. The written model file is read once more.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "fuzzfolder.h"
#include "fuzzmodel.h"
#include "modelfile/modReadInput.h"

namespace {

namespace fs = std::filesystem;
using fuzzfolder::WriteFile;

void EmptyFolder() {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(fs::current_path(), ec)) fs::remove_all(entry.path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzfolder::EnterFolderOnce("korvane-modelfile-fuzz");
  EmptyFolder();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t split = text.find("\n=====\n");
  WriteFile("model.fwl", text.substr(0, split));
  if (split != std::string_view::npos) {
    const std::string_view named = text.substr(split + 7);
    for (const char* name : {"Observations.dat", "Head.dat", "basemap 1.bna", "topo.grd", "rastermap.tfw"}) {
      WriteFile(name, named);
    }
  }
  {
    korvane::State st;
    fuzzmodel::NewModel(st);
    korvane::modReadInput::ReadFlowInputFile(st, fs::current_path() / "model.fwl");
  }
  if (fs::exists("tovel.dat")) {
    korvane::State st;
    fuzzmodel::NewModel(st);
    korvane::modReadInput::ReadFlowInputFile(st, fs::current_path() / "tovel.dat");
  }
  return 0;
}
