/*
 * Reacts to inserts, edits, posts, deletes and row changes in the project and profile tables, and
 * keeps the dependent tables, computations and drawing views in step with them. bind() attaches
 * the handlers and unbind() detaches them. A field change typically posts the row, refreshes the
 * work cursors of TDP, recomputes what depends on the field, and regenerates the views last.
 * BusyFlag is the shared state that holds this together: most handlers return at once while it is
 * set, so changes made by code do not start the chain again, while row creation guarded here is
 * refused unless it is set. The key remembered before an edit or delete is what later steps
 * compare with or work from once the row has changed or gone.
 */
#include "database/profile_table_events.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <optional>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

#include "database/auto_advance.h"
#include "database/number_text.h"
#include "database/tables_main_module.h"
#include "database/text_tools.h"
#include "database/work_cursors.h"
#include "database/geometry.h"
#include "database/wall_angle_rule.h"
#include "platform/text/codepage.h"

namespace database {
namespace {

namespace txt = table_event_text;
namespace fs = std::filesystem;

std::string fieldName(int n) { return "N" + std::to_string(n); }

std::int32_t intOf(db::Dataset& ds, int n) { return static_cast<std::int32_t>(ds.field(fieldName(n)).asInteger()); }

// Posting a dataset that is not in an edit state is an error in this kind of dataset model, so
// handlers that may run in either state go through this check.
void postIfEditing(db::Dataset& ds) {
  if (ds.isOpen() && ds.isEditing()) ds.post();
}

void refreshIfOpen(db::Dataset& ds) {
  if (ds.isOpen()) ds.refresh();
}

// Every record of the cursor's view deleted, bounded by its count.
void deleteAll(db::Dataset& ds) {
  // A closed dataset has no rows to walk, so it is left alone. The count is read once before the
  // first deletion, which makes it an upper limit: the loop ends after that many attempts even if
  // a deletion leaves its row in the view.
  if (!ds.isOpen()) return;
  const int count = ds.recordCount();
  for (int i = 0; i < count && !ds.isEmpty(); ++i) {
    ds.first();
    ds.deleteRecord();
  }
}

// Only the text is upper-cased, so the word must already be given in capitals: "auto" matches
// "AUTO", but "AUTO" would not match "auto".
bool upperEquals(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(text[i])) != word[i]) return false;
  return true;
}

// A title-block name must stay inside the blocks folder.
bool bareFileName(const std::string& name) {
  // Two dots anywhere refuse the name, so "a..b" is turned down as well as "..". An empty name
  // passes, so callers test for that themselves.
  if (name == "." || name == ".." || name.find("..") != std::string::npos) return false;
  for (unsigned char c : name)
    if (c < 0x20 || c == '/' || c == '\\' || c == ':') return false;
  return true;
}

// The drawing in the folder, its name compared without regard to letter
// case (blocks brought from another system); nullopt when there is none.
std::optional<fs::path> findDrawing(const std::string& folder, const std::string& fileName) {
  // The error_code overloads report failure through ec instead of throwing. A folder that cannot
  // be opened or read to its end therefore stops the scan and gives nullopt, the same as a missing
  // drawing.
  std::error_code ec;
  // The exact spelling is tried first, so the folder is scanned only when that fails, and an exact
  // match wins over another file that differs only in case.
  const fs::path exact = fs::path(folder) / fileName;
  if (fs::is_regular_file(exact, ec)) return exact;
  const std::string wanted = text::upperWin1250(fileName);
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && text::upperWin1250(it->path().filename().string()) == wanted) return it->path();
  return std::nullopt;
}

// The terrain-shift command at the start of a project's Rodz.
struct TerrainShift {
  bool designed = false;  // "p": designed terrain, else existing
  bool lower = false;
  std::string amount;     // characters 5..14
};
// Recognises four commands, case-sensitively and only at position 0. "RTp-1.50" gives designed
// true, lower true and amount "1.50"; "RTi+0.25" gives designed false, lower false and amount
// "0.25". A bare "RTi+" is still a command, with an empty amount, and any other text gives
// nullopt.
std::optional<TerrainShift> ReadTerrainShift(const std::string& rodz) {
  for (std::string_view command : {"RTi+", "RTi-", "RTp+", "RTp-"})
    if (rodz.compare(0, command.size(), command) == 0)
      return TerrainShift{rodz[2] == 'p', rodz[3] == '-', rodz.size() > 4 ? rodz.substr(4, 10) : std::string()};
  return std::nullopt;
}

}  // namespace

