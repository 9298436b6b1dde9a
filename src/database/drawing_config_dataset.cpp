/*
 * Narrows the caller's dataset to one network kind through its filter.
 */
#include "database/drawing_config_dataset.h"

#include <string>

namespace database {

void DatasetConfigCursor::FilterOnNetworkKind(int kind) {
  rows_.setFilter("N0 = " + std::to_string(kind));
  rows_.setFiltered(true);
}

}  // namespace database
