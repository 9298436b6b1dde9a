// Positioning of the work cursors on the user's project and profile, and
// the record seeks of the computations.
#include <cmath>

#include "database/number_text.h"
#include "database/work_cursors.h"

namespace database {

namespace {

db::Value integer(std::int64_t v) { return db::Value::integer(v); }

std::int64_t intField(db::Dataset& ds, std::string_view name) { return ds.field(name).asInteger(); }

}  // namespace

void TDP::showPositionFailure(std::int32_t n, std::string_view which) {
  if (!messages_) return;
  messages_->ShowMessageBox("Błąd wewnętrzny !", "Nieudana próba ustawienia projektu.",
                            "Projekt nr: " + std::to_string(n) + std::string(which), MessageLogging::Logged);
}

void TDP::LocateProject(std::int32_t n) {
  if (!user_) return;
  db::Dataset& projekty = user_->projekty;
  // This test comes before n is looked at, so with a single project a number that does not match
  // it is ignored without a message.
  if (projekty.recordCount() < 2) {
    projekty.first();
    return;
  }
  if (n <= 0 || intField(projekty, "N0") == n) return;
  if (!projekty.findKey({integer(n)})) showPositionFailure(n, "(1)");
}

void TDP::LocateWorkProject(std::int32_t n) {
  if (ProjektyPom.recordCount() < 2) {
    ProjektyPom.first();
    return;
  }
  // Without a bound user view n stays 0 and the next line returns.
  if (n == 0 && user_) n = static_cast<std::int32_t>(intField(user_->projekty, "N0"));
  if (n <= 0) return;
  // Past the end the cursor is on no record, so a matching N0 there is not trusted and the key
  // lookup runs.
  if (!ProjektyPom.eof() && intField(ProjektyPom, "N0") == n) return;
  if (!ProjektyPom.findKey({integer(n)})) showPositionFailure(n, "(2)");
}

void TDP::LocateWorkProfile(std::int32_t collector, std::int32_t profile, std::int32_t branch) {
  if (ProfilePom.recordCount() < 2) {
    ProfilePom.first();
    return;
  }
  if (collector == 0 && profile == 0 && branch == 0 && user_) {
    collector = static_cast<std::int32_t>(intField(user_->profile, "N1"));
    profile = static_cast<std::int32_t>(intField(user_->profile, "N2"));
    branch = static_cast<std::int32_t>(intField(user_->profile, "N3"));
  }
  if (collector < 1 && profile < 1 && branch < 1) return;
  if (!ProfilePom.eof() && intField(ProfilePom, "N1") == collector && intField(ProfilePom, "N2") == profile &&
      intField(ProfilePom, "N3") == branch)
    return;
  // The key starts with the project number of ProjektyPom, so LocateWorkProject has to come first
  // when the project changes as well. The result is dropped, which keeps a missing profile silent.
  ProfilePom.findKey({integer(intField(ProjektyPom, "N0")), integer(collector), integer(profile), integer(branch)});
}

// The scope works through the master link: the project record itself holds the wanted collector
// and profile in N1 and N2, and the longer field list makes ProfileSpr match them. 4 and 2 link by
// "N0;N1;N2", 4 and 0 by "N0;N1".
void TDP::SetProfileScope(std::int32_t collector, std::int32_t profile, bool narrow) {
  if (narrow && collector > 0) {
    ProjektyPom.edit();
    ProjektyPom.field("N1").setAsInteger(collector);
    ProjektyPom.field("N2").setAsInteger(profile);
    ProjektyPom.post();
    ProfileSpr.setMasterFields(profile <= 0 ? "N0;N1" : "N0;N1;N2");
  } else {
    // N1 and N2 of the project record keep their earlier values here; the link by N0 does not look
    // at them.
    ProfileSpr.setMasterFields("N0");
  }
  ProfileSpr.first();
}

// The order is project, profile, then cursor: each master move resets its details, so gotoCurrent
// has to come last. An empty user table leaves the cursor where the profile move put it.
void TDP::SyncWorkCursor(db::Dataset& cursor, db::Dataset& userTable) {
  if (user_ && intField(TrasaPom, "N0") != intField(user_->projekty, "N0")) LocateWorkProject(0);
  LocateWorkProfile(0, 0, 0);
  if (!userTable.isEmpty()) cursor.gotoCurrent(userTable);
}

// --- seeks --------------------------------------------------------------

void TDP::seekByNr(db::Dataset& cursor, std::int32_t nr) {
  // A cursor already on the number stays put, even if an earlier record has the same one;
  // otherwise the scan stops at the first match.
  if (!cursor.eof() && !cursor.isEmpty() && intField(cursor, "N10") == nr) return;
  for (cursor.first(); !cursor.eof(); cursor.next())
    if (intField(cursor, "N10") == nr) return;
}

void TDP::SeekRouteNodeByNr(std::int32_t nr) { seekByNr(TrasaPom, nr); }
void TDP::SeekRouteRecordByNr(std::int32_t nr) { seekByNr(TrasaAll, nr); }
void TDP::SeekTerrainPointByNr(std::int32_t nr) { seekByNr(TerenPom, nr); }
void TDP::SeekWorkObjectByNr(std::int32_t nr) { seekByNr(ObiektyPom, nr); }

// First tries an exact key, with N0 to N5 copied from the current node and N6 as x in hundredths:
// 12.34 becomes 1234. If that fails, a scan stops at the first node at or beyond x, so the result
// may lie after x, or past the end.
void TDP::LocateRouteNodeByMb(double x) {
  const std::int64_t key = Round(x * 100.0);
  if (!TrasaPom.isEmpty()) {
    std::vector<db::Value> lookup;
    for (const char* f : {"N0", "N1", "N2", "N3", "N4", "N5"}) lookup.push_back(integer(intField(TrasaPom, f)));
    lookup.push_back(integer(key));
    if (TrasaPom.findKey(lookup) && intField(TrasaPom, "N6") == key) return;
  }
  const std::int64_t target = ScaleToInt(x);
  for (TrasaPom.first(); !TrasaPom.eof(); TrasaPom.next())
    if (ScaleToInt(TrasaPom.field("N8").asFloat()) >= target) return;
}

// Works like the scan in LocateRouteNodeByMb: with segments at 10 and 20, x = 12.5 lands on the
// one at 20.
void TDP::SeekSegmentByMb(double x) {
  const std::int64_t key = Round(x * 100.0);
  if (!WykopyPom.isEmpty() && !WykopyPom.eof() && intField(WykopyPom, "N6") == key) return;
  const std::int64_t target = ScaleToInt(x);
  for (WykopyPom.first(); !WykopyPom.eof(); WykopyPom.next())
    if (ScaleToInt(WykopyPom.field("N8").asFloat()) >= target) return;
}

void TDP::SeekRoutePointBefore(std::int64_t key) {
  for (TrasaSpr.last(); !TrasaSpr.isEmpty(); TrasaSpr.prior()) {
    if (intField(TrasaSpr, "N6") <= key) return;
    // prior() cannot leave the first record, so without this test the loop would never end when
    // every N6 is above the key. With 100, 200, 300 a key of 250 stops on 200, and a key of 50
    // ends on 100.
    if (TrasaSpr.bof()) return;  // none: on the first record
  }
}

void TDP::SeekRoutePointAfter(std::int64_t key) {
  for (TrasaSpr.first(); !TrasaSpr.eof(); TrasaSpr.next())
    if (intField(TrasaSpr, "N6") > key) return;
}

// Overshoots to the first node above the key and then steps back once: with 100, 200, 300 a key of
// 250 stops at 300 and returns to 200. If the first node is already above the key, the step back
// leaves it there.
void TDP::SeekRouteNodeAtOrBefore(std::int64_t key) {
  for (TrasaPom.first(); !TrasaPom.eof(); TrasaPom.next())
    if (intField(TrasaPom, "N6") > key) break;
  if (!TrasaPom.isEmpty() && intField(TrasaPom, "N6") > key) TrasaPom.prior();
}

}  // namespace database