// Moves the profile table to the key made of the current project and the three numbers. It does
// nothing when none of the numbers is positive or when the table already stands on that row, which
// saves a needless cursor move. When the key is not found it reports the failure, closes the wait
// notice and throws SilentAbort, so callers continue only with the cursor in place or deliberately
// untouched.
void LocateProfile(UserView user, MainWindowState& state, MessageService& messages, WaitNotice& wait,
                   std::int32_t kolektor, std::int32_t profil, std::int32_t trasa) {
  BusyScope busy(state);
  if (kolektor <= 0 && profil <= 0 && trasa <= 0) return;
  db::Dataset& p = user.profile;
  if (!p.isEmpty() && intOf(p, 1) == kolektor && intOf(p, 2) == profil && intOf(p, 3) == trasa) return;
  const std::int32_t project = intOf(user.projekty, 0);
  if (p.findKey({db::Value::integer(project), db::Value::integer(kolektor), db::Value::integer(profil),
                 db::Value::integer(trasa)}))
    return;
  messages.ShowMessageBox(txt::InternalError, txt::LocateFailed, txt::ProfileNrColon + std::to_string(profil) + " (1)",
                          MessageLogging::Logged);
  wait.CloseWaitNotice();
  throw db::SilentAbort();
}

ProfileTableEvents::ProfileTableEvents(ProfileTableEventsContext ctx) : ctx_(ctx) {}

// The handlers capture this, so they must be detached before the object goes away.
ProfileTableEvents::~ProfileTableEvents() { unbind(); }

void ProfileTableEvents::bind() {
  // A second call without an unbind between is ignored, so no handler is attached twice.
  if (bindings_) return;
  TDM& dm = ctx_.dm;
  auto b = std::make_unique<db::HandlerChain>();
  b->chain(dm.Projekty.beforeInsert, [this] { ProjektyBeforeInsert(); });
  b->chain(dm.Projekty.beforeDelete, [this] { ProjektyBeforeDelete(); });
  for (db::Dataset* rows : {&dm.CfgDwg1, &dm.CfgDwg2}) {
    b->chain(rows->beforeInsert, [this] { ConfigRowsBeforeChange(); });
    b->chain(rows->beforeDelete, [this] { ConfigRowsBeforeChange(); });
  }
  for (db::Dataset* t : {&dm.Projekty, &dm.Profile, &dm.Trasa, &dm.Obiekty, &dm.CfgDwgAll, &dm.Warstwy, &dm.Odwierty,
                         &dm.Wykopy})
    b->chain(t->afterPost, [this] { MarkModified(); });
  b->chain(dm.Wykopy.afterDelete, [this] { MarkModified(); });
  // A field assignment changes no row: only the row's change counts (a
  // handler that posts inside the assignment would otherwise be taken for
  // a move).
  b->chain(dm.DSProjekty.onDataChange, [this](db::Field* f) {
    if (!f) DSProjektyDataChange();
  });
  b->chain(dm.DSProfile.onDataChange, [this](db::Field* f) {
    if (!f) DSProfileDataChange();
  });
  // Fields outside this list never reach ProjectFieldChange. A new project field that needs a
  // reaction must be added both here and in the switch there; the profile list below pairs with
  // ProfileFieldChange in the same way.
  for (int n : {9, 11, 15, 16, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35})
    b->chain(dm.Projekty.field(fieldName(n)).onChange, [this, n] { ProjectFieldChange(n); });

  b->chain(dm.Profile.beforeInsert, [this] { ProfileBeforeInsert(); });
  b->chain(dm.Profile.afterInsert, [this] { ProfileAfterInsert(); });
  b->chain(dm.Profile.beforeEdit, [this] { ProfileBeforeEdit(); });
  b->chain(dm.Profile.beforePost, [this] { ProfileBeforePost(); });
  b->chain(dm.Profile.beforeDelete, [this] { ProfileBeforeDelete(); });
  b->chain(dm.Profile.afterDelete, [this] { ProfileAfterDelete(); });
  for (int n : {8, 9, 11, 12, 17, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 32, 33, 34, 35, 37, 39, 40})
    b->chain(dm.Profile.field(fieldName(n)).onChange, [this, n] { ProfileFieldChange(n); });
  bindings_ = std::move(b);
}

void ProfileTableEvents::unbind() {
  if (!bindings_) return;
  bindings_->restore();
  bindings_.reset();
}

// --- readers -------------------------------------------------------------------

std::string ProfileTableEvents::ProfileTextOrDefault(int i, int j) {
  return ProfileOrProjectText(ctx_.dm.Profile, ctx_.dm.Projekty, i, j);
}

