// The observations editor without its window: one list per kind (head, base flow, gradient,
// lake flux) with a header row and an ID column, the edit box that floats over the current
// cell, the tab captions, the hint texts and the buttons. Every edit goes straight into the
// records; nothing is kept but the lists' display and their current cells.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/modelstate.h"

namespace korvane {

class ObservationLists {
 public:
  static constexpr int kKinds = 4;  // 0 head, 1 base flow, 2 gradient, 3 lake flux
  static constexpr int kVisibleRows = 10;
  static constexpr int kColumns = 4;

  struct List {
    std::vector<std::array<std::string, kColumns>> rows;  // row 0 the header
    int row = 1;     // the current cell
    int column = 3;
    int topRow = 1;  // the first data row shown
    int widthTwips = 3325;
    bool editVisible = false;
    std::string editText;  // the edit box's text, over the current cell
  };

  explicit ObservationLists(ModelState& st) : st_(st) {}

  // Opening: fills the lists, the tab captions from the counts and the check box; the edit box
  // of each non-empty list sits over its first value.
  void Open();
  // Refills the lists from the records (LoadObservationGrids).
  void LoadObservationGrids();

  const List& list(int kind) const { return lists_[static_cast<std::size_t>(kind)]; }
  const std::string& TabCaption(int kind) const { return tabCaptions_[static_cast<std::size_t>(kind)]; }
  int CurrentTab() const { return tab_; }
  bool ShowLabels() const { return st_.labels.ShowObservationLabels; }

  // The user's actions.
  void SelectTab(int kind);
  void ClickCell(int kind, int row, int column);
  // Typing in the edit box: the cell shows the text, the record takes its number.
  void TypeInEditBox(int kind, const std::string& text);
  // Up, Down, Left, Right in the edit box (keys::Up, keys::Down, and 37, 39).
  void Key(int kind, int key);
  void Add(int kind);
  void Delete(int kind);
  // "Pick Points (Digitize)": true when the dialog is to close (creation armed on the map);
  // false, after the message, for base flow without rivers or lake flux without lakes.
  bool Digitize(int kind);
  void SetShowLabels(bool show);
  // Every way of closing: the object tree's observation groups and the map's mode hint.
  void Close();

  static int TypeOf(int kind);
  static const char* HintTitle(int kind);
  static const char* HintText(int kind);
  // The caption the New members give a kind's tab: "Head (" n ")" and so on.
  static std::string NewCaption(int kind, int count);

  static constexpr const char* kNoRiversMessage = "Cannot add base flow observations without rivers present";
  static constexpr const char* kNoLakesMessage = "Cannot add lake elevation observations without lakes present";

 private:
  List& Mutable(int kind) { return lists_[static_cast<std::size_t>(kind)]; }
  void PlaceEditBox(int kind);
  void FillList(int kind);
  ModelState& st_;
  std::array<List, kKinds> lists_;
  std::array<std::string, kKinds> tabCaptions_;
  int tab_ = 0;
};

}  // namespace korvane
