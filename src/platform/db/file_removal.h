#pragma once
// Removing a file makes the system free its cached pages and its disk blocks
// there and then, once nothing holds the file open: for a working table of a
// few hundred MB that is some forty milliseconds the caller waits. A file
// held open while it is removed keeps its storage until it is closed, so a
// large file is opened first and closed on a thread of its own after the
// removal. The folder changes exactly as a plain removal (or rename over
// the file) changes it.

#include <cstdint>
#include <filesystem>
#include <system_error>

namespace db {

// As std::filesystem::remove (true when a file was removed, `ec` set on
// failure). The storage of a regular file of `largeFrom` bytes or more is
// freed on a thread of its own.
bool removeFreeingLater(const std::filesystem::path& path, std::error_code& ec,
                        std::uintmax_t largeFrom = std::uintmax_t{4} << 20);

// As std::filesystem::rename of `from` over `to` (`ec` set on failure): a
// file replaced this way is removed as well. The storage of the replaced
// file, when it is a regular file of `largeFrom` bytes or more, is freed on
// a thread of its own.
void renameFreeingLater(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& ec,
                        std::uintmax_t largeFrom = std::uintmax_t{4} << 20);

}  // namespace db
