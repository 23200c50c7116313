// The map's level column MLSlice1: the program's level column in the map window's side panel.
// The map fills it and sets its selected level through MapLevelColumn; a press on a layer of the
// column selects the layer the map shows.
#pragma once

#include <QPointer>

#include "editors/MLSliceInterface.h"
#include "mapwindow/mappanelcalls.h"
#include "mapwindow/ui/frm_GraphicsWindow.h"
#include "xsection/ui/MLSlice.h"

namespace korvane {

class MapLevelColumnAdapter : public MapLevelColumn, private MLSliceEvents {
 public:
  // Makes the column, puts it in the map's place for it and connects the two.
  explicit MapLevelColumnAdapter(frm_GraphicsWindow& map);
  // Disconnects the map from the column (the map owns the widget).
  ~MapLevelColumnAdapter() override;
  MapLevelColumnAdapter(const MapLevelColumnAdapter&) = delete;
  MapLevelColumnAdapter& operator=(const MapLevelColumnAdapter&) = delete;

  MLSlice* column() const { return column_; }

  void SetSliceShowType(int showType) override;
  void SetValues(int n, std::span<const double> tops, std::span<const double> bottoms, double zMin, double zMax,
                 std::span<const std::string> names, std::span<const bool> flags) override;
  int SelectedLevel() const override;
  void SetSelectedLevel(int level) override;

 private:
  void MLSlice_MouseDown(int button, int shift, float x, float y) override;
  void MLSlice_MouseUp(int /*button*/, int /*shift*/, float /*x*/, float /*y*/) override {}

  QPointer<frm_GraphicsWindow> map_;
  QPointer<MLSlice> column_;
};

}  // namespace korvane
