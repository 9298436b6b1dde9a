#pragma once
// One running copy of the program per user and data folder. The first copy
// listens on a local socket; a later copy finds it there, tells it to come to
// the front and ends. A socket file left behind by a copy that crashed is
// recognised (nobody answers on it) and replaced.
//
// The socket is a plain Unix-domain socket watched by the event loop through
// Qt Core: Qt's local sockets would bring Qt Network, with its proxy and
// Kerberos libraries, into every start of the program for one short line.

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QSocketNotifier;

namespace osx {

// The message a later copy sends to the running one. It stands for the
// window message WM_USER with wParam 6 of the desktop original: "come to the
// front".
inline constexpr int kBringToFrontMessage = 6;

// The socket path: <runtime folder>/<prefix>-<user id>-<hash of the data
// folder>. The runtime folder is $XDG_RUNTIME_DIR (private to the user) when
// it exists, else the system's temporary folder.
QString RunningCopyServerName(std::string_view dataFolder);
QString RunningCopyServerName(const QString& runtimeFolder, const QString& userId,
                              std::string_view dataFolder);

class RunningCopy {
 public:
  enum class Role {
    Primary,    // this process is the running copy and listens
    Secondary,  // another copy runs; this one should tell it and end
    Alone,      // neither listening nor finding another copy worked
  };

  explicit RunningCopy(QString serverName);
  ~RunningCopy();
  RunningCopy(const RunningCopy&) = delete;
  RunningCopy& operator=(const RunningCopy&) = delete;

  // Decides the role once; later calls return the same role.
  Role Acquire();
  Role role() const { return role_; }
  const QString& serverName() const { return name_; }

  // Secondary: sends the message to the running copy. False when it could
  // not be delivered.
  bool SendToRunningCopy(int message);

  // Primary: called from the event loop for every message that arrives.
  void OnMessage(std::function<void(int)> handler) { handler_ = std::move(handler); }

 private:
  struct Peer;
  bool listen();
  void acceptConnections();
  void readPeer(Peer& peer);
  void dropPeer(Peer& peer);

  QString name_;
  Role role_ = Role::Alone;
  bool decided_ = false;
  int server_ = -1;  // the listening socket of the primary copy
  int socket_ = -1;  // the connection of a secondary copy to the primary
  std::unique_ptr<QSocketNotifier> serverNotifier_;
  std::vector<std::unique_ptr<Peer>> peers_;
  std::function<void(int)> handler_;
};

// The working folder's own guard against a second copy of the same user:
// an exclusive whole-file lock (flock) held while the copy runs on a file of
// the user's own in the working folder. The socket above only finds a copy
// where the runtime folder lets it; this lock lies beside the working tables
// themselves, so that two copies of one user never work on them together,
// whatever the temporary folder allows. The file is left in place when the
// copy ends: the lock, not the file, says that a copy runs.
class WorkingFolderLock {
 public:
  enum class State {
    Held,               // this copy holds it
    HeldByAnotherCopy,  // a copy of this user works on the folder
    Unchecked,          // the lock could not be taken: error() and at() say why
  };

  // The lock file's name in the working folder, the user's id in it.
  static std::string FileName();

  explicit WorkingFolderLock(std::string workingFolder);
  ~WorkingFolderLock();
  WorkingFolderLock(const WorkingFolderLock&) = delete;
  WorkingFolderLock& operator=(const WorkingFolderLock&) = delete;

  // Makes the working folder when it is missing and takes the lock; decided
  // once, later calls return the same state.
  State Acquire();
  const std::string& folder() const { return folder_; }
  const std::string& file() const { return file_; }
  // Unchecked: the errno of the failure and what it failed at (the folder
  // or the file). ELOOP a link there, EINVAL no regular file of one name,
  // EPERM another user's file that the folder does not let be replaced.
  int error() const { return error_; }
  const std::string& at() const { return at_; }

 private:
  std::string folder_, file_, at_;
  State state_ = State::Unchecked;
  bool decided_ = false;
  int fd_ = -1;
  int error_ = 0;
};

}  // namespace osx
