/*
 * Fills the basemap list from the model and carries its check marks back into each basemap's
 * Visible flag, then has the map redrawn to show the change.
 */
#include "gis/frmGW_BasemapList.h"

#include <algorithm>

#include "model/modelstate.h"
#include "model/windowcalls.h"

namespace korvane::frmGW_BasemapList {

namespace {
constexpr int kEntryTwips = 255;
// 128 entries give 128 * 255 = 32640 twips, below 32767; a 129th would give 32895.
constexpr int kMostEntries = 128;  // the list's height is a 16-bit quantity
constexpr int kDigitising = 12;
}  // namespace

int ListHeight(int basemapCount) { return std::clamp(basemapCount, 0, kMostEntries) * kEntryTwips; }

std::vector<ListEntry> BasemapList::Entries() const {
  std::vector<ListEntry> entries;
  for (int k = 0; k < st_.model.Basemaps.Count(); ++k)
    entries.push_back({st_.model.Basemaps[k].Nickname, st_.model.Basemaps[k].Visible});
  return entries;
}

void BasemapList::ItemCheck(int k, bool checked) {
  if (st_.windows.graphicsWindow != nullptr && st_.windows.graphicsWindow->GetScreenmode() == kDigitising) return;
  if (k < 0 || k >= st_.model.Basemaps.Count()) return;
  st_.model.Basemaps[k].Visible = checked;
  if (!FillingList) RedrawMap(st_, "lstBasemap_ItemCheck", 1);
}

void BasemapList::SetAll(bool visible, const char* reason) {
  FillingList = true;
  // Visible is written directly, not through ItemCheck, so the loop asks for no redraws and one
  // follows at the end.
  for (int k = 0; k < st_.model.Basemaps.Count(); ++k) st_.model.Basemaps[k].Visible = visible;
  FillingList = false;
  RedrawMap(st_, reason, 1);
}

void BasemapList::CheckAll() { SetAll(true, "cmdCheckAll_Click"); }
void BasemapList::UncheckAll() { SetAll(false, "cmdUncheckAll"); }

}  // namespace korvane::frmGW_BasemapList
