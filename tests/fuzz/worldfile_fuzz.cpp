// Fuzz target of the georeferenced image's world file and placement: arbitrary bytes as the
// world file of a small picture must never crash or hang the reading, the extents computed
// from it or the properties shown.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzzfolder.h"
#include "fuzzmodel.h"
#include "gis/modGeoreference.h"
#include "state/state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korvane;
  if (fuzzfolder::EnterFolderOnce("korvane-worldfile-fuzz")) {
    // A picture of one pixel (a PNG); the reader takes its size where the platform reads one.
    fuzzfolder::WriteFile("photo.png", std::string_view("\x89PNG\r\n\x1a\n", 8));
  }
  fuzzfolder::WriteFile("photo.tfw", std::string_view(reinterpret_cast<const char*>(data), size));
  State st;
  fuzzmodel::NewModel(st);
  GeorefImageRecord record;
  if (modGeoreference::ReadGeorefImageFiles(st, record, "photo", "png"))
    (void)modGeoreference::GeorefImagePropertiesText(record);
  return 0;
}
