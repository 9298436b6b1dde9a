#include "database/tables_copy.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "database/tables_files.h"
#include "database/tables_working.h"
#include "platform/db/file_at_name.h"
#include "platform/db/file_removal.h"
#include "platform/text/codepage.h"

namespace database {
namespace {

namespace fs = std::filesystem;

constexpr fs::perms kWritable = fs::perms::owner_read | fs::perms::owner_write;

CopyFailure failure(CopyFailure::Stage stage, const fs::path& file, const std::error_code& ec) {
  return {stage, file, ec ? ec.message() : std::string("not found")};
}

// Removes every spelling of `name` in `folder`; the read-only ones too.
std::optional<CopyFailure> removeEverySpelling(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path entry = it->path();
    if (text::upperWin1250(entry.filename().string()) != text::upperWin1250(name)) continue;
    // Made writable for the removal only when it is a file itself: a link
    // put there passes no change on to what it points to, it is removed.
    std::error_code perm;
    if (fs::is_regular_file(fs::symlink_status(entry, perm)))
      fs::permissions(entry, kWritable, fs::perm_options::add | fs::perm_options::nofollow, perm);
    std::error_code rm;
    // The working tables of a large topic run to hundreds of MB.
    if (!db::removeFreeingLater(entry, rm) || rm) return failure(CopyFailure::Stage::Prepare, entry, rm);
  }
  if (ec) return failure(CopyFailure::Stage::Prepare, folder, ec);
  return std::nullopt;
}

std::optional<CopyFailure> copyAll(const std::vector<std::string>& list, const fs::path& source,
                                   const fs::path& target, const fs::path& scratch, db::Flush flush) {
  std::error_code ec;
  fs::remove_all(scratch, ec);
  ec.clear();
  if (!fs::create_directory(scratch, ec) || ec) return failure(CopyFailure::Stage::Prepare, scratch, ec);

  for (const std::string& name : list) {
    if (name.empty()) continue;
    const std::optional<fs::path> from = findFileIgnoringCase(source, name);
    if (!from) return failure(CopyFailure::Stage::Transfer, source / name, {});
    // The file at the source's name itself, never what a link put there
    // points to, into the scratch folder made just now.
    if (!db::CopyFileAtName(from->string(), (scratch / name).string(), flush))
      return failure(CopyFailure::Stage::Transfer, *from, std::error_code(errno, std::generic_category()));
    fs::permissions(scratch / name, kWritable, fs::perm_options::add, ec);
  }

  const fs::path marker = target / kIncompleteCopyMarker;
  {
    // Whatever is at the marker's name goes first (a link is removed, not
    // followed): the marker is always a file of its own.
    fs::remove(marker, ec);
    ec.clear();
    const int fd = db::OpenFileAtName(marker.string(), db::AtName::Truncate);
    if (fd < 0) return failure(CopyFailure::Stage::Prepare, marker, std::error_code(errno, std::generic_category()));
    const std::string line = "Kopiowanie tabel z " + source.string() + "\n";
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    if (::close(fd) != 0 || !written)
      return failure(CopyFailure::Stage::Prepare, marker, std::make_error_code(std::errc::io_error));
  }
  for (const std::string& name : list) {
    if (name.empty()) continue;
    if (auto f = removeEverySpelling(target, name)) return f;
    fs::rename(scratch / name, target / name, ec);
    if (ec) return failure(CopyFailure::Stage::Transfer, target / name, ec);
  }
  fs::remove(marker, ec);
  if (ec) return failure(CopyFailure::Stage::Prepare, marker, ec);
  return std::nullopt;
}

}  // namespace

std::optional<CopyFailure> copyFileList(const std::vector<std::string>& list, const fs::path& source,
                                        const fs::path& target, db::Flush flush) {
  // Both folders (a restore point's, the template folder, the working
  // folder, in a data folder others may share) are reached without
  // following a link at their names and held while the files move, so a
  // link or a file put at a folder's name is refused, never copied through.
  const db::HeldFolder from(source.string());
  const int sourceError = errno;
  const db::HeldFolder to(target.string());
  const int targetError = errno;
  if (!to.held()) {
    if (targetError == ELOOP || targetError == ENOTDIR)
      return CopyFailure{CopyFailure::Stage::Prepare, target,
                         NotAFolderLine(target).value_or(target.string() + " nie jest folderem.")};
    return failure(CopyFailure::Stage::Prepare, target, std::error_code(targetError, std::generic_category()));
  }
  if (!from.held())
    return CopyFailure{CopyFailure::Stage::Transfer, source,
                       sourceError == ELOOP || sourceError == ENOTDIR
                           ? NotAFolderLine(source).value_or(source.string() + " nie jest folderem.")
                           : std::error_code(sourceError, std::generic_category()).message()};
  const fs::path heldSource = from.at(), heldTarget = to.at();
  const fs::path scratch = heldTarget / kCopyScratchFolder;
  std::optional<CopyFailure> result = copyAll(list, heldSource, heldTarget, scratch, flush);
  std::error_code ec;
  fs::remove_all(scratch, ec);
  if (result) {
    // Named as the user knows the folders.
    auto under = [&](const fs::path& held, const fs::path& known) {
      const fs::path rel = result->file.lexically_relative(held);
      if (rel.empty() || *rel.begin() == "..") return false;
      result->file = rel == "." ? known : known / rel;
      return true;
    };
    if (!under(heldTarget, target)) under(heldSource, source);
  }
  return result;
}

bool isCopyIncomplete(const fs::path& folder) {
  std::error_code ec;
  return fs::exists(folder / kIncompleteCopyMarker, ec);
}

}  // namespace database
