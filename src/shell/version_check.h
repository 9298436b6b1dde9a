#pragma once
// The look-up of a newer program version on the maker's web server, at most
// once a day. The server (scheme and host, "http://host:port") is a setting
// of "CONFIG.DB"; an empty setting means no look-up at all. Every failure
// ends the check quietly.

#include <functional>
#include <optional>
#include <string>

#include "database/main_window_state.h"
#include "database/services/message_service.h"
#include "database/services/status_hint.h"
#include "database/tables_config.h"

namespace shell {

struct CalendarDay {
  int year = 0, month = 0, day = 0;
};
CalendarDay LocalToday();

// GET of `path` on `server`; nullopt on any failure (no network, unknown
// host, HTTP error, time-out).
using TextFetcher = std::function<std::optional<std::string>(const std::string& server, const std::string& path)>;

inline constexpr const char* kReleasePath = "/pomoc/wersja.txt";
inline constexpr const char* kNoticePath = "/pomoc/wersja733.txt";
// The setting that names the server.
inline constexpr database::ConfigText kVersionServer{database::ConfigText::Kind::Txt, 6};

// The text of a resource as the check uses it: its first line, trimmed. A
// body that is empty, longer than a version notice can be, or holds control
// characters or bytes that are no UTF-8 text is no answer (nullopt).
std::optional<std::string> PlainVersionText(const std::string& body);

struct VersionCheckContext {
  database::ConfigSettings& settings;
  database::MainWindowState& state;
  database::StatusHint& hint;
  database::MessageService& messages;
  TextFetcher fetch;
};

// "A5" and "A6" hold the day and month of the last look-ups. A new day
// fetches the release text; its hint and message come only on the first
// start of a month. A new month fetches the notice of the next version.
void CheckForNewerVersion(const std::string& runningVersion, const CalendarDay& today,
                          VersionCheckContext& ctx);

}  // namespace shell
