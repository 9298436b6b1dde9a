#include "platform/os/running_copy.h"

#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>

#include "platform/db/file_at_name.h"

namespace osx {

namespace {

constexpr int kConnectTimeoutMs = 1000;
constexpr int kWriteTimeoutMs = 1000;
const char kServerPrefix[] = "profile-sieci";
// A message is a short line; a peer that sends more without a line end is
// not one of ours.
constexpr std::size_t kLongestLine = 64;

QString canonicalFolder(std::string_view dataFolder) {
  const QString folder = QString::fromUtf8(dataFolder.data(), static_cast<qsizetype>(dataFolder.size()));
  const QFileInfo info(folder.isEmpty() ? QStringLiteral("/") : folder);
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// The socket address of the name; false when the path does not fit.
bool addressOf(const QString& name, sockaddr_un& address) {
  const QByteArray path = QFile::encodeName(name);
  address = sockaddr_un{};
  address.sun_family = AF_UNIX;
  if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
  return true;
}

int unixSocket() { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0); }

// Waits until the socket can be written or the time is up.
bool waitWritable(int fd, int timeoutMs) {
  pollfd p{fd, POLLOUT, 0};
  int r;
  while ((r = ::poll(&p, 1, timeoutMs)) < 0 && errno == EINTR) {
  }
  return r > 0 && (p.revents & POLLOUT) != 0 && (p.revents & (POLLERR | POLLHUP)) == 0;
}

// A connection to a listening copy; -1 when nobody answers on the name.
int connectTo(const QString& name) {
  sockaddr_un address;
  if (!addressOf(name, address)) return -1;
  const int fd = unixSocket();
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
  if ((errno == EINPROGRESS || errno == EAGAIN) && waitWritable(fd, kConnectTimeoutMs)) {
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0) return fd;
  }
  ::close(fd);
  return -1;
}

// The line's number, spaces around it allowed.
bool parseMessage(std::string_view line, int& message) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
  while (!line.empty() && blank(line.front())) line.remove_prefix(1);
  while (!line.empty() && blank(line.back())) line.remove_suffix(1);
  if (line.empty()) return false;
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), message);
  return error == std::errc() && end == line.data() + line.size();
}

}  // namespace

QString RunningCopyServerName(const QString& runtimeFolder, const QString& userId,
                              std::string_view dataFolder) {
  const QByteArray hash =
      QCryptographicHash::hash(canonicalFolder(dataFolder).toUtf8(), QCryptographicHash::Sha1).toHex();
  return QDir(runtimeFolder).filePath(QStringLiteral("%1-%2-%3")
                                          .arg(QLatin1String(kServerPrefix), userId,
                                               QString::fromLatin1(hash.left(16))));
}

QString RunningCopyServerName(std::string_view dataFolder) {
  QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (runtime.isEmpty() || !QFileInfo(runtime).isDir()) runtime = QDir::tempPath();
  return RunningCopyServerName(runtime, QString::number(::getuid()), dataFolder);
}

// A later copy connected to the primary one, with what it sent so far.
struct RunningCopy::Peer {
  int fd = -1;
  // Freed through the event loop: a peer ends inside its notifier's signal.
  QSocketNotifier* notifier = nullptr;
  std::string received;
};

RunningCopy::RunningCopy(QString serverName) : name_(std::move(serverName)) {}

RunningCopy::~RunningCopy() {
  for (auto& peer : peers_) {
    delete peer->notifier;
    ::close(peer->fd);
  }
  serverNotifier_.reset();
  if (server_ >= 0) {
    ::close(server_);
    ::unlink(QFile::encodeName(name_).constData());  // the name is free again
  }
  if (socket_ >= 0) ::close(socket_);
}

bool RunningCopy::listen() {
  sockaddr_un address;
  if (!addressOf(name_, address)) return false;
  const int fd = unixSocket();
  if (fd < 0) return false;
  // Bound under the name itself: a name that exists (a running copy's, or a
  // crashed one's) is never taken over here.
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0) {
    ::close(fd);
    return false;
  }
  server_ = fd;
  return true;
}

