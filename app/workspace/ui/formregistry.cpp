/*
 * Keeps, by window name, the function that shows a window and the index last given to it.
 * ShowDialog looks the function up and gives a message when none is registered.
 */
#include "workspace/ui/formregistry.h"

#include "common/messages.h"
#include "gis/frmGeoreference.h"
#include "state/state.h"
#include "workspace/frm_MainMenu.h"

namespace korvane {

void FormRegistry::Register(const std::string& form, std::function<void(bool modal)> show) {
  // Registering a name again replaces its earlier function.
  shows_[form] = std::move(show);
}

int FormRegistry::DialogIndex(const std::string& form) const {
  const auto it = indices_.find(form);
  return it == indices_.end() ? -1 : it->second;
}

void FormRegistry::ShowDialog(const std::string& form, bool modal) {
  const auto it = shows_.find(form);
  if (it == shows_.end()) {
    MsgBox(st_, frm_MainMenu::WindowNotAvailableText(form), platform::mb::OKOnly | platform::mb::Information);
    return;
  }
  it->second(modal);
}

void FormRegistry::PlotTransect(int index) {
  // Stored before the window is shown, because the show function receives only the modal flag.
  indices_["frmViewXSection"] = index;
  ShowDialog("frmViewXSection", false);
}

double FormRegistry::CalculatePicAspectRatio(const std::string& picture) {
  return frmGeoreference::CalculatePicAspectRatio(st_, picture);
}

}  // namespace korvane
