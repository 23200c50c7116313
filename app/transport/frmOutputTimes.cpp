/*
 * Edits one of two lists of times in the model, the flag timesForFlow_ deciding which one Times()
 * and Count() hand out by reference. The grid is a text copy of that list: adding, removing or
 * creating times changes the list first and then rebuilds the grid, while typing in a cell updates
 * both in place. Loading resets the cursor and the create-every values; Activate must follow it,
 * with the flag already set, because it makes both lists usable before the grid is filled.
 */
#include "transport/frmOutputTimes.h"

#include <algorithm>
#include <cmath>

#include "common/messages.h"
#include "common/modCommonFunctions.h"
#include "common/modCreateInputNumbers.h"
#include "editors/areas/areaform.h"
#include "model/frmUnitsCalculator.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "platform/vbruntime.h"

namespace korvane {

namespace {

constexpr int kEnterKey = 13;
constexpr int kUpKey = 38;
constexpr int kDownKey = 40;
// How close to a whole number of increments the end must lie to be one of the times.
constexpr double kRoundOff = 1e-9;

}  // namespace

std::vector<double> TimesEvery(double start, double end, double increment) {
  std::vector<double> times;
  // The negated comparisons also turn away NaN, which would pass a plain test for a bad value.
  if (!(increment > 0.0) || !(end >= start)) return times;
  const double steps = (end - start) / increment;
  // The tolerance rescues a quotient that falls just short of a whole number. From 0 to 0.3 by 0.1
  // the division gives slightly less than 3, and a bare floor would lose the last time. From 0 to
  // 250 by 100 it gives 2.5, so the times are 0, 100 and 200.
  const double whole = std::floor(steps + kRoundOff * std::max(1.0, steps));
  const auto n = static_cast<long long>(whole);
  times.reserve(static_cast<std::size_t>(n) + 1);
  // Each time is computed from k, not added to the one before, so round-off does not build up
  // along the list.
  for (long long k = 0; k <= n; ++k) times.push_back(start + static_cast<double>(k) * increment);
  // The last time is the end itself when the end lies on the increments.
  if (std::abs(steps - whole) <= kRoundOff * std::max(1.0, steps)) times.back() = end;
  return times;
}

frmOutputTimes::frmOutputTimes(ModelState& st) : FormLogic(" Transport Model Output Times"), st_(st) {
  Design("Frame3").text = "Hints";
  Design("Label2").text =
      "The choice of output times determine how often major output (i.e., all system heads or concentrations) "
      "is saved to an output file. The simulation runs until the final output time. ";
  Design("Frame2").text = "Output Times";
  Design("txtTimeGrid").visible = false;
  Design("cmdAddTime").text = "Add Output Time";
  Design("cmdRemoveTime").text = "Remove Time";
  Design("Frame1");
  Design("lblOut0").text = "Create output every";
  Design("lblOut1");
  Design("lblOut2");
  Design("Label10").text = "From   t=";
  Design("Label11").text = "t=";
  Design("Label12");
  for (int i = 0; i < 3; ++i) Design("txtCreateEvery" + std::to_string(i));
  Design("cmdCreateEvery").text = "Apply";
  Design("lblWriteInt").text = "Write Interval [N] (minor output written every N time steps)";
  Design("txtWriteInterval");
  Design("cmdOK").text = "OK";
}

std::vector<double>& frmOutputTimes::Times() {
  return timesForFlow_ ? st_.model.Solution.OutputTimes : st_.model.Transport.Settings.TransportOutputTimes;
}

int& frmOutputTimes::Count() {
  return timesForFlow_ ? st_.model.Solution.OutputTimeCount : st_.model.Transport.Settings.TransportOutputTimeCount;
}

// Keeps the stored count and the vector's length equal. Growing adds zeros at the end and
// shrinking drops the last times.
void frmOutputTimes::SetCount(int count) {
  Count() = count;
  Times().resize(static_cast<std::size_t>(count), 0.0);
}

void frmOutputTimes::OnLoad() {
  createEvery_ = {100.0, 0.0, 1000.0};
  row_ = 1;
  column_ = 1;
  topRow_ = 1;
}

void frmOutputTimes::Activate() {
  SetVisible("txtTimeGrid", false);
  for (int i = 0; i < 3; ++i)
    SetText("txtCreateEvery" + std::to_string(i), GeneralNumber(createEvery_[static_cast<std::size_t>(i)]));
  // An empty list becomes the single time 0, the transport list first.
  TransportSettings& t = st_.model.Transport.Settings;
  // Both lists are repaired here, whichever one is being edited.
  if (t.TransportOutputTimeCount <= 0) {
    t.TransportOutputTimeCount = 1;
    t.TransportOutputTimes.assign(1, 0.0);
  }
  SolutionOptions& s = st_.model.Solution;
  if (s.OutputTimeCount <= 0) {
    s.OutputTimeCount = 1;
    s.OutputTimes.assign(1, 0.0);
  }
  // Lists shorter than their counts are filled up with zeros.
  if (Times().size() < static_cast<std::size_t>(Count())) Times().resize(static_cast<std::size_t>(Count()), 0.0);
  SetFormCaption(timesForFlow_ ? "Flow Model Output Times" : "Transport Model Output Times");
  SetVisible("lblWriteInt", !timesForFlow_);
  SetVisible("txtWriteInterval", !timesForFlow_);
  SetText("txtWriteInterval", GeneralNumber(t.TransportWriteInterval));
  FillTimesGrid();
  const std::string unit = frmUnitsCalculator::UnitsCaption(st_, frmUnitsCalculator::UnitKind::Time, true);
  SetCaption("Label12", unit + " to");
  SetCaption("lblOut1", unit);
  SetCaption("lblOut2", unit);
}

// Time k stands in grid row k + 1, so the code that writes back uses row - 1. The cursor is not
// moved, even when the new grid is shorter.
void frmOutputTimes::FillTimesGrid() {
  grid_.assign(1, {"ID", "Time"});
  const std::vector<double>& times = Times();
  for (int k = 0; k < Count(); ++k) grid_.push_back({std::to_string(k + 1), GeneralNumber(times[static_cast<std::size_t>(k)])});
  Mutable("Frame2");  // the grid changed
}

void frmOutputTimes::ChooseCell(int row, int column) {
  // The header row is refused, but the ID column can be chosen like the Time column.
  if (row < 1 || row >= static_cast<int>(grid_.size()) || column < 0 || column > 1) return;
  row_ = row;
  column_ = column;
  EditCurrentCell();
}

void frmOutputTimes::EditCurrentCell() {
  // The cursor can lie below the grid after times were removed; then no cell is opened.
  if (row_ >= static_cast<int>(grid_.size())) return;
  SetVisible("txtTimeGrid", true);
  SetCaption("txtTimeGrid", grid_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(column_)]);
}