std::string ProfileTableEvents::ProfileFloatTextOrDefault(int i, int j, int decimals) {
  // Any own value that is zero or negative falls back on the project's field, so a stored 0 on the
  // profile shows the project's number.
  const double own = ctx_.dm.Profile.field(fieldName(i)).asFloat();
  const double value = own > 0 ? own : ctx_.dm.Projekty.field(fieldName(j)).asFloat();
  return FloatToFixed8(value, Decimals(decimals));
}

double ProfileTableEvents::ProfileFloatOrDefault(int i, int j) {
  db::Field& own = ctx_.dm.Profile.field(fieldName(i));
  // Here the test is on the text, not the size: a profile field holding 0 is returned as 0, and
  // only an empty one takes the project's value. This differs from the text reader above, so the
  // two are not interchangeable.
  return !own.asString().empty() ? own.asFloat() : ctx_.dm.Projekty.field(fieldName(j)).asFloat();
}

std::string ProfileTableEvents::CurrentProfileTypeLetter() {
  return TypeLetterOf(ctx_.dm.Profile, ctx_.drawingConfig.optionFlags);
}

std::string ProfileTableEvents::CurrentProfileKindLetter() {
  const std::string kind = UpperFirstLetter(ctx_.dm.Profile.field("N33").asString());
  return kind.empty() ? "P" : kind;
}

std::string ProfileTableEvents::StructuralProfileLabel() { return StructuralProfileLabelOf(ctx_.dm.Profile); }

void ProfileTableEvents::LocateProfile(std::int32_t kolektor, std::int32_t profil, std::int32_t trasa) {
  database::LocateProfile(UserView{ctx_.dm.Projekty, ctx_.dm.Profile}, ctx_.state, ctx_.messages, ctx_.wait, kolektor, profil, trasa);
}

// Copies the key and the texts that later steps need after the row has changed or gone:
// ProfileFieldChange compares N9 with the remembered id, and ProfileAfterDelete updates the
// receiving point from the rest. N6 and N7 are kept only when N2 is positive, otherwise they are
// stored as 0.
void ProfileTableEvents::RememberProfileKey() {
  db::Dataset& p = ctx_.dm.Profile;
  RememberedProfileKey& r = remembered_;
  r.project = intOf(p, 0);
  r.kolektor = intOf(p, 1);
  r.profil = intOf(p, 2);
  r.trasa = intOf(p, 3);
  r.pz = r.profil > 0 ? intOf(p, 6) : 0;
  r.odc = r.profil > 0 ? intOf(p, 7) : 0;
  r.id = p.field("N9").asString();
  r.pkt = p.field("N11").asString();
  r.stat = p.field("N31").asString();
}

std::int32_t ProfileTableEvents::currentProject() { return intOf(ctx_.dm.Projekty, 0); }

// --- rows only code creates, modified mark, data changes ---------------------

void ProfileTableEvents::ProjektyBeforeInsert() {
  // The abort stops the insert before a row exists. Code that means to create a project has to do
  // so while BusyFlag is set; the delete and configuration-row handlers below follow the same
  // rule.
  if (!ctx_.state.BusyFlag) throw db::SilentAbort();
}

void ProfileTableEvents::ProjektyBeforeDelete() {
  if (!ctx_.state.BusyFlag) throw db::SilentAbort();
}

void ProfileTableEvents::ConfigRowsBeforeChange() {
  if (!ctx_.state.BusyFlag) throw db::SilentAbort();
}

void ProfileTableEvents::MarkModified() { ctx_.changes.MarkTopicModified(true); }

// Brings the work cursor onto the project shown in the main table. The comparison of N0 avoids
// relocating when it already stands there, which matters because this runs on each row change that
// passes the callers' guards.
void ProfileTableEvents::alignWorkProject() {
  TDP& dp = ctx_.dp;
  if (!dp.ProjektyPom.isOpen()) return;
  if (dp.ProjektyPom.isEmpty() || intOf(dp.ProjektyPom, 0) != currentProject()) dp.LocateWorkProject();
}

void ProfileTableEvents::DSProjektyDataChange() {
  db::Dataset& projects = ctx_.dm.Projekty;
  if (ctx_.state.BusyFlag || projects.isEditing() || projects.isEmpty()) return;
  // A project change that moves the project table again must not start
  // another one inside it.
  if (applyingProject_) return;
  applyingProject_ = true;
  try {
    alignWorkProject();
    ctx_.host.ApplyProjectChange();
  } catch (...) {
    // The mark must be cleared on the failing path too, or later project changes would return at
    // the guard above.
    applyingProject_ = false;
    throw;
  }
  applyingProject_ = false;
}

