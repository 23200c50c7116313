#include "drawing/modGeoreferenceDraw.h"

#include <cmath>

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
    width = 0;
    height = 0;
  }
  record.Width = width;
  record.Height = height;
  record.Transparency = 20;
}

void ComputeGeorefExtents(const ModelState& st, GeorefImageRecord& record) {
  if (!modFileManagement::FileExists(record.ImagePath)) return;
  int width = 0;
  int height = 0;
  GetImagePixelSize(st, record, width, height);
  record.Extents.west = record.XTopLeft;
  record.Extents.north = record.YTopLeft;
  record.Extents.east = width * record.XScale + record.XTopLeft;
  record.Extents.south = record.YTopLeft - height * record.YScale;
}

bool PlotGeorefImage(ModelState& st, platform::Picture& target, GeorefImageRecord& record) {
  if (!record.Valid || !modFileManagement::FileExists(record.ImagePath)) return false;
  frm_ProgressBarInterface* progress = st.windows.progressBar;
  if (progress != nullptr) progress->QuickShow("Plotting Georeferenced Image", 0, 100);
  int width = 0;
  int height = 0;
  GetImagePixelSize(st, record, width, height);
  const int alpha = static_cast<int>(std::lround((100 - record.Transparency) * 2.55));
  if (progress != nullptr) progress->QuickUpdate(20);
  const double east = width * record.XScale + record.XTopLeft;
  const double south = record.YTopLeft - height * record.YScale;
  const bool drawn = target.DrawImageFile(modFileManagement::ResolveFileName(record.ImagePath).string(),
                                          record.XTopLeft, record.YTopLeft, east, south, alpha);
  modGeometry::PlotExtents(st, record.Extents, kGeorefOutline);
  target.Refresh();
  if (progress != nullptr) progress->QuickHide();
  return drawn;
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
  if (!modGeoreference::PlotGeorefImage(st, *map, st.model.GeorefImage))
    MsgBox(st, "Unable to alphablend georeferenced base map");
}

}  // namespace korvane::modGraphicsOutput
