// Recording doubles of the windows that the core calls.
#pragma once

#include <string>
#include <vector>

#include "mapwindow/frm_GraphicsWindowInterface.h"
#include "platform/picture.h"
#include "workspace/frmSettings_ColorsInterface.h"
#include "workspace/frm_ProgressBarInterface.h"

namespace korvane::doubles {

struct PickCall {
  int typeId, index, node, point;
  bool snapOnly;
};

class RecordingGraphicsWindow : public frm_GraphicsWindowInterface {
 public:
  int screenMode = 0;
  std::vector<PickCall> picks;
  std::vector<int> pickInds;  // every SetPickInd, in order

  void Pick(int typeId, int index, int node, int point, bool snapOnly, bool& found) override {
    picks.push_back({typeId, index, node, point, snapOnly});
    found = true;
  }
  int GetScreenmode() const override { return screenMode; }
  void SetPickInd(int index) override { pickInds.push_back(index); }
};

// The progress window, recording its calls as texts: "show <caption> <min> <max>",
// "update <value>", "hide".
class RecordingProgressBar : public frm_ProgressBarInterface {
 public:
  std::vector<std::string> calls;
  void QuickShow(const std::string& caption, int minimum, int maximum) override {
    calls.push_back("show " + caption + " " + std::to_string(minimum) + " " + std::to_string(maximum));
  }
  void QuickUpdate(int value) override { calls.push_back("update " + std::to_string(value)); }
  void QuickHide() override { calls.push_back("hide"); }
};

// The colour settings window with one custom pattern: a diagonal line of pixels from the top
// left and a full bottom row, repainted in the colour asked for.
class PatternColourSettings : public frmSettings_ColorsInterface {
 public:
  struct Call {
    int style;
    Colour colour;
  };
  std::vector<Call> calls;

  static platform::FillPattern Pattern(Colour colour) {
    platform::FillPattern p;
    for (int i = 0; i < platform::FillPattern::kSize; ++i) {
      p.at(i, i) = colour;
      p.at(i, platform::FillPattern::kSize - 1) = colour;
    }
    return p;
  }

  platform::FillPattern ChangeHatchColor(int style, Colour colour) override {
    calls.push_back({style, colour});
    return Pattern(colour);
  }
};

}  // namespace korvane::doubles
