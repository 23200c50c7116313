#include "gis/modGeoreference.h"

#include <cmath>
#include <fstream>
#include <vector>

#include "common/modCreateInputNumbers.h"
#include "common/modFileManagement.h"
#include "platform/images.h"

namespace korvane::modGeoreference {

namespace fs = std::filesystem;

bool ReadGeorefImageFiles(const ModelState& st, const fs::path& image, GeorefImageRecord& record) {
  if (st.platform.images == nullptr || !modFileManagement::FileExists(image)) return false;
  fs::path world = image;
  world.replace_extension("tfw");
  std::ifstream in(modFileManagement::ResolveFileName(world), std::ios::binary);
  std::vector<double> terms;
  std::string line;
  while (terms.size() < 6 && std::getline(in, line)) {
    std::vector<std::string> words;
    if (modFileManagement::TokenizeLine(line, ' ', words) == 0) continue;
    terms.push_back(modCreateInput::TextToNum(words[0]));
  }
  if (terms.size() < 6) return false;
  const double pixelWidth = terms[0];
  const double pixelHeight = terms[3];
  if (terms[1] != 0.0 || terms[2] != 0.0 || !(pixelWidth > 0.0) || !(pixelHeight < 0.0)) return false;
  int width = 0;
  int height = 0;
  if (!st.platform.images->PixelSize(modFileManagement::ResolveFileName(image), width, height)) return false;
  GeorefImageRecord read;
  read.File = image.filename().string();
  read.Width = width;
  read.Height = height;
  read.Extents.west = terms[4] - pixelWidth / 2.0;
  read.Extents.north = terms[5] - pixelHeight / 2.0;
  read.Extents.east = read.Extents.west + pixelWidth * width;
  read.Extents.south = read.Extents.north + pixelHeight * height;
  read.Valid = true;
  record = read;
  return true;
}

}  // namespace korvane::modGeoreference
