#pragma once
// The user told of a journal another user left beside a table the program
// opened (named with its owner): the table opened as it stands, without
// that journal's changes, and the journal stays where it is. Each journal is told once in a run,
// however often its table is opened again.

#include <set>
#include <string>

#include "database/services/message_service.h"
#include "platform/db/session.h"

namespace database {

namespace journal_text {
inline constexpr const char* Caption = "Uwaga !";
inline constexpr const char* NotApplied = "Nie zastosowano dziennika zmian innego użytkownika - plik:  ";
// The same naming the journal's owner.
std::string NotAppliedLine(const std::string& journalPath);
inline constexpr const char* OpenedAsSaved = "Dane otwarto w postaci zapisanej na dysku, dziennik pozostał bez zmian.";
}  // namespace journal_text

class JournalsLeftAloneMessage : public db::JournalsLeftAloneNotice {
 public:
  explicit JournalsLeftAloneMessage(MessageService& messages) : messages_(messages) {}
  void JournalLeftAlone(const std::string& journalPath) override;

 private:
  MessageService& messages_;
  std::set<std::string> told_;
};

}  // namespace database
