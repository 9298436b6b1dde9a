#include "platform/os/running_copy.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QObject>

namespace osx {

namespace {

constexpr int kConnectTimeoutMs = 1000;
constexpr int kWriteTimeoutMs = 1000;
const char kServerPrefix[] = "profile-sieci";

QString canonicalFolder(std::string_view dataFolder) {
  const QString folder = QString::fromUtf8(dataFolder.data(), static_cast<qsizetype>(dataFolder.size()));
  const QFileInfo info(folder.isEmpty() ? QStringLiteral("/") : folder);
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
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

RunningCopy::RunningCopy(QString serverName) : name_(std::move(serverName)) {}

RunningCopy::~RunningCopy() {
  if (server_) server_->close();  // removes the socket file
}

bool RunningCopy::listen() {
  auto server = std::make_unique<QLocalServer>();
  // No socket options: with them the server binds elsewhere and renames the
  // socket over the name, which would take it from a running copy.
  if (!server->listen(name_)) return false;
  server_ = std::move(server);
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
  // crashed. Only a running copy answers.
  auto socket = std::make_unique<QLocalSocket>();
  socket->connectToServer(name_);
  if (socket->waitForConnected(kConnectTimeoutMs)) {
    socket_ = std::move(socket);
    return role_ = Role::Secondary;
  }
  QLocalServer::removeServer(name_);
  if (listen()) {
    acceptConnections();
    return role_ = Role::Primary;
  }
  return role_ = Role::Alone;
}

void RunningCopy::acceptConnections() {
  QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] {
    while (QLocalSocket* peer = server_->nextPendingConnection()) {
      QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
      QObject::connect(peer, &QLocalSocket::readyRead, peer, [this, peer] {
        while (peer->canReadLine()) {
          bool ok = false;
          const int message = peer->readLine().trimmed().toInt(&ok);
          if (ok && handler_) handler_(message);
        }
      });
    }
  });
}

bool RunningCopy::SendToRunningCopy(int message) {
  if (role_ != Role::Secondary || !socket_) return false;
  socket_->write(QByteArray::number(message) + '\n');
  socket_->flush();
  while (socket_->bytesToWrite() > 0 && socket_->waitForBytesWritten(kWriteTimeoutMs)) {
  }
  const bool sent = socket_->bytesToWrite() == 0;
  socket_->disconnectFromServer();
  if (socket_->state() != QLocalSocket::UnconnectedState) socket_->waitForDisconnected(kWriteTimeoutMs);
  return sent;
}

}  // namespace osx
