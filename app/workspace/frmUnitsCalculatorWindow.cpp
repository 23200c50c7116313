// The units calculator window's logic: its activation, unit options and result.
#include <array>
#include <cstdio>

#include "modelfile/modCreateInputNumbers.h"
#include "platform/vbruntime.h"
#include "workspace/frmUnitsCalculator.h"
#include "workspace/frmUnitsCalculatorInterface.h"

namespace korvane::frmUnitsCalculator {

namespace {

constexpr int kMetres = 3;
constexpr int kDays = 2;

using Captions = std::array<const char*, 8>;
// The three caption lists follow the options 0 to 7, so entry i belongs to length code i + 1 and a
// new order here would mislabel the codes.
constexpr Captions kLengthCaptions{"miles", "kilometers", "meters", "yards", "feet", "inches", "centimeters",
                                   "millimeters"};
constexpr Captions kAreaCaptions{"sq. mi.",   "sq. km.",    "sq. meters", "sq. yards",
                                 "sq. feet",  "sq. inches", "sq. cm.",    "sq. mm."};
constexpr Captions kVolumeCaptions{"cu. mi.",  "cu. km.",    "cu. meters", "cu. yards",
                                   "cu. feet", "cu. inches", "cu. cm.",    "cu. mm."};

UnitsCalculatorState& Calculator(State& st) { return st.forms.unitsCalculator; }

// Option 4 ("feet") gives code 5. The target side has no options 8 and 9, so there they give 0,
// which makes UnitsConvert return the value unchanged.
int LengthCode(int option, bool fromSide) {
  if (option >= 0 && option <= 7) return option + 1;
  if (fromSide && option == 8) return 10;  // gallons
  if (fromSide && option == 9) return 9;   // litres
  return 0;
}

int TimeCode(int option) { return option >= 0 && option <= 4 ? option + 1 : 0; }

void SetCaptions(UnitsCalculatorState& c, const char* frame, const Captions& captions) {
  c.LengthFrameCaption = frame;
  for (std::size_t i = 0; i < captions.size(); ++i) c.LengthCaptions[i] = captions[i];
}

// The number in the general format: up to 15 significant figures, no leading blank.
std::string GeneralNumber(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15G", value);
  return buffer;
}

// The active model's unit codes; 0 and 0 with no model open.
void ActiveUnits(const State& st, int& length, int& time) {
  const ModelRecord* model = st.workspace.ActiveModel();
  length = model != nullptr ? model->LengthUnit : 0;
  time = model != nullptr ? model->TimeUnit : 0;
}

// The window's controls as designed: both texts "0.0" and the figures preserved.
void Unload(UnitsCalculatorState& c) {
  // ConvertedValue and Applied are left alone on purpose of the call order: ShowFor and
  // ConvertValue read them after the window has closed.
  c.ToConvert = "0.0";
  c.Converted = "0.0";
  c.PreserveSignificantFigures = true;
}

}  // namespace

void ShowUnitOptions(State& st) {
  UnitsCalculatorState& c = Calculator(st);
  switch (c.CurrentKind) {
    case UnitKind::Length:
    case UnitKind::LengthPerTime:
      SetCaptions(c, "Length Units", kLengthCaptions);
      c.VolumeUnitsVisible = false;
      c.LengthFramesVisible = true;
      c.TimeFramesVisible = c.CurrentKind == UnitKind::LengthPerTime;
      break;
    case UnitKind::Time:
      // The length captions and VolumeUnitsVisible keep their values from the earlier kind, as the
      // length frames are hidden.
      c.LengthFramesVisible = false;
      c.TimeFramesVisible = true;
      break;
    case UnitKind::AreaPerTime:
      SetCaptions(c, "Area Units", kAreaCaptions);
      c.VolumeUnitsVisible = false;
      c.LengthFramesVisible = true;
      c.TimeFramesVisible = true;
      break;
    case UnitKind::VolumePerTime:
      SetCaptions(c, "Volume Units", kVolumeCaptions);
      c.VolumeUnitsVisible = true;
      c.LengthFramesVisible = true;
      c.TimeFramesVisible = true;
      break;
    // Any other kind keeps the layout that was there before.
    default:
      break;
  }
}

void UpdateConversion(State& st) {
  UnitsCalculatorState& c = Calculator(st);
  const double value = modCreateInput::TextToNum(c.ToConvert);
  c.ConvertedValue =
      UnitsConvert(value, c.CurrentKind, c.FromLengthUnit, c.ToLengthUnit, c.FromTimeUnit, c.ToTimeUnit);
  if (c.PreserveSignificantFigures) {
    // The count comes from the text typed, not from the result: "2.5" has 1 figure after its
    // first, so 2.5 m in feet, 8.2021, becomes 8.2. A count of 0 leaves the result unrounded, so
    // "3" gives 9.84251968503937.
    const int digits = CalculatorSigFigs(st, vb::Val(c.ToConvert));
    c.ConvertedValue = CalculatorTrimToSigFig(st, c.ConvertedValue, digits);
  }
  // Only the text is cut to 15 figures; callers receive ConvertedValue itself.
  c.Converted = GeneralNumber(c.ConvertedValue);
}

void Activate(State& st) {
  UnitsCalculatorState& c = Calculator(st);
  c.FromLengthUnit = kMetres;
  c.FromTimeUnit = kDays;
  c.ToLengthUnit = kMetres;
  c.ToTimeUnit = kDays;
  c.CurrentKind = UnitKind::LengthPerTime;
  // A requested kind of Dimensionless means that the caller fixed none, so the window starts on
  // length per time and lets the user choose.
  if (c.RequestedKind != UnitKind::Dimensionless) c.CurrentKind = c.RequestedKind;

  int length = 0;
  int time = 0;
  ActiveUnits(st, length, time);
  // Both units must be set; a model with only one of them keeps metres and days as the target.
  const bool modelUnits = length != 0 && time != 0;
  if (modelUnits) {
    c.ToLengthUnit = length;
    c.ToTimeUnit = time;
  }
  // Comes after the model's units because it must override them.
  if (c.ConvertToMetresDays) {
    c.ToLengthUnit = kMetres;
    c.ToTimeUnit = kDays;
  }

  const bool fixedKind = c.RequestedKind != UnitKind::Dimensionless;
  if (fixedKind && modelUnits) {
    c.ConvertToVisible = false;
    c.UnitsVisible = false;
    // The source caption shows the model's units even when the target is metres and days.
    c.UnitsLittle = UnitsCaptionFor(c.RequestedKind, true, length, time);
    c.ConvertToLittle = c.ConvertToMetresDays ? UnitsCaptionFor(c.RequestedKind, true, kMetres, kDays)
                                              : c.UnitsLittle;
  } else if (fixedKind && length == 0 && time == 0) {
    c.ConvertToVisible = true;
    c.UnitsVisible = false;
    c.UnitsLittle = UnitsCaptionFor(c.RequestedKind, true, length, time);
  } else {
    // Reached when no kind was requested, or when the model has just one of its two units.
    c.ConvertToVisible = true;
    c.UnitsVisible = true;
  }
  // The options need the final CurrentKind and the result needs the final unit codes, so both
  // calls follow the choices above.
  ShowUnitOptions(st);
  c.Applied = false;
  UpdateConversion(st);
}

void SetValueText(State& st, const std::string& text) {
  Calculator(st).ToConvert = text;
  UpdateConversion(st);
}

void SelectFromLength(State& st, int option) {
  Calculator(st).FromLengthUnit = LengthCode(option, true);
  UpdateConversion(st);
}

void SelectFromTime(State& st, int option) {
  Calculator(st).FromTimeUnit = TimeCode(option);
  UpdateConversion(st);
}

void SelectToLength(State& st, int option) {
  Calculator(st).ToLengthUnit = LengthCode(option, false);
  UpdateConversion(st);
}

void SelectToTime(State& st, int option) {
  Calculator(st).ToTimeUnit = TimeCode(option);
  UpdateConversion(st);
}

void SelectKind(State& st, int option) {
  // Options 0 to 4 need no mapping, since the enum gives these kinds the same numbers.
  Calculator(st).CurrentKind = option;
  ShowUnitOptions(st);
  UpdateConversion(st);
}

void SetPreserveSignificantFigures(State& st, bool preserve) {
  Calculator(st).PreserveSignificantFigures = preserve;
  UpdateConversion(st);
}

void Apply(State& st) {
  // Set before the texts are reset; the number the caller wants stays in ConvertedValue.
  Calculator(st).Applied = true;
  Unload(Calculator(st));
}

// Applied stays false from the activation, which is how ShowFor recognises a cancel.
void Cancel(State& st) { Unload(Calculator(st)); }

namespace {

// Shows the calculator for the text and kind; true when the user applied the result.
bool ShowFor(State& st, const std::string& text, int kind, bool metresDays) {
  UnitsCalculatorState& c = Calculator(st);
  // The request is stored before the window opens because Activate reads the kind, the text and
  // the metres-and-days flag from it.
  c.ToConvert = text;
  c.RequestedKind = kind;
  c.ConvertToMetresDays = metresDays;
  c.Applied = false;
  // With no window attached Applied stays false, so the caller gets the same outcome as after a
  // cancel.
  if (st.windows.unitsCalculator != nullptr) st.windows.unitsCalculator->ShowModal();
  // Cleared at once so that the metres-and-days target holds for this showing only.
  c.ConvertToMetresDays = false;
  return c.Applied;
}

}  // namespace

double ConvertValue(State& st, const std::string& text, int kind) {
  // After a cancel the caller's own text is read, not the edited one, which Unload has already
  // replaced by "0.0".
  return ShowFor(st, text, kind, false) ? Calculator(st).ConvertedValue : vb::Val(text);
}

double ConvertValueToMD(State& st, const std::string& text, int kind) {
  // The strict reading runs only without Apply, so a text that is not a number raises no error
  // here once a result was applied.
  return ShowFor(st, text, kind, true) ? Calculator(st).ConvertedValue : vb::CDbl(text);
}

}  // namespace korvane::frmUnitsCalculator
