#include "editors/lines/ui/linedialogs.h"

namespace korvane {

namespace {

// Shows a window: modally until it closes, or modeless.
void Show(QDialog& window, bool modal) {
  if (modal) {
    window.exec();
  } else {
    window.show();
  }
}

template <class Window>
ElementDialogRegistry::Entry EntryOf(Window& window) {
  return {[&window](int index) { window.logic().SetIndex(index); }, [&window](bool modal) { Show(window, modal); }};
}

}  // namespace

LineDialogs::LineDialogs(State& st, QWidget* parent)
    : noFlow(st, parent), qnorm(st, parent), thinInhom(st, parent), headwater(st, parent), river(st, parent),
      precision(st, parent) {}

void LineDialogs::RegisterWith(ElementDialogRegistry& registry) {
  registry.Register("frmElemNoFlow", EntryOf(noFlow));
  registry.Register("frmElemQnorm", EntryOf(qnorm));
  registry.Register("frmElemThinInhom", EntryOf(thinInhom));
  registry.Register("frmElemHeadwater", EntryOf(headwater));
  registry.Register("frmElemRiver", EntryOf(river));
  registry.Register("frmAssignOrder", {nullptr, [this](bool modal) { Show(precision, modal); }});
}

}  // namespace korvane
