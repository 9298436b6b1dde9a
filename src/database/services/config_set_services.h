#pragma once
// What the configuration sets and the new projects need above the database:
// the main window's list of network kinds, and the route computation that
// gives a new profile's starting route its descriptions and levels.

#include <cstdint>
#include <string>

namespace database {

// The main window's list "CmBoxConfig": "Kanalizacja", "Wodociąg", "Sieć
// cieplna", "Sieć gazowa".
class NetworkKindList {
 public:
  virtual ~NetworkKindList() = default;
  // The selected item, -1 when none is selected.
  virtual int ConfigItemIndex() = 0;
  // The text the list shows.
  virtual std::string ConfigItemText() = 0;
};

// The computation of a profile whose route was just created. The work
// cursors stand on the profile.
class NewRouteComputation {
 public:
  virtual ~NewRouteComputation() = default;
  // The automatic descriptions of the route record on which TrasaPom
  // stands; `lastNodeKey` is the PZ of the route's last node.
  virtual void RefreshRecordDescriptions(std::int32_t lastNodeKey) = 0;
  // The comparison level of the work profile.
  virtual void ComputeComparisonLevel() = 0;
  // The profile computation after an edit of the given code.
  virtual void RecomputeProfile(int editCode) = 0;
};

}  // namespace database
