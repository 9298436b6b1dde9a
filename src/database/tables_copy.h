#pragma once
// Copying a list of table files from one folder to another: the topic list
// regenerates the working tables from the template folder (and restores a
// restore point); the configuration list fills a new configuration folder.
//
// The copy is all or nothing for the target: every source file is first
// copied into a scratch folder inside the target, and only when all are there
// do they replace the target's files. While they replace them a marker file
// stands in the target, so a failure at that stage (or a crash) leaves a
// folder that says it is incomplete and is regenerated, never connected as
// a mix of old and new tables. A marker another user left, which the folder
// does not let us remove, is written in place and emptied at the end: an
// empty marker is a finished copy.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/file_at_name.h"

namespace database {

struct CopyFailure {
  enum class Stage {
    Prepare,   // the target could not be made ready (a file not deletable, a read-only folder)
    Transfer,  // a file could not be copied (a missing source counts)
  };
  Stage stage;
  std::filesystem::path file;  // the file that failed
  std::string reason;
};

// Copies the non-empty slots of `list` from `source` to `target` (source
// names found in any letter case; targets get the list's spelling, any other
// spelling of the same name is removed). Read-only targets are replaced and
// the copies are left writable. With Flush::Yes every copy and the target's
// names reach the disk before the copy is done. nullopt on success, which
// means the target holds what was copied.
std::optional<CopyFailure> copyFileList(const std::vector<std::string>& list,
                                        const std::filesystem::path& source,
                                        const std::filesystem::path& target, db::Flush flush);

// True while a copy into `folder` has begun replacing files and not finished
// (the marker stands there and is not empty).
bool isCopyIncomplete(const std::filesystem::path& folder);

// Name of the marker file and of the scratch folder inside a target.
inline constexpr const char* kIncompleteCopyMarker = "kopia-niepelna.znacznik";
inline constexpr const char* kCopyScratchFolder = ".kopia-w-toku";

}  // namespace database
