// The logic of the basemap visibility list beside the map: one checked entry per basemap,
// rebuilt each time the list comes up, and the buttons that show or hide them all.
#pragma once

#include <string>
#include <vector>

namespace korvane {
struct ModelState;
}

namespace korvane::frmGW_BasemapList {

struct ListEntry {
  std::string text;
  bool checked = false;
};

// The list's height in twips: 255 an entry, for at most 128 entries (beyond them it scrolls).
int ListHeight(int basemapCount);

class BasemapList {
 public:
  explicit BasemapList(ModelState& st) : st_(st) {}

  // The activation: the entries, one per basemap in list order, checked when it is visible.
  std::vector<ListEntry> Entries() const;
  // A mark of entry k changed. While an element is being digitised (screen mode 12) the
  // basemap keeps its visibility; otherwise it follows and, unless the list itself is being
  // filled, the map is redrawn.
  void ItemCheck(int k, bool checked);
  // Every basemap shown (hidden) with one redraw.
  void CheckAll();
  void UncheckAll();

  bool FillingList = false;

 private:
  void SetAll(bool visible, const char* reason);
  ModelState& st_;
};

}  // namespace korvane::frmGW_BasemapList