void ProfileTableEvents::DSProfileDataChange() {
  if (ctx_.state.BusyFlag || ctx_.dm.Profile.isEditing() || ctx_.dm.Projekty.isEmpty()) return;
  alignWorkProject();
}

// --- project fields ------------------------------------------------------------

void ProfileTableEvents::ProjectFieldChange(int n) {
  // Reacts to one changed project field. Field 11 is handled before the common post, since its
  // value may still be rejected; the others are posted first, so that the work cursors and
  // computations see the stored value.
  MainWindowState& state = ctx_.state;
  if (state.BusyFlag) return;
  TDM& dm = ctx_.dm;
  TDP& dp = ctx_.dp;
  ViewRegeneration& views = ctx_.views;
  const bool catalogue = n == 32 || n == 34 || n == 35;
  if (catalogue) {
    ctx_.hints.ShowStatusHint(HintKind::Suggestion, txt::ProjectDefaults);
    ctx_.host.PauseAfterHint(1500);
  }
  // Held in an optional so that a branch can end the busy scope early, before it regenerates a
  // view, while a return or an exception still ends it. Inside the scope, further field changes
  // return at the check at the top.
  std::optional<BusyScope> busy(std::in_place, state);
  if (n == 11) {
    projectPkt();
    busy.reset();
    views.RegenerateProfileView(0, 0, 0);
    return;
  }
  postIfEditing(dm.Projekty);
  refreshIfOpen(dp.ProjektyPom);
  switch (n) {
    case 9:
      busy.reset();
      views.RegeneratePlanView(currentProject(), true);
      return;
    case 15:
    case 19:
    case 20:
    case 21:
    case 22:
      busy.reset();
      views.RegenerateProfileView(0, 1, 1);
      return;
    case 16: {
      // The reference level is computed for the profiles of the project one after another, with
      // ProfilePom as the moving cursor. LocateWorkProfile afterwards puts the work cursors back
      // on the profile being shown.
      dp.LocateWorkProject();
      db::Dataset& profiles = dp.ProfilePom;
      const int count = profiles.recordCount();
      int done = 0;
      for (profiles.first(); !profiles.eof() && done < count; profiles.next(), ++done)
        ctx_.computation.ComputeReferenceLevel();
      refreshIfOpen(dm.Profile);
      dp.LocateWorkProfile();
      busy.reset();
      views.RegenerateProfileView(0, 1, 1);
      return;
    }
    case 23:
    case 24:
    case 27:
    case 28:
    case 29:
    case 30:
      ctx_.host.RecomputeAfterSettingChange();
      busy.reset();
      views.RegenerateProfileView(0, 0, 0);
      return;
    case 25:
    case 26:
      // projectAngle writes N25 and N26 itself. The busy scope is still open here, so those writes
      // do not come back through this handler.
      projectAngle(n == 25);
      return;
    case 31:
      return;
    case 32:
    case 34:
    case 35:
      ctx_.host.SetCatalogueCardsPending();
      ctx_.host.RecomputeAfterSettingChange();
      busy.reset();
      views.RegenerateProfileView(0, 0, 0);
      return;
    case 33:
      projectTerrainShift();
      busy.reset();
      views.RegenerateProfileView(0, 0, 0);
      return;
    default:
      return;
  }
}

// The title block is checked before the value is stored: a name that finds
// no drawing is taken back, not kept.
void ProfileTableEvents::projectPkt() {
  TDM& dm = ctx_.dm;
  db::Dataset& projects = dm.Projekty;
  const std::string name = projects.field("N11").asString();
  const std::string folder = ctx_.host.SymbolFolder();
  std::optional<fs::path> drawing;
  if (!name.empty() && bareFileName(name)) drawing = findDrawing(folder, name + ".dwg");
  if (!name.empty() && !drawing) {
    ctx_.messages.ShowMessageBox(txt::WrongValue, txt::NoTitleBlock + name + ".dwg", txt::BlocksFolder + folder,
                                 MessageLogging::Logged);
    // Cancelling drops the whole pending edit of the project row, so the previous title block name
    // returns. An empty name skips this branch and is posted, which is how a title block is
    // removed.
    if (projects.isEditing()) projects.cancel();
    return;
  }
  postIfEditing(projects);
  refreshIfOpen(ctx_.dp.ProjektyPom);
  if (drawing) {
    ctx_.hints.ShowStatusHint(HintKind::Notice, txt::TitleBlockFound + (fs::path(folder) / (name + ".dwg")).string());
    ctx_.host.PauseAfterHint(2000);
  }
}

