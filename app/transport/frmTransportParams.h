// The transport parameters dialog (" Hydrodynamic Transport Parameters"): the advection step
// control, the dispersivities, the temporal and upstream weights of the Eulerian scheme, the
// mapping of analytical solutions and the warm start from earlier concentrations, each edit
// written into the transport settings at once. Its module also shows the transport menus
// (EnableBrantle) and appends injection fronts for the registry (CreateInjFront).
#pragma once

#include <string>

#include "editors/formlogic.h"
#include "workspace/workspaceforms.h"

namespace korvane {

class frmTransportParams : public FormLogic {
 public:
  static constexpr int kHeightTwips = 3570;
  static constexpr int kAdvancedHeightTwips = 5865;
  explicit frmTransportParams(WorkspaceAreaState& st);

  bool AdvancedShown() const { return advancedShown_; }
  int HeightTwips() const { return advancedShown_ ? kAdvancedHeightTwips : kHeightTwips; }

 protected:
  void OnLoad() override;
  void Changed(const std::string& name) override;
  void Clicked(const std::string& name) override;

 private:
  void ChooseOption(const std::string& stem, int count, int chosen);
  void EnableStepBoxes(int mode);
  void UpdatePageControls();
  void Browse();
  void ChoosePreviousTime(int position);
  WorkspaceAreaState& st_;
  bool advancedShown_ = false;
};

namespace modTransportParams {
// Shows or hides the transport user interface: the Transport menu, the transport items of the
// other menus and the map window's flow/transport switch.
void EnableBrantle(WorkspaceAreaState& st, bool flag);
// Appends an injection front when its drawing starts; the map then adds the digitised nodes
// to it. Returns its index.
int CreateInjFront(WorkspaceAreaState& st);
// Removes injection front `index`, the later ones moving down one place.
void DeleteInjFront(WorkspaceAreaState& st, int index);
}  // namespace modTransportParams

}  // namespace korvane
