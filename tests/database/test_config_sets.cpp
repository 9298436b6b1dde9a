// Configuration sets of "CONFIG1.DB" per network kind, new projects built
// from them, and the starting route of a new profile, on a data folder on
// disk.

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "file_topic_fixture.h"
#include "platform/db/memory_table_file.h"

namespace file_topic {
namespace {

using database::DrawingConfig;

// Adds access to the stored sets and to the template libraries on top of the shared topic. The
// helpers open their own tables and close them again, except setHeader, whose cursor stays open in
// header_ until the test resets it or asks for another set.
class ConfigSets : public FileTopic {
 protected:
  // The header row of set k as a fresh cursor over CONFIG1.DB sees it.
  db::Dataset& setHeader(int k) {
    // Assigning a new cursor destroys the former one, so a reference from an earlier call is
    // invalid from here on.
    header_ = std::make_unique<db::Dataset>(*session, dmc.configFolder().string(),
                                            std::string(database::files::DrawingDefaults));
    header_->open();
    // Key (k, 0) is the header row of set k. This is an EXPECT because an ASSERT needs a function
    // returning void, and this one returns the cursor.
    EXPECT_TRUE(header_->findKey({integer(k), integer(0)}));
    return *header_;
  }
  // A template set with rows in library `pair`.
  void addTemplateSet(std::size_t pair, const char* name, std::vector<std::pair<int, const char*>> rowsOfSet) {
    // The library is chosen before Zestaw and Dane are opened, and both are closed at the end, so
    // the next call can switch libraries with neither table open.
    dmt.UseLibrary(pair);
    dmt.Zestaw.open();
    dmt.Zestaw.appendRecord({txt(name)});
    dmt.Dane.open();
    for (auto [kind, word] : rowsOfSet) {
      dmt.Dane.append();
      dmt.Dane.field("NrZest").setAsString(name);
      dmt.Dane.field("N1").setAsInteger(kind);
      // From here on the rows carry fixed values that NewProjectPerNetworkKind reads back from the
      // project's descriptions; only N1 and N9 differ between the rows of a set.
      dmt.Dane.field("N2").setAsInteger(7);
      dmt.Dane.field("N9").setAsString(word);
      dmt.Dane.field("N27").setAsString("r27");
      dmt.Dane.field("N30").setAsString("r30");
      dmt.Dane.field("N35").setAsString("dw");
      dmt.Dane.field("N40").setAsString("opis");
      dmt.Dane.post();
    }
    dmt.Dane.close();
    dmt.Zestaw.close();
  }
  void renameSets(std::size_t pair, const char* from, const char* to) {
    dmt.UseLibrary(pair);
    dmt.Zestaw.open();
    // A failed ASSERT leaves only this helper, not the test. It stands before the flag is raised,
    // so the early return cannot leave BusyFlag at 1.
    ASSERT_TRUE(dmt.Zestaw.locate("NrZest", {txt(from)}));
    state.BusyFlag = 1;  // the rename handler stays out
    dmt.Zestaw.edit();
    dmt.Zestaw.field("NrZest").setAsString(to);
    dmt.Zestaw.post();
    state.BusyFlag = 0;
    dmt.Zestaw.close();
  }

