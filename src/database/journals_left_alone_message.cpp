/*
 * Words the notice about a journal that was not applied and shows it once per path for the
 * lifetime of the object.
 */
#include "database/journals_left_alone_message.h"

#include "platform/db/file_at_name.h"

namespace database {

std::string journal_text::NotAppliedLine(const std::string& journalPath) {
  const std::string owner = db::OwnerNameAt(journalPath);
  if (owner.empty()) return NotApplied + journalPath;
  return "Nie zastosowano dziennika zmian innego użytkownika (" + owner + ") - plik:  " + journalPath;
}

void JournalsLeftAloneMessage::JournalLeftAlone(const std::string& journalPath) {
  // The path is noted before the box opens, so a repeat report meanwhile stays silent.
  if (!told_.insert(journalPath).second) return;
  messages_.ShowMessageBox(journal_text::Caption, journal_text::NotAppliedLine(journalPath),
                           journal_text::OpenedAsSaved, MessageLogging::Logged);
}

}  // namespace database
