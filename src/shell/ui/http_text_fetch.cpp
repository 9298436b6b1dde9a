#include "shell/ui/http_text_fetch.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace shell {

namespace {

using FetchEntry = bool (*)(const char* server, const char* path, int timeoutMs, long long longest,
                            std::string* body);

// The module beside the program, else where this build made it. Loaded once
// and kept for the run; nullptr when it cannot be loaded.
FetchEntry fetchEntry() {
  static const FetchEntry entry = [] () -> FetchEntry {
    QStringList candidates{QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kHttpModuleName))};
#ifdef PROFILE_HTTP_MODULE
    candidates << QStringLiteral(PROFILE_HTTP_MODULE);
#endif
    for (const QString& file : candidates) {
      QLibrary module(file);
      if (!module.load()) continue;
      if (auto f = reinterpret_cast<FetchEntry>(module.resolve("ProfileFetchTextOverHttp"))) return f;
    }
    return nullptr;
  }();
  return entry;
}

}  // namespace

std::optional<std::string> FetchTextOverHttp(const std::string& server, const std::string& path, int timeoutMs) {
  const FetchEntry fetch = fetchEntry();
  if (!fetch) return std::nullopt;
  std::string body;
  if (!fetch(server.c_str(), path.c_str(), timeoutMs, kLongestResource, &body)) return std::nullopt;
  return body;
}

}  // namespace shell
