// The data modules over tables held in memory: components, keys, links,
// filters, calculated fields and the template-set handlers.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "database/tables_config_module.h"
#include "database/tables_files.h"
#include "database/tables_main_module.h"
#include "database/tables_template_module.h"
#include "platform/db/engine_error.h"
#include "platform/db/memory_table_file.h"
#include "platform/db/silent_abort.h"
#include "support/message_recorder.h"
#include "test_tables_folder.h"

namespace database {
namespace {

namespace fs = std::filesystem;

// Base for the module tests: creates each table of both file lists, empty, in a session whose
// files live in memory. The folder on disk only supplies paths that differ from test to test.
class ModulesInMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = testing::makeTestFolder("tables_modules");
    files_ = std::make_shared<db::MemoryTableFiles>();
    session_ = std::make_shared<db::Session>(files_);
    for (const auto* list : {&topicTableFiles(), &configTableFiles()}) {
      for (const TableFileSpec& spec : *list) {
        // The address tells which list is being walked, so this relies on topicTableFiles()
        // returning the same object on each call.
        const fs::path folder =
            list == &topicTableFiles() ? workingFolderOf(data_) : configFolderOf(data_);
        // A table without an index file is created without a key, even where its layout has key
        // fields.
        session_->createTable(folder.string(), std::string(spec.name), tableSchema(spec.layout, spec.indexed));
      }
    }
  }
  void TearDown() override { fs::remove_all(data_); }

  fs::path data_;
  std::shared_ptr<db::MemoryTableFiles> files_;
  std::shared_ptr<db::Session> session_;
};

class MainModule : public ModulesInMemory {
 protected:
  void SetUp() override {
    ModulesInMemory::SetUp();
    // The order counts: the module gets its window state and its folder before the tables are
    // opened.
    dm_ = std::make_unique<TDM>(session_);
    dm_->bind(&state_);
    dm_->SetProjectTablesFolder(data_);
    dm_->OpenProjectTables();
  }
  void addProject(int p) {
    dm_->Projekty.appendRecord({db::Value::integer(p)});
  }
  void addProfile(int p, int c, int pr, int r) {
    // The values fill the leading fields N0 to N3, which are the whole key of a profile, so the
    // same four numbers can be used only once.
    dm_->Profile.appendRecord(
        {db::Value::integer(p), db::Value::integer(c), db::Value::integer(pr), db::Value::integer(r)});
  }
  // A route record of the current profile.
  void addPoint(int first, int pz, const char* kind, const char* name) {
    // N0 to N3 are not set here; they come from the current profile, so the caller must have the
    // right one selected first.
    db::Dataset& w = dm_->Wykopy;
    w.append();
    w.field("N4").setAsInteger(first);
    w.field("N5").setAsInteger(first);
    w.field("N6").setAsInteger(pz);
    // N6 holds the chainage as an integer in hundredths of N8: 2000 gives 20.0. Dividing by 100.0
    // keeps the fraction.
    w.field("N8").setAsFloat(pz / 100.0);
    w.field("N9").setAsString(kind);
    w.field("N11").setAsString(name);
    w.post();
  }
  // Walks the whole dataset and leaves its cursor at the end.
  std::vector<std::string> names(db::Dataset& ds, const char* field = "N11") {
    std::vector<std::string> out;
    for (ds.first(); !ds.eof(); ds.next()) out.push_back(ds.field(field).asString());
    return out;
  }

  // Declared before dm_ so that it is destroyed after it, because the module is bound to its
  // address.
  MainWindowState state_;
  std::unique_ptr<TDM> dm_;
};

