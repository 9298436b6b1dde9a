// Profiles joined to others (branches and service connections) in the
// running program: a version 3.0 file read through the open command, its
// profiles renumbered into collectors of their own with their connections
// kept, the segments sheet naming each profile's connection, and the delete
// of a profile from the network sheet with the questions of its connections.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "database/tables_main_module.h"
#include "forms/ui/network_form.h"
#include "forms/ui/segments_form.h"
#include "main_window_fixture.h"
#include "shell/main_form.h"
#include "shell/ui/network_form_links.h"
#include "shell/ui/sheet_windows.h"
#include "shell/ui/startup_windows.h"
#include "support/project_file_recorders.h"

namespace main_form_test {
namespace {

// A profile row as the user's table holds it: the key, the sequence number
// and the connection (point, and the receiving profile's numbers).
struct ProfileRow {
  int kolektor, profil, trasa, wersja;
  std::string pkt;
  int pz, odc;
  std::string id;
  bool operator==(const ProfileRow&) const = default;
};
void PrintTo(const ProfileRow& r, std::ostream* os) {
  *os << r.kolektor << "." << r.profil << "." << r.trasa << " W" << r.wersja << " Pkt '" << r.pkt << "' PZ " << r.pz
      << " ODC " << r.odc << " " << r.id;
}

class JoinedProfiles : public MainWindowFolder {
 protected:
  void SetUp() override {
    MainWindowFolder::SetUp();
    app_->fileActions = shell::ProjectFileActions{};
    window_->form().BindProjectFileCommands(save_, open_);
    network = shell::CreateNetworkForm(*app_, *window_);
    window_->sheets().RegisterSheet(shell::sheet::Network, network.get());
    segments = shell::CreateSegmentsForm(*app_, *window_);
    window_->sheets().RegisterSheet(shell::sheet::Segments, segments.get());
    showAndStart();
    settle();
    ui_.clear();
  }
  void TearDown() override {
    window_->sheets().RegisterSheet(shell::sheet::Segments, nullptr);
    window_->sheets().RegisterSheet(shell::sheet::Network, nullptr);
    segments.reset();
    network.reset();
    MainWindowFolder::TearDown();
  }

  // Every message shown, one a line, for a failure's text.
  std::string shown() {
    std::string out;
    for (const auto& d : ui_.callsOf(support::CallKind::Message)) out += d.caption + " / " + d.line1 + " / " + d.line2 + "\n";
    return out;
  }
  void openFile(const fs::path& path) {
    open_.answers.push_back(path.string());
    app_->fileActions.OpenProjectFile("");
    settle();
  }

  std::vector<ProfileRow> profileRows() {
    db::Dataset& p = app_->dm->Profile;
    std::vector<ProfileRow> out;
    for (p.first(); !p.eof(); p.next())
      out.push_back({int(p.field("N1").asInteger()), int(p.field("N2").asInteger()), int(p.field("N3").asInteger()),
                     int(p.field("N4").asInteger()), p.field("N11").asString(), int(p.field("N6").asInteger()),
                     int(p.field("N7").asInteger()), p.field("N9").asString()});
    p.first();
    return out;
  }
  // Point names of a profile's route, in chainage order.
  std::vector<std::string> routeOf(int kolektor, int profil, int trasa) {
    db::Dataset check(app_->dm->session(), app_->dm->workingFolder().string(), "Baza3.db");
    check.open();
    std::vector<std::string> out;
    for (check.first(); !check.eof(); check.next())
      if (check.field("N1").asInteger() == kolektor && check.field("N2").asInteger() == profil &&
          check.field("N3").asInteger() == trasa)
        out.push_back(check.field("N11").asString() + ":" + check.field("N9").asString());
    return out;
  }

