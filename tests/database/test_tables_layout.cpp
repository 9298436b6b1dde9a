/*
 * Pins down the record layouts, the table definitions made from them and the files that hold the
 * tables. A layout is an ordered field list: positions serve as record indexes, leading fields
 * form the key, and kinds and widths decide the stored types and sizes. The copy-list tests derive
 * the companion names of each table from its file spec and compare them with the lists. The last
 * tests look files up in a real temporary folder, because they depend on letter case on disk.
 * Expected counts, sizes and positions are written out as literals, so a changed layout needs
 * changes here too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "database/tables_files.h"
#include "database/tables_layout.h"
#include "platform/text/codepage.h"
#include "test_tables_folder.h"

namespace database {
namespace {

// Adds up the stored sizes from the field definitions, not the widths: an integer has width 0 in
// the layout but takes 4 bytes in the file.
int recordBytes(Layout layout) {
  int bytes = 0;
  for (const FieldSpec& f : layoutFields(layout)) bytes += fieldDef(f).size;
  return bytes;
}

TEST(TablesLayout, FieldCountsAndRecordSizes) {
  struct Case {
    Layout layout;
    std::size_t fields;
    const char* last;
  };
  // The sums follow the blocks of a layout. The route has N0 to N138 (139 fields), then 40 SK, 10
  // W, 10 Sm and 10 M fields, 209 in all.
  const Case cases[] = {
      {Layout::Projects, 41, "N40"},
      {Layout::Profiles, 55, "N54"},
      {Layout::Route, 139 + 40 + 10 + 10 + 10, "M10"},
      {Layout::Objects, 112, "N111"},
      {Layout::VerticalDescriptions, 41 + 2 + 18, "N93"},
      {Layout::DrawingConfig, 41, "N40"},
      {Layout::DescriptionConfig, 41, "N40"},
      {Layout::Container, 42, "N40"},
      {Layout::Config, 130 + 10 + 10, "Path10"},
      {Layout::DrawingDefaults, 41, "N40"},
      {Layout::TemplateSets, 1, "NrZest"},
      {Layout::TemplateRows, 14, "N40"},
      {Layout::WindowLayout, 100, "TF100"},
  };
  for (const Case& c : cases) {
    const FieldList& f = layoutFields(c.layout);
    EXPECT_EQ(f.size(), c.fields) << static_cast<int>(c.layout);
    // The last name catches a layout whose count is right but whose fields have changed or moved
    // at the end.
    EXPECT_EQ(f.back().name, c.last) << static_cast<int>(c.layout);
  }
  // The common block is 512 bytes; the whole route record about 4.4 KB.
  EXPECT_EQ(recordBytes(Layout::Projects), 512);
  EXPECT_EQ(recordBytes(Layout::Route), 4395);
  // 130 integers of 4 bytes, ten texts of 50, nine paths of 255 and Path10 with 225: 520 + 500 +
  // 2295 + 225 = 3540 bytes.
  EXPECT_EQ(recordBytes(Layout::Config), 130 * 4 + 10 * 50 + 9 * 255 + 225);
}

TEST(TablesLayout, FieldsMatchTheRecordLayout) {
  struct Case {
    Layout layout;
    const char* name;
    const char* role;
    FieldKind kind;
    int width;
  };
  // Width is the text length and stays 0 for the numeric kinds. Fields outside the N numbering,
  // such as SK10 or Path9, use their own name as role.
  const Case cases[] = {
      {Layout::Projects, "N0", "Projekt", FieldKind::Integer, 0},
      {Layout::Projects, "N7", "ODC", FieldKind::Integer, 0},
      {Layout::Projects, "N8", "Mb", FieldKind::Float, 0},
      {Layout::Projects, "N9", "ID", FieldKind::Text, 15},
      {Layout::Projects, "N10", "Nr", FieldKind::Integer, 0},
      {Layout::Projects, "N11", "Pkt", FieldKind::Text, 8},
      {Layout::Projects, "N26", "K4", FieldKind::Float, 0},
      {Layout::Projects, "N30", "RC4", FieldKind::Text, 10},
      {Layout::Projects, "N31", "Stat", FieldKind::Text, 10},
      {Layout::Projects, "N36", "Mat", FieldKind::Text, 15},
      {Layout::Projects, "N40", "Opis2", FieldKind::Text, 50},
      {Layout::Profiles, "N10", "Nr", FieldKind::AutoNumber, 0},
      {Layout::Profiles, "N41", "_RW1", FieldKind::Float, 0},
      {Layout::Profiles, "N46", "_Kt2", FieldKind::Float, 0},
      {Layout::Profiles, "N48", "_Rodz2", FieldKind::Text, 15},
      {Layout::Profiles, "N49", "_Opis", FieldKind::Text, 100},
      {Layout::Profiles, "N54", "_Mat2", FieldKind::Text, 100},
      {Layout::Route, "N10", "Nr", FieldKind::AutoNumber, 0},
      {Layout::Route, "N41", "OPZ", FieldKind::Integer, 0},
      {Layout::Route, "N43", "OMb", FieldKind::Float, 0},
      {Layout::Route, "N44", "OID", FieldKind::Text, 15},
      {Layout::Route, "N45", "ONr", FieldKind::Integer, 0},
      {Layout::Route, "N46", "OPkt", FieldKind::Text, 8},
      {Layout::Route, "N57", "ORN4", FieldKind::Float, 0},
      {Layout::Route, "N65", "ORC4", FieldKind::Text, 10},
      {Layout::Route, "N69", "ODn", FieldKind::Text, 15},
      {Layout::Route, "N75", "OOpis2", FieldKind::Text, 50},
      {Layout::Route, "N76", "_Dx", FieldKind::Float, 0},
      {Layout::Route, "N81", "_RC4", FieldKind::Float, 0},
      {Layout::Route, "N82", "_Stat", FieldKind::Text, 10},
      {Layout::Route, "N86", "_Dw", FieldKind::Float, 0},
      {Layout::Route, "N87", "_Mat", FieldKind::Text, 15},
      {Layout::Route, "N93", "_Opis2", FieldKind::Text, 100},
      {Layout::Route, "N94", "_ODx", FieldKind::Float, 0},
      {Layout::Route, "N100", "_OStat", FieldKind::Text, 10},
      {Layout::Route, "N101", "_OTyp", FieldKind::Text, 15},
      {Layout::Route, "N103", "_ODn", FieldKind::Float, 0},
      {Layout::Route, "N106", "_OText1", FieldKind::Text, 100},
      {Layout::Route, "N111", "_OOpis2", FieldKind::Text, 100},
      {Layout::Route, "N112", "_RW0", FieldKind::Float, 0},
      {Layout::Route, "N116", "_RW4", FieldKind::Float, 0},
      {Layout::Route, "N117", "_D0", FieldKind::Float, 0},
      {Layout::Route, "N125", "_Kt4", FieldKind::Float, 0},
      {Layout::Route, "N126", "OpisW1", FieldKind::Text, 100},
      {Layout::Route, "N130", "_OpisW1", FieldKind::Text, 100},
      {Layout::Route, "N137", "_OOpisW4", FieldKind::Text, 100},
      {Layout::Route, "N138", "Index", FieldKind::Text, 15},
      {Layout::Route, "SK10", "SK10", FieldKind::Text, 10},
      {Layout::Route, "SK11", "SK11", FieldKind::Float, 0},
      {Layout::Route, "SK40", "SK40", FieldKind::Float, 0},
      {Layout::Route, "W10", "W10", FieldKind::Text, 15},
      {Layout::Route, "Sm1", "Sm1", FieldKind::Text, 10},
      {Layout::Route, "M10", "M10", FieldKind::Integer, 0},
      {Layout::VerticalDescriptions, "N43", "OMb", FieldKind::Float, 0},
      {Layout::VerticalDescriptions, "N45", "ONr", FieldKind::Integer, 0},
      {Layout::VerticalDescriptions, "N93", "_Opis2", FieldKind::Text, 100},
      {Layout::DescriptionConfig, "N10", "Nr", FieldKind::AutoNumber, 0},
      {Layout::DrawingConfig, "N10", "Nr", FieldKind::Integer, 0},
      {Layout::Container, "Tabela", "Tabela", FieldKind::Text, 8},
      {Layout::Container, "N10", "Nr", FieldKind::Integer, 0},
      {Layout::Config, "A1", "A1", FieldKind::Integer, 0},
      {Layout::Config, "X10", "X10", FieldKind::Integer, 0},
      {Layout::Config, "Txt10", "Txt10", FieldKind::Text, 50},
      {Layout::Config, "Path9", "Path9", FieldKind::Text, 255},
      {Layout::Config, "Path10", "Path10", FieldKind::Text, 225},
      {Layout::TemplateRows, "NrZest", "NrZest", FieldKind::Text, 15},
      {Layout::TemplateRows, "N1", "Kolektor", FieldKind::Integer, 0},
      {Layout::TemplateRows, "N2", "Profil", FieldKind::Integer, 0},
      {Layout::TemplateRows, "N9", "ID", FieldKind::Text, 15},
      {Layout::TemplateRows, "N30", "RC4", FieldKind::Text, 10},
      {Layout::TemplateRows, "N35", "Dw", FieldKind::Text, 15},
      {Layout::TemplateRows, "N39", "Opis1", FieldKind::Text, 50},
      {Layout::WindowLayout, "TF01", "TF01", FieldKind::Integer, 0},
      {Layout::WindowLayout, "TF85", "TF85", FieldKind::Integer, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An unknown name gives no position, so the test has to stop here before the value is used as
    // an index.
    const std::optional<int> pos = fieldPosition(c.layout, c.name);
    ASSERT_TRUE(pos.has_value());
    const FieldSpec& f = layoutFields(c.layout)[static_cast<std::size_t>(*pos)];
    EXPECT_EQ(f.role, c.role);
    EXPECT_EQ(f.kind, c.kind);
    EXPECT_EQ(f.width, c.width);
  }
}

TEST(TablesLayout, RouteFieldNumbersArePositions) {
  const FieldList& route = routeRecordFields();
  for (int n = 0; n <= 138; ++n) EXPECT_EQ(route[static_cast<std::size_t>(n)].name, "N" + std::to_string(n));
  // SK1 is field number 140 (edit code 139).
  EXPECT_EQ(*fieldPosition(Layout::Route, "SK1"), 139);
  // Each block starts where the one before it ends: 139 + 40 SK fields = 179, + 10 W fields = 189,
  // + 10 Sm fields = 199.
  EXPECT_EQ(*fieldPosition(Layout::Route, "W1"), 179);
  EXPECT_EQ(*fieldPosition(Layout::Route, "Sm1"), 189);
  EXPECT_EQ(*fieldPosition(Layout::Route, "M1"), 199);
  // The outgoing side mirrors N6..N40 with "O" before the role.
  for (int n = 6; n <= 40; ++n) {
    const FieldSpec& own = route[static_cast<std::size_t>(n)];
    // The offset of 35 takes N6 to N41 and N40 to N75; N9 "ID" becomes N44 "OID". Kinds are not
    // compared, because the record number N10 is an AutoNumber while its mirror N45 is a plain
    // Integer.
    const FieldSpec& out = route[static_cast<std::size_t>(n + 35)];
    EXPECT_EQ(out.role, "O" + own.role);
    EXPECT_EQ(out.width, own.width);
  }
}

TEST(TablesLayout, FieldAndRoleNamesAreUniqueWithinALayout) {
  // Roles must be unique as well as names, because the data modules find a field component by
  // table and role; a repeated role would make that lookup ambiguous.
  for (Layout layout : {Layout::Projects, Layout::Profiles, Layout::Route, Layout::Objects,
                        Layout::VerticalDescriptions, Layout::Container, Layout::Config,
                        Layout::TemplateRows, Layout::WindowLayout}) {
    std::set<std::string> names, roles;
    for (const FieldSpec& f : layoutFields(layout)) {
      EXPECT_TRUE(names.insert(f.name).second) << f.name;
      EXPECT_TRUE(roles.insert(f.role).second) << f.role;
    }
  }
}

TEST(TablesLayout, CommonBlockIsTheSameInEveryNumberedTable) {
  const FieldList& common = commonBlockFields();
  for (Layout layout : {Layout::Projects, Layout::Profiles, Layout::Route, Layout::Objects,
                        Layout::VerticalDescriptions, Layout::DrawingConfig, Layout::DescriptionConfig,
                        Layout::DrawingDefaults, Layout::Spare}) {
    const FieldList& f = layoutFields(layout);
    for (std::size_t n = 0; n <= 40; ++n) {
      EXPECT_EQ(f[n].name, common[n].name);
      EXPECT_EQ(f[n].role, common[n].role);
      EXPECT_EQ(f[n].width, common[n].width);
      // N10 is the one field whose kind varies: Integer in Projects and DrawingConfig, AutoNumber
      // in Profiles, Route and DescriptionConfig.
      if (n != 10) {
        EXPECT_EQ(f[n].kind, common[n].kind);
      }
    }
  }
  // The container shifts the block by its tag field.
  const FieldList& container = layoutFields(Layout::Container);
  // N0 sits at index 1 and N40 at index 41, the last of the container's 42 fields.
  for (std::size_t n = 0; n <= 40; ++n) EXPECT_EQ(container[n + 1].name, common[n].name);
}

TEST(TablesLayout, KeysCoverTheLeadingFields) {
  struct Case {
    Layout layout;
    int keyFields;
    const char* lastKeyField;
  };
  // The key is given by a count alone, so moving a field among the leading ones changes the key.
  // For TemplateRows a count of 4 covers NrZest, N1, N2 and N9.
  const Case cases[] = {
      {Layout::Projects, 1, "N0"},          {Layout::Profiles, 4, "N3"},
      {Layout::Route, 11, "N10"},           {Layout::Objects, 11, "N10"},
      {Layout::VerticalDescriptions, 11, "N10"}, {Layout::DescriptionConfig, 11, "N10"},
      {Layout::DrawingConfig, 2, "N1"},     {Layout::DrawingDefaults, 2, "N1"},
      {Layout::TemplateSets, 1, "NrZest"},  {Layout::TemplateRows, 4, "N9"},
  };
  for (const Case& c : cases) {
    const db::TableSchema schema = tableSchema(c.layout);
    ASSERT_EQ(schema.keyFieldCount, c.keyFields);
    EXPECT_EQ(schema.fields[static_cast<std::size_t>(c.keyFields - 1)].name, c.lastKeyField);
  }
  // Records sharing a chainage are kept apart by the record number, last in the key.
  EXPECT_EQ(tableSchema(Layout::Route).fields[10].type, db::FieldType::AutoInc);
  // These layouts have no key at all, so the order of their records is not defined by any field
  // and duplicates are not refused.
  for (Layout heap : {Layout::Container, Layout::Config, Layout::WindowLayout}) {
    EXPECT_EQ(tableSchema(heap).keyFieldCount, 0);
  }
  // The same layout can be stored without its key: keyed = false keeps the fields and drops only
  // the key count. The module tests use this for files that have no index.
  EXPECT_EQ(tableSchema(Layout::TemplateSets, /*keyed=*/false).keyFieldCount, 0);
}

