#pragma once
// What the entry auto-advance needs of the data-entry forms: whether a form
// is in the middle of an entry of its own, the route form's and the main
// window's coordinate switches, the field selected in a form's grid, and the
// move of the input focus to the grid column of a field.

#include <cstdint>

namespace database {

// The tables whose field changes advance the focus, each with its form.
enum class EntryTable : std::uint8_t {
  Profile,   // network form
  Trasa,     // route form
  Wykopy,    // segments form
  Obiekty,   // objects form
  Odwierty,  // geology form, borehole grid
  Warstwy,   // geology form, layer grid
};

class EntryFocus {
 public:
  virtual ~EntryFocus() = default;

  // The form's own entry flag; for the route form also a pending insertion.
  virtual bool EntryFlagSet(EntryTable table) = 0;
  // Route form "&Przestrzeń" (CBPlanXY) and main window "Wsp. geodezyjne"
  // (CBGeoXY).
  virtual bool PlanXYChecked() = 0;
  virtual bool GeodeticXYChecked() = 0;
  // Field number - 1 of the field selected in the form's current grid
  // (network form: the grid of the active page, 0 on another page; objects
  // form: the grid of the active tab; geology: the table's own grid).
  virtual int SelectedFieldIndex(EntryTable table) = 0;
  // Moves the input focus to the grid column bound to field N<fieldNumber>.
  virtual void FocusField(EntryTable table, int fieldNumber) = 0;
};

}  // namespace database