TEST_F(MainModule, EveryComponentExistsUnderItsName) {
  for (const char* name : {"Projekty", "Profile", "Trasa", "Wykopy", "Obiekty", "Odwierty", "Warstwy", "Opisy",
                           "CfgDwg1", "CfgDwg2", "CfgDwgAll", "CfgTxt", "TableDest", "Table32", "TableVer"}) {
    EXPECT_NE(dm_->component(name), nullptr) << name;
  }
  // An unknown table name gives a null pointer here, whereas fieldComponent throws for an unknown
  // field.
  EXPECT_EQ(dm_->component("TrasaPom"), nullptr);
  EXPECT_EQ(&dm_->DSProfile.dataset(), &dm_->Profile);
  EXPECT_EQ(&dm_->DSWykopy.dataset(), &dm_->Wykopy);
  EXPECT_EQ(dm_->Trasa.masterSource(), &dm_->DSProfile);
  EXPECT_EQ(dm_->Trasa.masterFields(), "N0;N1;N2;N3");
  EXPECT_EQ(dm_->CfgTxt.masterSource(), &dm_->DSProjekty);
  EXPECT_EQ(dm_->Opisy.masterSource(), nullptr);
  EXPECT_EQ(dm_->Odwierty.filter(), "N9 = 'odwiert'");
  EXPECT_TRUE(dm_->Obiekty.filtered());
}

TEST_F(MainModule, FieldComponentsJoinTableAndRole) {
  struct Case {
    const char* component;
    const char* field;
  };
  // A component name is the table name followed directly by the role, whose leading underscore
  // belongs to the role: Profile_Mat2 is role _Mat2 of Profile, stored as N54.
  const Case cases[] = {
      {"ProjektyMb", "N8"},    {"TrasaPkt", "N11"},    {"WykopyOOdl", "N47"},   {"ObiektyONr", "N45"},
      {"Profile_Mat2", "N54"}, {"Opisy_Opis2", "N93"}, {"TrasaSK1", "SK1"},     {"TrasaIndex", "N138"},
      {"CfgDwgAllNr", "N10"},  {"CfgDwg1RTi", "N17"},  {"WarstwyOpis2", "N40"}, {"TableDestTabela", "Tabela"},
  };
  for (const Case& c : cases) EXPECT_EQ(dm_->fieldComponent(c.component).name(), c.field) << c.component;
  EXPECT_EQ(&dm_->fieldComponent("CfgDwgAllNr").dataset(), &dm_->CfgDwgAll);
  // A calculated field has no number in the file, so its role is also its field name.
  EXPECT_EQ(dm_->fieldComponent("Trasa__Zgo").name(), "__Zgo");
  // Components that do not declare a field have no component for it.
  for (const char* missing : {"OdwiertyOMb", "WarstwySK1", "OpisyOMb", "ProfileSK1", "ProjektyOPZ", "TrasaXyz"}) {
    // Several of these roles exist in another table's layout, such as OPZ in the route, but that
    // is not enough: the named component must declare the field itself.
    EXPECT_THROW(dm_->fieldComponent(missing), std::out_of_range) << missing;
  }
}

TEST_F(MainModule, DisplayFormatsUseThePointWhateverTheLocale) {
  struct Case {
    const char* field;
    const char* format;
    FieldAlignment alignment;
  };
  // TrasaPZ gets an empty format although N6 holds integers, so the two-decimal fallback does not
  // extend to it.
  const Case cases[] = {
      {"TrasaMb", "0.00", FieldAlignment::Default},   {"ProfileOdl", "0.0", FieldAlignment::Default},
      {"ProjektyK4", "0.000", FieldAlignment::Center}, {"CfgDwg1RTi", "0", FieldAlignment::Default},
      {"ProjektyX", "0.00", FieldAlignment::Default},  {"ProjektyTyp", "", FieldAlignment::Center},
      {"WykopyOOdl", "0.00", FieldAlignment::Right},   {"WykopyORC3", "", FieldAlignment::Left},
      {"Trasa__Zgo", "0.00", FieldAlignment::Default}, {"TrasaPZ", "", FieldAlignment::Default},
      {"Trasa__LB1", "", FieldAlignment::Default},
  };
  for (const Case& c : cases) {
    const FieldDisplay d = dm_->display(c.field);
    EXPECT_EQ(d.format, c.format) << c.field;
    EXPECT_EQ(d.alignment, c.alignment) << c.field;
  }
}

