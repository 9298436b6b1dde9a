#pragma once
// The program's message and question dialogs as the lower libraries see them.
// The shell shows them as modal windows; tests record them. Every call
// returns after the user has answered.

#include <cstdint>
#include <string_view>

namespace database {

// The answer of the last dialog. "Ok" and "Tak" are both 1, so a caller
// compares with Yes right after the call.
enum class DialogAnswer : std::uint8_t { Ok = 1, Yes = 1, No = 2, Cancel = 3 };

// Whether a message is also appended to the message log "Komunikaty.err".
enum class MessageLogging : bool { NotLogged = false, Logged = true };

class MessageService {
 public:
  virtual ~MessageService() = default;

  // A message with one "&Ok" button; answers Ok. With Logged the entry is
  // written to the message log before the window shows; a log that cannot be
  // written never keeps the message from showing.
  virtual DialogAnswer ShowMessageBox(std::string_view caption, std::string_view line1,
                                      std::string_view line2, MessageLogging logging) = 0;

  // A question with "&Tak" and "&Nie": Yes or No. Esc and the window's close
  // box answer No.
  virtual DialogAnswer AskYesNo(std::string_view caption, std::string_view line1,
                                std::string_view line2) = 0;

  // A question with "&Tak", "&Nie" and "&Anuluj": Yes, No or Cancel. Esc and
  // the close box answer Cancel.
  virtual DialogAnswer AskYesNoCancel(std::string_view caption, std::string_view line1,
                                      std::string_view line2) = 0;

  // One entry in the message log "Komunikaty.err" without showing anything.
  virtual void MessageLog(std::string_view caption, std::string_view line1,
                          std::string_view line2) = 0;

  // One technical entry in the service log "Serwis.err".
  virtual void AppendServiceLog(std::string_view caption, std::string_view line1,
                                std::string_view line2) = 0;
};

}  // namespace database