  // The connection the segments sheet names for the profile the user's
  // table stands on, read from the sheet opened with its group button.
  std::string connectionShown() {
    window_->activateWindow();
    settle();
    window_->SBOdcinki->click();
    settle();
    EXPECT_TRUE(segments->isVisible());
    const std::string shown =
        segments->LabelProfil1->text().toStdString() + segments->LabelProfilNr->text().toStdString();
    window_->activateWindow();
    settle();
    window_->SBOdcinki->click();
    settle();
    return shown;
  }
  void goToProfile(int kolektor, int profil = 0, int trasa = 0) {
    window_->form().ProfileKey(shell::NavigatorButton::First);
    db::Dataset& p = app_->dm->Profile;
    while (!(p.field("N1").asInteger() == kolektor && p.field("N2").asInteger() == profil &&
             p.field("N3").asInteger() == trasa)) {
      ASSERT_FALSE(p.eof()) << kolektor << "." << profil << "." << trasa;
      const std::int64_t nr = p.field("N10").asInteger();
      window_->form().ProfileKey(shell::NavigatorButton::Next);
      ASSERT_NE(p.field("N10").asInteger(), nr) << "no profile " << kolektor << "." << profil << "." << trasa;
    }
  }
  void deleteWithTheNetworkSheet() {
    window_->SBSiec->click();
    settle();
    ASSERT_TRUE(network->isVisible());
    network->BUsun->click();
    settle();
    window_->activateWindow();
    window_->SBSiec->click();
    settle();
  }

  // A route point of profile (k, p, t) of the current project, at (x, y),
  // coming from (px, py); the first of a profile is its start.
  void addPoint(const int (&key)[3], const char* kind, double mb, const char* name, double x, double y, double px,
                double py) {
    db::Dataset& t = app_->dp->TrasaAll;
    const bool first = mb == 0;
    t.append();
    t.field("N0").setAsInteger(app_->dm->Projekty.field("N0").asInteger());
    for (int i = 0; i < 3; ++i) t.field(i + 1).setAsInteger(key[i]);
    t.field("N4").setAsInteger(first ? 0 : 1);
    t.field("N5").setAsInteger(first ? 0 : 1);
    t.field("N6").setAsInteger(static_cast<std::int64_t>(mb * 100 + 0.5));
    t.field("N8").setAsFloat(mb);
    t.field("N9").setAsString(kind);
    t.field("N11").setAsString(name);
    t.field("N12").setAsFloat(std::hypot(x - px, y - py));
    t.field("N15").setAsFloat(x);
    t.field("N16").setAsFloat(y);
    t.field("N50").setAsFloat(px);
    t.field("N51").setAsFloat(py);
    t.post();
  }
  // `slot`: the inflow slot the profile takes on its receiving point.
  void addProfileRow(const int (&key)[3], const char* pkt, int pz, int odc, const char* slot = "") {
    db::Dataset& p = app_->dm->Profile;
    p.append();
    p.field("N0").setAsInteger(app_->dm->Projekty.field("N0").asInteger());
    for (int i = 0; i < 3; ++i) p.field(i + 1).setAsInteger(key[i]);
    p.field("N11").setAsString(pkt);
    p.field("N6").setAsInteger(pz);
    p.field("N7").setAsInteger(odc);
    p.field("N31").setAsString(slot);
    p.post();
  }

  // A topic saved as an earlier run left it: collector 1 with the branch
  // 1.1 joined at its connection point S2, the service connection 1.1.1
  // joined at the branch's connection point B1, and collector 2 apart. It
  // is opened from its file.
  void openTopicWithConnectionPoints() {
    {
      database::BusyScope busy(app_->state);
      db::Dataset& p = app_->dm->Profile;
      ASSERT_EQ(p.recordCount(), 1);
      app_->dp->LocateWorkProfile();
      db::Dataset& t = app_->dp->TrasaAll;
      for (t.first(); !t.isEmpty();) t.deleteRecord();
      addProfileRow({1, 1, 0}, "S2", 0, 0);
      addProfileRow({1, 1, 1}, "B1", 1, 0, "pierwszy");
      addProfileRow({2, 0, 0}, "", 0, 0);
      addPoint({1, 0, 0}, "PZ", 0, "S1", 0, 0, 0, 0);
      addPoint({1, 0, 0}, "PW", 30, "S2", 30, 0, 0, 0);
      addPoint({1, 0, 0}, "PZ", 60, "S3", 60, 0, 30, 0);
      addPoint({1, 1, 0}, "PZ", 0, "S2", 30, 0, 30, 0);
      addPoint({1, 1, 0}, "PW", 25, "B1", 30, 25, 30, 0);
      addPoint({1, 1, 0}, "PZ", 40, "B2", 30, 40, 30, 25);
      addPoint({1, 1, 1}, "PZ", 0, "B1", 30, 25, 30, 25);
      addPoint({1, 1, 1}, "PZ", 12, "P1", 42, 25, 30, 25);
      addPoint({2, 0, 0}, "PZ", 0, "W1", 0, 50, 0, 50);
      addPoint({2, 0, 0}, "PZ", 20, "W2", 20, 50, 0, 50);
    }
    const fs::path file = data_ / "siec.db";
    ASSERT_TRUE(app_->fileActions.SaveProjectFile(file.string(), "Zapis pliku"));
    app_->topicChanges.MarkTopicModified(false);
    openFile(file);
    ASSERT_EQ(app_->topicFile.topicState, "Aktualny");
    ASSERT_TRUE(ui_.callsOf(support::CallKind::Message).empty()) << shown();
  }