TEST(TablesLayout, FileDefinitionsUseTheStoredTypes) {
  // One field of each stored type: an Integer becomes a Long of 4 bytes, a Float a Number of 8,
  // and a text of width 15 an Alpha of size 15.
  const db::TableSchema schema = tableSchema(Layout::Route);
  EXPECT_EQ(schema.fields[0].type, db::FieldType::Long);
  EXPECT_EQ(schema.fields[0].size, 4);
  EXPECT_EQ(schema.fields[8].type, db::FieldType::Number);
  EXPECT_EQ(schema.fields[8].size, 8);
  EXPECT_EQ(schema.fields[9].type, db::FieldType::Alpha);
  EXPECT_EQ(schema.fields[9].size, 15);
}

// --- file names and copy lists ---------------------------------------------

TEST(TablesFiles, CopyListsHoldTheNamedFilesInSlotOrder) {
  // The position in the list matters, so an empty string keeps the slot of a file that does not
  // exist. In the first 30 slots the index file stands 10 after its table and the validity file 20
  // after: baza2.db is in slot 1, baza2.px in 11, baza2.val in 21. From slot 25 on, the free
  // places hold further tables and indexes. 30 slots less 8 empty ones leave 22 files.
  const std::vector<std::string> topic = {
      "baza1.db", "baza2.db", "baza3.db", "baza4.db", "baza5.db", "", "", "baza11.db", "baza12.db", "",
      "baza1.px", "baza2.px", "baza3.px", "baza4.px", "baza5.px", "", "", "baza11.px", "baza12.px", "",
      "", "baza2.val", "baza3.val", "baza4.val", "", "baza31.db", "baza41.db", "baza42.db", "baza41.px",
      "baza42.px"};
  // The first 30 slots use the same steps of 10, except that config.db takes slot 20, where a
  // validity file of config1.db would stand. The six tables from slot 30 on use steps of 6:
  // config31.db is in 30, its index in 36, its validity file in 42. 48 slots less 6 empty ones
  // leave 42 files.
  const std::vector<std::string> config = {
      "config1.db", "config2.db", "config3.db", "config4.db", "config21.db", "config22.db", "config23.db",
      "config24.db", "config25.db", "config26.db", "config1.px", "config2.px", "config3.px", "",
      "config21.px", "config22.px", "config23.px", "", "config25.px", "config26.px", "config.db",
      "config2.val", "config3.val", "", "config21.val", "config22.val", "config23.val", "", "config25.val",
      "config26.val", "config31.db", "config32.db", "config33.db", "config34.db", "config35.db",
      "config36.db", "config31.px", "config32.px", "config33.px", "", "config35.px", "config36.px",
      "config31.val", "config32.val", "config33.val", "", "config35.val", "config36.val"};
  // Lowering the names leaves spelling and slot order to compare, but not letter case.
  auto lower = [](const std::vector<std::string>& list) {
    std::vector<std::string> out;
    for (const std::string& s : list) out.push_back(text::lowerWin1250(s));
    return out;
  };
  EXPECT_EQ(lower(topicCopyList()), topic);
  EXPECT_EQ(lower(configCopyList()), config);
  auto filled = [](const std::vector<std::string>& l) {
    return std::count_if(l.begin(), l.end(), [](const std::string& s) { return !s.empty(); });
  };
  EXPECT_EQ(filled(topicCopyList()), 22);
  EXPECT_EQ(filled(configCopyList()), 42);
}

