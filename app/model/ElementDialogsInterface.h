// What the core calls of the element windows: the property dialogs that own the element types
// and the few viewers and generators that the registry opens for a type. Each member is named
// as the window member it stands for; the form is the window's name ("frmElemRiver").
#pragma once

#include <string>

namespace korvane {

class ElementDialogsInterface {
 public:
  virtual ~ElementDialogsInterface() = default;
  // The index of the record that the form shows and edits (ThisRiver, ThisObsPoint, ...).
  virtual void SetDialogIndex(const std::string& form, int index) = 0;
  // Shows the form, modally (waiting until it closes) or modeless.
  virtual void ShowDialog(const std::string& form, bool modal) = 0;
  // frmViewXSection.PlotTransect: the cross-section viewer shows transect `index`.
  virtual void PlotTransect(int index) = 0;
  // frmMeshGenerate.SetMeshInformation: the generation settings the form is to edit.
  virtual void SetMeshInformation(const std::string& name, int meshType, int index) = 0;
  // frmGridEdit.SetEditingGrid: 0 the flow grid, 1 the concentration grid.
  virtual void SetEditingGrid(int gridKind) = 0;
  // frmGeoreference.CalculatePicAspectRatio: height over width of the picture, from its
  // pixel size.
  virtual double CalculatePicAspectRatio(const std::string& picture) = 0;
};

}  // namespace korvane
