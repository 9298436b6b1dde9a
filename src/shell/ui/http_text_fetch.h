#pragma once
// One synchronous GET of a small text resource over HTTP(S) with Qt Network,
// for the version check. The wait runs a local event loop that takes no user
// input; every failure (no network, unknown host, refused connection, HTTP
// error or redirect, time-out, oversized body, the fetching module missing)
// gives nullopt. Qt Network lives in a module of its own, loaded at the first
// fetch, so that the program's start does not map it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace shell {

inline constexpr int kVersionCheckTimeoutMs = 4000;
// Bytes read at most; a version notice is a line of text.
inline constexpr long long kLongestResource = 4096;
// The file name of the fetching module, beside the program.
inline constexpr const char* kHttpModuleName = "profile-http.so";

// Tells the user, in two lines, that a module was not loaded and why.
using ModuleRefused = std::function<void(const std::string& line1, const std::string& line2)>;

// `refused` hears of a module beside the program that may not be loaded;
// the module is looked for at the first fetch only.
std::optional<std::string> FetchTextOverHttp(const std::string& server, const std::string& path,
                                             int timeoutMs = kVersionCheckTimeoutMs,
                                             const ModuleRefused& refused = {});

// The first of `candidates` that stands there and may be loaded (the
// user's or the administrator's alone, platform/db/trusted_file.h), loaded
// for the run; nullptr when none. Each candidate that stands there but may
// not be loaded is told to `refused` and skipped.
void* LoadTrustedModule(const std::vector<std::string>& candidates, const ModuleRefused& refused);

}  // namespace shell
