#pragma once
// The auxiliary data module TDP: work cursors over the same working tables as
// the main module's, so that computations, checks, drawings and the file
// writer can read and write whole profiles while the user's grids stay where
// he left them. Moving a TDP cursor never moves a table of the main module;
// LocateProject is the one routine here that does, and says so.
//
// Two cursors over one file share one store (the session's), so TDP must be
// given the session of the main module. Made without one it has a session of
// its own that connects no table (every open fails with "Open operation
// failed"), so the start-up order holds before the tables exist.
//
// Where each routine leaves each cursor is stated at the routine. Unless a
// routine says otherwise it leaves every cursor it does not name untouched.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "database/drawing_config.h"
#include "database/main_window_state.h"
#include "database/services/message_service.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"

namespace database {

// The user's view: the project and profile tables of the main module whose
// current records are "the current project" and "the current profile".
struct UserView {
  db::Dataset& projekty;
  db::Dataset& profile;
};

// Filters of the node cursors and of the terrain-point cursors.
inline constexpr std::string_view kNodeFilter = "(N9 = 'PZ') or (N9 = 'PW')";
inline constexpr std::string_view kTerrainPointFilter = "N9 = 'punkt'";
inline constexpr std::string_view kProfileKeyFields = "N0;N1;N2;N3";

class TDP {
 public:
  TDP();
  explicit TDP(std::shared_ptr<db::Session> session);
  // Over a session that outlives the module (tests).
  explicit TDP(db::Session& session);
  ~TDP();
  TDP(const TDP&) = delete;
  TDP& operator=(const TDP&) = delete;

  // What the module reads besides its own cursors; the application object
  // binds them once. Until then positioning on "the current" record is a
  // no-op and failures show nothing.
  void bind(UserView user, MessageService& messages) {
    user_.emplace(user);
    messages_ = &messages;
  }

  // The creation handler does nothing.
  void DPCreate() {}

  db::Session& session() { return *session_; }

 private:
  std::shared_ptr<db::Session> session_;  // first: the cursors below use it

 public:
  // --- the cursors (masters before details) ------------------------------
  db::Dataset ProjektyPom, ProfilePom, ProfileSpr, TrasaPom, TrasaSpr, TrasaPlan2, TrasaAll, TerenSpr,
      TerenOdl, TerenPom, WykopyAll, WykopyPom, ObiektyPom, ObiektyOdl, OdwiertyPom, WarstwyPom, OpisyPom,
      CfgDwgPom, CfgTxtPom, CfgDwgAdm;
  db::DataSource DSProjektyPom, DSProfilePom;

  // --- cursor set ----------------------------------------------------------
  // Every cursor but CfgDwgAdm takes the working folder (the one the main
  // module's tables use); CfgDwgAdm the configuration folder. Only while the
  // cursors are closed.
  void SetWorkCursorsFolder(const std::filesystem::path& workingFolder,
                            const std::filesystem::path& configFolder);
  const std::filesystem::path& workingFolder() const { return workingFolder_; }
  // Opens masters before details; each cursor ends on its first record.
  void OpenWorkCursors();
  void CloseWorkCursors();
  // Re-validates the positions of every cursor but TerenOdl and CfgDwgAdm
  // (the shared stores always hold what the files hold).
  void RefreshWorkCursors();
  // ProfilePom, CfgTxtPom, CfgDwgPom, TrasaPom, TrasaAll, ObiektyPom,
  // WarstwyPom, OdwiertyPom lose their master link (they then show the
  // records of every project) and their display updates are suspended;
  // Reattach restores exactly those links and resumes the updates.
  void DetachWorkCursors();
  void ReattachWorkCursors();
  // CfgDwgAdm shows the default rows of one network kind ("N0 = kind").
  void SetDefaultsKind(int networkKind);

  // --- positioning ---------------------------------------------------------
  // Moves the USER's project table: with fewer than 2 projects onto the
  // first; else, for n > 0 not already current, a key lookup on n. A failed
  // lookup shows the logged message ending "(1)" and leaves it in place.
  void LocateProject(std::int32_t n);
  // ProjektyPom onto project n (0: the current project); details follow
  // (ProfilePom to its first profile). With fewer than 2 projects onto the
  // first. Already there (and not past the end), or n < 0: nothing moves.
  // A failed lookup shows the logged message ending "(2)".
  void LocateWorkProject(std::int32_t n = 0);
  // ProfilePom onto the profile (collector, profile, branch) of the work
  // project; 0, 0, 0 means the current profile. With fewer than 2 profiles
  // onto the first. Already there, all three below 1, or no such profile:
  // nothing moves and nothing is shown. The profile's detail cursors go to
  // their first records when ProfilePom moves.
  void LocateWorkProfile(std::int32_t collector = 0, std::int32_t profile = 0, std::int32_t branch = 0);
  // With narrow set and c > 0 stores c and p in N1 and N2 of ProjektyPom's
  // record (posted) and scopes ProfileSpr to collector c (p <= 0) or to
  // profile c.p; otherwise scopes it to the whole project. ProfileSpr goes to
  // its first record; after a store ProfilePom too (the posted project row
  // moves its details to their first records).
  void SetProfileScope(std::int32_t collector, std::int32_t profile, bool narrow);
  // Work project and profile onto the user's, then `cursor` onto the record
  // on which `userTable` (a main-module table over the same file) stands.
  void SyncWorkCursor(db::Dataset& cursor, db::Dataset& userTable);

