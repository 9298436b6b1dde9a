/*
 * Knows which files make up the topic and configuration tables and where they lie on disk. Two
 * spec tables pair file names with layouts and flags, while two hand-ordered slot lists, expanded
 * on first use, name the same tables and their companions for copying. Lookups ignore letter case,
 * so a table is opened under the spelling its folder really has. Most path functions only join
 * names, but the one for the user's working folder also creates folders and checks who owns them.
 */
#include "database/tables_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/db/file_at_name.h"
#include "platform/text/codepage.h"

namespace database {
namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return text::upperWin1250(a) == text::upperWin1250(b);
}

// One slot of a copy list: a table file, one of its companions, or nothing.
enum class SlotKind : std::uint8_t { Empty, Table, Index, Validity };
struct Slot {
  SlotKind kind;
  std::string_view table;
};

constexpr Slot empty{SlotKind::Empty, {}};
constexpr Slot table(std::string_view t) { return {SlotKind::Table, t}; }
constexpr Slot index(std::string_view t) { return {SlotKind::Index, t}; }
constexpr Slot validity(std::string_view t) { return {SlotKind::Validity, t}; }

// An empty slot becomes an empty string rather than being dropped, so every later entry keeps its
// position in the list.
std::vector<std::string> expand(std::initializer_list<Slot> slots) {
  std::vector<std::string> out;
  for (const Slot& s : slots) {
    switch (s.kind) {
      case SlotKind::Empty: out.emplace_back(); break;
      case SlotKind::Table: out.emplace_back(s.table); break;
      case SlotKind::Index: out.push_back(companionName(s.table, Companion::Index)); break;
      case SlotKind::Validity: out.push_back(companionName(s.table, Companion::Validity)); break;
    }
  }
  return out;
}

}  // namespace

std::string companionName(std::string_view tableFile, Companion companion) {
  const std::size_t dot = tableFile.rfind('.');
  const std::string_view stem = tableFile.substr(0, dot);
  // The test for npos is needed because npos + 1 wraps to 0, which would make the whole name the
  // extension. A name without a dot is all stem and gets the lower-case suffix.
  const std::string_view ext = dot == std::string_view::npos ? std::string_view{} : tableFile.substr(dot + 1);
  // Only the first letter of the extension decides, not the stem: "Baza31.DB" gives "Baza31.PX",
  // "Baza1.db" gives "Baza1.px".
  const bool upper = !ext.empty() && ext[0] >= 'A' && ext[0] <= 'Z';
  std::string_view suffix;
  if (companion == Companion::Index) {
    suffix = upper ? ".PX" : ".px";
  } else {
    suffix = upper ? ".VAL" : ".val";
  }
  return std::string(stem) + std::string(suffix);
}

// The flags are not derived from topicCopyList, so a change here needs the matching change there:
// Profiles, with both flags set, has a table, an index and a validity slot; Container, with
// neither, has a table slot alone.
const std::vector<TableFileSpec>& topicTableFiles() {
  static const std::vector<TableFileSpec> specs = {
      {files::Projects, Layout::Projects, true, false},
      {files::Profiles, Layout::Profiles, true, true},
      {files::Route, Layout::Route, true, true},
      {files::Objects, Layout::Objects, true, true},
      {files::VerticalDescriptions, Layout::VerticalDescriptions, true, false},
      {files::DrawingConfig, Layout::DrawingConfig, true, false},
      {files::DescriptionConfig, Layout::DescriptionConfig, true, false},
      {files::Container, Layout::Container, false, false},
      {files::Spare41, Layout::Spare, true, false},
      {files::Spare42, Layout::Spare, true, false},
  };
  return specs;
}

const std::vector<TableFileSpec>& configTableFiles() {
  static const std::vector<TableFileSpec> specs = [] {
    std::vector<TableFileSpec> s = {
        {files::Config, Layout::Config, false, false},
        {files::DrawingDefaults, Layout::DrawingDefaults, true, false},
        {files::WindowLayout, Layout::WindowLayout, false, false},
    };
    for (std::size_t i = 0; i < files::TemplateSets.size(); ++i) {
      // Pair 4, config24.db and config34.db, gets false for both flags, in step with its empty
      // companion slots in configCopyList.
      const bool indexed = i != files::UnindexedTemplatePair;
      s.push_back({files::TemplateSets[i], Layout::TemplateSets, indexed, indexed});
      s.push_back({files::TemplateRows[i], Layout::TemplateRows, indexed, indexed});
    }
    return s;
  }();
  return specs;
}

// The result points into a static vector that is never changed, so it stays valid and must not be
// deleted. A name in neither table, such as files::ForeignFile, gives nullptr.
const TableFileSpec* findTableFileSpec(std::string_view name) {
  for (const auto* list : {&topicTableFiles(), &configTableFiles()}) {
    for (const TableFileSpec& spec : *list) {
      if (sameIgnoringCase(spec.name, name)) return &spec;
    }
  }
  return nullptr;
}

// Slots count from 0. For the tables in slots 0 to 9 the index stands 10 further on and the
// validity file 20 further on: Profiles is 1, 11 and 21. Slots 25 to 29 break this pattern and
// hold Container, the two spare tables and their indexes.
const std::vector<std::string>& topicCopyList() {
  static const std::vector<std::string> list = expand({
      table(files::Projects), table(files::Profiles), table(files::Route), table(files::Objects),
      table(files::VerticalDescriptions), empty, empty, table(files::DrawingConfig),
      table(files::DescriptionConfig), empty,
      index(files::Projects), index(files::Profiles), index(files::Route), index(files::Objects),
      index(files::VerticalDescriptions), empty, empty, index(files::DrawingConfig),
      index(files::DescriptionConfig), empty,
      empty, validity(files::Profiles), validity(files::Route), validity(files::Objects), empty,
      table(files::Container), table(files::Spare41), table(files::Spare42), index(files::Spare41),
      index(files::Spare42),
  });
  return list;
}

