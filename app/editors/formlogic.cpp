/*
 * Keeps a form's controls as named records without any widgets. The design table holds the initial
 * state and the live table the current one; setters change the live table and raise the matching
 * event for the derived form. Load starts a form from its design, and QueryUnload decides whether
 * it may close.
 */
#include "editors/formlogic.h"

#include "platform/vbruntime.h"

namespace korvane {

// Falls back to the design entry if the control has no live one; a name in neither table raises an
// error.
const FormControl& FormLogic::Control(const std::string& name) const {
  const auto it = controls_.find(name);
  if (it != controls_.end()) return it->second;
  const auto design = design_.find(name);
  if (design == design_.end()) vb::Raise(vb::kSubscriptOutOfRange);
  return design->second;
}

// Copies the design entry into the live table on first write, leaving the design intact for the
// next Load. Each call raises `generation_`, even if the caller then stores the same value.
FormControl& FormLogic::Mutable(const std::string& name) {
  ++generation_;
  const auto it = controls_.find(name);
  if (it != controls_.end()) return it->second;
  const auto design = design_.find(name);
  if (design == design_.end()) vb::Raise(vb::kSubscriptOutOfRange);
  return controls_.emplace(name, design->second).first->second;
}

// Setting the same text again raises no Changed event, so a handler that writes back an equal text
// does not loop.
void FormLogic::SetText(const std::string& name, const std::string& text) {
  if (Control(name).text == text) return;
  Mutable(name).text = text;
  Changed(name);
}

void FormLogic::SetValue(const std::string& name, int value) {
  if (Control(name).value == value) return;
  Mutable(name).value = value;
  Clicked(name);
}

// Unlike SetValue, choosing the item already selected still raises Clicked.
void FormLogic::SelectItem(const std::string& name, int item) {
  Mutable(name).value = item;
  Clicked(name);
}

bool FormLogic::KeyPress(const std::string& /*control*/, int key) { return key == keys::Enter; }

void FormLogic::Load() {
  controls_ = design_;
  ++generation_;
  // Set before OnLoad, so the handler already sees a loaded form with fresh controls.
  loaded_ = true;
  unloadRequested_ = false;
  OnLoad();
}

bool FormLogic::QueryUnload() {
  if (!loaded_) return true;
  // Cleared before the handler runs, so a nested call returns true at once instead of asking
  // again. A cancelled unload sets it back.
  loaded_ = false;
  if (unloadRequested_) return true;
  cancelUnload_ = false;
  OnQueryUnload();
  if (cancelUnload_) loaded_ = true;
  return !cancelUnload_;
}

void FormLogic::SetCaption(const std::string& name, const std::string& caption) {
  Mutable(name).text = caption;
}
void FormLogic::SetEnabled(const std::string& name, bool enabled) { Mutable(name).enabled = enabled; }
void FormLogic::SetVisible(const std::string& name, bool visible) { Mutable(name).visible = visible; }
void FormLogic::SetBack(const std::string& name, std::optional<Colour> colour) {
  Mutable(name).back = colour;
}
void FormLogic::SetItems(const std::string& name, std::vector<std::string> items) {
  FormControl& c = Mutable(name);
  c.items = std::move(items);
  // The old index would refer to the replaced items, so the selection is cleared, without a
  // Clicked event.
  c.value = -1;
}

}  // namespace korvane