  // Owns the cursor that setHeader returns; resetting it ends the read before other code works on
  // the same table.
  std::unique_ptr<db::Dataset> header_;
};

// Storing the current project's parameters into the selected set and
// applying the set to another project, for every item of the list.
TEST_F(ConfigSets, StoreAndApplyEachNetworkKind) {
  struct Case {
    int item;
    int set;
  };
  // Item -1 shares set 1 with item 0; from there on the set is the item plus one, so item 3 uses
  // set 4.
  for (Case c : {Case{-1, 1}, Case{0, 1}, Case{1, 2}, Case{2, 3}, Case{3, 4}}) {
    SCOPED_TRACE(c.item);
    // The recorder is emptied per case, because the check below expects exactly one status hint.
    ui.clear();
    kinds.item = c.item;
    // The number is remembered before the store, as both halves of the test compare against it:
    // the set must keep it, and the target project must receive it.
    const int nrBefore = static_cast<int>(setHeader(c.set).field("N10").asInteger());
    header_.reset();
    // Source projects take numbers 10 to 14 and target projects 20 to 24, so no number repeats
    // across the five cases.
    addProject(10 + c.item + 1, "Zrodlo", c.set - 1);
    db::Dataset& p = dm.Projekty;
    p.edit();
    // The offset makes the project's value differ from the set's, so a copied N10 could not go
    // unnoticed.
    p.field("N10").setAsInteger(nrBefore + 77);  // Nr is not stored
    p.field("N11").setAsString("BLOK");
    p.field("N15").setAsFloat(250.0);
    p.field("N16").setAsFloat(50.0);
    p.field("N19").setAsFloat(0.4);
    p.field("N26").setAsFloat(1.25);
    p.field("N27").setAsString("0.5");
    p.field("N32").setAsString("Studnia");
    p.field("N36").setAsString("PVC");
    p.post();
    // No set number is passed: the set follows from kinds.item, chosen at the top of the loop.
    database::StoreConfigSet(sets);

    // A new cursor is opened for the check, so the values are read from the table after the store
    // and not from a cursor that was already open.
    db::Dataset& h = setHeader(c.set);
    EXPECT_EQ(h.field("N10").asInteger(), nrBefore);
    EXPECT_EQ(h.field("N11").asString(), "BLOK");
    EXPECT_EQ(h.field("N15").asFloat(), 250.0);
    EXPECT_EQ(h.field("N16").asFloat(), 50.0);
    EXPECT_EQ(h.field("N19").asFloat(), 0.4);
    EXPECT_EQ(h.field("N26").asFloat(), 1.25);
    EXPECT_EQ(h.field("N27").asString(), "0.5");
    EXPECT_EQ(h.field("N32").asString(), "Studnia");
    EXPECT_EQ(h.field("N36").asString(), "PVC");
    EXPECT_EQ(h.field("N8").asInteger(), c.set - 1);
    header_.reset();
    const auto hints = ui.callsOf(support::CallKind::ShowStatusHint);
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0].hint, database::HintKind::Notice);
    EXPECT_EQ(hints[0].line1, std::string("Parametry bieżącego projektu zostały zapisane w zestawie "
                                          "konfiguracyjnym:  ") +
                                  kinds.ConfigItemText());
    EXPECT_EQ(state.BusyFlag, 0);

    // Applying the set copies Nr as well.
    addProject(20 + c.item + 1, "Cel");
    // This takes the set number, 1 to 4, and not the list item, so items -1 and 0 both arrive here
    // as 1.
    dp.SetDefaultsKind(c.set);
    dp.CfgDwgAdm.first();
    dm.Projekty.edit();
    // ApplyNetworkDefaults only fills the fields of the target row; the caller puts it into edit
    // mode before and posts it afterwards.
    database::ApplyNetworkDefaults(dp.CfgDwgAdm, dm.Projekty);
    dm.Projekty.post();
    EXPECT_EQ(dm.Projekty.field("N10").asInteger(), nrBefore);
    EXPECT_EQ(dm.Projekty.field("N11").asString(), "BLOK");
    EXPECT_EQ(dm.Projekty.field("N15").asFloat(), 250.0);
    EXPECT_EQ(dm.Projekty.field("N26").asFloat(), 1.25);
    EXPECT_EQ(dm.Projekty.field("N8").asInteger(), c.set - 1);
    EXPECT_EQ(dm.Projekty.field("N9").asString(), "Cel");  // the name is not a parameter
  }
}

// Covers the values that are not copied as they stand. N15 stored as zero becomes 500 and an empty
// N16 becomes 100, while N19 and N20 probe the thickness limit from both sides.
TEST_F(ConfigSets, ApplyingReplacesZeroScalesAndThickLayers) {
  {
    db::Dataset& h = setHeader(2);
    h.edit();
    h.field("N15").setAsFloat(0.0);
    h.field("N16").clear();
    // 10.5 must arrive as an empty field and 10.0 must arrive unchanged, so the limit itself still
    // counts as valid.
    h.field("N19").setAsFloat(10.5);
    h.field("N20").setAsFloat(10.0);
    h.post();
    header_.reset();
  }
  addProject(1, "A");
  dp.SetDefaultsKind(2);
  dp.CfgDwgAdm.first();
  dm.Projekty.edit();
  database::ApplyNetworkDefaults(dp.CfgDwgAdm, dm.Projekty);
  EXPECT_EQ(dm.Projekty.field("N15").asFloat(), 500.0);
  EXPECT_EQ(dm.Projekty.field("N16").asFloat(), 100.0);
  EXPECT_TRUE(dm.Projekty.field("N19").isNull());
  EXPECT_EQ(dm.Projekty.field("N20").asFloat(), 10.0);
  dm.Projekty.post();
}

