#include "database/journals_left_alone_message.h"

namespace database {

void JournalsLeftAloneMessage::JournalLeftAlone(const std::string& journalPath) {
  if (!told_.insert(journalPath).second) return;
  messages_.ShowMessageBox(journal_text::Caption, journal_text::NotApplied + journalPath,
                           journal_text::OpenedAsSaved, MessageLogging::Logged);
}

}  // namespace database
