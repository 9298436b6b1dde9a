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

}  // namespace osx
