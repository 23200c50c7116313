// The places where Qt calls the program, each run as an entry point of the program's
// containment (platform/containment.h): a connection of a signal to the program's slot made
// with ConnectEntry, an event handler of the program's windows whose body runs in RunEntry.
// Qt's frames are not built to be unwound through, so nothing that the program throws may
// leave these. Every connection and every event handler of a window that calls the program's
// code goes through one of them (see CONTRIBUTING.md); ProgramApplication is the last resort
// for what reaches Qt's dispatch all the same.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include <QMetaMethod>
#include <QObject>

#include "platform/containment.h"

namespace korvane::platform {

// The containment of the program that is running, or none: without one an entry point runs
// its body as it is. The program installs its own for as long as it runs.
void InstallContainment(Containment* containment);
Containment* InstalledContainment();

// The routine that an entry point stands for, as the program's error message names it: the
// form (the nearest object from `context` up whose name begins with "frm"), a point, and the
// control's name joined to the event by an underscore, "frmElemWell.cmdOK_Click". Without a
// control the event is the form's own and names itself: "Form_KeyPress" gives
// "frmElemWell.Form_KeyPress".
std::string EntryRoutine(const QObject* context, const QObject* control, std::string_view event);

// The event word of a signal as the routine names it: clicked and triggered are "Click",
// textEdited "Change", timeout "Timer", ...; another signal's name with a capital.
std::string SignalEvent(std::string_view signal);

// Runs `body` as the entry point of `control` (null: the form itself) of the window
// `context` for `event`. False when it failed or was passed over.
template <class Body>
bool RunEntry(const QObject* context, const QObject* control, std::string_view event, EntryKind kind,
              Body&& body) {
  Containment* containment = InstalledContainment();
  if (containment == nullptr) {
    std::forward<Body>(body)();
    return true;
  }
  return containment->Run(EntryRoutine(context, control, event), kind, std::forward<Body>(body));
}

// A form's own event (an action): "Form_KeyPress", "Form_Unload".
template <class Body>
bool RunEntry(const QObject* form, std::string_view event, Body&& body) {
  return RunEntry(form, nullptr, event, EntryKind::Action, std::forward<Body>(body));
}

namespace entry_detail {

template <class Slot, class Receiver, class Tuple, std::size_t... I>
constexpr bool InvocableWith(std::index_sequence<I...>) {
  if constexpr (std::is_member_function_pointer_v<Slot>)
    return std::is_invocable_v<Slot&, Receiver*, std::tuple_element_t<I, Tuple>&...>;
  else
    return std::is_invocable_v<Slot&, std::tuple_element_t<I, Tuple>&...>;
}

// Calls the slot with as many of the signal's arguments, from the first, as it takes (a slot
// may take fewer arguments than its signal gives, as with Qt's own connections).
template <std::size_t N, class Slot, class Receiver, class Tuple>
void CallWithFirst(Slot& slot, Receiver* receiver, Tuple& arguments) {
  if constexpr (InvocableWith<Slot, Receiver, Tuple>(std::make_index_sequence<N>{})) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      if constexpr (std::is_member_function_pointer_v<Slot>)
        std::invoke(slot, receiver, std::get<I>(arguments)...);
      else
        std::invoke(slot, std::get<I>(arguments)...);
    }(std::make_index_sequence<N>{});
  } else {
    static_assert(N > 0, "the slot cannot take the signal's arguments");
    if constexpr (N > 0) CallWithFirst<N - 1>(slot, receiver, arguments);
  }
}

}  // namespace entry_detail

// Connects the signal of `sender` to `slot` (a callable, or a member function of `receiver`)
// as an entry point: the slot runs in the containment, named after the sender and the signal
// ("frmElemWell.cmdOK_Click"). The connection ends with `receiver`, as Qt's connect with a
// context object does.
template <class Sender, class Signal, class Receiver, class Slot>
QMetaObject::Connection ConnectEntry(const Sender* sender, Signal signal, Receiver* receiver, Slot slot,
                                     EntryKind kind = EntryKind::Action) {
  const std::string event = SignalEvent(QMetaMethod::fromSignal(signal).name().toStdString());
  const QObject* control = sender;
  return QObject::connect(sender, signal, receiver,
                          [receiver, control, event, kind, slot = std::move(slot)](auto&&... arguments) mutable {
                            auto held = std::forward_as_tuple(arguments...);
                            RunEntry(receiver, control, event, kind, [&] {
                              entry_detail::CallWithFirst<sizeof...(arguments)>(slot, receiver, held);
                            });
                          });
}

}  // namespace korvane::platform
