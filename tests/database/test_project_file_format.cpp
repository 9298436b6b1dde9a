// The project-file container: header, sections, wide pairs and sheet
// records written from the working tables and read back through the row
// readers, for the current and every older generation; the file checked
// with pxlib as well.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "database/project_file_format.h"
#include "platform/db/paradox_test_support.h"
#include "project_file_fixture.h"

namespace database {
namespace {

using namespace project_file_test;

// Reads a container back into emptied working tables the way an open does:
// one row reader per section record.
void readBack(DiskTopic& t, const fs::path& folder, const std::string& name) {
  // The working tables and the sheet list in memory are cleared first, so a test has to take its
  // snapshots before this call.
  BusyScope busy(t.state);
  TDM& dm = *t.dm;
  for (db::Dataset* ds : {&dm.Trasa, &dm.Obiekty, &dm.CfgTxt, &dm.CfgDwgAll, &dm.Profile, &dm.Projekty})
    ds->emptyTable();
  t.topic.sheetRecords.clear();
  SetContainerFile(dm, folder.string(), name);
  db::Dataset& dest = dm.TableDest;
  dest.open();
  const std::string tag = dest.field("Tabela").asString();
  // The first record is the header, and its tag decides how the rest is converted. older is true
  // for the letter tags alone; a numeral tag such as "5.0" goes to ImportProjectRow, which learns
  // of it through g.
  const char g = GenerationChar(tag);
  const bool older = GenerationOf(tag) == FileGeneration::OldLetter;
  // One memory serves the whole read: drawing row 11 leaves a value in it that row 18 takes up
  // later, even in another project, so it must not be made anew for each record.
  ContainerReadMemory memory;
  // Starting with next() skips the header. Second halves such as "3." have no branch of their own,
  // because ImportWideRow takes them together with the first half.
  for (dest.next(); !dest.eof(); dest.next()) {
    const std::string s = dest.field("Tabela").asString();
    const auto p = static_cast<std::int32_t>(dest.field("N0").asInteger());
    if (s == section::Projects) {
      if (older)
        ImportOldProjectRow(dest, dm.Projekty, p);
      else
        ImportProjectRow(dest, dm.Projekty, p, g);
    } else if (s == section::Profiles) {
      ImportConfigRow(dest, dm.Profile, ConfigRowTarget::Profiles, false, p, memory, t.dmc->settings());
    } else if (s == section::Route) {
      ImportWideRow(dest, dm.Trasa, older, p);
    } else if (s == section::Objects) {
      // Objects pass false whatever the tag, so the conversion of old route rows is not applied to
      // them.
      ImportWideRow(dest, dm.Obiekty, false, p);
    } else if (s == section::DrawingConfig) {
      // Here a tag that does not begin with '{' counts as old, a wider test than older: "5.0" and
      // "Q" convert their drawing rows although their projects do not go through
      // ImportOldProjectRow.
      ImportConfigRow(dest, dm.CfgDwgAll, ConfigRowTarget::DrawingConfig, g != '{', p, memory,
                      t.dmc->settings());
    } else if (s == section::Descriptions) {
      ImportDescriptionRow(dest, dm.CfgTxt, p);
    } else if (s == section::Sheets) {
      ReadSheetRecords(t.topic, dest);
    }
  }
  dest.close();
}

// Writes the staging container of the topic as a save does.
void writeStaging(DiskTopic& t, std::int32_t project = 0) {
  // The header has to come first: it starts a fresh container and writes the sheet records, and
  // the table rows are added behind them. Project 0 exports all projects.
  ProjectFileContext ctx = t.context();
  WriteFileHeader(ctx, true, t.working().string(), "Baza31.db", topic_state::Current);
  ExportWorkTables(ctx, project);
}

// Rows compared without the fields a read renumbers or rebuilds.
std::vector<db::Record> comparable(std::vector<db::Record> rows, std::size_t width, std::vector<int> skip) {
  // The skipped fields are blanked before the sort, since differing numbers in them would change
  // the order. The printed text serves as the sort key alone; the tests still compare the values
  // themselves.
  for (db::Record& r : rows) {
    r.resize(width);
    for (int i : skip) r[static_cast<std::size_t>(i)] = db::Value();
  }
  std::sort(rows.begin(), rows.end(), [](const db::Record& a, const db::Record& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      const std::string x = ::testing::PrintToString(a[i]), y = ::testing::PrintToString(b[i]);
      if (x != y) return x < y;
    }
    return false;
  });
  return rows;
}

// Polish letters take two bytes in UTF-8 but one in Windows-1250, so a cut counted in bytes and
// one counted in characters give different results on this text.
const std::string kLongPolish = "Zażółć gęślą jaźń ĄĆĘŁŃÓŚŹŻ - opis na pięćdziesiąt zn";  // 54 characters

// Two projects with the profiles 1.1, 1.2 and 2.1. A profile has three route records and one
// object, a project three drawing rows and one description, and the topic two sheet records. The
// counts in the tests follow from this: nine route rows and three objects become 18 and 6
// container records, since such a row is split in two.
class ProjectFileFormat : public ::testing::Test {
 protected:
  DiskTopic t{"file_format"};

