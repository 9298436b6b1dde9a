#pragma once
// The key handler shared by every editable grid of the route form: which key
// is refused, which one changes the page, copies, names or toggles a value.
// The form maps its key event onto a RouteKeyPress and swallows the key when
// the dispatch says so.

#include <cstdint>

#include "forms/route_form_data.h"

namespace forms {

enum class RouteKeyCode : std::uint8_t { Other, Insert, Up, Down, PageUp, PageDown, Left, Right, Enter, Letter };

struct RouteKeyPress {
  RouteKeyCode key = RouteKeyCode::Other;
  char letter = 0;  // upper-case A..Z for RouteKeyCode::Letter
  bool ctrl = false, alt = false, shift = false;
  bool ctrlAlone() const { return ctrl && !alt && !shift; }
  bool altAlone() const { return alt && !ctrl && !shift; }
};

// The form's own state that the keys read and set.
struct RouteKeyFormState {
  RouteFormSwitches switches;
  // Index of the field under the active grid's cursor.
  int focusedField = 0;
  // Set by Down, cleared by any other key: keeps the auto-advance still and
  // tells the route table's insert handler that a point is appended.
  bool& downKey;
};

struct RouteKeyResult {
  bool swallowed = false;
  bool pageChanged = false;
};

// Ctrl+Right leaves PRZEBIEG from its last visible column.
int LastCourseColumnField(const RouteFormSwitches& s);

RouteKeyResult DispatchRouteKey(const RouteFormData& d, RouteKeyHost& host, RouteKeyFormState& form,
                                const RouteKeyPress& press);

}  // namespace forms
