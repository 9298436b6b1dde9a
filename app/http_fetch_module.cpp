// The version check's HTTP(S) GET, built as a module of its own that the
// program loads when a check first needs it (shell/ui/http_text_fetch.cpp):
// Qt Network, with the proxy, GSSAPI and Kerberos libraries it brings, is
// then mapped only into a run that looks a version up, not into every start.

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "shell/ui/http_text_fetch.h"

extern "C" __attribute__((visibility("default"))) bool ProfileFetchTextOverHttp(
    const char* server, const char* path, int timeoutMs, long long longest, std::string* body) {
  const QUrl url(QString::fromUtf8(server) + QString::fromUtf8(path), QUrl::StrictMode);
  if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) ||
      url.host().isEmpty())
    return false;
  QNetworkAccessManager manager;
  manager.setObjectName(QStringLiteral("IdHTTP1"));
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  request.setTransferTimeout(timeoutMs);
  QNetworkReply* reply = manager.get(request);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // A guard above the transfer time-out, should the reply never finish.
  QTimer::singleShot(timeoutMs + 1000, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  bool fetched = false;
  if (reply->isFinished() && reply->error() == QNetworkReply::NoError &&
      reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200) {
    const QByteArray read = reply->read(longest + 1);
    if (read.size() <= longest) {
      *body = read.toStdString();
      fetched = true;
    }
  }
  reply->abort();
  delete reply;
  return fetched;
}