TEST_F(MainModule, RouteRecordsComeFirstPointFirstThenByChainage) {
  addProject(1);
  addProfile(1, 1, 0, 0);
  dm_->Profile.first();
  // Appended out of key order. S1 has 0 in N4 and N5 and so comes first. At chainage 2000 the kind
  // in N9 decides: "PW" must sort before "punkt", which needs capitals ahead of small letters,
  // since ignoring case would put u before w. t1 and t2 then differ only in N10.
  addPoint(1, 5000, "PZ", "S3");
  addPoint(1, 2000, "punkt", "t1");
  addPoint(1, 2000, "PW", "S2");
  addPoint(0, 0, "PZ", "S1");
  addPoint(1, 2000, "punkt", "t2");
  // Several records at one chainage keep the order of their kinds and then
  // of their record numbers.
  EXPECT_EQ(names(dm_->Wykopy), (std::vector<std::string>{"S1", "S2", "t1", "t2", "S3"}));
  // The route cursor shows nodes only.
  EXPECT_EQ(names(dm_->Trasa), (std::vector<std::string>{"S1", "S2", "S3"}));
  // A lookup by profile key, markers and chainage finds the first record
  // at that chainage.
  ASSERT_TRUE(dm_->Wykopy.findKey({db::Value::integer(1), db::Value::integer(1), db::Value::integer(0),
                                   db::Value::integer(0), db::Value::integer(1), db::Value::integer(1),
                                   db::Value::integer(2000)}));
  // Seven of the eleven key fields were given, so S2, t1 and t2 all match and the first in key
  // order wins.
  EXPECT_EQ(dm_->Wykopy.field("N11").asString(), "S2");
  // Every record got its own number.
  std::set<std::string> numbers;
  for (const std::string& n : names(dm_->Wykopy, "N10")) numbers.insert(n);
  EXPECT_EQ(numbers.size(), 5u);
}

TEST_F(MainModule, ADuplicateProfileIsRefused) {
  addProject(1);
  addProfile(1, 1, 0, 0);
  try {
    addProfile(1, 1, 0, 0);
    FAIL() << "duplicate accepted";
  } catch (const db::EngineError& e) {
    EXPECT_TRUE(e.mentions("Key violation."));
  }
  // The refused record must leave nothing behind in the table.
  EXPECT_EQ(dm_->Profile.recordCount(), 1);
}

TEST_F(MainModule, DetailsFollowTheirMastersAndProfileKeysCascade) {
  addProject(1);
  addProject(2);
  dm_->Projekty.first();
  addProfile(1, 1, 0, 0);
  addProfile(1, 1, 1, 0);
  dm_->Projekty.next();
  addProfile(2, 1, 0, 0);
  dm_->Projekty.first();
  // Three profiles exist, but the link to the current project shows only the two of project 1.
  EXPECT_EQ(dm_->Profile.recordCount(), 2);
  dm_->Profile.last();
  addPoint(0, 0, "PZ", "A1");
  dm_->Profile.first();
  EXPECT_TRUE(dm_->Trasa.isEmpty());
  dm_->Profile.last();
  EXPECT_EQ(names(dm_->Trasa), (std::vector<std::string>{"A1"}));

  // Renumbering the branch carries its route along.
  dm_->Profile.edit();
  // N2 belongs to both the profile's key and the link to the route. Unless the change from 1 to 7
  // also reaches the route records, A1 would drop out of Trasa.
  dm_->Profile.field("N2").setAsInteger(7);
  dm_->Profile.post();
  EXPECT_EQ(names(dm_->Trasa), (std::vector<std::string>{"A1"}));
  EXPECT_EQ(dm_->Trasa.field("N2").asInteger(), 7);
}