  // --- record seeks (found record, or past the end when none) -------------
  void SeekRouteNodeByNr(std::int32_t nr);     // TrasaPom by N10
  void SeekRouteRecordByNr(std::int32_t nr);   // TrasaAll by N10
  void SeekTerrainPointByNr(std::int32_t nr);  // TerenPom by N10
  void SeekWorkObjectByNr(std::int32_t nr);    // ObiektyPom by N10
  // TrasaPom onto the node at chainage x (metres).
  void LocateRouteNodeByMb(double x);
  // WykopyPom onto the segment record at chainage x (TrasaPom ends on its
  // last node, as after every read of WykopyPom).
  void SeekSegmentByMb(double x);
  // TrasaSpr: the last record with N6 <= key (the first when none).
  void SeekRoutePointBefore(std::int64_t key);
  // TrasaSpr: the first record with N6 > key (past the end when none).
  void SeekRoutePointAfter(std::int64_t key);
  // TrasaPom: the last node with N6 <= key (the first node when none).
  void SeekRouteNodeAtOrBefore(std::int64_t key);

  // --- lookups -------------------------------------------------------------
  // Terrain level at chainage x from TerenSpr: kind "TP" the designed level
  // (N18), otherwise the existing one (N17). count < 2: the current record's
  // level, nothing moves. Otherwise TerenSpr ends: before the first record
  // on the first; on a record exactly at x on the record after it; beyond
  // the last past the end; between two records on the later one.
  double TerrainLevelAt(int count, std::string_view kind, double x);
  // Invert level at x; TrasaSpr stands where SeekRoutePointAfter put it and
  // stays there (before the first node it ends on the second node).
  double InvertLevelAt(double x);
  // Any TerenSpr record with a non-zero N41; TerenSpr ends on that record,
  // or past the end.
  bool HasLevelJumps();
  // Whether the text ("~" or "?" in front dropped) names a point of the
  // profile: TrasaSpr ends on it (an empty text: on the first record, true),
  // or past the end. `report` shows the unlogged message when not found.
  bool FindRoutePointRef(std::string_view text, bool report);
  // Text of Ni of ProfilePom, or of Nj of ProjektyPom when that is empty.
  std::string ProfileOrProjectText(int i, int j);
  // RN1, RN2, K1..K4 (n = 19, 20, 23..26): the profile's value unless its
  // field is empty (a stored 0 counts), else the project's; others 0.
  double ProfileOrProjectValue(int n);
  // "P" or "K"; with an empty Typ "K" when bit value 1 of option word 14 is
  // set, else "P".
  std::string ProfileTypeLetter(const OptionFlagTable& optionFlags);
  std::string ProfileKindLetter();
  std::string LevelReferenceLetter(const OptionFlagTable& optionFlags);
  std::string CurrentProfileLabel();
  std::string WorkProfileLabel();
  std::string ScopeProfileLabel();
  std::string JoinedProfileLabel();

 private:
  bool acceptSegment(db::Dataset& ds);
  double lastNodeChainage();
  void seekByNr(db::Dataset& cursor, std::int32_t nr);
  void showPositionFailure(std::int32_t n, std::string_view which);

  std::filesystem::path workingFolder_, configFolder_;
  std::optional<UserView> user_;
  MessageService* messages_ = nullptr;
};

// The value-with-default rules on any profile and project rows (the work
// cursors use them on ProfilePom and ProjektyPom).
std::string ProfileOrProjectText(db::Dataset& profile, db::Dataset& project, int i, int j);
double ProfileOrProjectValue(db::Dataset& profile, db::Dataset& project, int n);

// The profile label of a table's current record: N1, then "." N2 when N2 > 0,
// then "." N3 when N3 > 0 ("4.2" for 4, 0, 2).
std::string ProfileLabelOf(db::Dataset& table);
// Where a profile row joins: N1, then "." N6 when N6 > 0, then "." N7 when
// N7 > 0 (no dot: a collector receives it, one: a branch, two: a connection).
std::string StructuralProfileLabelOf(db::Dataset& table);
// First letter of a text upper-cased (Polish letters too); "" for "".
std::string UpperFirstLetter(std::string_view text);
// The type letter rule on any profile row (ProfileTypeLetter of TDP and of
// the user's profile in ShowProfileConnection).
std::string TypeLetterOf(db::Dataset& profileRow, const OptionFlagTable& optionFlags);

}  // namespace database
