// The geologic media window's logic: the one window through which the media database is seen
// and changed (editing mode) and through which the element dialogs and the borehole window
// take a medium's values (import mode, read-only, in the active model's units). Every edit
// changes the lists at once; the master list reaches its file only when the user agrees to
// save at closing.
#pragma once

#include "editors/formlogic.h"
#include "editors/frmGMDatabaseInterface.h"
#include "workspace/workspaceforms.h"

namespace korvane {

class frmGMDatabaseForm : public FormLogic {
 public:
  explicit frmGMDatabaseForm(WorkspaceAreaState& st);

  // The window's state, kept between openings.
  int SelectedMedium = 0;
  bool MasterRevised = false;
  bool Accepted = false;
  int RequestedProperty = 0;
  bool ImportMode = false;
  bool NoMediumShown = false;

  // The opening of each mode (what EditDatabase and the import members do before and after the
  // window shows modally).
  void BeginEditing() { ImportMode = false; }
  void BeginImport(int property) {
    ImportMode = true;
    RequestedProperty = property;
  }
  // The import's results once the window has closed: the medium's values in the active model's
  // units, in full ("not specified" gives 0).
  double ImportedValue(double defaultValue);
  void ImportedMedium(frmGMDatabaseInterface::Medium& medium, bool& ok);

  std::string WindowCaption() const {
    return ImportMode ? " Geologic Media Database [read-only]" : " Geologic Media Database";
  }
  bool ShowsMaster() const { return Value("cmbDatabase") != 1; }
  void RefreshMediaList();
  void ShowSelectedMedium();

 protected:
  void OnLoad() override;
  void OnQueryUnload() override;
  void Changed(const std::string& name) override;
  void Clicked(const std::string& name) override;

 private:
  std::vector<GeologicMediumRecord>& Shown();
  GeologicMediumRecord* SelectedRecord();
  // The field of a number box ("txtCond4" is kz_min).
  double* FieldOf(GeologicMediumRecord& m, const std::string& box);
  std::string DisplayValue(double value, int kind) const;
  void NumberEdited(const std::string& box);
  void TextEdited(const std::string& box);
  void Show(const std::string& box, const std::string& text);

  WorkspaceAreaState& st_;
  bool filling_ = false;
};

}  // namespace korvane