// A new project per network kind: parameters, flow and level reference,
// 29 drawing rows of the kind, descriptions of the active sets, a first
// profile whose first route record is a manhole only for sewers.
TEST_F(ConfigSets, NewProjectPerNetworkKind) {
  // Only sets whose name starts with "+" are active. "Inny" lies in the same library as "+Moj"
  // without the mark, so its word "obcy" must not reach the project.
  addTemplateSet(0, "+Moj", {{0, "rura"}, {0, "kanal"}});
  addTemplateSet(0, "Inny", {{0, "obcy"}});
  addTemplateSet(1, "+Uzbr", {{1, "gaz"}});
  addTemplateSet(4, "+Pomin", {{4, "nic"}});  // this library is never used

  struct Case {
    int item;
    int flow;
    const char* firstType;
  };
  // Items -1 and 0 both give kind 0, with flow 0 and a manhole at the start; the other three give
  // flow 1 and an empty first type.
  const Case cases[] = {{-1, 0, "Studnia"}, {0, 0, "Studnia"}, {1, 1, ""}, {2, 1, ""}, {3, 1, ""}};
  int p = 0;
  for (const Case& c : cases) {
    ++p;
    SCOPED_TRACE(p);
    kinds.item = c.item;
    // The whole call list is compared at the end of the case, so calls of the previous project
    // must not remain in it.
    computation.calls.clear();
    database::AddProjectFromDefaults(sets, p);
    EXPECT_EQ(state.BusyFlag, 0);

    ASSERT_TRUE(dm.Projekty.findKey({integer(p)}));
    const int kind = c.item < 0 ? 0 : c.item;
    EXPECT_EQ(dm.Projekty.field("N8").asInteger(), kind);
    EXPECT_EQ(dm.Projekty.field("N7").asInteger(), c.flow);
    EXPECT_EQ(dm.Projekty.field("N13").asFloat(), c.flow);
    EXPECT_EQ(dm.Projekty.field("N4").asInteger(), 1);  // it has rows of kind 0
    // The kind 1 row "gaz" is copied as well, yet these four fields stay 0; of N1 to N5 only N4 is
    // raised.
    for (const char* f : {"N1", "N2", "N3", "N5"}) EXPECT_EQ(dm.Projekty.field(f).asInteger(), 0) << f;
    EXPECT_EQ(dm.Projekty.field("N15").asFloat(), 500.0);
    EXPECT_EQ(dm.Projekty.field("N16").asFloat(), 100.0);

    // Drawing rows 0..28 with their groups and the layer names of the kind.
    db::Dataset cfg(*session, dm.workingFolder().string(), std::string(database::files::DrawingConfig));
    cfg.open();
    // Projects of earlier cases stay in the table, so the range limits the count to the rows of
    // project p.
    cfg.setRange({integer(p)}, {integer(p)});
    std::vector<int> groups;
    for (cfg.first(); !cfg.eof(); cfg.next()) groups.push_back(static_cast<int>(cfg.field("N2").asInteger()));
    // An ASSERT, because the lines below index the vector up to 28.
    ASSERT_EQ(groups.size(), 29u);
    EXPECT_EQ(groups[0], 0);
    // The checks sit on the edges of the groups: row 0 is the header with 0, rows 1 and 14 have
    // -1, rows 15 and 28 have -2.
    EXPECT_EQ(groups[1], -1);
    EXPECT_EQ(groups[14], -1);
    EXPECT_EQ(groups[15], -2);
    EXPECT_EQ(groups[28], -2);
    ASSERT_TRUE(cfg.findKey({integer(p), integer(1)}));
    EXPECT_EQ(cfg.field("N9").asString(), "Teren proj.");
    ASSERT_TRUE(cfg.findKey({integer(p), integer(0)}));
    EXPECT_EQ(cfg.field("N35").asString(), "");

    // Descriptions: the active sets of libraries 0 and 1 only.
    db::Dataset txtRows(*session, dm.workingFolder().string(), std::string(database::files::DescriptionConfig));
    txtRows.open();
    std::vector<std::string> words;
    for (txtRows.first(); !txtRows.eof(); txtRows.next())
      if (txtRows.field("N0").asInteger() == p) {
        words.push_back(txtRows.field("N9").asString());
        EXPECT_EQ(txtRows.field("N2").asInteger(), 7);
        EXPECT_EQ(txtRows.field("N27").asString(), "r27");
        EXPECT_EQ(txtRows.field("N30").asString(), "r30");
        EXPECT_EQ(txtRows.field("N35").asString(), "dw");
        EXPECT_EQ(txtRows.field("N40").asString(), "opis");
      }
    // Sorted so that the comparison depends on which words were copied and not on their order in
    // the table.
    std::sort(words.begin(), words.end());
    EXPECT_EQ(words, (std::vector<std::string>{"gaz", "kanal", "rura"}));

    // The first profile and its one route record.
    db::Dataset route(*session, dm.workingFolder().string(), std::string(database::files::Route));
    route.open();
    route.setRange({integer(p)}, {integer(p)});
    ASSERT_EQ(route.recordCount(), 1);
    route.first();
    // The first four fields are the project p, then 1, 0 and 0; for project 3 the record starts 3,
    // 1, 0, 0.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(route.field(i).asInteger(), (i == 1 ? 1 : i == 0 ? p : 0));
    EXPECT_TRUE(route.field("N4").isNull());
    EXPECT_TRUE(route.field("N5").isNull());
    EXPECT_EQ(route.field("N9").asString(), "PZ");
    EXPECT_EQ(route.field("N11").asString(), "S1");
    EXPECT_EQ(route.field("N32").asString(), c.firstType);
    // The order counts too: descriptions of S1 first, then the level, then the profile.
    EXPECT_EQ(computation.calls,
              (std::vector<std::string>{"descriptions S1 0", "level 1", "profile 1 12"}));
  }
}

