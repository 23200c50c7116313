#include "mapwindow/modZoom.h"

namespace korvane::modZoom {

void GetViewWindow(const State& st, ExtentsRecord& rect) { rect = st.view.ViewWindow; }

}  // namespace korvane::modZoom