void frmOutputTimes::TypeInCell(const std::string& text) { SetText("txtTimeGrid", text); }

void frmOutputTimes::CellKeyDown(int keyCode) {
  const int count = Count();
  if (keyCode == kEnterKey && row_ < count) {
    ++row_;
  } else if (keyCode == kDownKey && row_ < count) {
    // Scrolls when the cursor is on the last visible row, tested before it moves: with topRow_ 1
    // and row_ 10, the view starts at 2 and the cursor goes to 11.
    if (topRow_ == row_ - (kVisibleRows - 1)) ++topRow_;
    ++row_;
  } else if (keyCode == kUpKey && row_ > 1) {
    if (row_ == topRow_) --topRow_;
    --row_;
  }
  // Keys that move nothing end here too; the box is then filled again with the text that Changed
  // stored in the grid.
  EditCurrentCell();
}

void frmOutputTimes::Changed(const std::string& name) {
  if (name == "txtTimeGrid") {
    if (row_ < 1 || row_ >= static_cast<int>(grid_.size())) return;
    grid_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(column_)] = Text(name);
    // Only the Time column reaches the model. An edited ID changes the grid's text alone and is
    // lost when the grid is next filled.
    if (column_ == 1 && row_ - 1 < Count()) {
      Box box = TextBoxOf(name);
      const double value = modCommonFunctions::TextBoxToPositive(box);
      Times()[static_cast<std::size_t>(row_ - 1)] = value;
    }
  } else if (name.rfind("txtCreateEvery", 0) == 0 && name.size() == 15) {
    Box box = TextBoxOf(name);
    // The name is the 14-letter stem and one digit, so its last character gives the slot: 0
    // increment, 1 start, 2 end.
    createEvery_[static_cast<std::size_t>(name.back() - '0')] = modCommonFunctions::TextBoxToPositive(box);
  } else if (name == "txtWriteInterval") {
    Box box = TextBoxOf(name);
    st_.model.Transport.Settings.TransportWriteInterval = modCommonFunctions::TextBoxToPositive(box);
  }
}