// Dropping the "+" from "+Standard" leaves library 0 without an active set, so "rura" stays out.
// Library 2 still supplies "zasuwa", which shows that an inactive library does not stop the ones
// after it; with no kind 0 row copied, N4 stays 0.
TEST_F(ConfigSets, LibraryWithoutActiveSetAddsNothing) {
  addTemplateSet(0, "Bez", {{0, "rura"}});
  renameSets(0, "+Standard", "Standard");
  addTemplateSet(2, "+Arm", {{2, "zasuwa"}});
  database::AddProjectFromDefaults(sets, 1);
  EXPECT_EQ(column(database::files::DescriptionConfig, "N9"), (std::vector<std::string>{"zasuwa"}));
  ASSERT_TRUE(dm.Projekty.findKey({integer(1)}));
  EXPECT_EQ(dm.Projekty.field("N4").asInteger(), 0);
}

// A branch profile starts on a record of the receiving route: that record
// gets no descriptions of its own unless it is a fitting on the pipe.
TEST_F(ConfigSets, BranchRouteSkipsItsFirstRecord) {
  // The branch needs a project with a first profile to start from; the calls made while building
  // it are dropped before the branch is added.
  database::AddProjectFromDefaults(sets, 1);
  computation.calls.clear();
  database::AddProfileWithRoute(sets, 1, 1, 2, 0);
  // Compared with a new project the "descriptions" call is missing, while the level and the
  // profile are still computed, now for 1.2.
  EXPECT_EQ(computation.calls, (std::vector<std::string>{"level 1.2", "profile 1.2 12"}));
  // The new profile is found under the same numbers that were passed in: project 1, profile 1,
  // then 2 and 0.
  ASSERT_TRUE(dm.Profile.findKey({integer(1), integer(1), integer(2), integer(0)}));
  EXPECT_EQ(dm.Profile.field("N4").asInteger(), 1);
  for (const char* f : {"N5", "N6", "N7"}) EXPECT_EQ(dm.Profile.field(f).asInteger(), 0);
}

