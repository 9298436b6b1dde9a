/*
 * Looks up a newer program version on the server named in the settings and tells the user through
 * a hint and a message box. The stored day decides whether the release text is fetched; the stored
 * month decides whether its message appears and whether the notice of the next version is fetched.
 * Both values are written before their fetch, so a failed fetch is not repeated on the next start
 * of the same day or month. Fetched bodies go through PlainVersionText before anything is compared
 * or shown.
 */
#include "shell/version_check.h"

#include <ctime>
#include <exception>

#include "platform/text/codepage.h"

namespace shell {

namespace {

constexpr std::size_t kLongestText = 200;

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

CalendarDay LocalToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 become the year 2024 and month 3.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::optional<std::string> PlainVersionText(const std::string& body) {
  // Without a line break find gives npos and substr takes the whole body.
  std::string text = trimmed(body.substr(0, body.find('\n')));
  if (text.empty() || text.size() > kLongestText) return std::nullopt;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char32_t c = text::decodeUtf8(text, pos);
    if (c == U'\uFFFD' || c < 0x20 || c == 0x7F) return std::nullopt;
  }
  return text;
}

void CheckForNewerVersion(const std::string& runningVersion, const CalendarDay& today,
                          VersionCheckContext& ctx) {
  try {
    ctx.state.DialogAnswer = 0;
    const std::string server = trimmed(ctx.settings.text(kVersionServer));
    if (server.empty()) return;
    using database::cfg::VersionCheckDay;
    using database::cfg::VersionCheckMonth;
    const bool newMonth = ctx.settings.integerOr(VersionCheckMonth, 0) != today.month;
    if (ctx.settings.integerOr(VersionCheckDay, 0) != today.day) {
      ctx.settings.setInteger(VersionCheckDay, today.day);
      ctx.settings.post();
      const auto body = ctx.fetch(server, kReleasePath);
      // Leaving here skips the month's block too, so the next start still finds a new month.
      if (!body) return;
      const auto release = PlainVersionText(*body);
      if (!release) return;
      if (newMonth && *release != runningVersion && release->find("7.33") == std::string::npos) {
        const std::string line = "Aktualna wersja programu powinna mieć numer: " + *release;
        ctx.hint.ShowStatusHint(database::HintKind::Suggestion, line);
        ctx.messages.ShowMessageBox("Informacja", line, "", database::MessageLogging::NotLogged);
      }
    }
    if (newMonth) {
      ctx.settings.setInteger(VersionCheckMonth, today.month);
      ctx.settings.post();
      const auto body = ctx.fetch(server, kNoticePath);
      if (!body) return;
      const auto notice = PlainVersionText(*body);
      // front() needs a character to read; PlainVersionText has already turned an empty text into
      // nullopt.
      if (notice && notice->front() == '8')
        ctx.hint.ShowStatusHint(database::HintKind::Suggestion,
                                "Wersja " + *notice + ". Więcej informacji na stronie " + server);
    }
  } catch (const std::exception&) {
    // The check is a courtesy: nothing of it may stop the start-up.
  }
}

}  // namespace shell
