#pragma once
// The error entries the dataset layer raises: fixed message, category and
// code, in the desktop engine's numbering (category in the high byte of the
// code), so that diagnostics can show them as users knew them.

#include "platform/db/engine_error.h"

namespace db {

enum class EngineFault {
  KeyViolation,
  RecordDeleted,
  MasterMissing,
  EmptyDataset,
  ClosedDataset,
  ReadOnlyDataset,
  OpenFailed,
  NotEditing,
  FieldNotFound,
  TableBusy,
  NoIndex,
  DifferentTables,
};

// Builds the error; `detail` completes the messages that name something
// (FieldNotFound: the field name).
EngineError engineError(EngineFault fault, const std::string& detail = {});

}  // namespace db