TEST_F(MainModule, CalculatedRouteFieldsAreFilledUnlessBusy) {
  addProject(1);
  addProfile(1, 1, 0, 0);
  db::Dataset& t = dm_->Trasa;
  t.append();
  t.field("N9").setAsString("PZ");
  t.field("N8").setAsFloat(12.5);
  t.field("N12").setAsFloat(2.25);
  t.field("N18").setAsFloat(101.0);
  t.field("N22").setAsFloat(98.5);
  t.post();
  // N8 - N12 = 12.5 - 2.25 = 10.25, and below it N18 - N22 = 101.0 - 98.5 = 2.5.
  EXPECT_DOUBLE_EQ(t.field("__Mbo").asFloat(), 10.25);
  EXPECT_DOUBLE_EQ(t.field("__Zgo").asFloat(), 2.5);
  EXPECT_EQ(t.field("__LB1").asString(), "RTp =");
  EXPECT_EQ(t.field("__LB5").asString(), ", mat. =");
  EXPECT_EQ(t.field("__LB6").asString(), "");
  EXPECT_EQ(dm_->Wykopy.field("__LB3").asString(), "Dł. =");

  // Stays in force to the end of the test, so the post below runs while busy. A recalculation
  // would give 20.0 - 2.25 = 17.75.
  BusyScope busy(state_);
  t.edit();
  t.field("N8").setAsFloat(20.0);
  t.post();
  EXPECT_NE(t.field("__Mbo").asFloat(), 17.75);  // not recalculated while busy
}

TEST_F(MainModule, PostProjectTablesPostsPendingEdits) {
  addProject(1);
  dm_->Projekty.edit();
  dm_->Projekty.field("N9").setAsString("Osiedle");
  dm_->PostProjectTables();
  EXPECT_FALSE(dm_->Projekty.isEditing());
  // Closing and opening again makes the check read the stored record instead of the edit buffer.
  dm_->CloseProjectTables();
  dm_->OpenProjectTables();
  EXPECT_EQ(dm_->Projekty.field("N9").asString(), "Osiedle");
  dm_->RewindProjectTables();
  dm_->RefreshProjectTables();
}

// --- configuration module ------------------------------------------------

TEST_F(ModulesInMemory, ConfigTableGetsItsRowAndKeepsEmptyApartFromZero) {
  TDMC dmc(session_);
  dmc.BindConfigFolder(configFolderOf(data_));
  dmc.OpenConfig();
  ASSERT_EQ(dmc.Config.recordCount(), 1);
  ConfigSettings& s = dmc.settings();
  // The table was created empty, so this value comes from the default row that OpenConfig adds.
  EXPECT_EQ(s.integer(cfg::OutputSnapMode), 16383);
  s.setInteger(cfg::OutputSnapMode, std::nullopt);
  s.setInteger(cfg::OutputLinetypeScale, 0);
  s.post();
  // After reopening, the cleared setting must still be empty: the default is not filled in again,
  // and no second row is added to a table that has one.
  dmc.Config.close();
  dmc.OpenConfig();
  EXPECT_EQ(s.integer(cfg::OutputSnapMode), std::nullopt);
  EXPECT_EQ(s.integer(cfg::OutputLinetypeScale), 0);
  EXPECT_EQ(dmc.Config.recordCount(), 1);
}

// --- template sets -------------------------------------------------------

class TemplateModule : public ModulesInMemory {
 protected:
  void SetUp() override {
    ModulesInMemory::SetUp();
    dmt_ = std::make_unique<TDMT>(session_);
    // State and message recorder are bound before the tables open, because the handlers use both.
    dmt_->bind(&state_, &ui_);
    dmt_->OpenSetTablesFolder(data_);
    dmt_->Zestaw.open();
    dmt_->Dane.open();
  }
  void addSet(const std::string& name) {
    BusyScope busy(state_);  // as the forms append: no rename handling
    dmt_->Zestaw.appendRecord({db::Value::text(name)});
  }
  void rename(const std::string& from, const std::string& to) {
    ASSERT_TRUE(dmt_->Zestaw.locate("NrZest", {db::Value::text(from)}));
    dmt_->Zestaw.edit();
    dmt_->Zestaw.field("NrZest").setAsString(to);
    // Assigning the name can already end the edit through the rename handling; post is called only
    // if the edit is still open.
    if (dmt_->Zestaw.isEditing()) dmt_->Zestaw.post();
  }
  std::vector<std::string> sets() {
    std::vector<std::string> out;
    // A second dataset on the same table reads the names, so the cursor of Zestaw stays where the
    // test left it.
    db::Dataset probe(*session_, configFolderOf(data_).string(), std::string(files::TemplateSets[0]));
    probe.open();
    for (probe.first(); !probe.eof(); probe.next()) out.push_back(probe.field("NrZest").asString());
    return out;
  }

