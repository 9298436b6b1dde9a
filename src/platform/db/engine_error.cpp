/*
 * Both constructors end in the one taking a list, which joins the messages for what() and keeps
 * the entries for mentions().
 */
#include "platform/db/engine_error.h"

namespace db {
namespace {
std::string joined(const std::vector<EngineErrorEntry>& entries) {
  std::string s;
  for (const auto& e : entries) {
    if (!s.empty()) s += "\n";
    s += e.message;
  }
  return s;
}
}  // namespace

// The base class is initialised first, so joined() reads the entries before they are moved away.
EngineError::EngineError(std::vector<EngineErrorEntry> entries)
    : std::runtime_error(joined(entries)), entries_(std::move(entries)) {}

EngineError::EngineError(const std::string& message, int category, int code, int subcode,
                         int nativeCode)
    : EngineError(std::vector<EngineErrorEntry>{{message, category, code, subcode, nativeCode}}) {}

// Case matters, and a text spanning two entries is not found.
bool EngineError::mentions(const std::string& text) const {
  for (const auto& e : entries_)
    if (e.message.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace db
