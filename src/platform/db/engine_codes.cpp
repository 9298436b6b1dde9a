/*
 * Turns a fault into an exception object and returns it, leaving the throw to the caller. Some
 * faults carry category, code and subcode; the rest carry a message alone, their numbers left at
 * zero.
 */
#include "platform/db/engine_codes.h"

namespace db {

EngineError engineError(EngineFault fault, const std::string& detail) {
  switch (fault) {
    case EngineFault::KeyViolation:
      // The numbers are written out by hand and must agree: 0x2601 is category 0x26 in the high
      // byte and subcode 0x01 in the low one.
      return EngineError(msg::KeyViolation, 0x26, 0x2601, 0x01);
    case EngineFault::RecordDeleted:
      return EngineError(msg::RecordDeleted, 0x21, 0x2108, 0x08);
    case EngineFault::MasterMissing:
      return EngineError(msg::MasterMissing, 0x26, 0x2605, 0x05);
    case EngineFault::EmptyDataset:
      return EngineError(msg::EmptyDataset);
    case EngineFault::ClosedDataset:
      return EngineError(msg::ClosedDataset);
    case EngineFault::ReadOnlyDataset:
      return EngineError(msg::ReadOnlyDataset);
    case EngineFault::OpenFailed:
      // The codes sit in the first entry; the second only names the table, so what() reads as two
      // lines.
      return EngineError(std::vector<EngineErrorEntry>{{msg::OpenFailed, 0x21, 0x2106, 0x06, 0},
                                                       {"Table: " + detail, 0, 0, 0, 0}});
    case EngineFault::NotEditing:
      return EngineError("Dataset not in edit or insert mode");
    case EngineFault::FieldNotFound:
      return EngineError("Field '" + detail + "' not found");
    case EngineFault::TableBusy:
      return EngineError(std::vector<EngineErrorEntry>{{"Table is busy.", 0x29, 0x2903, 0x03, 0},
                                                       {"Table: " + detail, 0, 0, 0, 0}});
    case EngineFault::NoIndex:
      return EngineError("Table has no primary index: " + detail);
    case EngineFault::DifferentTables:
      return EngineError("Datasets are not over the same table file");
  }
  // Reached only by a value outside the enumeration, since each enumerator returns above.
  return EngineError("Unknown engine error");
}

}  // namespace db
