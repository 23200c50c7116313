// The area element windows as the element registry reaches them (model/ElementDialogsInterface.h):
// each is found by its form name ("frmElemCirInhom"); the record it shows is set by
// SetDialogIndex and ShowDialog shows it modally. Calls for any other form go on to the next
// interface (the line element windows, the viewers), when there is one.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "editors/areas/areaform.h"
#include "editors/ui/levelcolumn.h"
#include "model/ElementDialogsInterface.h"
#include "workspace/workspaceforms.h"

class QDialog;
class QWidget;

namespace korvane {

class AreaFormWindow;

class AreaDialogs : public ElementDialogsInterface {
 public:
  // The layered inhomogeneity windows show the level columns that makeColumn makes.
  AreaDialogs(WorkspaceAreaState& st, QWidget* parent, ElementDialogsInterface* next = nullptr,
              const LevelColumnMaker& makeColumn = MakeStandInLevelColumn);
  ~AreaDialogs() override;

  bool Has(const std::string& form) const {
    return windows_.count(form) != 0 || form == kSaltwaterForm;
  }
  AreaFormWindow* Window(const std::string& form) const;
  // The tool windows (range dialog, media database) every area dialog's buttons open.
  void SetTools(const AreaFormTools& tools);

  void SetDialogIndex(const std::string& form, int index) override;
  void ShowDialog(const std::string& form, bool modal) override;
  void PlotTransect(int index) override;
  void SetMeshInformation(const std::string& name, int meshType, int index) override;
  void SetEditingGrid(int gridKind) override;
  double CalculatePicAspectRatio(const std::string& picture) override;

 private:
  static constexpr const char* kSaltwaterForm = "frmAssignSaltwaterProps";
  std::map<std::string, std::unique_ptr<AreaFormWindow>> windows_;
  // The saltwater values of the aquifer, shown from the aquifer dialogs.
  std::unique_ptr<QDialog> saltwater_;
  ElementDialogsInterface* next_;
};

}  // namespace korvane
