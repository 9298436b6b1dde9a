/*
 * Fetches a short text through a separately loaded module. The first fetch looks for the module
 * among the candidate files and resolves its one entry point; later fetches reuse that result. A
 * missing module and a failed transfer look the same to the caller: nullopt.
 */
#include "shell/ui/http_text_fetch.h"

#include <QCoreApplication>
#include <QDir>

#include "platform/db/trusted_file.h"

namespace shell {

namespace {

using FetchEntry = bool (*)(const char* server, const char* path, int timeoutMs, long long longest,
                            std::string* body);

// The module beside the program, else where this build made it. Loaded once
// and kept for the run; nullptr when it cannot be loaded.
FetchEntry fetchEntry(const ModuleRefused& refused) {
  // A null result is kept too, so a failed load is not tried again. Only the first caller's
  // `refused` is used, and only during this initialisation, which makes capturing it by reference
  // sufficient.
  static const FetchEntry entry = [&refused]() -> FetchEntry {
    std::vector<std::string> candidates{
        QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kHttpModuleName)).toStdString()};
#ifdef PROFILE_HTTP_MODULE
    candidates.emplace_back(PROFILE_HTTP_MODULE);
#endif
    return reinterpret_cast<FetchEntry>(
        db::TrustedLibrarySymbol(LoadTrustedModule(candidates, refused), "ProfileFetchTextOverHttp"));
  }();
  return entry;
}

}  // namespace

void* LoadTrustedModule(const std::vector<std::string>& candidates, const ModuleRefused& refused) {
  for (const std::string& file : candidates) {
    db::TrustedFile module(file);
    // An absent file is passed over without telling `refused`.
    if (module.verdict() == db::Distrust::Missing) continue;
    if (!module.trusted()) {
      if (refused) refused(db::not_used::Module + file, db::DistrustReason(module));
      continue;
    }
    // A file that fails to load here is skipped silently and the next candidate is tried.
    if (void* loaded = db::LoadTrustedLibrary(module)) return loaded;
  }
  return nullptr;
}

std::optional<std::string> FetchTextOverHttp(const std::string& server, const std::string& path, int timeoutMs,
                                             const ModuleRefused& refused) {
  const FetchEntry fetch = fetchEntry(refused);
  if (!fetch) return std::nullopt;
  std::string body;
  if (!fetch(server.c_str(), path.c_str(), timeoutMs, kLongestResource, &body)) return std::nullopt;
  // An empty body after a successful fetch is still a value, not nullopt.
  return body;
}

}  // namespace shell
