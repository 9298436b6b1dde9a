// The look-up of a newer version: the day and month rules with a scripted
// server, then the real HTTP client against a small server of the test's own
// on 127.0.0.1.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <map>
#include <optional>

#include "database/tables_config.h"
#include "qt_test_app.h"
#include "shell/ui/http_text_fetch.h"
#include "shell/version_check.h"
#include "support/message_recorder.h"

namespace {

using database::cfg::VersionCheckDay;
using database::cfg::VersionCheckMonth;
using support::CallKind;

// Expected both as a hint and as the dialog's first line. It ends in the bare number, so a body
// such as "7.40\r\n" must lose its line end before it is put into the sentence.
const char* kNewer = "Aktualna wersja programu powinna mieć numer: 7.40";

// One look-up with its own configuration row, window state and recorder, so that no case sees what
// another stored. `row` has to stay declared before `settings`, which is initialised from it.
struct Check {
  database::ConfigRecord row;
  database::ConfigSettings settings{row};
  database::MainWindowState state;
  support::MessageRecorder ui;
  std::vector<std::string> fetched;

  // A nullopt day or month stands for an empty field, as in a configuration that was never
  // checked.
  Check(const std::string& server, std::optional<int> day, std::optional<int> month) {
    settings.setText(shell::kVersionServer, server);
    settings.setInteger(VersionCheckDay, day);
    settings.setInteger(VersionCheckMonth, month);
  }
  void run(const shell::CalendarDay& today, const shell::TextFetcher& fetch) {
    // The one recorder fills two places of the context, so hints and dialogs both end up in `ui`.
    // The fetcher is wrapped to note each path before the call, so a fetch that fails is counted
    // too.
    shell::VersionCheckContext ctx{settings, state, ui, ui, [&](const std::string& s, const std::string& p) {
                                     fetched.push_back(p);
                                     return fetch(s, p);
                                   }};
    shell::CheckForNewerVersion("7.33b", today, ctx);
  }
  // The hint texts in the order they were given; dialogs are not among them.
  std::vector<std::string> hints() const {
    std::vector<std::string> out;
    for (const auto& c : ui.callsOf(CallKind::ShowStatusHint)) out.push_back(c.line1);
    return out;
  }
};

struct DayCase {
  const char* what;
  std::optional<int> day, month;  // stored A5, A6
  // What the scripted server returns for the release path and for the notice path; nullopt plays a
  // failed fetch.
  std::optional<std::string> release, notice;
  // The exact paths in order: an extra fetch fails the case just as a missing one does.
  std::vector<std::string> fetched;
  std::vector<std::string> hints;
  bool message;
  int dayAfter, monthAfter;
};

// The stored day decides whether the release is fetched, the stored month whether anything is
// shown and the notice fetched. With 13/12 stored on 14 December the release is fetched silently;
// with 14/11 only the notice is. A failed release fetch from 3/11 leaves 14/11, so the month still
// counts as unchecked.
TEST(VersionCheck, DayAndMonthRules) {
  const shell::CalendarDay today{2026, 12, 14};
  const std::string notice8 = "Wersja 8.0 beta. Więcej informacji na stronie http://serwer";
  const DayCase cases[] = {
      {"first start of a month", 3, 11, "7.40", "8.0 beta", {"/pomoc/wersja.txt", "/pomoc/wersja733.txt"},
       {kNewer, notice8}, true, 14, 12},
      {"never checked (empty fields)", std::nullopt, std::nullopt, "7.40\r\n", "7.9", {"/pomoc/wersja.txt",
       "/pomoc/wersja733.txt"}, {kNewer}, true, 14, 12},
      {"new day, same month: fetched, not shown", 13, 12, "7.40", "8.0", {"/pomoc/wersja.txt"}, {}, false, 14, 12},
      {"same day", 14, 12, "7.40", "8.0", {}, {}, false, 14, 12},
      {"same day, new month: only the notice", 14, 11, "7.40", "8.1", {"/pomoc/wersja733.txt"},
       {"Wersja 8.1. Więcej informacji na stronie http://serwer"}, false, 14, 12},
      {"running version", 3, 11, "7.33b", "x", {"/pomoc/wersja.txt", "/pomoc/wersja733.txt"}, {}, false, 14, 12},
      {"text holding 7.33", 3, 11, "wersja 7.33c", "x", {"/pomoc/wersja.txt", "/pomoc/wersja733.txt"}, {}, false,
       14, 12},
      {"server down: the day is stored, the check ends", 3, 11, std::nullopt, "8.0", {"/pomoc/wersja.txt"}, {},
       false, 14, 11},
      {"garbage body ends the check", 3, 11, std::string("\x01\xff\xfe", 3), "8.0", {"/pomoc/wersja.txt"}, {},
       false, 14, 11},
  };
  for (const DayCase& c : cases) {
    SCOPED_TRACE(c.what);
    Check check("http://serwer", c.day, c.month);
    check.run(today, [&](const std::string&, const std::string& path) {
      // Any path other than the release one gets the notice; that it was the right path is proved
      // by comparing `fetched`.
      return path == shell::kReleasePath ? c.release : c.notice;
    });
    EXPECT_EQ(check.fetched, c.fetched);
    EXPECT_EQ(check.hints(), c.hints);
    const auto dialogs = check.ui.dialogs();
    // An ASSERT, because `dialogs[0]` is read below.
    ASSERT_EQ(dialogs.size(), c.message ? 1u : 0u);
    if (c.message) {
      EXPECT_EQ(dialogs[0].caption, "Informacja");
      EXPECT_EQ(dialogs[0].line1, kNewer);
      EXPECT_FALSE(dialogs[0].logged);
    }
    EXPECT_EQ(check.settings.integer(VersionCheckDay), c.dayAfter);
    EXPECT_EQ(check.settings.integer(VersionCheckMonth), c.monthAfter);
  }
}

// The stored 1 and 1 differ from 14 and 12, so a look-up would be due; with no server nothing is
// fetched and both values stay as they were.
TEST(VersionCheck, NoServerMeansNoCheck) {
  Check check("", 1, 1);
  check.run({2026, 12, 14}, [](const std::string&, const std::string&) { return std::optional<std::string>("9"); });
  EXPECT_TRUE(check.fetched.empty());
  EXPECT_EQ(check.settings.integer(VersionCheckDay), 1);
  EXPECT_EQ(check.settings.integer(VersionCheckMonth), 1);
}

TEST(VersionCheck, PlainTextOnly) {
  // The first line alone is kept, with the blanks around it trimmed.
  EXPECT_EQ(shell::PlainVersionText("  7.40 \r\n  more lines\n"), "7.40");
  EXPECT_EQ(shell::PlainVersionText("<b>7.50</b>"), "<b>7.50</b>");  // shown as it is, never as markup
  EXPECT_EQ(shell::PlainVersionText("Wersja ósma"), "Wersja ósma");
  EXPECT_FALSE(shell::PlainVersionText(""));
  EXPECT_FALSE(shell::PlainVersionText(" \r\n"));
  // A control character inside the text refuses the whole of it, not just that character.
  EXPECT_FALSE(shell::PlainVersionText("7.4\x07"));
  // 0xC3 opens a two-byte sequence, and 0x28 cannot continue one.
  EXPECT_FALSE(shell::PlainVersionText("\xc3\x28"));  // no UTF-8
  EXPECT_FALSE(shell::PlainVersionText(std::string(201, '7')));
}

// --- over HTTP ---------------------------------------------------------------

// Answers GET requests from a table of path -> (status, body); a path not
// in the table gets 404. With `silent` it accepts and never answers.
class TinyHttpServer {
 public:
  std::map<std::string, std::pair<int, QByteArray>> resources;
  bool silent = false;
  // Paths in order of arrival, noted even when no answer follows.
  std::vector<std::string> requested;

