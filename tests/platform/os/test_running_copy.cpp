#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <memory>
#include <functional>
#include <string>
#include <vector>

#include "platform/os/running_copy.h"
#include "support/planting_copy.h"

using osx::RunningCopy;

namespace {

QCoreApplication& application() {
  static int argc = 1;
  static char name[] = "test_platform_os";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
  return app ? *app : *QCoreApplication::instance();
}

// Runs the event loop until the condition holds or two seconds pass.
template <class Condition>
bool processUntil(Condition done) {
  const QDeadlineTimer deadline(2000);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

class RunningCopyTest : public testing::Test {
 protected:
  void SetUp() override {
    application();
    ASSERT_TRUE(runtime_.isValid());
  }
  QString nameFor(const char* dataFolder) {
    return osx::RunningCopyServerName(runtime_.path(), QStringLiteral("1000"), dataFolder);
  }
  QTemporaryDir runtime_;
};

TEST_F(RunningCopyTest, SecondCopyTellsTheFirstToComeToTheFront) {
  const QString name = nameFor("/srv/dane");
  RunningCopy first(name);
  ASSERT_EQ(first.Acquire(), RunningCopy::Role::Primary);
  std::vector<int> received;
  first.OnMessage([&](int message) { received.push_back(message); });

  RunningCopy second(name);
  ASSERT_EQ(second.Acquire(), RunningCopy::Role::Secondary);
  EXPECT_TRUE(second.SendToRunningCopy(osx::kBringToFrontMessage));
  ASSERT_TRUE(processUntil([&] { return !received.empty(); }));
  EXPECT_EQ(received, std::vector<int>{6});

  // A third start is told the same and the first copy keeps running.
  RunningCopy third(name);
  ASSERT_EQ(third.Acquire(), RunningCopy::Role::Secondary);
  EXPECT_TRUE(third.SendToRunningCopy(osx::kBringToFrontMessage));
  ASSERT_TRUE(processUntil([&] { return received.size() == 2; }));
  EXPECT_EQ(first.role(), RunningCopy::Role::Primary);
}

TEST_F(RunningCopyTest, OtherDataFolderOrUserIsAnotherCopy) {
  RunningCopy first(nameFor("/srv/dane"));
  ASSERT_EQ(first.Acquire(), RunningCopy::Role::Primary);
  RunningCopy otherFolder(nameFor("/srv/inne"));
  EXPECT_EQ(otherFolder.Acquire(), RunningCopy::Role::Primary);
  RunningCopy otherUser(osx::RunningCopyServerName(runtime_.path(), QStringLiteral("1001"), "/srv/dane"));
  EXPECT_EQ(otherUser.Acquire(), RunningCopy::Role::Primary);
  // The same folder written differently is the same copy.
  RunningCopy sameFolder(nameFor("/srv/./dane/"));
  EXPECT_EQ(sameFolder.Acquire(), RunningCopy::Role::Secondary);
}

TEST_F(RunningCopyTest, SocketLeftByACrashedCopyIsReplaced) {
  const QString name = nameFor("/srv/dane");
  // What a crashed copy leaves: a socket file that nobody listens on.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray path = QFile::encodeName(name);
  ASSERT_LT(static_cast<std::size_t>(path.size()), sizeof address.sun_path);
  std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
  ASSERT_TRUE(QFile::exists(name));

  RunningCopy restarted(name);
  EXPECT_EQ(restarted.Acquire(), RunningCopy::Role::Primary);
  std::vector<int> received;
  restarted.OnMessage([&](int message) { received.push_back(message); });
  RunningCopy second(name);
  ASSERT_EQ(second.Acquire(), RunningCopy::Role::Secondary);
  second.SendToRunningCopy(osx::kBringToFrontMessage);
  EXPECT_TRUE(processUntil([&] { return received == std::vector<int>{6}; }));
}

TEST_F(RunningCopyTest, EndedCopyLeavesTheNameFree) {
  const QString name = nameFor("/srv/dane");
  {
    RunningCopy first(name);
    ASSERT_EQ(first.Acquire(), RunningCopy::Role::Primary);
  }
  EXPECT_FALSE(QFile::exists(name));
  RunningCopy next(name);
  EXPECT_EQ(next.Acquire(), RunningCopy::Role::Primary);
}

// Where there is no runtime folder of the user's own the name lies in the
// shared temporary folder, and another user can be first to put something
// there: a link to a socket of some other program, or a socket of theirs
// nobody listens on. The copy neither connects through the link nor removes
// what is not its own; it goes on without the socket, and the working
// folder's lock alone keeps a second copy off.
TEST_F(RunningCopyTest, WhatAnotherUserPutsAtTheNameIsNotOurs) {
  if (::geteuid() != 0) GTEST_SKIP() << "copies as other users are started by root only";
  const QByteArray folder = QFile::encodeName(runtime_.path());
  ASSERT_EQ(::chmod(folder.constData(), 01777), 0);
  // Some other program's socket, listening.
  const std::string service = folder.toStdString() + "/usluga.sock";
  const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
  ASSERT_GE(listening, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, service.c_str(), service.size());
  ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listening, 4), 0);

