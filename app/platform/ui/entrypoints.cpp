/*
 * Holds the one containment pointer that entry points look up, and builds the routine names they
 * run under. A signal's name becomes an event word through a table, and that word is joined to the
 * names of the form and the control, which come from the Qt object tree.
 */
#include "platform/ui/entrypoints.h"

#include <QString>

namespace korvane::platform {

namespace {

// The program's one event loop runs one program at a time; its containment stands beside it.
Containment* installed = nullptr;

struct EventWord {
  std::string_view signal;
  std::string_view event;
};

// The events as the program's routines are named, by the Qt signals that stand for them.
constexpr EventWord kEventWords[] = {
    {"clicked", "Click"},          {"triggered", "Click"},          {"toggled", "Click"},
    {"activated", "Click"},        {"currentIndexChanged", "Click"}, {"currentRowChanged", "Click"},
    {"currentChanged", "Click"},   {"itemClicked", "Click"},        {"stateChanged", "Click"},
    {"doubleClicked", "DblClick"}, {"itemDoubleClicked", "DblClick"}, {"pressed", "MouseDown"},
    {"moved", "MouseMove"},        {"released", "MouseUp"},         {"keyTyped", "KeyPress"},
    {"keyCode", "KeyDown"},        {"returnPressed", "KeyPress"},   {"textEdited", "Change"},
    {"textChanged", "Change"},     {"valueChanged", "Change"},      {"editingFinished", "LostFocus"},
    {"timeout", "Timer"},
};

// An object without a name goes by its class name, stripped of namespaces: "a::b::Panel" gives
// "Panel".
std::string NameOf(const QObject* object) {
  if (object == nullptr) return {};
  const QString name = object->objectName();
  if (!name.isEmpty()) return name.toStdString();
  std::string type = object->metaObject()->className();
  if (const auto colons = type.rfind("::"); colons != std::string::npos) type.erase(0, colons + 2);
  return type;
}

}  // namespace

// The pointer is not owned. Whoever installs a containment must install another or null before
// destroying it.
void InstallContainment(Containment* containment) { installed = containment; }

Containment* InstalledContainment() { return installed; }

std::string SignalEvent(std::string_view signal) {
  for (const EventWord& word : kEventWords)
    if (word.signal == signal) return std::string(word.event);
  std::string event(signal);
  // Only an ASCII small letter is raised, whatever the locale: "sliderMoved" gives "SliderMoved".
  if (!event.empty() && event[0] >= 'a' && event[0] <= 'z') event[0] = static_cast<char>(event[0] - 'a' + 'A');
  return event;
}

std::string EntryRoutine(const QObject* context, const QObject* control, std::string_view event) {
  // The walk starts at the context itself and ends at null when no ancestor is a form. The
  // context's own name then stands in: context "panel", control "list" and "Click" give
  // "panel.list_Click".
  const QObject* form = context;
  while (form != nullptr && !form->objectName().startsWith(QStringLiteral("frm"))) form = form->parent();
  std::string routine = NameOf(form != nullptr ? form : context);
  routine += '.';
  if (control != nullptr && control != form) {
    routine += NameOf(control);
    routine += '_';
  }
  routine += event;
  return routine;
}

}  // namespace korvane::platform