  void SetUp() override {
    BusyScope busy(t.state);
    TDM& dm = *t.dm;
    const double inf = std::numeric_limits<double>::infinity();
    db::Record p1(41);
    p1[0] = integer(1);
    p1[7] = integer(1);
    p1[8] = num(12.5);
    p1[9] = txt("Kanał Łódź");
    // The smallest denormal, minus zero and minus infinity go through the file beside ordinary
    // numbers, so a conversion by way of text or a narrower type would not go unnoticed.
    p1[12] = num(std::numeric_limits<double>::denorm_min());
    p1[13] = integer(1);
    p1[14] = num(-0.0);
    p1[15] = num(6378137.25);
    p1[21] = num(3.25);
    p1[26] = num(-inf);
    // substr counts bytes: the first 20 are the 13 characters "Zażółć gęślą ", seven of which take
    // two bytes. The cut falls between characters, and moving it could split a letter.
    p1[37] = txt(kLongPolish.substr(0, 20));
    p1[40] = txt(text::truncateWin1250(kLongPolish, 50));
    t.add(dm.Projekty, p1);
    t.add(dm.Projekty, {integer(2)});
    for (auto [p, c, q] : {std::tuple{1, 1, 0}, std::tuple{1, 2, 0}, std::tuple{2, 1, 0}}) {
      db::Record prof(41);
      prof[0] = integer(p);
      prof[1] = integer(c);
      prof[2] = integer(q);
      prof[3] = integer(0);
      prof[8] = num(c * 0.1);
      prof[9] = txt("Profil ś" + std::to_string(c));
      prof[31] = txt("PZ");
      t.add(dm.Profile, prof);
      dm.Profile.last();
      for (int k = 0; k < 3; ++k) {
        db::Record r(76);
        for (int i : {0, 1, 2, 3}) r[i] = prof[i];
        r[4] = integer(k == 0 ? 0 : 1);
        r[5] = integer(k == 0 ? 0 : 1);
        r[6] = integer(k * 1000);
        r[8] = num(k * 10.0 + 0.1);
        r[9] = txt(k == 1 ? "punkt" : "PZ");
        r[11] = txt("S" + std::to_string(k) + "ż");
        r[12] = num(1.0 / 3.0);
        r[31] = txt("ł");
        r[39] = txt("opis|drugi|trzeci");
        // N43, N46, N58 and N75 lie beyond N40 and therefore travel in the second record of the
        // wide pair.
        r[43] = num(1e-300);
        r[46] = txt("Ó" + std::to_string(k));
        r[58] = num(-123456.789);
        r[75] = txt(text::truncateWin1250(kLongPolish, 50));
        t.add(dm.Trasa, r);
      }
      db::Record o(76);
      for (int i : {0, 1, 2, 3}) o[i] = prof[i];
      o[6] = integer(500);
      o[8] = num(5.0);
      o[9] = txt("uzbrojenie");
      o[33] = txt("Gaz ść");
      o[58] = num(0.25);
      o[60] = num(std::nan(""));
      t.add(dm.Obiekty, o);
    }
    for (int p : {1, 2}) {
      for (int row = 0; row <= 2; ++row) {
        db::Record c(41);
        c[0] = integer(p);
        c[1] = integer(row);
        c[11] = txt("Prof0" + std::to_string(row));
        c[17] = num(row * 1.5);
        t.add(dm.CfgDwgAll, c);
      }
      db::Record d(41);
      d[0] = integer(p);
      d[1] = integer(3);
      d[7] = integer(2);
      d[9] = txt("Studnia żelbet");
      t.add(dm.CfgTxt, d);
    }
    t.topic.sheetRecords = {SheetRecord{7, "A1", "Arkusz ó", "x", "", "y"},
                            SheetRecord{-3, "", "", "", "ąę", ""}};
    dm.Projekty.first();
  }
};

TEST_F(ProjectFileFormat, ContainerRecordsFollowTheSaveOrderWithWidePairsAndSheets) {
  writeStaging(t);
  const auto recs = t.containerRows(t.working(), "Baza31.db");
  std::vector<std::string> tags;
  for (const db::Record& r : recs) tags.push_back(r[0].isText() ? r[0].asTextRaw() : "");
  // The header, two sheets, two projects and three profiles take the indices 0 to 7. Sections run
  // over the whole topic and not project by project, so the profiles of both projects stand
  // together.
  std::vector<std::string> expected{"{7.33b}", "7", "7", "1", "1", "2", "2", "2"};
  for (int i = 0; i < 9; ++i) {
    expected.push_back("3");
    expected.push_back("3.");
  }
  for (int i = 0; i < 3; ++i) {
    expected.push_back("4");
    expected.push_back("4.");
  }
  for (int i = 0; i < 6; ++i) expected.push_back("5");
  expected.push_back("6");
  expected.push_back("6");
  EXPECT_EQ(tags, expected);

  // The second record of a wide pair: N0..N5 of the row, N6..N40 from N41..N75.
  const db::Record& second = recs[9];
  EXPECT_EQ(second[1], integer(1));
  EXPECT_EQ(second[5], integer(0));   // N4 of the route's first record
  EXPECT_EQ(second[1 + 8], num(1e-300));  // N43 lands in N8
  EXPECT_EQ(second[1 + 11], txt("Ó0"));   // N46 in N11
  EXPECT_EQ(second[1 + 23], num(-123456.789));
  EXPECT_EQ(second[1 + 40], txt(text::truncateWin1250(kLongPolish, 50)));
  // Sheet records numbered in list order.
  EXPECT_EQ(recs[1][1], integer(1));
  EXPECT_EQ(recs[2][1], integer(2));
  EXPECT_EQ(recs[2][1 + 10], integer(-3));
  EXPECT_EQ(recs[2][1 + 36], txt("ąę"));
}

TEST_F(ProjectFileFormat, TopicRoundTripsExactly) {
  // readBack empties the tables, so their rows are kept here first. Projects and drawing rows are
  // later compared whole and in order. The other tables leave out N10, which a read numbers anew,
  // and the route also N4 and N5, because N4 comes back as 1 in each record.
  const auto projects = t.rows(files::Projects);
  const auto profiles = t.rows(files::Profiles);
  const auto route = t.rows(files::Route);
  const auto objects = t.rows(files::Objects);
  const auto drawing = t.rows(files::DrawingConfig);
  const auto descriptions = t.rows(files::DescriptionConfig);
  const auto sheets = t.topic.sheetRecords;
  writeStaging(t);
  readBack(t, t.working(), "Baza31.db");

  EXPECT_EQ(t.rows(files::Projects), projects);
  EXPECT_EQ(comparable(t.rows(files::Profiles), 41, {10}), comparable(profiles, 41, {10}));
  EXPECT_EQ(comparable(t.rows(files::Route), 76, {4, 5, 10}), comparable(route, 76, {4, 5, 10}));
  EXPECT_EQ(comparable(t.rows(files::Objects), 76, {4, 5, 10}), comparable(objects, 76, {4, 5, 10}));
  EXPECT_EQ(t.rows(files::DrawingConfig), drawing);
  EXPECT_EQ(comparable(t.rows(files::DescriptionConfig), 41, {10}), comparable(descriptions, 41, {10}));
  EXPECT_EQ(t.topic.sheetRecords, sheets);
  // Read rows are marked as not first: the diagnostics restore the first.
  for (const db::Record& r : t.rows(files::Route)) EXPECT_EQ(r[4], integer(1));
}

TEST_F(ProjectFileFormat, OneProjectExportHoldsOnlyThatProjectsSections) {
  writeStaging(t, 2);
  const auto recs = t.containerRows(t.working(), "Baza31.db");
  int sections = 0;
  for (std::size_t i = 1; i < recs.size(); ++i) {
    // Sheet records belong to the whole topic and stay in a one-project export. Their N0 is a
    // running number and would fail the project check below.
    if (recs[i][0] == txt("7")) continue;
    ++sections;
    EXPECT_EQ(recs[i][1], integer(2)) << "record " << i;
  }
  // One project, one profile, three route rows and one object as pairs, three drawing rows and one
  // description: 1 + 1 + 6 + 2 + 3 + 1 = 14.
  EXPECT_EQ(sections, 1 + 1 + 3 * 2 + 1 * 2 + 3 + 1);
}

TEST_F(ProjectFileFormat, PxlibReadsTheContainerAsWeDo) {
  writeStaging(t);
  const auto ours = t.containerRows(t.working(), "Baza31.db");
  const paradox_test::PxlibTable px = paradox_test::readWithPxlib(findFileIgnoringCase(t.working(), "Baza31.db")->string());
  // The streamed part is evaluated on failure alone, so front() is not called on an empty list.
  EXPECT_TRUE(px.log.errors.empty()) << px.log.errors.front();
  // The 42 fields are Tabela and N0 to N40. There is no key, so the records stay in the order
  // written, and the pairing of "3" with "3." rests on that order.
  ASSERT_EQ(px.names.size(), 42u);
  EXPECT_EQ(px.names[0], "Tabela");
  EXPECT_EQ(px.keyFields, 0);
  ASSERT_EQ(px.records.size(), ours.size());
  for (std::size_t i = 0; i < ours.size(); ++i) {
    for (std::size_t f = 0; f < ours[i].size(); ++f) {
      const db::Value& a = ours[i][f];
      const db::Value& b = px.records[i][f];
      if (a.isNumber() && std::isnan(a.asNumberRaw())) continue;  // pxlib's NaN bits differ
      EXPECT_EQ(a, b) << "record " << i << " field " << px.names[f];
    }
  }
}

TEST_F(ProjectFileFormat, HeaderCarriesTheTopicAndItsViewSettings) {
  t.neighbours.intAnswer = 2;
  t.topic.topicState = std::string(topic_state::Current);
  t.topic.currentFolder = "/home/ola/Tematy";
  t.topic.currentFileName = "Osiedle Żabie";
  t.dm->Projekty.last();
  ProjectFileContext ctx = t.context();
  WriteFileHeader(ctx, true, t.working().string(), "Baza31.db", topic_state::Current);
  const db::Record h = t.containerRows(t.working(), "Baza31.db").at(0);
  EXPECT_EQ(h[0], txt("{7.33b}"));
  EXPECT_EQ(h[1 + 0], integer(2));
  EXPECT_EQ(h[1 + 3], db::Value());
  EXPECT_EQ(h[1 + 4], integer(1));
  EXPECT_EQ(h[1 + 5], integer(0));
  EXPECT_EQ(h[1 + 6], integer(0));
  EXPECT_EQ(h[1 + 9], txt("2"));
  EXPECT_EQ(h[1 + 11], txt("2"));
  EXPECT_EQ(h[1 + 32], txt("Profile sieci"));
  EXPECT_EQ(h[1 + 36], txt("Aktualny"));
  EXPECT_EQ(h[1 + 39], txt("/home/ola/Tematy"));
  EXPECT_EQ(h[1 + 40], txt("Osiedle Żabie"));
  EXPECT_NE(std::find(t.neighbours.calls.begin(), t.neighbours.calls.end(), "SaveViewPlacement()"),
            t.neighbours.calls.end());
  ConfigSettings& cfg = t.dmc->settings();
  EXPECT_EQ(cfg.text(cfg::FileState), "Aktualny");
  EXPECT_EQ(cfg.text(cfg::FileFolder), "/home/ola/Tematy");
  EXPECT_EQ(cfg.text(cfg::LastFileName), "Osiedle Żabie");
  EXPECT_EQ(t.header.calls, std::vector<std::string>{"ShowDesktopCaption"});

  // The autosave header never becomes the remembered last file.
  t.topic.currentFileName = "inny";
  t.header.calls.clear();
  // With false the header record is edited in place, and the remembered file name and the caption
  // stay as they were. N36 takes the state passed in, "Odzyskany", although topicState still says
  // "Aktualny".
  WriteFileHeader(ctx, false, t.working().string(), "Baza31.db", topic_state::Recovered);
  EXPECT_EQ(cfg.text(cfg::LastFileName), "Osiedle Żabie");
  EXPECT_TRUE(t.header.calls.empty());
  const auto recs = t.containerRows(t.working(), "Baza31.db");
  EXPECT_EQ(recs.at(0)[1 + 36], txt("Odzyskany"));
  EXPECT_EQ(recs.at(0)[1 + 40], txt("inny"));
  EXPECT_EQ(recs.size(), 3u);  // editing the header keeps the sheet records
}

TEST_F(ProjectFileFormat, HeaderTextsCutByTheirFieldsAreNotTrusted) {
  struct Case {
    std::string folder;
    std::optional<std::string> folderRead;
    std::string state;
    std::string stateRead;
  };
  // These 62 characters do not fit, and a path cut short would name a different folder. Reading
  // therefore yields no folder, the same as for an empty one.
  const std::string longFolder = "/home/uzytkownik/Dokumenty/Projekty sieci/2026/Osiedle Zielone";
  const std::vector<Case> cases{
      {"/home/ola", "/home/ola", "Tylko do odczytu", "Tylko do odczytu"},
      {longFolder, std::nullopt, "wersja 3.0 do odczytu", "wersja 3.0 do odczytu"},
      {"", std::nullopt, "Nie zapisany", "Nie zapisany"},
  };
  ProjectFileContext ctx = t.context();
  for (const Case& c : cases) {
    t.topic.currentFolder = c.folder;
    t.topic.topicState = c.state;
    WriteFileHeader(ctx, true, t.working().string(), "Baza31.db", c.state);
    SetContainerFile(*t.dm, t.working().string(), "Baza31.db");
    t.dm->TableDest.open();
    EXPECT_EQ(HeaderFolder(t.dm->TableDest), c.folderRead) << c.folder;
    EXPECT_EQ(HeaderState(t.dm->TableDest), c.stateRead);
    t.dm->TableDest.close();
    // A folder too long for the settings row is remembered as missing.
    EXPECT_EQ(t.dmc->settings().text(cfg::FileFolder), c.folder.size() > 50 ? "" : c.folder);
  }
}

TEST_F(ProjectFileFormat, ReadFileHeaderAppliesDefaultsAndDigitRules) {
  struct Case {
    db::Value n0, n3, n9, n10, n11;
    int project, scale, drawingScale, filter, detail;
  };
  // N0 below 1 becomes project 1. An empty N3 gives the default 3, whereas a stored 0 stays 0. N9
  // and N11 are texts from which the digit is taken: "x2y" gives 2 and an empty text gives 0.
  const std::vector<Case> cases{
      {integer(0), db::Value(), txt("1"), integer(4), txt("2"), 1, 3, 1, 4, 2},
      {integer(-5), integer(6), txt("x2y"), db::Value(), txt(""), 1, 6, 2, 0, 0},
      {integer(3), integer(0), txt("0"), integer(1), txt("3"), 3, 0, 0, 1, 3},
  };
  ProjectFileContext ctx = t.context();
  for (const Case& c : cases) {
    WriteFileHeader(ctx, true, t.working().string(), "Baza31.db", topic_state::Current);
    db::Dataset& dest = t.dm->TableDest;
    SetContainerFile(*t.dm, t.working().string(), "Baza31.db");
    // After the opening the dataset stands on the header, its first record. ReadFileHeader works
    // on that record, so the dataset stays open until the call is done.
    dest.open();
    dest.edit();
    dest.field("N0").setValue(c.n0);
    dest.field("N3").setValue(c.n3);
    dest.field("N9").setValue(c.n9);
    dest.field("N10").setValue(c.n10);
    dest.field("N11").setValue(c.n11);
    dest.post();
    // Writing the header makes calls of its own, such as SaveViewPlacement, and they would stand
    // before the four expected ones.
    t.neighbours.calls.clear();
    ReadFileHeader(ctx);
    dest.close();
    EXPECT_EQ(t.topic.currentProjectNumber, c.project);
    EXPECT_EQ(t.neighbours.calls,
              (std::vector<std::string>{"SetHorizontalScaleItem(" + std::to_string(c.scale) + ")",
                                        "SetDetailLevelItem(" + std::to_string(c.detail) + ")",
                                        "SetMapFilterIndex(" + std::to_string(c.filter) + ")",
                                        "SetDrawingScaleItem(" + std::to_string(c.drawingScale) + ")"}));
  }
}

TEST(ProjectFileGeneration, FirstCharacterSelectsTheRules) {
  EXPECT_EQ(GenerationOf("{7.33b}"), FileGeneration::Current);
  // The letters A to D count in either case, and what follows the first character does not matter.
  // Below, "4.1" shows that not every digit is an old numeral, and an empty tag must be accepted
  // too.
  for (const char* tag : {"A", "b7.0", "C", "d"}) EXPECT_EQ(GenerationOf(tag), FileGeneration::OldLetter) << tag;
  for (const char* tag : {"3.5", "5.0"}) EXPECT_EQ(GenerationOf(tag), FileGeneration::OldNumeral) << tag;
  for (const char* tag : {"0", "E", "", "4.1"}) EXPECT_EQ(GenerationOf(tag), FileGeneration::Other) << tag;
  EXPECT_STREQ(kProgramVersionTag, "{7.33b}");
}

// Older generations: a container written by our writer with the header's
// tag replaced, read through the converters.
class OlderGenerations : public ProjectFileFormat {
 protected:
  // Changes the header record alone, so the body keeps the current layout. It has to follow
  // writeStaging, which starts a new file with the current tag.
  void retag(const std::string& tag) {
    SetContainerFile(*t.dm, t.working().string(), "Baza31.db");
    db::Dataset& dest = t.dm->TableDest;
    dest.open();
    dest.edit();
    dest.field("Tabela").setAsString(tag);
    dest.post();
    dest.close();
  }
  void addOldRows() {
    BusyScope busy(t.state);
    TDM& dm = *t.dm;
    dm.Projekty.first();
    dm.Projekty.edit();
    dm.Projekty.field("N3").setAsInteger(7);
    dm.Projekty.field("N19").setAsFloat(19.5);
    dm.Projekty.field("N20").setAsFloat(20.5);
    dm.Projekty.field("N26").setAsFloat(1.0);
    dm.Projekty.field("N14").setAsFloat(4.0);
    dm.Projekty.post();
    auto row = [&](int p, int n, std::function<void(db::Record&)> fill) {
      db::Record c(41);
      c[0] = integer(p);
      c[1] = integer(n);
      fill(c);
      t.add(dm.CfgDwgAll, c);
    };
    // N17 is 9 here, outside 0 to 6, and has to reach row 18, whose own N17 is 0. Project 2 has 3
    // in its row 11, which lies within the range and stays there.
    row(1, 11, [](db::Record& c) { c[17] = num(9.0); });
    row(1, 18, [](db::Record& c) { c[17] = num(0.0); });
    row(1, 25, [](db::Record& c) { c[7] = integer(0); });
    row(1, 26, [](db::Record& c) { c[7] = integer(0); });
    // N19 is filled while N23 is empty, and N24 already has a value, so this row shows both an
    // empty field being filled and a filled one being kept.
    row(1, 28, [](db::Record& c) {
      c[40] = txt("HECTOMETR");
      c[19] = num(2.5);
      c[24] = num(7.0);
      c[11] = txt("Ab");
      c[33] = txt("Romans");
    });
    row(2, 11, [](db::Record& c) { c[17] = num(3.0); });
    row(2, 18, [](db::Record& c) { c[17] = num(0.0); });
  }
  db::Record drawingRow(int p, int n) {
    for (const db::Record& r : t.rows(files::DrawingConfig))
      if (r[0] == integer(p) && r[1] == integer(n)) return r;
    ADD_FAILURE() << "no row " << p << "/" << n;
    return db::Record(41);
  }
};

TEST_F(OlderGenerations, ProjectRowsPerGeneration) {
  addOldRows();
  // Project 1: N8 = 12.5 (flag 1), N3 = 7, N13 = 1, N14 = 4, N19 = 19.5,
  // N20 = 20.5, N21 = 3.25, N26 = 1. Project 2: everything empty (flag 0).
  struct Case {
    std::string tag;
    std::vector<std::pair<int, db::Value>> p1, p2;
  };
  // An empty db::Value means that the field must be empty. The tag "5.0" clears N21 and turns an
  // empty N7 or N13 into 0, and "Z" leaves the checked fields as they were. "B7" moves values: 7
  // from N3 to N6, 20.5 from N20 to N15 and 19.5 from N19 to N16.
  const std::vector<Case> cases{
      {"{7.33b}", {{3, integer(7)}, {7, integer(1)}, {13, num(1)}, {21, num(3.25)}, {25, db::Value()}},
       {{7, db::Value()}, {21, db::Value()}}},
      {"5.0", {{7, integer(1)}, {13, num(1)}, {21, db::Value()}, {3, integer(7)}},
       {{7, integer(0)}, {13, num(0)}, {21, db::Value()}}},
      {"3.1", {{7, integer(1)}, {21, db::Value()}}, {{13, num(0)}}},
      {"Z", {{21, num(3.25)}, {3, integer(7)}}, {{7, db::Value()}}},
      {"B7", {{3, integer(0)}, {6, integer(7)}, {7, integer(1)}, {13, num(1)}, {14, db::Value()},
              {15, num(20.5)}, {16, num(19.5)}, {19, db::Value()}, {20, db::Value()}, {21, num(3.25)},
             },
       {{3, integer(0)}, {7, integer(0)}, {13, num(0)}, {25, num(90.0)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    writeStaging(t);
    retag(c.tag);
    // Kept before readBack replaces the rows with converted ones. Without putting them back, the
    // next tag would start from values already converted.
    const auto before = t.rows(files::Projects);
    readBack(t, t.working(), "Baza31.db");
    const auto after = t.rows(files::Projects);
    ASSERT_EQ(after.size(), 2u);
    for (auto [n, v] : c.p1) EXPECT_EQ(after[0][n], v) << "project 1 N" << n;
    for (auto [n, v] : c.p2) EXPECT_EQ(after[1][n], v) << "project 2 N" << n;
    // arctan(1) in degrees.
    if (c.tag == "B7") {
      // N26 = 1 gives 45 degrees in N25, computed in floating point, hence the tolerance. Project
      // 2, whose N26 is empty, gives the 90 in the table above.
      EXPECT_NEAR(after[0][25].asNumberRaw(), 45.0, 1e-12);
    }
    // Restore the original rows for the next generation.
    BusyScope busy(t.state);
    t.dm->Projekty.emptyTable();
    for (const db::Record& r : before) t.add(t.dm->Projekty, r);
  }
}

TEST_F(OlderGenerations, DrawingConfigurationRowsPerGeneration) {
  addOldRows();
  // Row 25 takes this 3 for its N7 when an old file is read. The setting for row 26 is left empty,
  // so that row keeps its 0.
  t.dmc->settings().setInteger(cfg::ImportDrawingRowsFirst, 3);
  t.dmc->settings().post();
  for (const std::string tag : {"{7.33b}", "A", "5.0", "Q"}) {
    SCOPED_TRACE(tag);
    const bool old = tag[0] != '{';
    writeStaging(t);
    retag(tag);
    readBack(t, t.working(), "Baza31.db");
    // Row 11 outside 0..6 carries its N17 into row 18; the memory lasts for
    // the whole read, so project 2 (row 11 within 0..6) gets it as well.
    EXPECT_EQ(drawingRow(1, 18)[17], num(9.0));
    EXPECT_EQ(drawingRow(2, 18)[17], num(9.0));
    EXPECT_EQ(drawingRow(2, 11)[17], num(3.0));
    // Every generation mends the unit name.
    EXPECT_EQ(drawingRow(1, 28)[40], txt("HECTOMETER"));
    const db::Record r28 = drawingRow(1, 28);
    // In an old file N19 fills the empty N23, N11 goes to N35 and N33 to N36; with the current tag
    // the three targets stay empty.
    EXPECT_EQ(r28[23], old ? num(2.5) : db::Value());
    EXPECT_EQ(r28[24], num(7.0));  // filled: kept
    EXPECT_EQ(r28[35], old ? txt("Ab") : db::Value());
    EXPECT_EQ(r28[36], old ? txt("Romans") : db::Value());
    // "Prof01" in N11 becomes "Plan01" in N35, whereas "Ab" of row 28 is carried over as it is.
    EXPECT_EQ(drawingRow(1, 1)[35], old ? txt("Plan01") : db::Value());
    EXPECT_EQ(drawingRow(1, 25)[7], integer(old ? 3 : 0));
    EXPECT_EQ(drawingRow(1, 26)[7], integer(0));  // W7 empty
    // A second pass reads the mended rows again: restore the originals.
    BusyScope busy(t.state);
    t.dm->CfgDwgAll.emptyTable();
    for (int p : {1, 2}) {
      for (int row = 0; row <= 2; ++row) {
        db::Record c(41);
        c[0] = integer(p);
        c[1] = integer(row);
        c[11] = txt("Prof0" + std::to_string(row));
        c[17] = num(row * 1.5);
        t.add(t.dm->CfgDwgAll, c);
      }
    }
    t.state.BusyFlag = 0;
    addOldRows();
  }
}

TEST_F(OlderGenerations, OldRouteRowsTakeTheSecondHalfLevelFromTheFirst) {
  BusyScope busy(t.state);
  TDM& dm = *t.dm;
  dm.Trasa.emptyTable();
  db::Record r(76);
  for (int i : {0, 1}) r[i] = integer(1);
  r[2] = r[3] = integer(0);
  r[8] = num(4.0);
  r[9] = txt("PZ");
  r[25] = num(111.25);
  // Four different values show which fields survive: a letter tag puts the 111.25 of N25 into N58
  // and empties N59 to N61, while the current tag keeps 1 to 4.
  r[58] = num(1.0);
  r[59] = num(2.0);
  r[60] = num(3.0);
  r[61] = num(4.0);
  t.add(dm.Trasa, r);
  // This row is in the working table like the other one, but with neither N8 nor N9 it does not
  // come back from the read under either tag, so one row is left.
  db::Record dropped(76);
  for (int i : {0, 1}) dropped[i] = integer(1);
  dropped[2] = dropped[3] = integer(0);
  dropped[6] = integer(5);  // neither N8 nor N9
  dropped[11] = txt("X");
  t.add(dm.Trasa, dropped);
  t.state.BusyFlag = 0;
  for (const std::string tag : {"{7.33b}", "c"}) {
    SCOPED_TRACE(tag);
    writeStaging(t);
    retag(tag);
    readBack(t, t.working(), "Baza31.db");
    const auto rows = t.rows(files::Route);
    ASSERT_EQ(rows.size(), 1u);
    const bool old = tag == "c";
    EXPECT_EQ(rows[0][58], old ? num(111.25) : num(1.0));
    EXPECT_EQ(rows[0][59], old ? db::Value() : num(2.0));
    EXPECT_EQ(rows[0][61], old ? db::Value() : num(4.0));
    EXPECT_EQ(rows[0][60], old ? db::Value() : num(3.0));
    EXPECT_EQ(rows[0][25], num(111.25));
    BusyScope again(t.state);
    dm.Trasa.emptyTable();
    t.add(dm.Trasa, r);
    t.add(dm.Trasa, dropped);
  }
}

TEST_F(ProjectFileFormat, UnpairedWideRecordDoesNotSwallowTheNextRecord) {
  // A damaged file: a "3" record followed by a "4" record instead of "3.".
  writeStaging(t);
  std::vector<db::Record> extra;
  // Position 9 is N8. If the search for "3." used up the "4" record, the "4." after it would stand
  // alone and the object with N8 = 2.0 would be lost.
  db::Record first(42), object(42), objectSecond(42);
  first[0] = txt("3");
  first[1] = integer(2);
  first[2] = integer(1);
  first[3] = first[4] = integer(0);
  first[9] = num(1.0);
  object = first;
  object[0] = txt("4");
  object[9] = num(2.0);
  objectSecond = object;
  objectSecond[0] = txt("4.");
  AppendContainerRecords(t.dm->session(), t.working().string(), "Baza31.db", {first, object, objectSecond});
  readBack(t, t.working(), "Baza31.db");
  int found = 0;
  for (const db::Record& o : t.rows(files::Objects))
    if (o[0] == integer(2) && o[8] == num(2.0)) ++found;
  EXPECT_EQ(found, 1);
}

TEST(SheetRecords, TextsAreCutToTheirWidthsOnReading) {
  DiskTopic t{"sheet_records"};
  std::vector<db::Record> recs;
  db::Record s(42);
  s[0] = txt("7");
  s[1 + 10] = integer(123456);
  s[1 + 31] = txt("ŻÓŁWIE");  // 6 characters: 5 kept
  s[1 + 32] = txt("Arkusz numer ós");
  recs.push_back(s);
  SetContainerFile(*t.dm, t.working().string(), "Baza31.db");
  ProjectFileContext ctx = t.context();
  WriteFileHeader(ctx, true, t.working().string(), "Baza31.db", topic_state::Current);
  AppendContainerRecords(t.dm->session(), t.working().string(), "Baza31.db", recs);
  t.dm->TableDest.open();
  // This topic has no sheets of its own, so the header stands alone until the append, and last()
  // lands on the new record.
  t.dm->TableDest.last();
  ReadSheetRecords(t.topic, t.dm->TableDest);
  t.dm->TableDest.close();
  ASSERT_EQ(t.topic.sheetRecords.size(), 1u);
  EXPECT_EQ(t.topic.sheetRecords[0], (SheetRecord{123456, "ŻÓŁWI", "Arkusz numer ós", "", "", ""}));
}

}  // namespace
}  // namespace database
