/*
 * Measures a georeferenced picture, works out the map rectangle it covers and blends it into a
 * target picture. DrawGeoreferencedImage passes the model's record to PlotGeorefImage, which
 * measures the file again, checks that the result can be placed and then draws it, handing back a
 * reason on failure. The outline it draws comes from the record's stored extents, which
 * ComputeGeorefExtents sets, so these have to be computed before the outline can match the
 * picture. DrawGeorefImage works without a record and stretches a file over a given rectangle.
 */
#include "drawing/modGeoreferenceDraw.h"

#include <cmath>
#include <string>
#include <utility>

#include "common/frm_ProgressBarInterface.h"
#include "common/messages.h"
#include "common/modFileManagement.h"
#include "geometry/modGeometryExtents.h"
#include "platform/images.h"

namespace korvane::modGeoreference {

void GetImagePixelSize(const ModelState& st, GeorefImageRecord& record, int& width, int& height) {
  width = 0;
  height = 0;
  if (st.platform.images == nullptr ||
      !st.platform.images->PixelSize(modFileManagement::ResolveFileName(record.ImagePath), width, height)) {
    // The failed call may have written to the sizes, so they are set back to 0, which callers take
    // as unreadable.
    width = 0;
    height = 0;
  }
  record.Width = width;
  record.Height = height;
  // This overwrites the record's transparency on each call, so a caller that needs the opacity
  // must compute it after measuring.
  record.Transparency = 20;
}

void ComputeGeorefExtents(const ModelState& st, GeorefImageRecord& record) {
  // Without the picture the stored extents stay as they were.
  if (!modFileManagement::FileExists(record.ImagePath)) return;
  int width = 0;
  int height = 0;
  GetImagePixelSize(st, record, width, height);
  record.Extents.west = record.XTopLeft;
  record.Extents.north = record.YTopLeft;
  // A picture 1000 pixels wide with a scale of 2 and its left edge at 500 reaches east to 2500.
  // South is subtracted because pixel rows run down while y grows northward.
  record.Extents.east = width * record.XScale + record.XTopLeft;
  record.Extents.south = record.YTopLeft - height * record.YScale;
}

namespace {

// Why a measured picture cannot be placed on the map, or empty when it can.
std::string PlacementProblem(const GeorefImageRecord& record, int width, int height) {
  if (width <= 0 || height <= 0) return record.ImagePath + " is not an image that can be read";
  if (record.XScale == 0.0 || record.YScale == 0.0) return "its world file gives a pixel size of 0";
  const double across = width * record.XScale;
  const double down = height * record.YScale;
  // A very large scale can overflow in the product, or only once the corner is added, so both are
  // tested. A scale that is not a number passes the zero test above and is caught here.
  if (!std::isfinite(across) || !std::isfinite(down) || !std::isfinite(record.XTopLeft + across) ||
      !std::isfinite(record.YTopLeft - down))
    return "its world file gives a pixel size beyond the range of map coordinates";
  return {};
}

}  // namespace

bool PlotGeorefImage(ModelState& st, platform::Picture& target, GeorefImageRecord& record, std::string* reason) {
  // Stores the reason if the caller wants one and returns false, so that a failing check can leave
  // in one statement.
  const auto refuse = [reason](std::string why) {
    if (reason != nullptr) *reason = std::move(why);
    return false;
  };
  if (!record.Valid) return refuse("the image and its world file have not been read");
  if (!modFileManagement::FileExists(record.ImagePath)) return refuse(record.ImagePath + " does not exist");
  frm_ProgressBarInterface* progress = st.windows.progressBar;
  // The bar is shown after the first two checks, so those may return without hiding it; the exits
  // below have to hide it.
  if (progress != nullptr) progress->QuickShow("Plotting Georeferenced Image", 0, 100);
  int width = 0;
  int height = 0;
  GetImagePixelSize(st, record, width, height);
  if (std::string problem = PlacementProblem(record, width, height); !problem.empty()) {
    if (progress != nullptr) progress->QuickHide();
    return refuse(std::move(problem));
  }
  // Turns percent into an alpha of 0 to 255: a transparency of 20 gives 80 * 2.55 = 204.
  const int alpha = static_cast<int>(std::lround((100 - record.Transparency) * 2.55));
  if (progress != nullptr) progress->QuickUpdate(20);
  const double east = width * record.XScale + record.XTopLeft;
  const double south = record.YTopLeft - height * record.YScale;
  const bool drawn = target.DrawImageFile(modFileManagement::ResolveFileName(record.ImagePath).string(),
                                          record.XTopLeft, record.YTopLeft, east, south, alpha);
  // The outline is drawn and the target refreshed even when the blend failed; the failure is
  // reported afterwards.
  modGeometry::PlotExtents(st, record.Extents, kGeorefOutline);
  target.Refresh();
  if (progress != nullptr) progress->QuickHide();
  if (!drawn) return refuse("the map picture could not blend " + record.ImagePath);
  return true;
}

bool DrawGeorefImage(ModelState& st, const std::string& imagePath, const ExtentsRecord& rect) {
  platform::Picture* map = st.graphics.targets[1];
  if (map == nullptr || imagePath.empty() || !modFileManagement::FileExists(imagePath)) return false;
  const bool drawn = map->DrawImageFile(modFileManagement::ResolveFileName(imagePath).string(), rect.west,
                                        rect.north, rect.east, rect.south, 100);
  map->Refresh();
  return drawn;
}

}  // namespace korvane::modGeoreference

namespace korvane::modGraphicsOutput {

void DrawGeoreferencedImage(ModelState& st) {
  platform::Picture* map = st.graphics.targets[1];
  if (map == nullptr) return;
  std::string reason;
  if (!modGeoreference::PlotGeorefImage(st, *map, st.model.GeorefImage, &reason))
    MsgBox(st, "Unable to alphablend georeferenced base map: " + reason);
}

}  // namespace korvane::modGraphicsOutput