  support::SaveDialogScript save_;
  support::OpenDialogScript open_;
  std::unique_ptr<forms::TFormSiec> network;
  std::unique_ptr<forms::TFormOdcinki> segments;
};

// The version 3.0 layout: the section name, then fields 1..32 (the project's
// identifier, the profile number and the chainage as numbers).
void writeVersion30File(db::Session& session, const fs::path& path) {
  db::TableSchema s;
  s.fields.push_back({"Tabela", db::FieldType::Alpha, 8});
  s.fields.push_back({"F1", db::FieldType::Alpha, 20});
  s.fields.push_back({"F2", db::FieldType::Number, 8});
  s.fields.push_back({"F3", db::FieldType::Number, 8});
  for (int i = 4; i <= 32; ++i) s.fields.push_back({"F" + std::to_string(i), db::FieldType::Alpha, 50});
  session.createTable(path.parent_path().string(), path.filename().string(), s);
  db::Dataset f(session, path.parent_path().string(), path.filename().string());
  f.open();
  auto add = [&](const char* section, double profile, double mb, std::map<int, std::string> fields) {
    db::Record r(33);
    r[0] = db::Value::text(section);
    r[1] = db::Value::text("Osiedle");
    r[2] = db::Value::number(profile);
    r[3] = db::Value::number(mb);
    for (auto& [i, v] : fields) r[static_cast<std::size_t>(i)] = db::Value::text(v);
    f.appendRecord(r);
  };
  f.appendRecord({db::Value::text("Temat")});
  add("Projekty", 0, 0, {{30, "Umowny"}});
  // Profile 1, the collector; profile 2 a branch joined at its node S2;
  // profile 3 a service connection joined at node B1 of profile 2 (field 4:
  // the receiving profile, field 5: the point).
  add("Profile", 1, 0, {{30, "Kolektor"}});
  add("Profile", 2, 0, {{4, "1"}, {5, "S2"}, {30, "Boczny"}});
  add("Profile", 3, 0, {{4, "2"}, {5, "B1"}, {30, "Przyłącze"}});
  // Route points: field 4 the previous point, 5 the point, 6 the distance
  // from the previous one, 7 and 9 its coordinates, 8 and 10 the point's.
  add("Trasa", 1, 0, {{5, "S1"}, {8, "0"}, {10, "0"}});
  add("Trasa", 1, 30, {{4, "S1"}, {5, "S2"}, {6, "30"}, {7, "0"}, {9, "0"}, {8, "30"}, {10, "0"}});
  add("Trasa", 1, 60, {{4, "S2"}, {5, "S3"}, {6, "30"}, {7, "30"}, {9, "0"}, {8, "60"}, {10, "0"}});
  add("Trasa", 2, 0, {{4, "P001"}, {5, "S2"}, {8, "30"}, {10, "0"}});
  add("Trasa", 2, 25, {{4, "S2"}, {5, "B1"}, {6, "25"}, {7, "30"}, {9, "0"}, {8, "30"}, {10, "25"}});
  add("Trasa", 2, 40, {{4, "B1"}, {5, "B2"}, {6, "15"}, {7, "30"}, {9, "25"}, {8, "30"}, {10, "40"}});
  add("Trasa", 3, 0, {{4, "P002"}, {5, "B1"}, {8, "30"}, {10, "25"}});
  add("Trasa", 3, 12, {{4, "B1"}, {5, "P1"}, {6, "12"}, {7, "30"}, {9, "25"}, {8, "42"}, {10, "25"}});
  f.close();
}

// Read, every profile becomes a collector of its own in the order of its
// old number and keeps its connection point and receiving profile; the
// segments sheet then calls the joined ones "Profil odłączony". Deleting
// the old collector asks once: no point of its route is a connection point,
// and the profiles that joined it, now collectors of their own, stay.
TEST_F(JoinedProfiles, Version30FileComesOutAsCollectorsThatKeepTheirConnections) {
  const fs::path file = data_ / "osiedle.db";
  writeVersion30File(app_->dm->session(), file);
  openFile(file);
  ASSERT_EQ(app_->topicFile.topicState, "wersja 3.0");
  EXPECT_TRUE(ui_.callsOf(support::CallKind::Message).empty()) << shown();
  EXPECT_EQ(profileRows(), (std::vector<ProfileRow>{{1, 0, 0, 1, "", 0, 0, "Kolektor"},
                                                    {2, 0, 0, 2, "S2", 1, 0, "Boczny"},
                                                    {3, 0, 0, 3, "B1", 2, 0, "Przyłącze"}}));
  EXPECT_EQ(routeOf(1, 0, 0), (std::vector<std::string>{"S1:PZ", "S2:PZ", "S3:PZ"}));
  EXPECT_EQ(routeOf(2, 0, 0), (std::vector<std::string>{"S2:PZ", "B1:PZ", "B2:PZ"}));
  EXPECT_EQ(routeOf(3, 0, 0), (std::vector<std::string>{"B1:PZ", "P1:PZ"}));

  goToProfile(1);
  EXPECT_EQ(connectionShown(), "Kolektor nr: 1");
  goToProfile(3);
  EXPECT_EQ(connectionShown(), "Profil odłączony: 3");

  goToProfile(1);
  ui_.clear();
  ui_.answerNext(database::DialogAnswer::Yes);
  deleteWithTheNetworkSheet();
  ASSERT_EQ(ui_.questions().size(), 1u);
  EXPECT_EQ(ui_.questions()[0].caption, "Potwierdzenie usunięcia profilu!");
  EXPECT_EQ(ui_.questions()[0].line1, "Usunięte zostaną wszystkie dane dotyczące profilu nr: 1");
  EXPECT_EQ(ui_.questions()[0].line2, "Nie jest możliwe odzyskanie skasowanego profilu.");
  EXPECT_TRUE(ui_.callsOf(support::CallKind::Message).empty()) << shown();
  EXPECT_EQ(profileRows(), (std::vector<ProfileRow>{{1, 0, 0, 1, "S2", 1, 0, "Boczny"},
                                                    {2, 0, 0, 2, "B1", 2, 0, "Przyłącze"}}));
  EXPECT_EQ(routeOf(1, 0, 0), (std::vector<std::string>{"S2:PZ", "B1:PZ", "B2:PZ"}));
  EXPECT_EQ(routeOf(2, 0, 0), (std::vector<std::string>{"B1:PZ", "P1:PZ"}));
  EXPECT_EQ(app_->state.BusyFlag, 0);
}

// Joined profiles keep their numbers in a file of this program; the
// segments sheet names each one's connection.
TEST_F(JoinedProfiles, SegmentsSheetNamesTheConnectionOfEachProfile) {
  openTopicWithConnectionPoints();
  EXPECT_EQ(profileRows(), (std::vector<ProfileRow>{{1, 0, 0, 1, "", 0, 0, ""},
                                                    {1, 1, 0, 0, "S2", 0, 0, ""},
                                                    {1, 1, 1, 0, "B1", 1, 0, ""},
                                                    {2, 0, 0, 0, "", 0, 0, ""}}));
  struct Case {
    int k, p, t;
    const char* shown;
  };
  for (const Case& c : {Case{1, 0, 0, "Kolektor nr: 1"}, Case{1, 1, 0, "Włączenie do kolektora nr: 1"},
                        Case{1, 1, 1, "Włącz. do odgałęzienia nr: 1.1"}, Case{2, 0, 0, "Kolektor nr: 2"}}) {
    goToProfile(c.k, c.p, c.t);
    EXPECT_EQ(connectionShown(), c.shown) << c.k << "." << c.p << "." << c.t;
  }
}

// Deleting collector 1 from the network sheet: after "Tak" to the profile,
// its connection points ask about the joined profiles. "Anuluj" keeps all,
// "Nie" deletes the collector alone, "Tak" also the branch joined at S2 and
// the service connection joined at the branch's B1. Collector 2 stays, and
// what is left is renumbered into collectors in key order.
TEST_F(JoinedProfiles, DeletingACollectorAsksAboutItsConnectionsAndDeletesThem) {
  struct Case {
    database::DialogAnswer cascade;
    std::vector<ProfileRow> left;
  };
  const Case cases[] = {
      {database::DialogAnswer::Cancel,
       {{1, 0, 0, 1, "", 0, 0, ""}, {1, 1, 0, 0, "S2", 0, 0, ""}, {1, 1, 1, 0, "B1", 1, 0, ""}, {2, 0, 0, 0, "", 0, 0, ""}}},
      {database::DialogAnswer::No,
       {{1, 0, 0, 1, "S2", 0, 0, ""}, {2, 0, 0, 2, "B1", 1, 0, ""}, {3, 0, 0, 3, "", 0, 0, ""}}},
      {database::DialogAnswer::Yes, {{1, 0, 0, 1, "", 0, 0, ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.cascade));
    app_->topicChanges.MarkTopicModified(false);
    app_->fileActions.NewProjectFile();
    ui_.clear();
    openTopicWithConnectionPoints();
    goToProfile(1);
    ui_.clear();
    ui_.answerNext(database::DialogAnswer::Yes);
    ui_.answerNext(c.cascade);
    deleteWithTheNetworkSheet();
    const auto asked = ui_.questions();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].caption, "Potwierdzenie usunięcia profilu!");
    EXPECT_EQ(asked[1].caption, "Potwierdzenie usunięcia przyłączy!");
    EXPECT_EQ(asked[1].line1, "Czy mają być usunięte wszystkie przyłącza do profilu: 1");
    EXPECT_EQ(asked[1].line2, "Nie jest możliwe odzyskanie skasowanych profili.");
    EXPECT_TRUE(ui_.callsOf(support::CallKind::Message).empty()) << shown();
    EXPECT_EQ(profileRows(), c.left);
    EXPECT_EQ(app_->state.BusyFlag, 0);
  }
  // The routes of the deleted profiles went with them.
  EXPECT_EQ(routeOf(1, 0, 0), (std::vector<std::string>{"W1:PZ", "W2:PZ"}));
  EXPECT_EQ(routeOf(2, 0, 0), (std::vector<std::string>{}));
}

// Deleting the service connection asks once (its route has no connection
// point) and gives back the slot it took on the branch's B1: the point is a
// node again, which may then be deleted.
TEST_F(JoinedProfiles, DeletingAJoinedProfileFreesItsReceivingPoint) {
  openTopicWithConnectionPoints();
  goToProfile(1, 1, 1);
  ui_.clear();
  ui_.answerNext(database::DialogAnswer::Yes);
  deleteWithTheNetworkSheet();
  ASSERT_EQ(ui_.questions().size(), 1u);
  EXPECT_EQ(ui_.questions()[0].line1, "Usunięte zostaną wszystkie dane dotyczące profilu nr: 1.1.1");
  EXPECT_TRUE(ui_.callsOf(support::CallKind::Message).empty()) << shown();
  // Renumbered: the collector, the branch, collector 2.
  EXPECT_EQ(profileRows(), (std::vector<ProfileRow>{{1, 0, 0, 1, "", 0, 0, ""},
                                                    {2, 0, 0, 2, "S2", 0, 0, ""},
                                                    {3, 0, 0, 3, "", 0, 0, ""}}));
  EXPECT_EQ(routeOf(2, 0, 0), (std::vector<std::string>{"S2:PZ", "B1:PZ", "B2:PZ"}));
  EXPECT_EQ(routeOf(1, 0, 0), (std::vector<std::string>{"S1:PZ", "S2:PW", "S3:PZ"}));
}

}  // namespace
}  // namespace main_form_test
