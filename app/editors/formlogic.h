// The logic of a dialog held apart from its window: every control as a plain value (its text or
// caption, value, list items, enabled and visible state, back colour), and the events of the
// window system raised by name. As in the window system the dialogs were written for, a value
// set from the form's own code raises the same event as the user's edit, so a handler also runs
// when the form fills its boxes. A window shows the controls after every event and forwards
// the user's edits; a test drives the same calls without a window.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/colour.h"
#include "platform/controls.h"

namespace korvane {

struct FormControl {
  std::string text;  // a box's text; the caption of a label, frame, button or check box
  int value = 0;     // a check box 0/1, an option 0/1, a slider's position, a list's item (-1 none)
  std::vector<std::string> items;  // the items of a list
  bool enabled = true;
  bool visible = true;
  std::optional<Colour> back;  // the back colour; none: the system's window colour
  std::string tip;
};

// Character codes of the keys the forms handle.
namespace keys {
enum : int { Tab = 9, Enter = 13, Escape = 27, Up = 38, Down = 40 };
}

class FormLogic {
 public:
  explicit FormLogic(std::string caption) : caption_(std::move(caption)) {}
  virtual ~FormLogic() = default;
  FormLogic(const FormLogic&) = delete;
  FormLogic& operator=(const FormLogic&) = delete;

  const std::string& Caption() const { return caption_; }
  // The controls, by name; control arrays are named with their index ("txtInfo0").
  const std::map<std::string, FormControl>& Controls() const {
    return controls_.empty() ? design_ : controls_;
  }
  const FormControl& Control(const std::string& name) const;
  const std::string& Text(const std::string& name) const { return Control(name).text; }
  int Value(const std::string& name) const { return Control(name).value; }

  // The events. A text or value that does not change raises nothing, as in the window system.
  void SetText(const std::string& name, const std::string& text);  // then Changed(name)
  void SetValue(const std::string& name, int value);               // then Clicked(name)
  void SelectItem(const std::string& name, int item);              // a list: then Clicked(name)
  void Click(const std::string& name) { Clicked(name); }           // a button or picture
  // A key pressed in the control; true when the form is to close (Enter closes, Esc does
  // nothing, as the dialogs' Form_KeyPress).
  virtual bool KeyPress(const std::string& control, int key);

  // The form is loaded (Form_Load, on every showing: the controls start from their design) and
  // unloaded (Form_QueryUnload, on every way of closing).
  void Load();
  // False when the form's checks keep it open (it stays loaded).
  bool QueryUnload();
  // Load asked to close the form at once; its close steps then do nothing.
  bool UnloadRequested() const { return unloadRequested_; }
  bool Loaded() const { return loaded_; }

  // Counts every change of the controls, so that a window refreshes only what changed.
  int Generation() const { return generation_; }

 protected:
  // The design of the controls, set by the constructor of each form.
  FormControl& Design(const std::string& name) { return design_[name]; }
  FormControl& Mutable(const std::string& name);
  // Sets a property without an event (captions, enabled and visible states, colours, lists).
  void SetCaption(const std::string& name, const std::string& caption);
  void SetEnabled(const std::string& name, bool enabled);
  void SetVisible(const std::string& name, bool visible);
  void SetBack(const std::string& name, std::optional<Colour> colour);
  void SetItems(const std::string& name, std::vector<std::string> items);
  void RequestUnload() { unloadRequested_ = true; }
  // Changes the window's caption (a form whose caption tells what it edits).
  void SetFormCaption(std::string caption) {
    caption_ = std::move(caption);
    ++generation_;
  }
  // From OnQueryUnload: the form stays open (Cancel of Form_QueryUnload).
  void CancelUnload() { cancelUnload_ = true; }

  virtual void OnLoad() = 0;
  virtual void OnQueryUnload() {}
  virtual void Changed(const std::string& /*name*/) {}
  virtual void Clicked(const std::string& /*name*/) {}

  // A text box of the form for the shared field readers: writing its text raises its event.
  class Box : public platform::TextBox {
   public:
    Box(FormLogic& form, std::string name) : form_(form), name_(std::move(name)) {}
    std::string Text() const override { return form_.Text(name_); }
    void SetText(const std::string& text) override { form_.SetText(name_, text); }

   private:
    FormLogic& form_;
    std::string name_;
  };
  Box TextBoxOf(const std::string& name) { return Box(*this, name); }

 private:
  std::string caption_;
  std::map<std::string, FormControl> design_;
  std::map<std::string, FormControl> controls_;
  bool loaded_ = false;
  bool unloadRequested_ = false;
  bool cancelUnload_ = false;
  int generation_ = 0;
};

}  // namespace korvane
