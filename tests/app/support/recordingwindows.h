// Recording doubles of the windows that the core calls.
#pragma once

#include <vector>

#include "mapwindow/frm_GraphicsWindowInterface.h"
#include "platform/picture.h"
#include "workspace/frmSettings_ColorsInterface.h"

namespace korvane::doubles {

struct PickCall {
  int typeId, index, node, point;
  bool snapOnly;
};

class RecordingGraphicsWindow : public frm_GraphicsWindowInterface {
 public:
  int screenMode = 0;
  std::vector<PickCall> picks;

  void Pick(int typeId, int index, int node, int point, bool snapOnly, bool& found) override {
    picks.push_back({typeId, index, node, point, snapOnly});
    found = true;
  }
  int GetScreenmode() const override { return screenMode; }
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