  TinyHttpServer() {
    // Port 0 lets the system pick a free port, so that test runs side by side do not collide.
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      // One signal may stand for several waiting connections, hence the loop.
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { answer(socket); });
      }
    });
  }
  // The port reads 0 once the server is closed or if listening failed, so take the address before
  // `stop()`.
  std::string address() const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()); }
  void stop() { server_.close(); }

 private:
  void answer(QTcpSocket* socket) {
    // A request may arrive in pieces; they are gathered per socket until the blank line that ends
    // the headers.
    buffer_[socket] += socket->readAll();
    const QByteArray& request = buffer_[socket];
    if (!request.contains("\r\n\r\n")) return;
    // "GET /ok HTTP/1.1" splits into three parts, the path being the second.
    const QList<QByteArray> first = request.left(request.indexOf("\r\n")).split(' ');
    const std::string path = first.size() > 1 ? first[1].toStdString() : "";
    requested.push_back(path);
    if (silent) return;
    const auto it = resources.find(path);
    const int status = it == resources.end() ? 404 : it->second.first;
    const QByteArray body = it == resources.end() ? QByteArray("not found") : it->second.second;
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Error") +
                       "\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
                       QByteArray::number(body.size()) + "\r\n\r\n" + body;
    socket->write(reply);
    // Closes only after the reply still waiting in the socket has been written.
    socket->disconnectFromHost();
  }

  QTcpServer server_;
  std::map<QTcpSocket*, QByteArray> buffer_;
};

