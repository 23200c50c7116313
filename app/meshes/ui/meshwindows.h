// The windows of the meshes and grids: the mesh-generation dialog, the finite-element submodel
// property editor and the finite-difference grid editor, one instance each, with the mesh
// module's files, the map's painting and grid-editing tools and the transport-mesh layer.
// MeshWindows registers the forms by name and attaches the tools to the map window.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include <QDialog>

#include "editors/ui/elementdialogregistry.h"
#include "meshes/frmGridEditLines.h"
#include "meshes/frmMeshGenerate.h"
#include "meshes/frmMeshPropEdit.h"
#include "meshes/meshbackground.h"
#include "meshes/meshfiles.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "state/state.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

namespace korvane {

class frm_GraphicsWindow;

class frmMeshGenerateWindow : public QDialog {
  Q_OBJECT

 public:
  frmMeshGenerateWindow(State& st, frmMeshGenerate::RunCall run, QWidget* parent = nullptr);
  // Loads the current copy into the controls and shows the dialog modally.
  int Open();
  // Loads the controls without showing them (what Open does first).
  void Load();
  QSlider* slider(int row) const { return sliders_[static_cast<std::size_t>(row)]; }
  QLineEdit* txtReferenceSpacing() const { return reference_; }
  QLineEdit* txtNumNodes() const { return nodes_; }
  QLabel* lblRefSpacing() const { return referenceLabel_; }
  QCheckBox* chkSourceOn() const { return sourceOn_; }
  QCheckBox* chkDiscontinuous() const { return discontinuous_; }
  QPushButton* cmdOK() const { return ok_; }
  QPushButton* cmdPreview() const { return preview_; }
  QPushButton* cmdCancel() const { return cancel_; }

 protected:
  void done(int result) override;

 private:
  State& st_;
  frmMeshGenerate::RunCall run_;
  std::array<QSlider*, frmMeshGenerate::kSliders> sliders_{};
  QLineEdit* reference_ = nullptr;
  QLineEdit* nodes_ = nullptr;
  QLabel* referenceLabel_ = nullptr;
  QCheckBox* sourceOn_ = nullptr;
  QCheckBox* discontinuous_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* preview_ = nullptr;
  QPushButton* cancel_ = nullptr;
  bool loading_ = false;
};

class frmMeshPropEditWindow : public QDialog {
  Q_OBJECT

 public:
  // `showGeneration` shows the mesh-generation dialog for the submodel; `map` enters the
  // painting modes.
  frmMeshPropEditWindow(State& st, std::function<void()> showGeneration, QWidget* parent = nullptr);
  void SetMap(frm_GraphicsWindowInterface* map) { map_ = map; }
  // Shows the window for the submodel of the state, modeless.
  void Open();
  // Shows what the logic holds.
  void Refresh();
  QLineEdit* txtName() const { return name_; }
  QCheckBox* chkDisable() const { return disable_; }
  QComboBox* cmbPropType() const { return type_; }
  QLineEdit* txtBackground() const { return background_; }
  QLineEdit* txtValue() const { return value_; }
  QLineEdit* txtGroupNum() const { return groupNumber_; }
  QLabel* lblPropType() const { return propertyLabel_; }
  QLabel* lblBackground() const { return backgroundLabel_; }
  QFrame* picColor() const { return colour_; }
  QFrame* picColorScheme(int i) const { return scheme_[static_cast<std::size_t>(i)]; }
  QPushButton* button(const char* name) const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QPushButton* AddButton(const char* name, const char* caption, QWidget* parent, int x, int y, int w);
  State& st_;
  std::function<void()> showGeneration_;
  frm_GraphicsWindowInterface* map_ = nullptr;
  QLineEdit* name_ = nullptr;
  QCheckBox* disable_ = nullptr;
  QComboBox* type_ = nullptr;
  QLineEdit* background_ = nullptr;
  QLineEdit* value_ = nullptr;
  QLineEdit* groupNumber_ = nullptr;
  QLabel* propertyLabel_ = nullptr;
  QLabel* backgroundLabel_ = nullptr;
  QFrame* colour_ = nullptr;
  std::array<QFrame*, 6> scheme_{};
  std::vector<QWidget*> meshControls_;
  bool refreshing_ = false;
};

class frmGridEditWindow : public QDialog {
  Q_OBJECT

 public:
  explicit frmGridEditWindow(State& st, QWidget* parent = nullptr);
  // The map whose screen mode and press action the window sets.
  void SetMap(frm_GraphicsWindow* map) { map_ = map; }
  // Shows the window modeless with the map in grid editing.
  void Open();
  // Activation: the options from the state, the picture and the counts.
  void Activate();
  void ShowGridInfo();
  QLineEdit* txtTarget() const { return target_; }
  QRadioButton* optRowCol(int i) const { return direction_[static_cast<std::size_t>(i)]; }
  QRadioButton* optGridEditType(int i) const { return operation_[static_cast<std::size_t>(i)]; }
  QLabel* lblInformation(int i) const { return information_[static_cast<std::size_t>(i)]; }
  QLabel* picGrid() const { return picture_; }
  QPushButton* cmdRelax() const { return relax_; }
  QPushButton* cmdRowColChange(int i) const { return change_[static_cast<std::size_t>(i)]; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowOperationPicture();
  void Prompt(int index);
  State& st_;
  frm_GraphicsWindow* map_ = nullptr;
  QLineEdit* target_ = nullptr;
  std::array<QRadioButton*, 2> direction_{};
  std::array<QRadioButton*, 4> operation_{};
  std::array<QLabel*, 4> information_{};
  std::array<QPushButton*, 3> change_{};
  QLabel* picture_ = nullptr;
  QPushButton* relax_ = nullptr;
};

// The three windows, the mesh files and the map's tools, for the whole run.
class MeshWindows {
 public:
  MeshWindows(State& st, frmMeshGenerate::RunCall run, QWidget* parent = nullptr);
  ~MeshWindows();
  // The forms by name, the mesh information and the grid to edit.
  void RegisterWith(ElementDialogRegistry& registry);
  // The map's painting and grid-editing tools and the transport-mesh layer.
  void AttachMap(frm_GraphicsWindow& map);
  frmMeshGenerateWindow& generation() { return *generate_; }
  frmMeshPropEditWindow& propertyEditor() { return *propEdit_; }
  frmGridEditWindow& gridEditor() { return *gridEdit_; }
  MeshFiles& files() { return files_; }

 private:
  State& st_;
  MeshFiles files_;
  MeshPropEditTool paint_;
  GridEditTool gridTool_;
  std::unique_ptr<MeshBackground> background_;
  std::unique_ptr<frmMeshGenerateWindow> generate_;
  std::unique_ptr<frmMeshPropEditWindow> propEdit_;
  std::unique_ptr<frmGridEditWindow> gridEdit_;
};

}  // namespace korvane