  MainWindowState state_;
  support::MessageRecorder ui_;
  std::unique_ptr<TDMT> dmt_;
};

TEST_F(TemplateModule, MarkingASetActiveUnmarksEveryOther) {
  addSet("+Stary+");
  addSet("Drugi");
  addSet("Trzeci");
  rename("Trzeci", "+Trzeci");
  // "+Stary+" loses its plus signs at both ends. The sets are listed in key order, with the plus
  // sign ahead of the letters.
  EXPECT_EQ(sets(), (std::vector<std::string>{"+Trzeci", "Drugi", "Stary"}));
  EXPECT_EQ(dmt_->Zestaw.field("NrZest").asString(), "+Trzeci");
  // The rename handling must leave the busy flag as it found it, or later edits would skip their
  // handlers.
  EXPECT_EQ(state_.BusyFlag, 0);
  // A name without the mark leaves the others alone.
  rename("Drugi", "Inny");
  EXPECT_EQ(sets(), (std::vector<std::string>{"+Trzeci", "Inny", "Stary"}));
}

TEST_F(TemplateModule, RowsCannotBeAddedWithoutASet) {
  EXPECT_THROW(dmt_->Dane.append(), db::SilentAbort);
  // Exactly one message; this also stops the test before calls()[0] is read from an empty list.
  ASSERT_EQ(ui_.calls().size(), 1u);
  EXPECT_EQ(ui_.calls()[0].caption, "Uwaga !");
  EXPECT_EQ(ui_.calls()[0].line1, "Polecenie niedostępne:");
  EXPECT_EQ(ui_.calls()[0].line2, "Tabela ZESTAW jest pusta.");
  EXPECT_FALSE(ui_.calls()[0].logged);
  EXPECT_TRUE(dmt_->Dane.isEmpty());

  addSet("+Podstawowy");
  dmt_->Zestaw.first();
  dmt_->Dane.append();
  dmt_->Dane.field("N1").setAsInteger(1);
  dmt_->Dane.field("N9").setAsString("KABEL");
  dmt_->Dane.post();
  EXPECT_EQ(dmt_->Dane.recordCount(), 1);
  // The test never sets NrZest in the row; it comes from the current set through the link.
  EXPECT_EQ(dmt_->Dane.field("NrZest").asString(), "+Podstawowy");
}

TEST_F(TemplateModule, FixedRowsAreNotEditable) {
  addSet("+A");
  dmt_->Zestaw.first();
  struct Case {
    int kind;
    const char* opis2;
    bool fixed;
  };
  // A row is fixed only when both conditions hold: kind 2 or 3 in N1 and exactly three dashes in
  // N40. The last two cases each break one of them.
  const Case cases[] = {{2, "---", true}, {3, "---", true}, {1, "---", false}, {2, "--", false}};
  for (const Case& c : cases) {
    // These four values fill the key. Kind 2 occurs twice, so the dashes go into the ID to keep
    // the keys apart: "K2---" and "K2--".
    dmt_->Dane.appendRecord({db::Value::text("+A"), db::Value::integer(c.kind), db::Value::integer(0),
                             db::Value::text(std::string("K") + std::to_string(c.kind) + c.opis2)});
    // This first edit is allowed because N40 is still empty; the row becomes fixed only once the
    // dashes are posted.
    dmt_->Dane.edit();
    dmt_->Dane.field("N40").setAsString(c.opis2);
    dmt_->Dane.post();
    if (c.fixed) {
      EXPECT_THROW(dmt_->Dane.edit(), db::SilentAbort);
      EXPECT_FALSE(dmt_->Dane.isEditing());
    } else {
      EXPECT_NO_THROW(dmt_->Dane.edit());
      // Ends the edit so that the next round does not append with one still open.
      dmt_->Dane.cancel();
    }
  }
}

}  // namespace
}  // namespace database
