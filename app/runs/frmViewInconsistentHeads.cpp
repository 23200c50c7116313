/*
 * Walks the list of head conflicts one at a time and works out, for each, the pair of heads to
 * store in the two elements. Opening, moving on and switching a lake rule all go through
 * ShowConflict, which fills the caption, labels, enabled options and window position and ends in
 * UpdateProposedHeads. That step turns the selected option and the lake rules into the proposed
 * pair, and WriteHeads stores just that pair. So the proposals have to be recomputed whenever the
 * current conflict or the selection changes, before anything is written.
 */
#include "runs/frmViewInconsistentHeads.h"

#include "common/messages.h"
#include "common/modCreateInputNumbers.h"
#include "geometry/modGeometryExtents.h"
#include "model/elementtypes.h"
#include "model/modEditElementsDelete.h"
#include "model/modEditElementsNames.h"
#include "model/modEditElementsNodes.h"
#include "platform/vbruntime.h"

namespace korvane {

namespace {

using modCreateInput::NumToText;

bool IsLake(int typeId) { return typeId == ElementType::Lake; }

// Types other than river and lake keep the text already in the label's second line.
std::string KindLabel(int typeId, const std::string& old) {
  if (typeId == ElementType::River) return "(River)";
  if (typeId == ElementType::Lake) return "(Lake)";
  return old;
}

}  // namespace

std::string frmViewInconsistentHeads::HeadLabel(double head) { return vb::Format(head, "#.#####"); }

// Keeps a pointer to the list, so the list must outlive the walk. The two lake switches and the
// other head carry over from an earlier opening.
void frmViewInconsistentHeads::Open(const ModelCheckLists& lists, const MapSurface& surface) {
  lists_ = &lists;
  surface_ = surface;
  open_ = true;
  current_ = 0;
  lakeHeadForAll_ = false;
  selected_ = IgnoreHeads;
  ShowConflict();
}

void frmViewInconsistentHeads::ShowConflict() {
  for (int k = 0; k < Other + 1; ++k) enabled_[static_cast<std::size_t>(k)] = true;
  caption_ = "Inconsistent Heads (" + std::to_string(current_ + 1) + " of " + std::to_string(Count()) + ")";
  // Conflict() indexes the list without a bounds test, so an empty list has to be turned away
  // before the record is read.
  if (current_ >= Count()) {
    MsgBox(st_, "Error in Check heads form");
    Close();
    return;
  }
  const InconsistentHeadRecord& c = Conflict();
  const int types[2] = {c.FirstType, c.SecondType};
  const int indices[2] = {c.FirstIndex, c.SecondIndex};
  const double heads[2] = {c.FirstHead, c.SecondHead};
  for (int e = 0; e < 2; ++e) {
    auto& label = labels_[static_cast<std::size_t>(e)];
    label[0] = modEditElements::GetElementName(st_, types[e], indices[e]);
    label[1] = KindLabel(types[e], label[1]);
    label[2] = "h:" + HeadLabel(heads[e]);
  }
  ShowOtherHead();
  double x = 0.0, y = 0.0;
  modEditElements::GetElementNodeCoords(st_, c.FirstType, c.FirstIndex, c.FirstNode, -1, x, y);
  const bool lake1 = IsLake(c.FirstType), lake2 = IsLake(c.SecondType);
  // Two lakes have no single lake head to prefer, so the last test overrides the first two. Two
  // rivers keep the selection they had.
  if (alwaysUseLakes_) {
    if (lake1) selected_ = HeadOne;
    if (lake2) selected_ = HeadTwo;
    if (lake1 && lake2) selected_ = IgnoreHeads;
  }
  if (neverChangeLakes_) {
    // Starts with everything disabled and gives back just the option that keeps the lake's head.
    // Between two lakes nothing is given back, and between two rivers all options are.
    for (int k = 0; k <= Other; ++k) enabled_[static_cast<std::size_t>(k)] = false;
    const bool keepOther = selected_ == Other && !alwaysUseLakes_;
    if (lake1 && !lake2) {
      enabled_[HeadOne] = true;
      if (!keepOther) selected_ = HeadOne;
    } else if (lake2 && !lake1) {
      enabled_[HeadTwo] = true;
      if (!keepOther) selected_ = HeadTwo;
    } else if (lake1 && lake2) {
      selected_ = IgnoreHeads;
    } else {
      for (int k = 0; k <= Other; ++k) enabled_[static_cast<std::size_t>(k)] = true;
    }
  }
  // Next to the conflict when the view shows it, else at a fixed place with the position in
  // the caption and no marker.
  if (modGeometry::IsInsideExtents(st_.view.ViewWindow, x, y)) {
    markerVisible_ = true;
    // World units become twips by the ratio of the sizes: 500 units right of scaleLeft, with width
    // 8000 and scaleWidth 2000, is 2000 twips. In the next line both the distance down and
    // scaleHeight are negative, so the result is positive downwards.
    left_ = surface_.left - 280 + (x - surface_.scaleLeft) * surface_.width / surface_.scaleWidth;
    top_ = surface_.top + 300 + (y - surface_.scaleTop) * surface_.height / surface_.scaleHeight;
  } else {
    caption_ += " (Off-screen x= " + vb::Format(x, "#.#") + ", y=" + vb::Format(y, "#.#") + ")";
    markerVisible_ = false;
    left_ = surface_.left + 3000;
    top_ = surface_.top + 3000;
  }
  UpdateProposedHeads();
}

void frmViewInconsistentHeads::UpdateProposedHeads() {
  if (current_ < Count()) {
    const InconsistentHeadRecord& c = Conflict();
    const double h1 = c.FirstHead, h2 = c.SecondHead;
    switch (selected_) {
      case HeadOne: proposed1_ = proposed2_ = h1; break;
      case HeadTwo: proposed1_ = proposed2_ = h2; break;
      case Average: proposed1_ = proposed2_ = (h1 + h2) / 2; break;
      case Other: proposed1_ = proposed2_ = otherHead_; break;
      case IgnoreHeads: proposed1_ = h1; proposed2_ = h2; break;
      default: break;
    }
    // The lake rules are applied here as well as in ShowConflict because ApplyToAll moves through
    // the list without showing each conflict, so the option may have been chosen for another pair
    // of types.
    const bool lake1 = IsLake(c.FirstType), lake2 = IsLake(c.SecondType);
    const bool lakeForAll = alwaysUseLakes_ && lakeHeadForAll_;
    // A lake that gives its head to the river keeps it too, so the two agree afterwards.
    if (lake1 && !lake2) {
      if (neverChangeLakes_) proposed1_ = h1;
      if (lakeForAll) proposed1_ = proposed2_ = h1;
    } else if (lake2 && !lake1) {
      if (neverChangeLakes_) proposed2_ = h2;
      if (lakeForAll) proposed1_ = proposed2_ = h2;
    } else if (lake1 && lake2 && neverChangeLakes_) {
      proposed1_ = h1;
      proposed2_ = h2;
    }
  }
  proposedText_[0] = NumToText(proposed1_);
  proposedText_[1] = NumToText(proposed2_);
}

// Passes the number through its text and back, so the head used is the one the box shows.
void frmViewInconsistentHeads::ShowOtherHead() { SetOtherHeadText(NumToText(otherHead_)); }

// The text is rebuilt from the parsed number, not kept as typed.
void frmViewInconsistentHeads::SetOtherHeadText(const std::string& text) {
  // Heads below zero are heads like any other: the box keeps their sign.
  otherHead_ = vb::Val(text);
  otherText_ = NumToText(otherHead_);
  if (selected_ == Other) UpdateProposedHeads();
}

// A disabled or out-of-range option is ignored and the old selection stays. The range is tested
// first because the option indexes enabled_.
void frmViewInconsistentHeads::SelectOption(int option) {
  if (option < 0 || option >= kOptions || !enabled_[static_cast<std::size_t>(option)]) return;
  selected_ = option;
  UpdateProposedHeads();
}

// An unchanged value returns early, since ShowConflict could replace the option the user has
// picked.
void frmViewInconsistentHeads::SetAlwaysUseLakes(bool on) {
  if (on == alwaysUseLakes_) return;
  alwaysUseLakes_ = on;
  if (open_) ShowConflict();
}

void frmViewInconsistentHeads::SetNeverChangeLakes(bool on) {
  if (on == neverChangeLakes_) return;
  neverChangeLakes_ = on;
  if (open_) ShowConflict();
}

void frmViewInconsistentHeads::NextConflict() {
  // With 3 conflicts the walk ends at index 2, and current_ stays there.
  if (current_ >= Count() - 1) {
    MsgBox(st_, "Done checking heads");
    Close();
    return;
  }
  ++current_;
  // Set before ShowConflict, which puts it in the box: heads of 10 and 13 suggest 11.5.
  otherHead_ = (Conflict().FirstHead + Conflict().SecondHead) / 2;
  ShowConflict();
}

// Needs a current conflict in range and proposals computed for it. Both elements are written even
// when a proposal equals the old head.
void frmViewInconsistentHeads::WriteHeads() {
  const InconsistentHeadRecord& c = Conflict();
  modEditElements::ApplyConsistentHead(st_, c.FirstType, c.FirstIndex, c.FirstNode, proposed1_);
  modEditElements::ApplyConsistentHead(st_, c.SecondType, c.SecondIndex, c.SecondNode, proposed2_);
}

void frmViewInconsistentHeads::Ignore() {
  if (open_) NextConflict();
}

void frmViewInconsistentHeads::Repair() {
  if (!open_ || current_ >= Count()) return;
  WriteHeads();
  NextConflict();
}

void frmViewInconsistentHeads::ApplyToAll() {
  if (!open_) return;
  using platform::Answer;
  lakeHeadForAll_ = true;
  if (selected_ == Other) {
    const std::string question =
        "Are you sure you want to assign an elevation of " + NumToText(otherHead_) + " to ALL inconsistent heads?";
    if (MsgBox(st_, question, platform::mb::YesNoCancel) != Answer::Yes) return;
  }
  // Yes makes the lake head override the selected option at lake/river pairs, No leaves the option
  // in force, and Cancel returns before any head is written.
  if (alwaysUseLakes_) {
    const Answer a = MsgBox(st_, "Would you like to have all inconsistent lake/river intersections given the lake head?",
                            platform::mb::YesNoCancel);
    if (a == Answer::Cancel) return;
    if (a == Answer::No) lakeHeadForAll_ = false;
  }
  // Starts at the conflict on show, so those already ignored or repaired are not touched again.
  for (; current_ < Count(); ++current_) {
    UpdateProposedHeads();
    WriteHeads();
  }
  // The loop leaves current_ one past the end; this puts it back on the last conflict.
  current_ = Count() - 1;
  MsgBox(st_, "Applied to all inconsistent heads");
  Close();
}

}  // namespace korvane