TEST(TablesFiles, EveryTableAndCompanionIsCopiedAndNothingElse) {
  // Builds the expected set from the specs and compares whole sets, so a file missing from the
  // list fails just as an extra one does.
  auto check = [](const std::vector<TableFileSpec>& specs, const std::vector<std::string>& list) {
    std::set<std::string> expected;
    for (const TableFileSpec& s : specs) {
      expected.insert(std::string(s.name));
      if (s.indexed) expected.insert(companionName(s.name, Companion::Index));
      if (s.validity) expected.insert(companionName(s.name, Companion::Validity));
      // An index file means a keyed table.
      if (layoutKeyFieldCount(s.layout) == 0) {
        // The rule runs one way only: a table without key fields must not be indexed, but a layout
        // with a key may still be stored without an index.
        EXPECT_FALSE(s.indexed) << s.name;
      }
    }
    std::set<std::string> listed;
    // The set drops repeats, so a file listed twice would pass the final comparison; the result of
    // insert catches it here.
    for (const std::string& s : list) {
      if (!s.empty()) {
        EXPECT_TRUE(listed.insert(s).second) << "twice: " << s;
      }
    }
    EXPECT_EQ(listed, expected);
  };
  check(topicTableFiles(), topicCopyList());
  check(configTableFiles(), configCopyList());
}

