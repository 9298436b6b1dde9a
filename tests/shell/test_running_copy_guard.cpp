// Two copies of one user never work on one working folder, whatever the
// temporary folder allows: the start-up's guard (what ProgramMain asks
// before it makes anything) when the running-copy socket cannot be used,
// because another user put something at its name or the temporary folder
// does not let the user make it, and when the working folder's own lock
// cannot be taken. The user is told in the program's message dialog.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "shell/ui/startup_windows.h"
#include "support/guarded_application.h"
#include "support/planting_copy.h"

namespace {

namespace fs = std::filesystem;

struct Shown {
  std::string caption, line1, line2;
  bool operator==(const Shown&) const = default;
};

class ShownMessages : public shell::StartupMessages {
 public:
  void ShowWarning(const std::string& caption, const std::string& line) override { shown.push_back({caption, line, ""}); }
  void ShowPlainMessage(const std::string& text, const std::string& caption) override {
    shown.push_back({caption, text, ""});
  }
  void ShowMessage(const std::string& caption, const std::string& line1, const std::string& line2) override {
    shown.push_back({caption, line1, line2});
  }
  std::vector<Shown> shown;
};

bool bindSocket(const std::string& at) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::memcpy(a.sun_path, at.c_str(), at.size());
  const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(fd);
  return bound;
}

class StartGuard : public testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "copies as other users are started by root only";
    support::TestApplication();
    std::string pattern = (fs::temp_directory_path() / "guard-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(pattern.data()));
    root_ = pattern;
    ASSERT_EQ(::chmod(root_.c_str(), 0755), 0);
    data_ = root_ / "dane";
    runtime_ = root_ / "tmp";
    ASSERT_TRUE(support::MakeTeamFolder(data_, false));
    fs::create_directories(runtime_);
  }
  void TearDown() override {
    std::error_code ec;
    if (!root_.empty()) fs::remove_all(root_, ec);
  }
  QString serverName(const char* user) const {
    return osx::RunningCopyServerName(QString::fromStdString(runtime_.string()), QString::fromLatin1(user),
                                      data_.string());
  }
  std::string working() const { return (data_ / "ROBOCZY").string(); }

  fs::path root_, data_, runtime_;
};

// Another user was first at the socket's name in the shared temporary
// folder: the first copy runs all the same, and a second start of the same
// user is kept off the working tables and told so. Once the first copy
// ends, the next start runs.
TEST_F(StartGuard, ASecondCopyIsRefusedWhereAnotherUserHoldsTheSocketsName) {
  ASSERT_EQ(::chmod(runtime_.c_str(), 01777), 0);
  const QString name = serverName("0");
  const std::string at = QFile::encodeName(name).toStdString();
  ASSERT_TRUE(support::PlantAs(support::kPlanter, [&] { return bindSocket(at); }));

  ShownMessages first, second, third;
  auto running = std::make_unique<shell::RunningCopyGuard>(shell::GuardRunningCopy(data_.string(), name, first));
  EXPECT_TRUE(running->runs());
  EXPECT_TRUE(first.shown.empty());

  const shell::RunningCopyGuard refused = shell::GuardRunningCopy(data_.string(), name, second);
  EXPECT_FALSE(refused.runs());
  EXPECT_EQ(refused.exitCode, 0);
  const std::vector<Shown> told = {{"Uwaga!", "Program jest już uruchomiony i pracuje na tabelach roboczych:", working()}};
  EXPECT_EQ(second.shown, told);

  struct stat st {};
  ASSERT_EQ(::lstat(at.c_str(), &st), 0);  // what the other user put there stays his
  EXPECT_EQ(st.st_uid, support::kPlanter);

  running.reset();
  EXPECT_TRUE(shell::GuardRunningCopy(data_.string(), name, third).runs());
  EXPECT_TRUE(third.shown.empty());
}

