// Reading and writing dialog fields.
#include <charconv>
#include <cmath>

#include "common/messages.h"
#include "common/modCommonFunctions.h"
#include "common/modCreateInputNumbers.h"
#include "platform/vbruntime.h"

namespace korvane::modCommonFunctions {

namespace {

// A number written back into a text box: the shortest text that reads back as the same value.
std::string PlainNumber(double x) {
  char buffer[32];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, x);
  return std::string(buffer, r.ptr);
}

}  // namespace

int FirstSelectedIndex(const platform::ListBox& list) {
  const int count = list.ItemCount();
  for (int i = 0; i < count; ++i)
    if (list.Selected(i)) return i;
  return -1;
}

bool CheckBoxToBoolean(const platform::CheckBox& box) {
  return box.Value() == platform::check::Checked;
}

int IsTrue(bool flag) { return flag ? 1 : 0; }
int IsTrue(int flag) { return flag == -1 ? 1 : 0; }

double TextBoxToCoordinate(const CommonState& st, platform::TextBox& box, int axis,
                           const ExtentsRecord& model) {
  if (axis != 0 && axis != 1) return 0.0;
  const double v = vb::Val(box.Text());
  const ExtentsRecord& view = st.view.ViewWindow;
  // Upper and lower sides on the axis: east and west for x, north and south for y.
  const auto high = [axis](const ExtentsRecord& r) { return axis == 1 ? r.east : r.north; };
  const auto low = [axis](const ExtentsRecord& r) { return axis == 1 ? r.west : r.south; };
  const double spanModel = high(model) - low(model);
  const double spanView = high(view) - low(view);
  const double upper = MaxOf(high(model) + 1000.0 * spanModel, high(view) + 1000.0 * spanView);
  const double lower = MinOf(low(model) - 1000.0 * spanModel, low(view) - 1000.0 * spanView);
  const double result = MaxOf(MinOf(v, upper), lower);
  if (modCreateInput::TextToNum(box.Text()) != result) {
    MsgBox(st,
           "The point you have just entered is well outside the model and viewing extents, and "
           "has been corrected. To re-enter, modify viewing extents");
    box.SetText(PlainNumber(result));
  }
  return result;
}

double TextBoxToPositive(platform::TextBox& box) {
  if (!(modCreateInput::TextToNum(box.Text()) >= 0.0))
    box.SetText(PlainNumber(std::fabs(vb::Val(box.Text()))));
  return modCreateInput::TextToNum(box.Text());
}

}  // namespace korvane::modCommonFunctions
