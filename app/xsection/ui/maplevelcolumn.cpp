/*
 * Joins the map window and its level column: calls from the map are passed to the column, and a
 * press on the column goes back to the map. Both are held as QPointers, which turn null when the
 * widget is destroyed, so later calls do nothing or return level 0.
 */
#include "xsection/ui/maplevelcolumn.h"

namespace korvane {

MapLevelColumnAdapter::MapLevelColumnAdapter(frm_GraphicsWindow& map) : map_(&map), column_(new MLSlice(&map)) {
  column_->SetEvents(this);
  map.SetLevelColumnWidget(column_);
  map.levelColumn = this;
}

MapLevelColumnAdapter::~MapLevelColumnAdapter() {
  // The column can live on with the map, so it must not keep a pointer to this adapter.
  if (column_ != nullptr) column_->SetEvents(nullptr);
  // A map already joined to another adapter keeps that one.
  if (map_ != nullptr && map_->levelColumn == this) map_->levelColumn = nullptr;
}

void MapLevelColumnAdapter::SetSliceShowType(int showType) {
  if (column_ != nullptr) column_->SetSliceShowType(showType);
}

void MapLevelColumnAdapter::SetValues(int n, std::span<const double> tops, std::span<const double> bottoms,
                                      double zMin, double zMax, std::span<const std::string> names,
                                      std::span<const bool> flags) {
  if (column_ != nullptr) column_->SetValues(n, tops, bottoms, zMin, zMax, names, flags);
}

int MapLevelColumnAdapter::SelectedLevel() const { return column_ != nullptr ? column_->SelectedLevel() : 0; }

void MapLevelColumnAdapter::SetSelectedLevel(int level) {
  if (column_ != nullptr) column_->SetSelectedLevel(level);
}

// The column has already selected the pressed level.
void MapLevelColumnAdapter::MLSlice_MouseDown(int /*button*/, int /*shift*/, float /*x*/, float /*y*/) {
  if (map_ != nullptr) map_->MLSlice1_MouseDown();
}

}  // namespace korvane
