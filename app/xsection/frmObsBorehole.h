// The borehole window's logic: the list operations of the boreholes (created, deleted, their
// strata's properties read by the cross-sectional run) and the form in which the user edits
// one borehole: its position, name, measurement mode, surface elevation and strata, with the
// level column showing the strata to scale.
#pragma once

#include "editors/MLSliceInterface.h"
#include "editors/lines/elementform.h"

namespace korvane {

namespace frmObsBorehole {

// Appends a borehole and makes it the picked element; its index.
int CreateBorehole(ModelState& st);
// Removes borehole index, moving the later ones down with their strata.
void DeleteBorehole(ModelState& st, int index);
// The stored properties of one stratum, in model units (the thickness as stored).
struct StratumProperties {
  double K = 0.0, Kv = 0.0, porosity = 0.0, thickness = 0.0;
};
// An index outside the lists throws.
StratumProperties GetProperties(const ModelState& st, int borehole, int stratum);

// Most strata the window adds; rows the drilling log shows.
inline constexpr int kMaxAddedStrata = 6;
inline constexpr int kLogRows = 11;

}  // namespace frmObsBorehole

class frmObsBoreholeForm : public ElementForm, public MLSliceEvents {
 public:
  explicit frmObsBoreholeForm(WorkspaceAreaState& st);

  // ThisBorehole: the borehole the window shows next.
  void ThisBorehole(int index) { SetIndex(index); }
  int SelectedStratum() const { return selected_; }
  // The window's level column (MLSliceAq); without one the column steps do nothing.
  void SetLevelColumn(MLSliceInterface* column);
  // The top of the highlight rectangle of the selected row, in twips of the log frame.
  int HighlightTop() const { return 600 + 360 * selected_; }

  void MLSlice_MouseDown(int button, int shift, float x, float y) override;
  void MLSlice_MouseUp(int button, int shift, float x, float y) override;

  // Refreshes the rows and the stratum panel, and fills the level column.
  void RefreshStrata();
  void UpdateLevelColumn();

 protected:
  void OnLoad() override;
  void OnQueryUnload() override { CloseSteps(); }
  void FieldChanged(const std::string& name) override;
  void FieldClicked(const std::string& name) override;

 private:
  BoreholeRecord& Hole();
  void NewBoreholeValues();
  void AddStratum();
  void RemoveStratum();
  void Select(int stratum);
  void ImportMedium(int row);
  void ChooseMode(bool fromSurface);
  // Sets a box's text without its edit rule running.
  void Show(const std::string& box, const std::string& text);

  MLSliceInterface* column_ = nullptr;
  int selected_ = 0;
  bool filling_ = false;
};

}  // namespace korvane