// Keeps the angle in N25 and its tangent in N26 consistent, whichever was typed. An angle of 45
// sets N26 to 1, and N26 set to 1 gives 45 back. An angle outside the range above 0 up to 90
// becomes 90.
void ProfileTableEvents::projectAngle(bool angleChanged) {
  db::Dataset& p = ctx_.dm.Projekty;
  db::Field& k3 = p.field("N25");
  db::Field& k4 = p.field("N26");
  p.edit();
  if (angleChanged) {
    double angle = k3.asFloat();
    if (angle <= 0 || angle > 90) angle = 90;
    k3.setAsFloat(angle);
    // The tangent has no finite value at 90 degrees, so N26 is left empty there; the other branch
    // reads an empty or negative N26 back as 90.
    if (angle != 90) k4.setAsFloat(std::tan(DegToRad(angle)));
    else k4.clear();
  } else {
    if (!k4.isNull() && k4.asFloat() < 0) k4.clear();
    if (!k4.isNull()) k3.setAsFloat(RadToDeg(std::atan(k4.asFloat())));
    else k3.setAsFloat(90);
  }
  p.post();
}

// Shifts the terrain levels of the project's profiles by the amount in N33, after asking. The
// command text is already posted by then, so an answer other than Yes leaves the text stored and
// the levels unchanged.
void ProfileTableEvents::projectTerrainShift() {
  const std::string rodz = ctx_.dm.Projekty.field("N33").asString();
  const std::optional<TerrainShift> shift = ReadTerrainShift(rodz);
  if (!shift) return;
  const DialogAnswer answer =
      ctx_.messages.AskYesNo(txt::EditCaption, std::string(txt::TerrainChange) + (shift->designed ? txt::Designed : txt::Existing),
                             std::string(shift->lower ? txt::Lower : txt::Raise) + txt::LevelsBy + shift->amount);
  ctx_.state.DialogAnswer = static_cast<std::int32_t>(answer);
  if (answer != DialogAnswer::Yes) return;
  double v = ParseFloatText(shift->amount);
  if (shift->lower) v = -v;
  // The entered level and the level in use are separate fields: N53 and N18 for designed terrain,
  // N52 and N17 for existing. With "RTp-1.50", a node whose N53 is 10.00 gets 8.50 in both N53 and
  // N18.
  const char* entered = shift->designed ? "N53" : "N52";
  const char* level = shift->designed ? "N18" : "N17";
  TDP& dp = ctx_.dp;
  dp.LocateWorkProject();
  db::Dataset& profiles = dp.ProfilePom;
  db::Dataset& route = dp.TrasaAll;
  const int count = profiles.recordCount();
  int done = 0;
  for (profiles.first(); !profiles.eof() && done < count; profiles.next(), ++done) {
    const int records = route.recordCount();
    int walked = 0;
    for (route.first(); !route.eof() && walked < records; route.next(), ++walked) {
      // Nodes without an entered level are not shifted directly. InterpolateRouteTerrain runs
      // after the route's entered levels have been moved, so it works from the new ones.
      if (route.field(entered).isNull()) continue;
      const double shifted = route.field(entered).asFloat() + v;
      route.edit();
      route.field(entered).setAsFloat(shifted);
      route.field(level).setAsFloat(shifted);
      route.post();
    }
    ctx_.computation.InterpolateRouteTerrain(dp.TerenSpr.recordCount());
  }
  dp.LocateWorkProfile();
  ctx_.host.RecomputeAfterSettingChange();
}

// --- new and edited profiles ---------------------------------------------------

void ProfileTableEvents::ProfileBeforeInsert() {
  if (ctx_.state.BusyFlag) return;
  // The count is taken before the new row exists, so a project already holding the limit refuses
  // the next insert.
  if (ctx_.dm.Profile.recordCount() >= kMaxProfilesPerProject) {
    ctx_.hints.ShowStatusHint(HintKind::Notice, txt::ProfileLimit);
    throw db::SilentAbort();
  }
}