struct HttpCase {
  const char* what;
  std::optional<QByteArray> release;  // nullopt: the server is down
  std::vector<std::string> hints;
  bool message;
};

// Server and client share this thread, so the server can answer only while the fetch runs the
// event loop.
TEST(VersionCheckOverHttp, AgainstALocalServer) {
  ensureQtApplication();
  const HttpCase cases[] = {
      {"newer version", QByteArray("7.40\r\n"), {kNewer}, true},
      {"same version", QByteArray("7.33b\n"), {}, false},
      {"server down", std::nullopt, {}, false},
      {"garbage body", QByteArray("\x00\x01\x02\xff\xfe binary", 13), {}, false},
  };
  for (const HttpCase& c : cases) {
    SCOPED_TRACE(c.what);
    TinyHttpServer server;
    ASSERT_NE(server.address(), "http://127.0.0.1:0");
    if (c.release) server.resources["/pomoc/wersja.txt"] = {200, *c.release};
    server.resources["/pomoc/wersja733.txt"] = {200, "7.9"};
    const std::string address = server.address();
    // Closed after its address was taken, so the client is refused at a port that was real a
    // moment ago.
    if (!c.release) server.stop();
    // Day 1 and month 1 are both out of date, so the release and the notice are due; the notice
    // "7.9" adds no hint in any case.
    Check check(address, 1, 1);
    check.run({2026, 12, 14}, [](const std::string& s, const std::string& p) {
      return shell::FetchTextOverHttp(s, p, 2000);
    });
    EXPECT_EQ(check.hints(), c.hints);
    EXPECT_EQ(check.ui.dialogs().size(), c.message ? 1u : 0u);
    // The day is stored even when the server is down or sends garbage.
    EXPECT_EQ(check.settings.integer(VersionCheckDay), 14);
    // Nothing was requested from a closed server, and `front()` of an empty vector is undefined.
    if (c.release) {
      EXPECT_EQ(server.requested.front(), "/pomoc/wersja.txt");
    }
  }
}

TEST(VersionCheckOverHttp, FailuresGiveNothing) {
  ensureQtApplication();
  TinyHttpServer server;
  server.resources["/ok"] = {200, "7.40"};
  server.resources["/moved"] = {301, ""};
  // One byte over the longest body accepted.
  server.resources["/big"] = {200, QByteArray(shell::kLongestResource + 1, '7')};
  EXPECT_EQ(shell::FetchTextOverHttp(server.address(), "/ok"), "7.40");
  EXPECT_FALSE(shell::FetchTextOverHttp(server.address(), "/missing"));
  EXPECT_FALSE(shell::FetchTextOverHttp(server.address(), "/moved"));
  EXPECT_FALSE(shell::FetchTextOverHttp(server.address(), "/big"));
  // Only http and https, and a host.
  EXPECT_FALSE(shell::FetchTextOverHttp("file://", "/etc/hostname"));
  EXPECT_FALSE(shell::FetchTextOverHttp("ftp://127.0.0.1", "/x"));
  EXPECT_FALSE(shell::FetchTextOverHttp("nonsense", "/x"));
  // A server that never answers is given up after the time-out.
  server.silent = true;
  EXPECT_FALSE(shell::FetchTextOverHttp(server.address(), "/ok", 300));
  // The request before this one was for "/big", so "/ok" here shows that the server was reached
  // and the empty result came from its silence.
  EXPECT_EQ(server.requested.back(), "/ok");
}

}  // namespace
