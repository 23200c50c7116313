/*
 * Places a picture on the map by matching it to the rectangle held in the model's GeorefPoints.
 * Activate turns that rectangle and the picture's pixel size into the texts the window shows, and
 * MapCoordChanged writes typed coordinates back into it. Finish derives the size of a pixel in map
 * units from both and hands it to modGeoreference to be written. The rectangle is shared through
 * the model, so it is emptied after a successful Finish and on Cancel.
 */
#include "gis/frmGeoreference.h"

#include <system_error>

#include "common/messages.h"
#include "common/modCommonFunctions.h"
#include "common/modCreateInputNumbers.h"
#include "common/modFileManagement.h"
#include "gis/modGeoreference.h"
#include "model/elementtypes.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/modEditElements.h"
#include "model/modEditElementsExtents.h"
#include "model/windowcalls.h"
#include "platform/images.h"

namespace korvane::frmGeoreference {

namespace fs = std::filesystem;
namespace mb = platform::mb;

namespace {

// Both sizes are zeroed first, so a failure that returns before PixelSize leaves the caller with 0
// by 0.
bool PictureSize(const CommonState& st, const std::string& path, int& width, int& height) {
  width = 0;
  height = 0;
  if (path.empty() || !modFileManagement::FileExists(path) || st.platform.images == nullptr) return false;
  return st.platform.images->PixelSize(modFileManagement::ResolveFileName(path), width, height);
}

void RemoveRectangle(ModelState& st) { st.model.GeorefPoints.nDefined = 0.0; }

}  // namespace

double CalculatePicAspectRatio(const CommonState& st, const std::string& imagePath) {
  int width = 0;
  int height = 0;
  // A width of 0 would divide by zero; a picture 200 wide and 100 high gives 0.5.
  if (!PictureSize(st, imagePath, width, height) || width == 0) return 1.0;
  return static_cast<double>(height) / width;
}

// For w = 200 and h = 100, a second corner to the right of and above the first gives {0, -100,
// 200, 0}: bottom left, then top right. An offset of 0 falls to the last case.
std::array<int, 4> PixelCorners(double dx, double dy, int w, int h) {
  if (dx > 0 && dy > 0) return {0, -h, w, 0};
  if (dx < 0 && dy > 0) return {w, -h, 0, 0};
  if (dx > 0 && dy < 0) return {0, 0, w, -h};
  return {w, 0, 0, -h};
}

fs::path GeorefFileOf(const std::string& imagePath) {
  std::string path = imagePath;
  // For a path of blanks find_last_not_of gives npos, npos + 1 wraps to 0 and the whole text is
  // erased.
  path.erase(path.find_last_not_of(' ') + 1);
  // The name the import looks for first, also for extensions of four letters (photo.jpeg:
  // photo.tfw, never photo.jtfw).
  return modGeoreference::WorldFileOf(path);
}

void GeoreferenceWindow::Activate() {
  const SegmentRecord& p = st_.model.GeorefPoints;
  hasImage_ = PictureSize(st_, st_.model.GeorefPicture, width_, height_);
  if (hasImage_) {
    const std::array<int, 4> corners = PixelCorners(p.x[1] - p.x[0], p.y[1] - p.y[0], width_, height_);
    for (std::size_t i = 0; i < 4; ++i) pixelCaptions_[i] = std::to_string(corners[i]);
  }
  mapTexts_ = {modCreateInput::NumToText(p.x[0]), modCreateInput::NumToText(p.y[0]),
               modCreateInput::NumToText(p.x[1]), modCreateInput::NumToText(p.y[1])};
}

void GeoreferenceWindow::MapCoordChanged(int index, platform::TextBox& box) {
  if (index < 0 || index > 3) return;
  ExtentsRecord extent;
  modEditElements::ModelExtent(st_, extent);
  // Even indexes are x and index / 2 is the corner, so 3 is y of the second corner.
  const bool x = index % 2 == 0;
  const double value = modCommonFunctions::TextBoxToCoordinate(st_, box, x ? 1 : 0, extent);
  SegmentRecord& p = st_.model.GeorefPoints;
  (x ? p.x : p.y)[static_cast<std::size_t>(index / 2)] = value;
  mapTexts_[static_cast<std::size_t>(index)] = box.Text();
  RedrawMap(st_, "Georef::txtMapCoords");
}

void GeoreferenceWindow::AspectClicked(bool checked) { st_.model.GeorefMaintainAspect = checked; }

bool GeoreferenceWindow::Finish() {
  ExtentsRecord rect;
  modEditElements::GetElementExtents(st_, ElementType::GeorefPoints, 0, rect);
  const fs::path world = GeorefFileOf(st_.model.GeorefPicture);
  if (modFileManagement::FileExists(world)) {
    // No and Cancel both end here, before anything is written.
    if (MsgBox(st_,
               "This image already has a georeferencing information (.tfw) file associated with it. Do you wish to "
               "overwrite?",
               mb::YesNoCancel | mb::DefaultButton2) != platform::Answer::Yes)
      return false;
  }
  int width = 0;
  int height = 0;
  // The size is read afresh, and both values must be positive as they are divisors below.
  if (!PictureSize(st_, st_.model.GeorefPicture, width, height) || width <= 0 || height <= 0) {
    MsgBox(st_, st_.model.GeorefPicture + " cannot be read as an image");
    return false;
  }
  // A rectangle 500 map units wide over 1000 pixels gives 0.5 units a pixel.
  const double xScale = (rect.east - rect.west) / width;
  const double yScale = (rect.north - rect.south) / height;
  // The earlier file is replaced only by a whole new one; a failed write keeps the window open.
  if (!modGeoreference::WriteTFWFile(st_, world, xScale, yScale, rect.west, rect.north, 0.0, 0.0)) return false;
  MsgBox(st_,
         "Georeferencing file created. You may now import this file as a basemap using the Import Georeferenced "
         "Image File... menu command");
  // Comes after the write, so a failed Finish keeps the rectangle for another try.
  RemoveRectangle(st_);
  RedrawMap(st_, "frmGeoref::OK");
  return true;
}

void GeoreferenceWindow::Cancel() {
  RemoveRectangle(st_);
  RedrawMap(st_, "frmGeoref::OK");
}

void GeoreferenceWindow::EditPointsManually() {
  frm_GraphicsWindowInterface* map = st_.windows.graphicsWindow;
  if (map == nullptr) return;
  map->SetScreenmode(2);
  map->SetPickType(ElementType::GeorefPoints);
  map->SetPickInd(0);
}

}  // namespace korvane::frmGeoreference