void ProfileTableEvents::ProfileBeforePost() {
  db::Dataset& p = ctx_.dm.Profile;
  // A row that already has N1 keeps its key, so numbering happens once. There is no BusyFlag test
  // here, because ProfileFieldChange posts new rows from inside its busy scope and they need a key
  // as well.
  if (!p.field("N1").isNull()) return;
  TDP& dp = ctx_.dp;
  dp.LocateWorkProject();
  dp.SetProfileScope(0, 0, false);
  std::int32_t kolektor = 0, wersja = 0;
  if (!dp.ProfileSpr.isEmpty()) {
    dp.ProfileSpr.last();
    kolektor = intOf(dp.ProfileSpr, 1);
    wersja = intOf(dp.ProfileSpr, 4);
  }
  // The new row follows the last one in ProfileSpr: if that has N1 = 4 and N4 = 7, the new profile
  // gets 5, 0, 0 and 8. With no profiles it gets 1, 0, 0 and 1.
  p.field("N1").setAsInteger(kolektor + 1);
  p.field("N2").setAsInteger(0);
  p.field("N3").setAsInteger(0);
  p.field("N4").setAsInteger(wersja + 1);
}

void ProfileTableEvents::ProfileAfterInsert() {
  if (ctx_.state.BusyFlag) return;
  RememberProfileKey();
  if (ctx_.sheets.SheetVisible(SheetForm::Network)) {
    ctx_.sheets.SelectPage(SheetForm::Network, 0);
    ctx_.sheets.FocusSheetGrid(SheetForm::Network);
  }
}

void ProfileTableEvents::ProfileBeforeEdit() {
  if (ctx_.state.BusyFlag) return;
  // Runs before the edit touches the row, so the remembered N9 is the old one and a later
  // comparison can tell whether it really changed. A row with no N1 has no key to remember.
  if (!ctx_.dm.Profile.field("N1").isNull()) RememberProfileKey();
}

// --- deleting a profile --------------------------------------------------------

void ProfileTableEvents::ProfileBeforeDelete() {
  TDM& dm = ctx_.dm;
  TDP& dp = ctx_.dp;
  db::Dataset& p = dm.Profile;
  // The questions and the cascade belong to a deletion asked for by the user. When code deletes
  // with BusyFlag set, they are skipped and just the dependent rows are cleared below. Throwing
  // SilentAbort here leaves the profile in place.
  if (!ctx_.state.BusyFlag) {
    BusyScope busy(ctx_.state);
    const std::string label = dp.CurrentProfileLabel();
    const DialogAnswer answer = ctx_.messages.AskYesNo(txt::DeleteCaption, txt::DeleteLine1 + label, txt::DeleteLine2);
    ctx_.state.DialogAnswer = static_cast<std::int32_t>(answer);
    if (answer != DialogAnswer::Yes) throw db::SilentAbort();

    dp.LocateWorkProfile();
    db::Dataset& nodes = dp.TrasaPom;
    nodes.first();
    nodes.next();
    // The first route node is stepped over, so connections are looked for only when the route has
    // at least two nodes. In the question that follows, Cancel stops the deletion, No deletes this
    // profile alone, and Yes deletes the connected profiles first.
    if (!nodes.eof() && ctx_.computation.FindRouteConnections()) {
      const DialogAnswer cascade =
          ctx_.messages.AskYesNoCancel(txt::CascadeCaption, txt::CascadeLine1 + label, txt::CascadeLine2);
      ctx_.state.DialogAnswer = static_cast<std::int32_t>(cascade);
      if (cascade == DialogAnswer::Cancel) throw db::SilentAbort();
      if (cascade == DialogAnswer::Yes) {
        const std::int32_t ownNr = intOf(p, 10);
        const int count = nodes.recordCount();
        // Starts at 1 because the first node is skipped: with 5 nodes, at most 4 are visited.
        int walked = 1;
        nodes.first();
        for (nodes.next(); !nodes.eof() && walked < count; nodes.next(), ++walked) {
          ctx_.wait.ShowWaitNotice(kKeepWaitLine, txt::ProfileNr + dp.WorkProfileLabel(), kKeepWaitLine);
          if (nodes.field("N9").asString() != "PW") continue;
          // The node number is read before the connected profiles are deleted, so the walk can be
          // put back on the same node afterwards and go on from there.
          const std::int32_t nr = intOf(nodes, 10);
          ctx_.computation.DeleteConnectedProfiles();
          dp.SeekRouteNodeByNr(nr);
        }
        // The table has lost rows by now, so it is reread and the profile to delete is selected
        // again by its own N10, taken before the cascade. Only then is its key remembered, for
        // ProfileAfterDelete.
        p.refresh();
        ctx_.computation.SelectProfileByNumber(ownNr);
      }
    }
    RememberProfileKey();
    ctx_.wait.CloseWaitNotice();
  }

  dp.LocateWorkProfile();
  // With the filter on, rows it hides would be missed by deleteAll and stay behind without their
  // profile.
  dp.ObiektyPom.setFiltered(false);
  deleteAll(dp.ObiektyPom);
  deleteAll(dp.TrasaAll);
  deleteAll(dp.OpisyPom);
  for (db::Dataset* c : {&dp.TrasaPom, &dp.TrasaSpr, &dp.TerenPom, &dp.TerenSpr, &dp.WykopyPom, &dm.Trasa, &dm.Wykopy,
                         &dm.Obiekty, &dm.Odwierty, &dp.OdwiertyPom, &dm.Warstwy, &dp.WarstwyPom})
    refreshIfOpen(*c);
}

