/*
 * Creates the element dialogs once, as members, and gives the registry functions that open them.
 * The registered functions and the pointers put into the state refer to these members, so the
 * LineDialogs object must outlive their use.
 */
#include "editors/lines/ui/linedialogs.h"

namespace korvane {

namespace {

// Shows a window: modally until it closes, or modeless.
void Show(QDialog& window, bool modal) {
  // exec returns after the window has closed, show returns at once.
  if (modal) {
    window.exec();
  } else {
    window.show();
  }
}

// Pairs a function that passes the element index to the window's form with one that shows the
// window. Both capture the window by reference.
template <class Window>
ElementDialogRegistry::Entry EntryOf(Window& window) {
  return {[&window](int index) { window.logic().SetIndex(index); }, [&window](bool modal) { Show(window, modal); }};
}

}  // namespace

LineDialogs::LineDialogs(State& st, QWidget* parent, const LevelColumnMaker& makeColumn)
    : noFlow(st, parent), qnorm(st, parent), thinInhom(st, parent), headwater(st, parent), river(st, parent),
      precision(st, parent), well(st, parent, makeColumn), schedule(st, parent), horWell(st, parent),
      aquifer(st, parent), mlAquifer(st, parent, makeColumn), farField(st, parent), st_(st) {
  // Linked in the body, where both windows have been constructed; schedule is initialized after
  // well.
  well.logic().SetScheduleForm(&schedule.logic());
}

void LineDialogs::RegisterWith(ElementDialogRegistry& registry) {
  registry.Register("frmElemNoFlow", EntryOf(noFlow));
  registry.Register("frmElemQnorm", EntryOf(qnorm));
  registry.Register("frmElemThinInhom", EntryOf(thinInhom));
  registry.Register("frmElemHeadwater", EntryOf(headwater));
  registry.Register("frmElemRiver", EntryOf(river));
  // The null first function means that this dialog takes no element index through the registry.
  registry.Register("frmAssignOrder", {nullptr, [this](bool modal) { Show(precision, modal); }});
  registry.Register("frmElemWell", EntryOf(well));
  registry.Register("frmElemHorWell", EntryOf(horWell));
  // The schedule's index is set by the well dialog's button (series and well together).
  registry.Register("frmSchedule", {nullptr, [this](bool modal) { Show(schedule, modal); }});
  registry.Register("frmElemAquifer", {nullptr, [this](bool modal) { Show(aquifer, modal); }});
  registry.Register("frmElemMLAquifer", {nullptr, [this](bool modal) { Show(mlAquifer, modal); }});
  registry.Register("frmElemFarField", {nullptr, [this](bool modal) { Show(farField, modal); }});
  // These point at forms held inside the member windows; the state does not own them.
  st_.windows.aquiferDialog = &aquifer.logic();
  st_.windows.farField = &farField.logic();
}

}  // namespace korvane