// The temporary folder does not let the user make the socket at all (a
// member of the team starts the program): the same.
TEST_F(StartGuard, ASecondCopyIsRefusedWhereTheTemporaryFolderIsClosedToTheUser) {
  ASSERT_EQ(::chmod(runtime_.c_str(), 0755), 0);
  const QString name = serverName("64203");
  const std::string working = this->working();
  EXPECT_TRUE(support::AsMember(support::kMemberA, [&] {
    ShownMessages first, second;
    const shell::RunningCopyGuard running = shell::GuardRunningCopy(data_.string(), name, first);
    const shell::RunningCopyGuard refused = shell::GuardRunningCopy(data_.string(), name, second);
    return running.runs() && first.shown.empty() && !refused.runs() && refused.exitCode == 0 &&
           second.shown == std::vector<Shown>{
                               {"Uwaga!", "Program jest już uruchomiony i pracuje na tabelach roboczych:", working}};
  }));
  EXPECT_FALSE(fs::exists(QFile::encodeName(name).toStdString()));
}

// Another user's file at the lock's name: replaced where the working folder
// lets the user do so (his own working folder, which his team may write);
// where a link stands there, or where no working folder of his own can be
// had and the shared one (the administrator's, sticky) does not let the
// file be replaced, the check cannot be made, and the start ends saying why
// rather than run unguarded.
TEST_F(StartGuard, ALockThatCannotBeTakenEndsTheStartWithItsReason) {
  ASSERT_EQ(::chmod(runtime_.c_str(), 0755), 0);  // no socket: the lock alone decides
  const std::string lockName = "uruchomiony-" + std::to_string(support::kMemberA) + ".lck";
  const auto asColleague = [](const std::function<bool()>& plant) {
    return support::AsMember(support::kMemberB, plant);
  };
  const auto file = [](const fs::path& at) { return static_cast<bool>(std::ofstream(at) << "x"); };
  struct Case {
    const char* name;
    bool ownWorkingFolder;  // else the administrator's sticky one, his own folder in it taken
    std::function<bool(const fs::path& working)> plant;  // at the lock's name in `working`
    const char* reason;                                  // "" runs
  };
  const Case cases[] = {
      {"a colleague's file in the user's working folder", true,
       [&](const fs::path& w) { return asColleague([&] { return file(w / lockName); }); }, ""},
      {"a colleague's link in the user's working folder", true,
       [&](const fs::path& w) {
         return asColleague([&] { return ::symlink("/etc/hostname", (w / lockName).c_str()) == 0; });
       },
       "Pod nazwą % jest dowiązanie symboliczne (właściciel: 64204)."},
      {"a colleague's file in the shared sticky working folder", false,
       [&](const fs::path& w) {
         return asColleague([&] { return file(w / "64203") && file(w / "64203-64203") && file(w / lockName); });
       },
       "Plik należy do innego użytkownika (64204), a folder nie pozwala go zastąpić."},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    data_ = root_ / ("dane" + std::to_string(++n));
    ASSERT_TRUE(support::MakeTeamFolder(data_, false));
    if (c.ownWorkingFolder) {
      ASSERT_TRUE(support::AsMember(support::kMemberA, [&] { return fs::create_directory(working()); }));
    } else {
      ASSERT_TRUE(support::MakeTeamFolder(working(), true));
    }
    ASSERT_TRUE(c.plant(working()));
    const fs::path lock = fs::path(working()) / lockName;
    std::string reason = c.reason;
    if (const auto at = reason.find('%'); at != std::string::npos) reason.replace(at, 1, lock.string());
    const QString name = serverName("64203");
    EXPECT_TRUE(support::AsMember(support::kMemberA, [&] {
      ShownMessages shown;
      const shell::RunningCopyGuard guard = shell::GuardRunningCopy(data_.string(), name, shown);
      if (reason.empty()) return guard.runs() && shown.shown.empty();
      return !guard.runs() && guard.exitCode == 1 &&
             shown.shown ==
                 std::vector<Shown>{{"Uwaga!", "Nie można sprawdzić, czy program już działa: " + lock.string(), reason}};
    }));
    struct stat st {};
    ASSERT_EQ(::lstat(lock.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, reason.empty() ? support::kMemberA : support::kMemberB);
  }
}

}  // namespace
