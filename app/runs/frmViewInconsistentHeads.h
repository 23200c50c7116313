// The repair of inconsistent heads without its window: the model check's list of places where
// two head-specified rivers or lakes meet with different heads, shown one conflict at a time,
// with the heads each fix option proposes. Repair writes the proposed heads into both elements,
// Ignore skips a conflict, Apply To All fixes every remaining one. The window shows the state
// held here after every call.
#pragma once

#include <array>
#include <string>

#include "runs/modCheckInputLists.h"
#include "model/modelstate.h"

namespace korvane {

// The map's drawing surface: its place in twips and its world scale (scale height negative,
// north at the top).
struct MapSurface {
  double left = 0.0, top = 0.0, width = 0.0, height = 0.0;
  double scaleLeft = 0.0, scaleTop = 0.0, scaleWidth = 1.0, scaleHeight = -1.0;
};

class frmViewInconsistentHeads {
 public:
  // The fix options, in the order of their buttons.
  enum Option : int { HeadOne = 0, HeadTwo = 1, Average = 2, Other = 3, IgnoreHeads = 4 };
  static constexpr int kOptions = 5;

  explicit frmViewInconsistentHeads(ModelState& st) : st_(st) {}

  // Opens on the list (which is never changed): the first conflict, option 4 selected.
  void Open(const ModelCheckLists& lists, const MapSurface& surface);
  bool IsOpen() const { return open_; }

  // The user's actions.
  void SelectOption(int option);
  void SetOtherHeadText(const std::string& text);
  void SetAlwaysUseLakes(bool on);
  void SetNeverChangeLakes(bool on);
  void Ignore();  // also the X button
  void Repair();
  void ApplyToAll();

  // What the window shows.
  const std::string& Caption() const { return caption_; }
  // Element e (0 or 1): its name, "(River)" or "(Lake)", and "h:" with its head.
  const std::string& Label(int element, int line) const { return labels_[element][line]; }
  const std::string& ProposedText(int element) const { return proposedText_[element]; }
  const std::string& OtherHeadText() const { return otherText_; }
  int SelectedOption() const { return selected_; }
  bool OptionEnabled(int option) const { return enabled_[option]; }
  bool MarkerVisible() const { return markerVisible_; }
  bool AlwaysUseLakes() const { return alwaysUseLakes_; }
  bool NeverChangeLakes() const { return neverChangeLakes_; }
  // The window's top-left corner in twips.
  double WindowLeft() const { return left_; }
  double WindowTop() const { return top_; }
  int CurrentConflict() const { return current_; }
  double ProposedHead(int element) const { return element == 0 ? proposed1_ : proposed2_; }
  double OtherHead() const { return otherHead_; }

  // The conflict's label of a head: "#.#####" (100 gives "100.", 0.5 ".5").
  static std::string HeadLabel(double head);

 private:
  const InconsistentHeadRecord& Conflict() const { return lists_->InconsistentHeads[static_cast<std::size_t>(current_)]; }
  int Count() const { return lists_ == nullptr ? 0 : lists_->InconsistentHeadCount(); }
  void ShowConflict();
  void UpdateProposedHeads();
  void NextConflict();
  void WriteHeads();
  void Close() { open_ = false; }
  void ShowOtherHead();

  ModelState& st_;
  const ModelCheckLists* lists_ = nullptr;
  MapSurface surface_;
  bool open_ = false;
  int current_ = 0;
  double proposed1_ = 0.0, proposed2_ = 0.0;
  double otherHead_ = 0.0;
  bool neverChangeLakes_ = false;
  bool alwaysUseLakes_ = false;
  bool lakeHeadForAll_ = false;
  int selected_ = IgnoreHeads;
  std::array<bool, kOptions> enabled_{true, true, true, true, true};
  std::string caption_;
  std::array<std::array<std::string, 3>, 2> labels_{};
  std::array<std::string, 2> proposedText_{};
  std::string otherText_;
  bool markerVisible_ = true;
  double left_ = 0.0, top_ = 0.0;
};

}  // namespace korvane
