#pragma once
// One synchronous GET of a small text resource over HTTP(S) with Qt Network,
// for the version check. The wait runs a local event loop that takes no user
// input; every failure (no network, unknown host, refused connection, HTTP
// error or redirect, time-out, oversized body, the fetching module missing)
// gives nullopt. Qt Network lives in a module of its own, loaded at the first
// fetch, so that the program's start does not map it.

#include <optional>
#include <string>

namespace shell {

inline constexpr int kVersionCheckTimeoutMs = 4000;
// Bytes read at most; a version notice is a line of text.
inline constexpr long long kLongestResource = 4096;
// The file name of the fetching module, beside the program.
inline constexpr const char* kHttpModuleName = "profile-http.so";

std::optional<std::string> FetchTextOverHttp(const std::string& server, const std::string& path,
                                             int timeoutMs = kVersionCheckTimeoutMs);

}  // namespace shell
