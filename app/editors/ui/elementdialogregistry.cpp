/*
 * Routes calls for element windows by form name: a registered form gets its own callbacks, an
 * unregistered one goes to the fallback, and with neither the call is dropped. The plot, mesh and
 * grid requests use single callbacks and do nothing while these are unset.
 */
#include "editors/ui/elementdialogregistry.h"

namespace korvane {

void ElementDialogRegistry::SetDialogIndex(const std::string& form, int index) {
  const auto it = forms_.find(form);
  if (it == forms_.end()) {
    if (fallback_ != nullptr) fallback_->SetDialogIndex(form, index);
  } else if (it->second.setIndex) {
    it->second.setIndex(index);
  }
}

void ElementDialogRegistry::ShowDialog(const std::string& form, bool modal) {
  const auto it = forms_.find(form);
  if (it == forms_.end()) {
    if (fallback_ != nullptr) fallback_->ShowDialog(form, modal);
  } else if (it->second.show) {
    it->second.show(modal);
  }
}

void ElementDialogRegistry::PlotTransect(int index) {
  if (plotTransect) plotTransect(index);
}

void ElementDialogRegistry::SetMeshInformation(const std::string& name, int meshType, int index) {
  if (setMeshInformation) setMeshInformation(name, meshType, index);
}

void ElementDialogRegistry::SetEditingGrid(int gridKind) {
  if (setEditingGrid) setEditingGrid(gridKind);
}

// Without a callback or a fallback the ratio is 1.0.
double ElementDialogRegistry::CalculatePicAspectRatio(const std::string& picture) {
  if (calculatePicAspectRatio) return calculatePicAspectRatio(picture);
  // The georeferencing window is one of the program's own windows.
  return fallback_ != nullptr ? fallback_->CalculatePicAspectRatio(picture) : 1.0;
}

}  // namespace korvane
