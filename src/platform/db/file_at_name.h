#pragma once
// Opening a file for writing in a folder that other users may share (a topic
// folder, the data folder and its subfolders): what is written goes into the
// file that bears the name, never elsewhere. A symbolic link at the name is
// not followed, a fifo or a device is not written, and a file with a second
// name (a hard link another user made to a file of someone else) is refused,
// so nothing planted at a name the program writes makes it write another
// file.

#include <string>
#include <sys/types.h>

namespace db {

enum class AtName { Keep, Truncate, Append };

// A descriptor open for writing (reading too) on the regular file of one
// name at `path`, created with `mode` (less the creation mask) when nothing
// is there; emptied after the checks for Truncate, written at its end for
// Append. -1 with errno set on failure: ELOOP for a link, EINVAL for
// anything but a regular file of one name.
int OpenFileAtName(const std::string& path, AtName how, mode_t mode = 0666);

}  // namespace db