void ProfileTableEvents::ProfileAfterDelete() {
  if (ctx_.state.BusyFlag) return;
  TDM& dm = ctx_.dm;
  TDP& dp = ctx_.dp;
  ctx_.changes.MarkTopicModified(true);
  {
    BusyScope busy(ctx_.state);
    const RememberedProfileKey& r = remembered_;
    // The deleted row can no longer be read, so the inflow is updated from the remembered key. An
    // empty N11 means there is no receiving point to update.
    if (!r.pkt.empty()) ctx_.computation.UpdateInflowAtReceivingPoint(r.kolektor, r.pz, r.odc, r.stat, r.pkt);
    refreshIfOpen(dp.ProfilePom);
    refreshIfOpen(dp.ProfileSpr);
    ctx_.computation.AnalyseNetworkStructure();
    ctx_.host.ApplyRouteModel();
    if (!dm.Profile.isEmpty()) ctx_.computation.SelectProfileByNumber(intOf(dm.Profile, 10));
    ctx_.wait.CloseWaitNotice();
    refreshIfOpen(dm.Trasa);
    // A project is not left without profiles: when the last one is deleted, a profile with key 1,
    // 0, 0 and its route is added at once.
    if (dm.Profile.isEmpty()) {
      AddProfileWithRoute(ctx_.sets, currentProject(), 1, 0, 0);
      ctx_.hints.ShowStatusHint(HintKind::Notice, txt::FirstProfileAdded);
    }
  }
  ctx_.views.RegenerateProfileView(0, 1, 1);
  ctx_.views.RegeneratePlanView(std::nullopt, false);
}

// --- profile fields ------------------------------------------------------------

void ProfileTableEvents::advanceNetworkFocus() {
  if (!ctx_.focus || !ctx_.config) return;
  AdvanceFocus(EntryTable::Profile, ctx_.focus->SelectedFieldIndex(EntryTable::Profile), *ctx_.config, ctx_.state,
               *ctx_.focus);
}

void ProfileTableEvents::profileDefaultRoute() {
  db::Dataset& p = ctx_.dm.Profile;
  // A route is created only when the profile has no route rows, so the several fields that call
  // this can do so repeatedly without adding a second one.
  if (!ctx_.dm.Trasa.isEmpty()) return;
  CreateDefaultRoute(ctx_.sets, intOf(p, 0), intOf(p, 1), intOf(p, 2), intOf(p, 3));
}

