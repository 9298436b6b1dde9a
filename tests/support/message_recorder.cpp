/*
 * Logs calls to the message, wait notice and status hint interfaces in one list, so tests can
 * check their order across the three. Questions go through ask(), which takes the answer from the
 * script, then from the fallback, and otherwise fails the running test; the answer is stored with
 * the call and returned. The wait notice also keeps its current lines in wait_, which clear()
 * leaves alone.
 */
#include "message_recorder.h"

#include <gtest/gtest.h>

namespace support {

using database::DialogAnswer;

namespace {

const char* kindName(CallKind kind) {
  // There is no default case, so a compiler that warns about unhandled enumerators can point at a
  // kind added later; the return after the switch covers values outside the enum.
  switch (kind) {
    case CallKind::Message: return "ShowMessageBox";
    case CallKind::YesNo: return "AskYesNo";
    case CallKind::YesNoCancel: return "AskYesNoCancel";
    case CallKind::MessageLog: return "MessageLog";
    case CallKind::ServiceLog: return "AppendServiceLog";
    case CallKind::ShowWaitNotice: return "ShowWaitNotice";
    case CallKind::CloseWaitNotice: return "CloseWaitNotice";
    case CallKind::ShowStatusHint: return "ShowStatusHint";
    case CallKind::HideStatusHint: return "HideStatusHint";
  }
  return "?";
}

// Both dialogs() and PrintTo rely on this test, so a new dialog kind must be added here to be
// listed and printed with its answer.
bool isDialog(CallKind kind) {
  return kind == CallKind::Message || kind == CallKind::YesNo || kind == CallKind::YesNoCancel;
}

// Compares by content, so a text equal to the keep marker leaves the old line standing.
void keepOrReplace(std::string& shown, std::string_view incoming) {
  if (incoming != database::kKeepWaitLine) shown = std::string(incoming);
}

}  // namespace

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RecordedCall. A logged message prints as ShowMessageBox("a", "b", "c", logged) -> and the number
// of its answer.
void PrintTo(const RecordedCall& call, std::ostream* os) {
  *os << kindName(call.kind) << "(";
  if (call.kind == CallKind::ShowStatusHint) {
    *os << static_cast<int>(call.hint) << ", \"" << call.line1 << "\"";
  } else {
    *os << "\"" << call.caption << "\", \"" << call.line1 << "\", \"" << call.line2 << "\"";
  }
  if (call.logged) *os << ", logged";
  *os << ")";
  if (isDialog(call.kind)) *os << " -> " << static_cast<int>(call.answer);
}

std::vector<RecordedCall> MessageRecorder::dialogs() const {
  std::vector<RecordedCall> out;
  for (const auto& c : calls_)
    if (isDialog(c.kind)) out.push_back(c);
  return out;
}

std::vector<RecordedCall> MessageRecorder::questions() const {
  std::vector<RecordedCall> out;
  for (const auto& c : calls_)
    if (c.kind == CallKind::YesNo || c.kind == CallKind::YesNoCancel) out.push_back(c);
  return out;
}

std::vector<RecordedCall> MessageRecorder::callsOf(CallKind kind) const {
  std::vector<RecordedCall> out;
  for (const auto& c : calls_)
    if (c.kind == kind) out.push_back(c);
  return out;
}

// Does not touch the script, so queued answers stay lined up with the questions even when messages
// come in between.
DialogAnswer MessageRecorder::ShowMessageBox(std::string_view caption, std::string_view line1,
                                             std::string_view line2,
                                             database::MessageLogging logging) {
  // The values follow the member order of RecordedCall (logged, a default hint, then the answer),
  // so reordering the struct would shift them.
  calls_.push_back({CallKind::Message, std::string(caption), std::string(line1),
                    std::string(line2), logging == database::MessageLogging::Logged, {},
                    DialogAnswer::Ok});
  return DialogAnswer::Ok;
}

DialogAnswer MessageRecorder::AskYesNo(std::string_view caption, std::string_view line1,
                                       std::string_view line2) {
  return ask(CallKind::YesNo, caption, line1, line2);
}

DialogAnswer MessageRecorder::AskYesNoCancel(std::string_view caption, std::string_view line1,
                                             std::string_view line2) {
  return ask(CallKind::YesNoCancel, caption, line1, line2);
}

// With Yes scripted and No as fallback, three questions get Yes, No, No. ADD_FAILURE does not stop
// the test, so the tested code still receives a usable answer and the question is still recorded.
DialogAnswer MessageRecorder::ask(CallKind kind, std::string_view caption,
                                  std::string_view line1, std::string_view line2) {
  const DialogAnswer escape = kind == CallKind::YesNo ? DialogAnswer::No : DialogAnswer::Cancel;
  DialogAnswer answer = escape;
  if (!script_.empty()) {
    answer = script_.front();
    script_.pop_front();
    // A yes/no question offers no Cancel, so a scripted one shows that script and questions are
    // out of step; it is used up, reported and replaced by No.
    if (kind == CallKind::YesNo && answer == DialogAnswer::Cancel) {
      ADD_FAILURE() << "scripted answer Cancel for a yes/no question \"" << caption << "\" / \""
                    << line1 << "\"";
      answer = escape;
    }
  } else if (fallback_) {
    answer = *fallback_;
    // No failure here: one fallback serves both kinds of question, so a general Cancel becomes No
    // where Cancel is not offered.
    if (kind == CallKind::YesNo && answer == DialogAnswer::Cancel) answer = escape;
  } else {
    ADD_FAILURE() << "unexpected question \"" << caption << "\" / \"" << line1 << "\" / \""
                  << line2 << "\" (no scripted answer)";
  }
  calls_.push_back({kind, std::string(caption), std::string(line1), std::string(line2), false,
                    {}, answer});
  return answer;
}

void MessageRecorder::MessageLog(std::string_view caption, std::string_view line1,
                                 std::string_view line2) {
  calls_.push_back({CallKind::MessageLog, std::string(caption), std::string(line1),
                    std::string(line2)});
}

void MessageRecorder::AppendServiceLog(std::string_view caption, std::string_view line1,
                                       std::string_view line2) {
  calls_.push_back({CallKind::ServiceLog, std::string(caption), std::string(line1),
                    std::string(line2)});
}

void MessageRecorder::ShowWaitNotice(std::string_view heading, std::string_view line2,
                                     std::string_view line3) {
  calls_.push_back({CallKind::ShowWaitNotice, std::string(heading), std::string(line2),
                    std::string(line3)});
  // The defaults apply just when no notice is up; otherwise the lines are updated in place. A
  // fresh notice given the keep marker twice and then "abc" holds Uwaga, Komunikat, abc.
  if (!wait_) wait_ = WaitLines{"Uwaga", "Komunikat", "Proszę czekać..."};
  keepOrReplace(wait_->heading, heading);
  keepOrReplace(wait_->line2, line2);
  keepOrReplace(wait_->line3, line3);
}

void MessageRecorder::CloseWaitNotice() {
  calls_.push_back({CallKind::CloseWaitNotice, {}, {}, {}});
  // Dropping the lines makes the next notice start from the defaults instead of the last texts.
  wait_.reset();
}

void MessageRecorder::ShowStatusHint(database::HintKind kind, std::string_view text) {
  RecordedCall call{CallKind::ShowStatusHint, {}, std::string(text), {}};
  call.hint = kind;
  calls_.push_back(std::move(call));
}

void MessageRecorder::HideStatusHint() {
  calls_.push_back({CallKind::HideStatusHint, {}, {}, {}});
}

}  // namespace support