  struct Case {
    const char* name;
    std::function<bool(const std::string&)> plant;
  };
  const Case cases[] = {
      {"link to a socket", [&](const std::string& at) { return ::symlink(service.c_str(), at.c_str()) == 0; }},
      {"their socket",
       [](const std::string& at) {
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un a{};
         a.sun_family = AF_UNIX;
         std::memcpy(a.sun_path, at.c_str(), at.size());
         const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
         ::close(fd);
         return bound;
       }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString name = nameFor(("/srv/dane" + std::to_string(++n)).c_str());
    const std::string at = QFile::encodeName(name).toStdString();
    ASSERT_TRUE(support::PlantAs(support::kPlanter, [&] { return c.plant(at); }));
    RunningCopy copy(name);
    EXPECT_EQ(copy.Acquire(), RunningCopy::Role::Alone);
    struct stat st {};
    ASSERT_EQ(::lstat(at.c_str(), &st), 0);  // still there
    EXPECT_EQ(st.st_uid, support::kPlanter);
  }
  // Nobody connected to the other program's socket.
  EXPECT_LT(::accept(listening, nullptr, nullptr), 0);
  ::close(listening);
}

// The working folder's lock: made with the folder when it is missing, held
// by one copy at a time, free again when that copy ends; a link at the
// working folder's name is not followed.
TEST(WorkingFolderLock, OneCopyAtATimeWorksOnTheFolder) {
  QTemporaryDir data;
  ASSERT_TRUE(data.isValid());
  const std::string working = data.filePath(QStringLiteral("ROBOCZY")).toStdString();
  using State = osx::WorkingFolderLock::State;
  auto first = std::make_unique<osx::WorkingFolderLock>(working);
  ASSERT_EQ(first->Acquire(), State::Held);
  EXPECT_TRUE(QFileInfo(QString::fromStdString(working)).isDir());
  EXPECT_EQ(first->file(), working + "/uruchomiony-" + std::to_string(::geteuid()) + ".lck");
  osx::WorkingFolderLock second(working);
  EXPECT_EQ(second.Acquire(), State::HeldByAnotherCopy);
  first.reset();
  osx::WorkingFolderLock third(working);
  EXPECT_EQ(third.Acquire(), State::Held);

  const std::string linked = data.filePath(QStringLiteral("inny")).toStdString();
  ASSERT_EQ(::symlink(working.c_str(), linked.c_str()), 0);
  osx::WorkingFolderLock throughLink(linked);
  EXPECT_EQ(throughLink.Acquire(), State::Unchecked);
  EXPECT_NE(throughLink.error(), 0);
  EXPECT_EQ(throughLink.at(), linked);
}

TEST(RunningCopyName, IsPrivateToTheUserAndTheDataFolder) {
  const QString a = osx::RunningCopyServerName("/run/user/1000", "1000", "/srv/dane");
  EXPECT_TRUE(a.startsWith("/run/user/1000/"));
  EXPECT_EQ(a, osx::RunningCopyServerName("/run/user/1000", "1000", "/srv/dane"));
  EXPECT_NE(a, osx::RunningCopyServerName("/run/user/1000", "1000", "/srv/dane2"));
  EXPECT_NE(a, osx::RunningCopyServerName("/run/user/1000", "1001", "/srv/dane"));
  EXPECT_LT(a.toUtf8().size(), 100);  // fits a socket address
  EXPECT_LT(osx::RunningCopyServerName(std::string(300, 'x')).toUtf8().size(), 108);
}

}  // namespace
