#pragma once
// One synchronous GET of a small text resource over HTTP(S) with Qt Network,
// for the version check. The wait runs a local event loop that takes no user
// input; every failure (no network, unknown host, refused connection, HTTP
// error or redirect, time-out, oversized body) gives nullopt.

#include <optional>
#include <string>

namespace shell {

inline constexpr int kVersionCheckTimeoutMs = 4000;
// Bytes read at most; a version notice is a line of text.
inline constexpr long long kLongestResource = 4096;

std::optional<std::string> FetchTextOverHttp(const std::string& server, const std::string& path,
                                             int timeoutMs = kVersionCheckTimeoutMs);

}  // namespace shell
