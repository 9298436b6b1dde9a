#pragma once
// The error of the database layer. It carries a stack of entries as the desktop
// engine did; the application's handlers match the English texts of the
// entries ("Key violation.", "Corrupt", ...), so those texts are fixed.

#include <stdexcept>
#include <string>
#include <vector>

namespace db {

struct EngineErrorEntry {
  std::string message;  // e.g. "Key violation."
  int category = 0;
  int code = 0;
  int subcode = 0;
  int nativeCode = 0;
};

// The engine's fixed messages.
namespace msg {
inline constexpr const char* KeyViolation = "Key violation.";
inline constexpr const char* RecordDeleted = "Record/Key deleted.";
inline constexpr const char* MasterMissing = "Master record missing.";
inline constexpr const char* EmptyDataset = "Cannot perform this operation on an empty dataset";
inline constexpr const char* ClosedDataset = "Cannot perform this operation on a closed dataset";
inline constexpr const char* ReadOnlyDataset = "Cannot modify a read-only dataset";
inline constexpr const char* OpenFailed = "Open operation failed";
inline constexpr const char* ShareViolation = "Share violation";
inline constexpr const char* Corrupt = "Corrupt";
}  // namespace msg

class EngineError : public std::runtime_error {
 public:
  explicit EngineError(std::vector<EngineErrorEntry> entries);
  EngineError(const std::string& message, int category = 0, int code = 0, int subcode = 0,
              int nativeCode = 0);

  const std::vector<EngineErrorEntry>& entries() const { return entries_; }
  // True when any entry's message contains the text.
  bool mentions(const std::string& text) const;

 private:
  std::vector<EngineErrorEntry> entries_;
};

}  // namespace db