// Builds rows from a configuration in memory and stores them through in-memory table files, so it
// needs neither the topic folder nor its modules. Nearly every source value is different, so a
// value written to the wrong field shows up.
TEST(DrawingRowFromMemory, FieldsOfRowsZeroAndFifteen) {
  DrawingConfig c;
  c.layerTable[15] = {true, "Linie tabeli", "DASHED", 3, 0.35f};
  c.textStyleTable[15] = {"Prof15", "romans.shx", 2.5, 0.8};
  // The style table holds two styles per row from 15 on: index 15 is the profile style and index
  // 15 + 28 = 43 the plan style. They end up in N11, N19, N20, N33 and in N35, N23, N24, N36.
  c.textStyleTable[15 + 28] = {"Plan15", "isocp.shx", 2.0, 0.9};
  // Index 28 is what row 0 would reach with the same offset. It is filled so that the empty N35
  // and N36 of row 0 prove that the header takes no plan style.
  c.textStyleTable[28] = {"Prof28", "romans.shx", 1.5, 1.0};
  c.hatchTable[15] = {"ANSI31", 45.0f, 0.5f};
  c.tableRowTable[15] = {1, 8.0f, 0.0f, "Rzędne", "terenu"};
  c.tableRowTable[0] = {1, 0.0f, 0.0f, "Nagłówek", "tabeli"};
  c.optionFlags[15] = 0x21;
  c.optionDistances[15] = 3.5f;
  // As a double, 0.1f is about 0.1000000015, yet N17 is compared exactly with 0.1. The writer
  // therefore has to round the float to its short decimal form; a plain widening would fail here.
  c.optionValues[15] = 0.1f;

  auto files = std::make_shared<db::MemoryTableFiles>();
  db::Session s(files);
  s.createTable("w", "Baza11.db", database::tableSchema(database::Layout::DrawingConfig));
  db::Dataset rows(s, "w", "Baza11.db");
  rows.open();
  // The group is passed in by the caller: DrawingRowGroup gives -2 for row 15 and 0 for row 0.
  database::AppendDefaultDrawingRow(rows, c, 4, 15, database::DrawingRowGroup(15));
  database::AppendDefaultDrawingRow(rows, c, 4, 0, database::DrawingRowGroup(0));

  ASSERT_TRUE(rows.findKey({integer(4), integer(15)}));
  EXPECT_EQ(rows.field("N2").asInteger(), -2);
  EXPECT_TRUE(rows.field("N3").isNull());
  EXPECT_EQ(rows.field("N6").asInteger(), 1);
  EXPECT_EQ(rows.field("N7").asInteger(), 0x21);
  EXPECT_EQ(rows.field("N8").asFloat(), 0.8);
  EXPECT_EQ(rows.field("N9").asString(), "Linie tabeli");
  EXPECT_EQ(rows.field("N10").asInteger(), 3);
  EXPECT_EQ(rows.field("N11").asString(), "Prof15");
  EXPECT_EQ(rows.field("N12").asFloat(), 0.35);
  EXPECT_EQ(rows.field("N17").asFloat(), 0.1);
  EXPECT_EQ(rows.field("N18").asFloat(), 0.35);
  EXPECT_EQ(rows.field("N19").asFloat(), 2.5);
  EXPECT_EQ(rows.field("N20").asFloat(), 0.8);
  EXPECT_EQ(rows.field("N21").asFloat(), 45.0);
  EXPECT_EQ(rows.field("N22").asFloat(), 0.5);
  EXPECT_EQ(rows.field("N23").asFloat(), 2.0);
  EXPECT_EQ(rows.field("N24").asFloat(), 0.9);
  EXPECT_EQ(rows.field("N32").asString(), "DASHED");
  EXPECT_EQ(rows.field("N33").asString(), "romans.shx");
  EXPECT_EQ(rows.field("N34").asString(), "ANSI31");
  EXPECT_EQ(rows.field("N35").asString(), "Plan15");
  EXPECT_EQ(rows.field("N36").asString(), "isocp.shx");
  EXPECT_EQ(rows.field("N39").asString(), "Rzędne");
  EXPECT_EQ(rows.field("N40").asString(), "terenu");

  ASSERT_TRUE(rows.findKey({integer(4), integer(0)}));
  EXPECT_EQ(rows.field("N2").asInteger(), 0);
  EXPECT_EQ(rows.field("N35").asString(), "");
  EXPECT_EQ(rows.field("N36").asString(), "");
  EXPECT_EQ(rows.field("N39").asString(), "Nagłówek");
}

}  // namespace
}  // namespace file_topic
