#include "shell/ui/http_text_fetch.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace shell {

std::optional<std::string> FetchTextOverHttp(const std::string& server, const std::string& path, int timeoutMs) {
  const QUrl url(QString::fromStdString(server + path), QUrl::StrictMode);
  if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) ||
      url.host().isEmpty())
    return std::nullopt;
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
  std::optional<std::string> result;
  if (reply->isFinished() && reply->error() == QNetworkReply::NoError &&
      reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200) {
    const QByteArray body = reply->read(kLongestResource + 1);
    if (body.size() <= kLongestResource) result = body.toStdString();
  }
  reply->abort();
  delete reply;
  return result;
}

}  // namespace shell