void ProfileTableEvents::ProfileFieldChange(int n) {
  MainWindowState& state = ctx_.state;
  if (state.BusyFlag) return;
  TDM& dm = ctx_.dm;
  TDP& dp = ctx_.dp;
  db::Dataset& p = dm.Profile;
  std::optional<BusyScope> busy(std::in_place, state);
  // Posting comes first because for a new row it runs ProfileBeforePost, which fills N1 to N4. The
  // default route created further down is built from those numbers.
  postIfEditing(p);
  if (n != 37 && n != 40) advanceNetworkFocus();
  refreshIfOpen(dp.ProfilePom);
  refreshIfOpen(dp.ProfileSpr);
  std::uint8_t fitVertically = 0;
  switch (n) {
    case 9:
      profileDefaultRoute();
      // Leaving N9 with the same text as before the edit skips the refreshes and the renewed route
      // model.
      if (p.field("N9").asString() != remembered_.id) {
        dm.Trasa.first();
        dm.Trasa.refresh();
        for (db::Dataset* c : {&dp.TrasaPom, &dp.TrasaSpr, &dp.ProfilePom, &dp.ProfileSpr}) refreshIfOpen(*c);
        ctx_.host.ApplyRouteModel();
        if (ctx_.sheets.SheetVisible(SheetForm::Network)) ctx_.sheets.RepaintGrids(SheetForm::Network);
        ctx_.wait.CloseWaitNotice();
      }
      break;
    case 8:
    case 12:
    case 19:
    case 20:
    case 21:
    case 24:
    case 39:
      profileDefaultRoute();
      break;
    case 17: {
      dp.LocateWorkProfile();
      // On the profile with N1 = 1 and N2 = 0, the change is carried on through the following rows
      // of ProfilePom; on any other profile just its own reference level is computed.
      if (intOf(p, 1) == 1 && intOf(p, 2) == 0) {
        db::Dataset& profiles = dp.ProfilePom;
        const int count = profiles.recordCount();
        int done = 0;
        for (; !profiles.eof() && done < count; profiles.next(), ++done) ctx_.computation.ComputeReferenceLevel();
      } else {
        ctx_.computation.ComputeReferenceLevel();
      }
      refreshIfOpen(dm.Trasa);
      refreshIfOpen(p);
      fitVertically = 1;
      break;
    }
    case 22:
      copyToProject(22);
      // This branch regenerates both views itself and returns, so the shared regeneration at the
      // end does not run a second time.
      busy.reset();
      ctx_.views.RegenerateProfileView(0, 0, 0);
      ctx_.views.RegeneratePlanView(currentProject(), false);
      return;
    case 23:
    case 27:
    case 28:
    case 29:
    case 30:
      copyToProject(27);
      ctx_.forms.RecomputeProfileAfterParamChange();
      ctx_.wait.CloseWaitNotice();
      break;
    case 25:
    case 26:
      profileAngle(n == 25);
      break;
    case 32:
    case 33: {
      const std::string value = p.field(fieldName(n)).asString();
      dp.LocateWorkProfile();
      dp.ProfilePom.edit();
      // "AUTO" in any letter case is stored as empty text. For N33 an empty value makes
      // CurrentProfileKindLetter answer "P". The write goes through ProfilePom, so the main table
      // has to be refreshed to show it.
      dp.ProfilePom.field(fieldName(n)).setAsString(upperEquals(value, "AUTO") ? std::string() : value);
      dp.ProfilePom.post();
      p.refresh();
      if (n == 32) {
        ctx_.host.ShowProfileConnection();
        ctx_.forms.RecomputeProfileAfterParamChange();
        ctx_.wait.CloseWaitNotice();
      }
      break;
    }
    case 34:
      ctx_.host.ReapplyCatalogCards();
      ctx_.wait.CloseWaitNotice();
      break;
    case 35:
      busy.reset();
      ctx_.views.RegeneratePlanView(currentProject(), false);
      return;
    case 37:
      dp.LocateWorkProfile();
      ctx_.computation.UpdateConnectionInflow();
      p.refresh();
      break;
    case 40:
      dp.LocateWorkProfile();
      ctx_.host.RecomputeAfterSettingChange();
      p.refresh();
      break;
    default:
      break;
  }
  // Reached by the branches that did not return. The busy scope ends before the view is drawn;
  // fitVertically is 1 only after a change of N17.
  busy.reset();
  ctx_.views.RegenerateProfileView(0, 0, fitVertically);
}

void ProfileTableEvents::profileAngle(bool angleChanged) {
  db::Dataset& p = ctx_.dm.Profile;
  db::Field& k3 = p.field("N25");
  db::Field& k4 = p.field("N26");
  p.edit();
  ApplyWallAngleRule(k3, k4, angleChanged);
  postIfEditing(p);
}

// The main collector's limits and sizes become the project's.
void ProfileTableEvents::copyToProject(int code) {
  db::Dataset& p = ctx_.dm.Profile;
  // Other profiles keep their values to themselves; only the one with N1 = 1 and N2 = 0 passes
  // them on.
  if (intOf(p, 1) != 1 || intOf(p, 2) != 0) return;
  TDP& dp = ctx_.dp;
  dp.CfgDwgAdm.setFiltered(true);
  dp.CfgDwgAdm.first();
  dp.LocateWorkProject();
  // The work cursors follow the edited profile and its project.
  dp.LocateWorkProfile();
  db::Dataset& project = dp.ProjektyPom;
  project.edit();
  // Code 22 copies N22 alone; any other code copies the four limits. If the profile has 1.2 in N27
  // and nothing in N28 to N30, the project's N27 becomes 1.2 and its other three stay as they
  // were.
  if (code == 22) {
    project.field("N22").setValue(p.field("N22").value());
  } else {
    // Only the limits typed on the profile: one the user left empty keeps
    // the project's, which the profile falls back on, so typing one limit
    // never clears the others.
    for (const char* f : {"N27", "N28", "N29", "N30"}) {
      const db::Field& own = p.field(f);
      if (!own.isNull() && !own.asString().empty()) project.field(f).setValue(own.value());
    }
  }
  project.post();
  // The project was changed through the work cursor, so the main table is reread to show the new
  // values.
  ctx_.dm.Projekty.refresh();
}

}  // namespace database
