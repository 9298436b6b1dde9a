#pragma once
// The message log "Komunikaty.err" and the service log "Serwis.err" in the
// data folder. Other programs and the user read them with Windows tools, so
// they hold Windows-1250 text with CR LF line ends and only ever grow.
//
// One entry is five lines: the date and time, the caption, line 1, line 2 and
// an empty line. The first line is year-month-day, three blanks, then
// hour:minute : second:millisecond, every number without leading zeros
// ("2012-5-7   9:5 : 3:42").

#include <chrono>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace shell {

inline constexpr std::string_view kMessageLogName = "Komunikaty.err";
inline constexpr std::string_view kServiceLogName = "Serwis.err";

struct LogTime {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

// Local date and time of a clock reading.
LogTime localLogTime(std::chrono::system_clock::time_point when);

// One entry as the bytes written to the file.
std::string formatLogEntry(const LogTime& when, std::string_view caption,
                           std::string_view line1, std::string_view line2);

// Appends entries to the two logs. A log that cannot be written is reported
// once, in the service log or, when that fails too, on the error stream, and
// to the failure notice; it is reported again only after a write to it has
// succeeded meanwhile. No write throws: a log must never stop the message it
// records.
class MessageLogs {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;
  // Told "Nie można zapisać pliku " + the log's path, so that the user learns
  // of a log that is not kept (the running program shows it in a hint).
  using FailureNotice = std::function<void(const std::string& text)>;

  explicit MessageLogs(std::filesystem::path dataFolder, Clock clock = defaultClock(),
                       std::ostream* errors = nullptr);

  bool appendMessage(std::string_view caption, std::string_view line1, std::string_view line2);
  bool appendService(std::string_view caption, std::string_view line1, std::string_view line2);

  std::filesystem::path messageLogPath() const;
  std::filesystem::path serviceLogPath() const;

  void setFailureNotice(FailureNotice notice) { failureNotice_ = std::move(notice); }

 private:
  static Clock defaultClock();
  bool append(const std::filesystem::path& file, std::string_view caption,
              std::string_view line1, std::string_view line2, std::string* error);
  void reportFailure(const std::filesystem::path& file, const std::string& error,
                     bool tryServiceLog);

  std::filesystem::path folder_;
  Clock clock_;
  std::ostream* errors_;
  FailureNotice failureNotice_;
  bool messageFailureReported_ = false;
  bool serviceFailureReported_ = false;
};

}  // namespace shell
