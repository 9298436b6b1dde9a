/*
 * Formats a timed entry and appends it to one of two log files, opening and closing the file for
 * each entry. Both public append methods go through the same private append and differ in the
 * file, the flag and the fallback they use. Each log has its own flag, which lets only the first
 * of a run of failures be reported and is cleared by the next successful write. Failures come back
 * as false.
 */
#include "shell/message_log.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>

#include "platform/db/file_at_name.h"
#include "platform/text/codepage.h"

namespace shell {

namespace {

constexpr std::string_view kCrLf = "\r\n";

void appendLine(std::string& out, std::string_view utf8) {
  out += text::toWin1250(utf8);
  out += kCrLf;
}

}  // namespace

// Uses localtime_r, which fills the caller's structure instead of a shared static one. The tm
// fields count years from 1900 and months from 0, so 112 and 4 become 2012 and 5.
LogTime localLogTime(std::chrono::system_clock::time_point when) {
  using namespace std::chrono;
  const std::time_t seconds = system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  auto ms = duration_cast<milliseconds>(when.time_since_epoch()).count() % 1000;
  // The remainder takes the sign of the count, so a time before the epoch can give -250, which
  // becomes 750.
  if (ms < 0) ms += 1000;
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
          local.tm_min,         local.tm_sec,     static_cast<int>(ms)};
}

std::string formatLogEntry(const LogTime& t, std::string_view caption, std::string_view line1,
                           std::string_view line2) {
  std::string out = std::to_string(t.year) + "-" + std::to_string(t.month) + "-" +
                    std::to_string(t.day) + "   " + std::to_string(t.hour) + ":" +
                    std::to_string(t.minute) + " : " + std::to_string(t.second) + ":" +
                    std::to_string(t.millisecond);
  out += kCrLf;
  // An empty text still adds its line end, so the entry keeps its five lines.
  appendLine(out, caption);
  appendLine(out, line1);
  appendLine(out, line2);
  out += kCrLf;
  return out;
}

MessageLogs::Clock MessageLogs::defaultClock() {
  return [] { return std::chrono::system_clock::now(); };
}

// An empty clock or a null stream falls back to the system clock and std::cerr. The stream is not
// owned and must outlive this object.
MessageLogs::MessageLogs(std::filesystem::path dataFolder, Clock clock, std::ostream* errors)
    : folder_(std::move(dataFolder)),
      clock_(clock ? std::move(clock) : defaultClock()),
      errors_(errors ? errors : &std::cerr) {}

std::filesystem::path MessageLogs::messageLogPath() const { return folder_ / kMessageLogName; }
std::filesystem::path MessageLogs::serviceLogPath() const { return folder_ / kServiceLogName; }

bool MessageLogs::appendMessage(std::string_view caption, std::string_view line1,
                                std::string_view line2) {
  std::string error;
  if (append(messageLogPath(), caption, line1, line2, &error)) {
    messageFailureReported_ = false;
    return true;
  }
  if (!messageFailureReported_) {
    // Set before reporting, because the notice may log again: that nested call fails, finds the
    // flag set and returns without a second report.
    messageFailureReported_ = true;
    reportFailure(messageLogPath(), error, true);
  }
  return false;
}

bool MessageLogs::appendService(std::string_view caption, std::string_view line1,
                                std::string_view line2) {
  std::string error;
  if (append(serviceLogPath(), caption, line1, line2, &error)) {
    serviceFailureReported_ = false;
    return true;
  }
  if (!serviceFailureReported_) {
    serviceFailureReported_ = true;
    // Passes false, since the service log cannot record its own failure; the report goes straight
    // to the error stream.
    reportFailure(serviceLogPath(), error, false);
  }
  return false;
}

bool MessageLogs::append(const std::filesystem::path& file, std::string_view caption,
                         std::string_view line1, std::string_view line2, std::string* error) {
  const std::string entry = formatLogEntry(localLogTime(clock_()), caption, line1, line2);
  // The data folder may be shared: a link or a second name put at the log's
  // name is refused, never written through.
  const int fd = db::OpenFileAtName(file.string(), db::AtName::Append);
  std::FILE* f = fd < 0 ? nullptr : ::fdopen(fd, "ab");
  // After a successful fdopen the FILE owns the descriptor and fclose releases it; only when
  // fdopen fails must it be closed here.
  if (fd >= 0 && !f) ::close(fd);
  if (!f) {
    *error = std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(entry.data(), 1, entry.size(), f) == entry.size();
  int savedErrno = errno;
  // The flush stands before ok so that it runs even after a short write. Buffered data may fail to
  // reach the file only at this point, so fwrite's count alone does not prove success.
  ok = std::fflush(f) == 0 && ok;
  if (!ok) savedErrno = errno;
  // Closes in every case, but its error counts only when nothing failed earlier, so the first
  // cause is kept.
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    savedErrno = errno;
  }
  if (!ok) *error = std::strerror(savedErrno);
  return ok;
}

void MessageLogs::reportFailure(const std::filesystem::path& file, const std::string& error,
                                bool tryServiceLog) {
  const std::string line1 = "Nie można zapisać pliku " + file.string();
  std::string ignored;
  // Calls append directly rather than appendService, so a failure here neither touches the service
  // log's flag nor starts another report. On a full disk both writes fail and the stream gets the
  // message log's error; the service log's own is dropped.
  if (!tryServiceLog || !append(serviceLogPath(), "Błąd zapisu dziennika", line1, error, &ignored))
    *errors_ << "Błąd zapisu dziennika: " << line1 << ": " << error << std::endl;
  if (!failureNotice_) return;
  // The log's gate is already shut, so a notice that logs in turn cannot come
  // back here for the same log; whatever it throws stays here.
  try {
    failureNotice_(line1);
  } catch (...) {
    *errors_ << "Błąd zapisu dziennika nie został pokazany: " << line1 << std::endl;
  }
}

}  // namespace shell
