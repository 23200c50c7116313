/*
 * Builds the area element windows once, keeps them by form name, and routes the registry's calls
 * to them. A call naming a form held here goes to its window, and the others are handed to the
 * next interface or dropped when there is none. The saltwater window is kept apart from the map,
 * as it is shown by name but has no element record behind it.
 */
#include "editors/areas/ui/areadialogs.h"

#include "editors/areas/ui/lakewindows.h"
#include "editors/areas/ui/mlinhomwindows.h"
#include "editors/areas/ui/pointwindows.h"
#include "editors/areas/ui/polygonwindows.h"
#include "editors/areas/ui/shapeinhomwindows.h"
#include "editors/areas/ui/zonewindows.h"

namespace korvane {

AreaDialogs::AreaDialogs(WorkspaceAreaState& st, QWidget* parent, ElementDialogsInterface* next,
                         const LevelColumnMaker& makeColumn)
    : next_(next) {
  const auto add = [&](std::unique_ptr<AreaFormWindow> window) {
    // The name is copied before the pointer is moved into the map. The form name is the key, so
    // two windows with the same name would leave just the later one.
    const std::string name = window->form().FormName();
    windows_[name] = std::move(window);
  };
  add(std::make_unique<frmElemCirInhomWindow>(st, parent));
  add(std::make_unique<frmElemEllInhomWindow>(st, parent));
  add(std::make_unique<frmElemInhomWindow>(st, parent));
  add(std::make_unique<frmElemBaseInhomWindow>(st, parent));
  add(std::make_unique<frmElemPilotPointWindow>(st, parent));
  add(std::make_unique<frmElemDevInhomWindow>(st, parent));
  add(std::make_unique<frmElemLakeWindow>(st, parent));
  add(std::make_unique<frmElemCirLakeWindow>(st, parent));
  add(std::make_unique<frmElemEllLakeWindow>(st, parent));
  add(std::make_unique<frmElemBlobLakeWindow>(st, parent));
  add(std::make_unique<frmElemCirASinkWindow>(st, parent));
  add(std::make_unique<frmElemAreaSinkWindow>(st, parent));
  add(std::make_unique<frmElemSmoothInhomWindow>(st, parent));
  add(std::make_unique<frmElemMLInhomWindow>(st, parent, makeColumn));
  add(std::make_unique<frmElemMLCirInhomWindow>(st, parent, makeColumn));
  saltwater_ = std::make_unique<frmAssignSaltwaterPropsWindow>(st, parent);
}

// Defaulted here because the header only forward-declares the window classes, and unique_ptr needs
// the complete types to delete them.
AreaDialogs::~AreaDialogs() = default;

AreaFormWindow* AreaDialogs::Window(const std::string& form) const {
  // Looks up with find, since operator[] would add a null window for an unknown name, which
  // SetTools would then dereference.
  const auto it = windows_.find(form);
  return it != windows_.end() ? it->second.get() : nullptr;
}

void AreaDialogs::SetTools(const AreaFormTools& tools) {
  // The windows exist from the constructor on, so one call reaches each window in the map; the
  // saltwater window is not among them.
  for (auto& [name, window] : windows_) window->form().tools = tools;
}

void AreaDialogs::SetDialogIndex(const std::string& form, int index) {
  if (AreaFormWindow* window = Window(form)) {
    window->form().SetIndex(index);
  } else if (next_ != nullptr) {
    next_->SetDialogIndex(form, index);
  }
}

void AreaDialogs::ShowDialog(const std::string& form, bool modal) {
  QDialog* window = form == kSaltwaterForm ? saltwater_.get() : Window(form);
  if (window != nullptr) {
    // exec returns only when the dialog is closed or hidden, while show returns at once.
    if (modal) {
      window->exec();
    } else {
      window->show();
    }
  } else if (next_ != nullptr) {
    next_->ShowDialog(form, modal);
  }
}

void AreaDialogs::PlotTransect(int index) {
  if (next_ != nullptr) next_->PlotTransect(index);
}

void AreaDialogs::SetMeshInformation(const std::string& name, int meshType, int index) {
  if (next_ != nullptr) next_->SetMeshInformation(name, meshType, index);
}

void AreaDialogs::SetEditingGrid(int gridKind) {
  if (next_ != nullptr) next_->SetEditingGrid(gridKind);
}

double AreaDialogs::CalculatePicAspectRatio(const std::string& picture) {
  // Without a next interface the ratio is 0, so a caller has to test it before dividing by it.
  return next_ != nullptr ? next_->CalculatePicAspectRatio(picture) : 0.0;
}

}  // namespace korvane
