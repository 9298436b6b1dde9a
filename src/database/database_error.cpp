/*
 * Turns a database engine error into advice, a full report and, if the user asks, a log entry.
 * ShowDatabaseError runs the sequence: the message text selects the advice, the report lines are
 * built once, and the same lines go to the service window and to AppendErrorLog. A log that cannot
 * be written ends in a hint, so the sequence carries on to the instruction video.
 */
#include "database/database_error.h"

#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <system_error>

#include "platform/db/file_at_name.h"
#include "platform/db/trusted_file.h"
#include "platform/text/codepage.h"

namespace database {

namespace {

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

// The search is case-sensitive and its order matters: "not exist" wins over "Permission denied"
// when a message has both. An initialisation failure with neither gets the general text that
// points to the report.
std::optional<ErrorAdvice> DatabaseErrorAdvice(const std::string& message) {
  if (!contains(message, "Network initialization failed")) return std::nullopt;
  if (contains(message, "not exist"))
    return ErrorAdvice{"Nie można utworzyć pliku: PDOXUSRS.NET",
                       "Należy zmienić ustawienie (NET DIR): Configuration>>Drivers>>Native>>PARADOX",
                       "w programie: \\Program Files\\Common Files\\Borland Shared\\BDE\\BdeAdmin.exe"};
  if (!contains(message, "Permission denied"))
    return ErrorAdvice{"Obsługa bazy danych", "Brak dostępu do bazy danych", "Szczegóły w kolejnym komunikacie"};
  return ErrorAdvice{"Brak możliwości zapisu do pliku", "Należy ustawić dostęp do pliku: PDOXUSRS.NET",
                     "lub zmienić jego lokalizację (BdeAdmin.exe)"};
}

// Two stacked entries give 4 + 2 * 6 + 1 = 17 lines; with no entries the count reads 0 and five
// lines remain.
std::vector<std::string> DatabaseErrorReport(const db::EngineError& error) {
  std::vector<std::string> lines;
  lines.emplace_back();
  lines.push_back(std::string("Error: ") + error.what());
  lines.push_back("Number of errors: " + std::to_string(error.entries().size()));
  lines.emplace_back();
  for (const db::EngineErrorEntry& e : error.entries()) {
    lines.push_back("Message: " + e.message);
    lines.push_back("   Category: " + std::to_string(e.category));
    lines.push_back("   Error Code: " + std::to_string(e.code));
    lines.push_back("   SubCode: " + std::to_string(e.subcode));
    lines.push_back("   Native Error: " + std::to_string(e.nativeCode));
    lines.emplace_back();
  }
  lines.emplace_back();
  return lines;
}

ErrorLogTime LocalErrorLogTime(std::chrono::system_clock::time_point when) {
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm tm{};
  localtime_r(&t, &tm);
  // time_t carries whole seconds, so the milliseconds come from the time point itself: 5042 ms
  // after the epoch leaves 42.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count() % 1000;
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms)};
}

std::string FormatErrorLogEntry(const ErrorLogTime& w, const std::vector<std::string>& lines) {
  using std::to_string;
  std::string out = to_string(w.year) + "-" + to_string(w.month) + "-" + to_string(w.day) + "   " +
                    to_string(w.hour) + ":" + to_string(w.minute) + " : " + to_string(w.second) + ":" +
                    to_string(w.millisecond) + "\r\n";
  // The time line above is plain ASCII and needs no conversion; the report lines may hold Polish
  // letters.
  for (const std::string& line : lines) out += text::toWin1250(line) + "\r\n";
  return out;
}

std::filesystem::path ErrorLogPath(const std::filesystem::path& dataFolder, const std::string& programName) {
  // The suffix is appended, not swapped for an extension, so a program name "Abc.2" gives
  // "Abc.2.err".
  return dataFolder / (programName + ".err");
}

void AppendErrorLog(const std::filesystem::path& dataFolder, const std::string& programName,
                    const std::vector<std::string>& lines, const ErrorLogTime& when) {
  const std::filesystem::path file = ErrorLogPath(dataFolder, programName);
  const std::string entry = FormatErrorLogEntry(when, lines);
  // The data folder may be shared: a link or a second name put at the log's
  // name is refused, never written through.
  const int fd = db::OpenFileAtName(file.string(), db::AtName::Append);
  if (fd < 0) throw std::system_error(errno, std::generic_category(), "Cannot open " + file.string());
  // The entry goes out in one write() call, and a shorter count is treated as a failure.
  const bool written = ::write(fd, entry.data(), entry.size()) == static_cast<ssize_t>(entry.size());
  // Saved before close(), which may overwrite errno.
  const int error = errno;
  ::close(fd);
  if (!written) throw std::system_error(error, std::generic_category(), "Cannot write " + file.string());
}

std::filesystem::path DriverSettingsVideo(const std::filesystem::path& dataFolder) {
  return dataFolder / "FORMAT" / "ustawienia" / "ustawienia bazy danych.wmv";
}

void ShowDatabaseError(const db::EngineError& error, DatabaseErrorContext& ctx) {
  const std::string message = error.what();
  const std::optional<ErrorAdvice> advice = DatabaseErrorAdvice(message);
  if (advice) ctx.messages.ShowMessageBox(advice->caption, advice->line1, advice->line2, MessageLogging::Logged);

  const std::vector<std::string> lines = DatabaseErrorReport(error);
  // The callback holds `lines` and `ctx` by reference, so it may run only while ShowReport has not
  // returned. The clock is read when the user saves, so the entry carries that time and not the
  // time of the error.
  ctx.window.ShowReport(lines, ctx.programName, [&] {
    try {
      AppendErrorLog(ctx.dataFolder, ctx.programName, lines, LocalErrorLogTime(ctx.clock()));
    } catch (const std::system_error&) {
      // Another user may hold the name (a fifo, a link): the user is told, and the work goes on.
      ctx.hint.ShowStatusHint(HintKind::Warning,
                              "Nie można zapisać pliku " + ErrorLogPath(ctx.dataFolder, ctx.programName).string());
    }
  });

  if (advice) {
    // The desktop plays it with whatever it chooses: a file others may
    // change is not handed over.
    const db::TrustedFile video(DriverSettingsVideo(ctx.dataFolder).string());
    // A missing video is passed over silently, as it need not be installed; other refusals are
    // reported with their reason.
    if (video.trusted())
      ctx.opener.OpenDocument(video.path());
    else if (video.verdict() != db::Distrust::Missing)
      ctx.messages.ShowMessageBox(db::not_used::Caption, db::not_used::File + video.asked(), db::DistrustReason(video),
                                  MessageLogging::Logged);
  }
}

}  // namespace database