void frmOutputTimes::Clicked(const std::string& name) {
  if (name == "cmdAddTime") {
    AddTime();
  } else if (name == "cmdRemoveTime") {
    RemoveTime();
  } else if (name == "cmdCreateEvery") {
    CreateEvery();
  }
}

void frmOutputTimes::AddTime() {
  const int count = Count();
  const double last = count > 0 ? Times()[static_cast<std::size_t>(count - 1)] : 0.0;
  SetCount(count + 1);
  // The new time repeats the last one for the user to edit: 0, 100 becomes 0, 100, 100.
  Times()[static_cast<std::size_t>(count)] = last;
  FillTimesGrid();
}

void frmOutputTimes::RemoveTime() {
  if (Count() > 1) {
    // The last time goes, not the one under the cursor.
    SetCount(Count() - 1);
  } else {
    MsgBox(st_, timesForFlow_ ? "Ferrow requires at least one output time specified"
                              : "Brantle requires at least one output time specified");
  }
  FillTimesGrid();
}

void frmOutputTimes::CreateEvery() {
  const auto [increment, start, end] = createEvery_;
  if (start > end) {
    MsgBox(st_, "Start time must be earlier than end time.");
    return;
  }
  if (increment <= 0.0) {
    MsgBox(st_, "Time increment must be positive and greater than zero");
    return;
  }
  // Counts the increments to decide whether to ask first: 0 to 1000 by 50 gives 20 and goes ahead,
  // by 40 it gives 25 and asks.
  const double n = vb::RoundHalfEven((end - start) / increment);
  if (n > 20.0) {
    const std::string question = "This action will create " + modCreateInput::NumToText(n) +
                                 " output times, which may be memory intensive. Do you wish to continue?";
    if (MsgBox(st_, question, platform::mb::YesNo) == platform::Answer::No) return;
  }
  // A list this long could not be held; it is refused before anything is changed.
  if (n >= kMostCreated) {
    // The limit itself is refused because the start is a time as well: 100000 increments would
    // make 100001 times.
    MsgBox(st_, "At most " + modCreateInput::NumToText(kMostCreated) + " output times can be created at once.");
    return;
  }
  // The old list is dropped only after the last check, so a refusal or a No leaves it whole. The
  // checks above also ensure that TimesEvery returns at least one time.
  SetCount(0);
  FillTimesGrid();
  const std::vector<double> times = TimesEvery(start, end, increment);
  SetCount(static_cast<int>(times.size()));
  Times() = times;
  FillTimesGrid();
}

void frmOutputTimes::OnQueryUnload() {
  // The map is told only for the flow list, and on every close, whether or not a time was changed.
  if (timesForFlow_ && st_.windows.graphicsWindow != nullptr) st_.windows.graphicsWindow->ResetViewTimeInfo();
}

}  // namespace korvane
