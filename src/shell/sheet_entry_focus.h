#pragma once
// The auto-advance of the data grids as the main window answers it: each
// form registers its part for its table(s) when it exists. A table without
// a part has no form whose cursor could move: its entry flag is clear, its
// selected field none and a move goes nowhere, and the start-up's check
// names it.
//
//   sheetEntry.SetPart(database::EntryTable::Trasa, {
//       [&f] { return f.EntryFlagSet(); }, [&f] { return f.SelectedFieldIndex(); },
//       [&f](int n) { f.FocusField(n); }});

#include <array>
#include <functional>

#include "database/services/entry_focus.h"

namespace shell {

class SheetEntryFocus : public database::EntryFocus {
 public:
  struct Part {
    std::function<bool()> entryFlag;
    std::function<int()> selectedFieldIndex;
    std::function<void(int fieldNumber)> focusField;
  };
  // An empty part takes the table's part back.
  void SetPart(database::EntryTable table, Part part) { parts_[index(table)] = std::move(part); }
  // The route form's "&Przestrzeń" and the main window's "Wsp. geodezyjne".
  std::function<bool()> planXY, geodeticXY;

  // Whether a form answers for the table.
  bool HasPart(database::EntryTable table) const {
    const Part& p = parts_[index(table)];
    return p.entryFlag && p.selectedFieldIndex && p.focusField;
  }

  bool EntryFlagSet(database::EntryTable table) override {
    const Part& p = parts_[index(table)];
    return p.entryFlag && p.entryFlag();
  }
  bool PlanXYChecked() override { return planXY && planXY(); }
  bool GeodeticXYChecked() override { return geodeticXY && geodeticXY(); }
  int SelectedFieldIndex(database::EntryTable table) override {
    const Part& p = parts_[index(table)];
    return p.selectedFieldIndex ? p.selectedFieldIndex() : 0;
  }
  void FocusField(database::EntryTable table, int fieldNumber) override {
    const Part& p = parts_[index(table)];
    if (p.focusField) p.focusField(fieldNumber);
  }

 private:
  static std::size_t index(database::EntryTable table) { return static_cast<std::size_t>(table); }
  std::array<Part, 6> parts_{};
};

}  // namespace shell