TEST(TablesFiles, CompanionNamesFollowTheExtensionCase) {
  // Only the extension is replaced. Its case follows that of the table's extension, not of the
  // stem: Config2.DB gives Config2.VAL.
  EXPECT_EQ(companionName("Baza1.db", Companion::Index), "Baza1.px");
  EXPECT_EQ(companionName("BAZA5.DB", Companion::Index), "BAZA5.PX");
  EXPECT_EQ(companionName("Config2.DB", Companion::Validity), "Config2.VAL");
  EXPECT_EQ(companionName("config21.db", Companion::Validity), "config21.val");
}

TEST(TablesFiles, SpecsAreFoundIgnoringCase) {
  // An unknown name gives a null pointer, so this stops the test before the lines that dereference
  // the result.
  ASSERT_NE(findTableFileSpec("baza5.db"), nullptr);
  EXPECT_EQ(findTableFileSpec("baza5.db")->layout, Layout::VerticalDescriptions);
  EXPECT_EQ(findTableFileSpec("CONFIG3.DB")->layout, Layout::TemplateRows);
  EXPECT_FALSE(findTableFileSpec("config24.db")->indexed);
  EXPECT_EQ(findTableFileSpec("baza6.db"), nullptr);
}

// Gives each test an empty folder on disk and removes it afterwards with its contents. The base
// class needs the leading colons: inside namespace database, plain testing means
// database::testing, which holds makeTestFolder.
class TablesFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing::makeTestFolder("tables_files");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // The content does not matter to the lookups; they go by the name alone.
  void touch(const std::string& name) { std::ofstream(dir_ / name) << "x"; }
  std::filesystem::path dir_;
};