// In slots 0 to 29 the companions again follow at +10 and +20, except that slot 20 holds the
// Config table, as DrawingDefaults has no validity file. From slot 30 the step is 6:
// TemplateRows[1] is 30, its index 36, its validity file 42. The unindexed pair leaves slots 17,
// 27, 39 and 45 empty.
const std::vector<std::string>& configCopyList() {
  using files::TemplateRows;
  using files::TemplateSets;
  static const std::vector<std::string> list = expand({
      table(files::DrawingDefaults), table(TemplateSets[0]), table(TemplateRows[0]), table(files::WindowLayout),
      table(TemplateSets[1]), table(TemplateSets[2]), table(TemplateSets[3]), table(TemplateSets[4]),
      table(TemplateSets[5]), table(TemplateSets[6]),
      index(files::DrawingDefaults), index(TemplateSets[0]), index(TemplateRows[0]), empty,
      index(TemplateSets[1]), index(TemplateSets[2]), index(TemplateSets[3]), empty,
      index(TemplateSets[5]), index(TemplateSets[6]),
      table(files::Config), validity(TemplateSets[0]), validity(TemplateRows[0]), empty,
      validity(TemplateSets[1]), validity(TemplateSets[2]), validity(TemplateSets[3]), empty,
      validity(TemplateSets[5]), validity(TemplateSets[6]),
      table(TemplateRows[1]), table(TemplateRows[2]), table(TemplateRows[3]), table(TemplateRows[4]),
      table(TemplateRows[5]), table(TemplateRows[6]),
      index(TemplateRows[1]), index(TemplateRows[2]), index(TemplateRows[3]), empty,
      index(TemplateRows[5]), index(TemplateRows[6]),
      validity(TemplateRows[1]), validity(TemplateRows[2]), validity(TemplateRows[3]), empty,
      validity(TemplateRows[5]), validity(TemplateRows[6]),
  });
  return list;
}

// The name must not be empty, since joining an empty name yields the folder itself, which exists.
// Entries are not checked for being regular files. If several spellings match and none is exact,
// the first in directory order wins, and that order is unspecified.
std::optional<std::filesystem::path> findFileIgnoringCase(const std::filesystem::path& folder,
                                                          std::string_view name) {
  std::error_code ec;
  const std::filesystem::path exact = folder / std::string(name);
  if (std::filesystem::exists(exact, ec)) return exact;
  std::filesystem::directory_iterator it(folder, ec);
  // A folder that cannot be opened sets ec and skips the loop; an error while advancing ends it.
  // Both come out as "not found" instead of an exception.
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (sameIgnoringCase(it->path().filename().string(), name)) return it->path();
  }
  return std::nullopt;
}

std::filesystem::path templateFolderOf(const std::filesystem::path& dataFolder) {
  return dataFolder / std::string(files::TemplateFolder);
}

std::filesystem::path workingFolderOf(const std::filesystem::path& dataFolder) {
  return dataFolder / std::string(files::WorkingFolder);
}

// Unlike its neighbours, this function changes the disk. An error from create_directories is
// ignored here because the lstat below then finds no folder and the shared path is returned.
std::filesystem::path userWorkingFolderOf(const std::filesystem::path& dataFolder) {
  const std::filesystem::path shared = workingFolderOf(dataFolder);
  std::error_code ec;
  std::filesystem::create_directories(shared, ec);
  // The effective user is the one that new folders will belong to, so it is the id to compare with
  // st_uid.
  const uid_t me = ::geteuid();
  struct stat st {};
  if (::lstat(shared.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid == me) return shared;
  std::string name = db::LoginNameOf(me).value_or(std::string());
  // The login name becomes a single path component, so one that is empty, is a dot name or
  // contains a slash gives way to the number. User 1001 with login "user1" tries "user1", then
  // "user1-1001"; without a usable login, "1001", then "1001-1001".
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) name = std::to_string(me);
  // Only a folder made by this user and reached without a link is his: a
  // name another user took first is passed for one with the number too.
  for (const std::string& candidate : {name, name + "-" + std::to_string(me)}) {
    const std::filesystem::path own = shared / candidate;
    // EEXIST is no failure, as the folder may stem from an earlier start; the lstat that follows
    // decides whether it is his. Any other error ends the search. Mode 0700 applies only to a
    // folder made here, an existing one keeps its mode.
    if (::mkdir(own.c_str(), 0700) != 0 && errno != EEXIST) break;
    if (::lstat(own.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == me) return own;
  }
  // No folder of his own can be had: the shared one, whose refusal the
  // regeneration reports.
  return shared;
}

std::filesystem::path configFolderOf(const std::filesystem::path& dataFolder) {
  return dataFolder / std::string(files::ConfigFolder);
}

// A returned path does not prove that the file exists: when nothing matches, it is the place where
// a new file with the given spelling would go.
std::filesystem::path tablePath(const std::filesystem::path& folder, std::string_view name) {
  if (auto found = findFileIgnoringCase(folder, name)) return *found;
  return folder / std::string(name);
}

}  // namespace database
