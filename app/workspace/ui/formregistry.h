// The windows that the core shows by name (frm_About, the element dialogs, the viewers of other
// areas): each window that exists registers how it is shown; a window that is not there yet
// says so when it is asked for.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "model/ElementDialogsInterface.h"

namespace korvane {

struct State;

class FormRegistry : public ElementDialogsInterface {
 public:
  explicit FormRegistry(State& st) : st_(st) {}
  // How the window of the name is shown (modally or not).
  void Register(const std::string& form, std::function<void(bool modal)> show);
  bool IsRegistered(const std::string& form) const { return shows_.count(form) != 0; }
  // The index last given to a window.
  int DialogIndex(const std::string& form) const;

  void SetDialogIndex(const std::string& form, int index) override { indices_[form] = index; }
  void ShowDialog(const std::string& form, bool modal) override;
  void PlotTransect(int index) override;
  void SetMeshInformation(const std::string& /*name*/, int /*meshType*/, int /*index*/) override {}
  void SetEditingGrid(int /*gridKind*/) override {}
  double CalculatePicAspectRatio(const std::string& picture) override;

 private:
  State& st_;
  std::map<std::string, std::function<void(bool)>> shows_;
  std::map<std::string, int> indices_;
};

}  // namespace korvane