TEST_F(TablesFolder, ExistingFilesAreFoundInAnyCase) {
  touch("BAZA1.DB");
  // The two spellings differ in Ą and ą as well as in the extension, so folding ASCII letters
  // alone would not find the file.
  touch("Ążę.db");
  EXPECT_EQ(tablePath(dir_, files::Projects), dir_ / "BAZA1.DB");
  EXPECT_EQ(findFileIgnoringCase(dir_, "ążę.DB"), dir_ / "Ążę.db");
  // A missing file is opened or created under its own spelling.
  EXPECT_EQ(tablePath(dir_, files::Profiles), dir_ / "Baza2.db");
  EXPECT_FALSE(findFileIgnoringCase(dir_, "Baza2.db").has_value());
  // A missing folder counts as "not found" and must not raise an error.
  EXPECT_FALSE(findFileIgnoringCase(dir_ / "missing", "Baza2.db").has_value());
}

TEST_F(TablesFolder, AnExactSpellingWinsOverAnotherCase) {
  // The two files can stand side by side only on a case-sensitive file system. A directory listing
  // has no guaranteed order, so taking the first match in any case could return either of them.
  touch("baza1.db");
  touch("Baza1.db");
  EXPECT_EQ(tablePath(dir_, files::Projects), dir_ / "Baza1.db");
}

}  // namespace
}  // namespace database