RunningCopy::Role RunningCopy::Acquire() {
  if (decided_) return role_;
  decided_ = true;
  if (listen()) {
    acceptConnections();
    return role_ = Role::Primary;
  }
  // The name is taken: by a running copy, or by the socket file of one that
  // crashed. Only a running copy answers. Where the folder is shared (the
  // temporary folder), only a socket of this user's own is one of ours:
  // anything else another user put at the name (a link to some other
  // socket, a socket or file of theirs) is neither spoken to nor removed.
  struct stat st {};
  if (::lstat(QFile::encodeName(name_).constData(), &st) == 0 &&
      (!S_ISSOCK(st.st_mode) || st.st_uid != ::geteuid()))
    return role_ = Role::Alone;
  socket_ = connectTo(name_);
  if (socket_ >= 0) return role_ = Role::Secondary;
  ::unlink(QFile::encodeName(name_).constData());
  if (listen()) {
    acceptConnections();
    return role_ = Role::Primary;
  }
  return role_ = Role::Alone;
}

void RunningCopy::acceptConnections() {
  serverNotifier_ = std::make_unique<QSocketNotifier>(server_, QSocketNotifier::Read);
  QObject::connect(serverNotifier_.get(), &QSocketNotifier::activated, serverNotifier_.get(), [this] {
    for (int fd; (fd = ::accept4(server_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0;) {
      auto peer = std::make_unique<Peer>();
      peer->fd = fd;
      peer->notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
      Peer* p = peer.get();
      QObject::connect(p->notifier, &QSocketNotifier::activated, p->notifier, [this, p] { readPeer(*p); });
      peers_.push_back(std::move(peer));
    }
  });
}

void RunningCopy::readPeer(Peer& peer) {
  char buffer[256];
  for (;;) {
    const ssize_t n = ::read(peer.fd, buffer, sizeof buffer);
    if (n > 0) {
      peer.received.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    const bool ended = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
    for (std::size_t end; (end = peer.received.find('\n')) != std::string::npos;) {
      int message = 0;
      const bool ok = parseMessage(std::string_view(peer.received).substr(0, end), message);
      peer.received.erase(0, end + 1);
      if (ok && handler_) handler_(message);
    }
    if (ended || peer.received.size() > kLongestLine) dropPeer(peer);
    return;
  }
}

void RunningCopy::dropPeer(Peer& peer) {
  peer.notifier->setEnabled(false);
  peer.notifier->deleteLater();
  ::close(peer.fd);
  std::erase_if(peers_, [&peer](const std::unique_ptr<Peer>& p) { return p.get() == &peer; });
}

bool RunningCopy::SendToRunningCopy(int message) {
  if (role_ != Role::Secondary || socket_ < 0) return false;
  const std::string line = std::to_string(message) + '\n';
  std::size_t written = 0;
  while (written < line.size()) {
    const ssize_t n = ::send(socket_, line.data() + written, line.size() - written, MSG_NOSIGNAL);
    if (n > 0) {
      written += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitWritable(socket_, kWriteTimeoutMs)) {
      continue;
    } else {
      break;
    }
  }
  ::close(socket_);
  socket_ = -1;
  return written == line.size();
}

std::string WorkingFolderLock::FileName() { return "uruchomiony-" + std::to_string(::geteuid()) + ".lck"; }

WorkingFolderLock::WorkingFolderLock(std::string workingFolder)
    : folder_(std::move(workingFolder)), file_((std::filesystem::path(folder_) / FileName()).string()) {}

WorkingFolderLock::~WorkingFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

WorkingFolderLock::State WorkingFolderLock::Acquire() {
  if (decided_) return state_;
  decided_ = true;
  std::error_code ec;
  std::filesystem::create_directory(folder_, ec);
  // The folder is held from the moment it is reached without following a
  // link at its name; the file is one of the user's own there (another
  // user's at the name is replaced where the folder allows it).
  const db::HeldFolder folder(folder_);
  if (!folder.held()) {
    error_ = errno;
    at_ = folder_;
    return state_ = State::Unchecked;
  }
  at_ = file_;
  fd_ = db::OpenFileAtName(folder.at(FileName()), db::AtName::Own, 0644);
  if (fd_ < 0) {
    error_ = errno;
    return state_ = State::Unchecked;
  }
  int locked;
  while ((locked = ::flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (locked == 0) return state_ = State::Held;
  error_ = errno;
  ::close(fd_);
  fd_ = -1;
  return state_ = error_ == EWOULDBLOCK ? State::HeldByAnotherCopy : State::Unchecked;
}

}  // namespace osx
