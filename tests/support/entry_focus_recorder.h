#pragma once
// Stand-in for the data-entry forms as the auto-advance sees them: switches
// and entry flags set by the test, focus moves recorded.

#include <set>
#include <utility>
#include <vector>

#include "database/services/entry_focus.h"

namespace support {

class EntryFocusRecorder : public database::EntryFocus {
 public:
  std::set<database::EntryTable> entryFlags;
  bool planXY = false, geodeticXY = false;
  int selectedField = 0;
  std::vector<std::pair<database::EntryTable, int>> focusMoves;

  bool EntryFlagSet(database::EntryTable table) override { return entryFlags.count(table) > 0; }
  bool PlanXYChecked() override { return planXY; }
  bool GeodeticXYChecked() override { return geodeticXY; }
  int SelectedFieldIndex(database::EntryTable) override { return selectedField; }
  void FocusField(database::EntryTable table, int fieldNumber) override { focusMoves.emplace_back(table, fieldNumber); }
};

}  // namespace support
