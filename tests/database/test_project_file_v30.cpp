// Version 3.0 project files: synthetic files with records of every section,
// read into the working tables of a data folder on disk.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "database/number_text.h"
#include "database/project_file_v30.h"
#include "file_topic_fixture.h"

namespace file_topic {
namespace {

using Field = std::variant<std::string, double>;
using V3Fields = std::map<int, Field>;

// The old layout as files of that version have it: the section name, the
// identifier, profile and chainage as numbers, every other field a text
// (the reader takes numbers out of texts where it needs them).
db::TableSchema v3Schema() {
  // Field order matters because records are filled by position: "Tabela" takes index 0 and the
  // loop ends with F32 at index 32, so field Fn sits at index n. The 33 fields match the record
  // size used in add().
  db::TableSchema s;
  s.fields.push_back({"Tabela", db::FieldType::Alpha, 8});
  s.fields.push_back({"F1", db::FieldType::Alpha, 20});
  s.fields.push_back({"F2", db::FieldType::Number, 8});
  s.fields.push_back({"F3", db::FieldType::Number, 8});
  for (int i = 4; i <= 32; ++i) s.fields.push_back({"F" + std::to_string(i), db::FieldType::Alpha, 50});
  return s;
}

// Tests call add() in the order the records should stand in the file, call read() once, and then
// look at the working tables and the dialogs collected by ui. The reader sees parents before
// children only if the test adds them that way.
class V3Files : public FileTopic {
 protected:
  void SetUp() override {
    FileTopic::SetUp();
    // The dataset object is made before its table exists. It can be opened only after createTable
    // has written the file with the old schema.
    file_ = std::make_unique<db::Dataset>(*session, data.string(), "stary.db");
    session->createTable(data.string(), "stary.db", v3Schema());
    file_->open();
  }
  void TearDown() override {
    // After read() this closes the dataset a second time. It matters for a test that stops before
    // read(), where the file would still be open while the base class tears down.
    file_->close();
    FileTopic::TearDown();
  }
  // Keys in fields are the F numbers and must stay within 0..32, the size of the record. They are
  // written last, so a key below 4 would replace the section, identifier, profile or chainage. A
  // string is stored as text and a double as a number; fields left out keep the default value.
  void add(const char* section, const std::string& id, double profile, double mb, V3Fields fields = {}) {
    db::Record r(33);
    r[0] = txt(section);
    r[1] = db::Value::text(id);
    r[2] = num(profile);
    r[3] = num(mb);
    for (auto& [i, v] : fields)
      r[static_cast<std::size_t>(i)] =
          std::holds_alternative<double>(v) ? num(std::get<double>(v)) : db::Value::text(std::get<std::string>(v));
    file_->appendRecord(r);
  }
  void read() {
    // The writing handle is given up before the reader opens the same file through dm.Table32,
    // which is itself closed before its folder and table name change.
    file_->close();
    dm.Table32.close();
    dm.Table32.setFolder(data.string());
    dm.Table32.setTableName("stary.db");
    dm.Table32.open();
    database::ReadProjectFileV3(ctx_);
    // The reader is expected to close its source table itself; the fixture does not do it
    // afterwards.
    EXPECT_FALSE(dm.Table32.isOpen());
  }
  // The first stored record of a working table matching project and kind.
  db::Record find(std::string_view table, std::string_view field, const std::string& value) {
    // One field alone is compared, as text, so the value must be unique in the table or the
    // earliest match wins. A miss records a failure without stopping the test and returns a record
    // with no fields.
    db::Dataset ds(*session, dm.workingFolder().string(), std::string(table));
    ds.open();
    for (ds.first(); !ds.eof(); ds.next())
      if (ds.field(field).asString() == value) return ds.currentRecord();
    ADD_FAILURE() << "no record with " << field << " = " << value;
    return {};
  }
  // A number, an empty value and an index past the end all come back as "". An expected ""
  // therefore says that no text is there, not that the field is of the text type.
  std::string textOf(const db::Record& r, int n) {
    return n < static_cast<int>(r.size()) && r[static_cast<std::size_t>(n)].isText()
               ? r[static_cast<std::size_t>(n)].asTextRaw()
               : "";
  }

  // Held for the life of the fixture, so that expected texts such as "1.25" or "25.50" do not
  // depend on the regional settings of the machine.
  database::ScopedDecimalSeparator dot_{'.'};
  std::unique_ptr<db::Dataset> file_;
  database::V3ReadContext ctx_{dm, dp, ui, drawingConfig};
};

TEST_F(V3Files, ProjectRowAndItsDrawingRows) {
  add("Temat", "", 0, 0);
  // F32 is the option text: 22 characters with '1' at positions 0 and 21, checked further down
  // through drawing rows 3 and 28. F16 is written with a comma on purpose.
  add("Projekty", "Kolektor-1", 0, 1,
      {{5, "x"}, {6, "0"}, {7, "12.5"}, {8, "100"}, {9, "0"}, {10, "1000"}, {11, "2"}, {13, "2"}, {14, "3"},
       {16, "45,5"}, {17, "0.3"}, {18, "1.25"}, {22, "1"}, {27, "Wykonawca"}, {29, "7.6"}, {30, "Lokal"},
       {31, "opis"}, {32, "1000000000000000000001"}});
  add("Projekty", "Drugi", 0, 0, {{13, "0"}, {30, "Umowny"}});
  read();
  const db::Record p1 = find(database::files::Projects, "N9", "Kolektor-1");
  // Projects are numbered from 1 in file order; the next one gets 2.
  EXPECT_EQ(p1[0], integer(1));
  for (int n : {1, 2, 3, 5}) EXPECT_EQ(p1[static_cast<std::size_t>(n)], integer(0)) << n;
  EXPECT_EQ(p1[4], integer(37));
  EXPECT_EQ(p1[6], integer(1));
  EXPECT_EQ(p1[7], integer(1));
  EXPECT_EQ(p1[8], num(1));
  EXPECT_EQ(p1[10], integer(8));
  EXPECT_TRUE(p1[11].isEmpty() || textOf(p1, 11).empty());
  EXPECT_EQ(p1[12], num(2));
  EXPECT_EQ(p1[13], num(1));
  EXPECT_EQ(p1[15], num(1000));
  EXPECT_EQ(p1[16], num(100));
  // "45,5" from F16 is read as 45.5 although the decimal separator in force is a dot.
  EXPECT_EQ(p1[18], num(45.5));
  EXPECT_EQ(p1[21], num(10));
  EXPECT_EQ(p1[25], num(90));
  EXPECT_EQ(textOf(p1, 27), "12.5");
  EXPECT_EQ(textOf(p1, 28), "Auto");
  EXPECT_EQ(textOf(p1, 29), "0.3");
  // F18 "1.25" is rounded to one decimal and the half goes up, giving "1.3"; F17 "0.3" above stays
  // as it is.
  EXPECT_EQ(textOf(p1, 30), "1.3");
  EXPECT_EQ(textOf(p1, 33), "Wykonawca");
  EXPECT_EQ(textOf(p1, 39), "opis");

  const db::Record p2 = find(database::files::Projects, "N9", "Drugi");
  EXPECT_EQ(p2[0], integer(2));
  EXPECT_EQ(p2[4], integer(0));
  EXPECT_EQ(p2[6], integer(0));
  EXPECT_EQ(p2[7], integer(0));
  EXPECT_EQ(p2[8], num(0));

  // 29 drawing rows each; project 1 takes the defaults of kind 2 (water)
  // with the option bits of the file.
  db::Dataset defaults(*session, dmc.configFolder().string(), std::string(database::files::DrawingDefaults));
  // The expected words start from the defaults in the configuration folder, so the test holds when
  // those defaults change. All three lookups move the same cursor, so N7 has to be read before the
  // next findKey.
  defaults.open();
  ASSERT_TRUE(defaults.findKey({integer(2), integer(11)}));
  const std::int64_t word11 = defaults.field("N7").asInteger();
  ASSERT_TRUE(defaults.findKey({integer(2), integer(1)}));
  const std::int64_t word1 = defaults.field("N7").asInteger();
  ASSERT_TRUE(defaults.findKey({integer(2), integer(3)}));
  const std::int64_t word3 = defaults.field("N7").asInteger();
  db::Dataset cfg(*session, dm.workingFolder().string(), std::string(database::files::DrawingConfig));
  cfg.open();
  EXPECT_EQ(cfg.recordCount(), 58);
  ASSERT_TRUE(cfg.findKey({integer(1), integer(11)}));
  // The mask drops what the default holds above the low four bits, and 1 | 4 | 8 is 13. A default
  // of 0x30 would give 13 and one of 0x32 would give 15.
  EXPECT_EQ(cfg.field("N7").asInteger(), (word11 & 0x0F) | 1 | 4 | 8);  // #3, #11, always 8; not #6
  ASSERT_TRUE(cfg.findKey({integer(1), integer(1)}));
  EXPECT_EQ(cfg.field("N7").asInteger(), word1 | 2);  // #10 >= 1000
  ASSERT_TRUE(cfg.findKey({integer(1), integer(3)}));
  EXPECT_EQ(cfg.field("N7").asInteger(), word3 | 1);  // option position 0
  ASSERT_TRUE(cfg.findKey({integer(1), integer(12)}));
  // The defaults of rows 12 and 28 are not loaded here, so the mask limits the comparison to the
  // bits the file is meant to set.
  EXPECT_EQ(cfg.field("N7").asInteger() & 1, 1);  // level reference on the axis
  ASSERT_TRUE(cfg.findKey({integer(1), integer(28)}));
  EXPECT_EQ(cfg.field("N7").asInteger() & 127, 127);  // option position 21
  EXPECT_TRUE(ui.dialogs().empty());
}

TEST(V3Options, EachPositionChangesItsWord) {
  struct Case {
    int position;
    char c;
    int word;
    std::int32_t expected;  // word's value from all zero
  };
  // Positions 20 and 21 switch on seven bits at once (127), while 37 and 38 lead to the same bit
  // of word 10. Positions 32 and 33 work the other way round: their bit is set by '0'. Position 13
  // clears a bit instead, so it is tried after the loop.
  const Case cases[] = {{0, '1', 3, 1},    {1, '1', 4, 1},    {2, '1', 10, 2},   {3, '1', 3, 4},   {5, '1', 1, 1},
                        {6, '1', 1, 4},    {7, '1', 1, 64},   {9, '1', 13, 4},   {10, '1', 13, 8}, {11, '1', 12, 2},
                        {14, '1', 19, 2},  {15, '1', 19, 4},  {17, '1', 19, 16}, {18, '1', 19, 32}, {19, '1', 19, 64},
                        {20, '1', 20, 127}, {21, '1', 28, 127}, {22, '1', 27, 1}, {27, '1', 27, 32}, {28, '1', 15, 2},
                        {29, '1', 15, 1},  {30, '1', 13, 32}, {31, '1', 12, 1},  {32, '0', 16, 2}, {33, '0', 16, 4},
                        {34, '1', 17, 16}, {35, '1', 1, 8},   {37, '1', 10, 1},  {38, '1', 10, 1}, {39, '1', 10, 16},
                        {40, '1', 10, 32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    // 41 characters cover positions 0 to 40, and all but the tested one hold the opposite
    // character.
    std::string options(41, c.c == '0' ? '1' : '0');
    options[static_cast<std::size_t>(c.position)] = c.c;
    if (c.c == '0') {
      // Every other position set: compare against the same text with this
      // position set too.
      database::OptionFlagTable with{}, without{};
      database::ApplyV3Options(without, options, false);
      std::string other = options;
      other[static_cast<std::size_t>(c.position)] = '1';
      database::ApplyV3Options(with, other, false);
      // With the other positions at '1' the word may hold further bits, so the value cannot be
      // compared directly. Bits present without the '1' and absent with it are those the '0' sets:
      // for position 32 that leaves 2 in word 16.
      EXPECT_EQ(without[static_cast<std::size_t>(c.word)] & ~with[static_cast<std::size_t>(c.word)], c.expected);
      continue;
    }
    // The zeros at positions 32 and 33 set bits in word 16 here, which does no harm because no '1'
    // case looks at that word.
    database::OptionFlagTable flags{};
    database::ApplyV3Options(flags, options, false);
    EXPECT_EQ(flags[static_cast<std::size_t>(c.word)], c.expected);
  }
  // Position 28 gives way to 29; 13 clears bit 8 of word 12; a short text
  // changes nothing beyond its end; the axis reference sets word 12 bit 1.
  database::OptionFlagTable flags{};
  // Word 12 starts at 12. Position 13 takes away 8, leaving 4, and the axis argument adds 1,
  // giving 5. The text ends before positions 32 and 33, so their zeros are absent and word 16
  // stays 0 instead of becoming 6.
  flags[12] = 8 | 4;
  database::ApplyV3Options(flags, "0000000000000100000000000000110", true);
  EXPECT_EQ(flags[15], 1);
  EXPECT_EQ(flags[12], 4 | 1);
  EXPECT_EQ(flags[16], 0);
}

TEST_F(V3Files, ProfilesAndRoutePoints) {
  // The project comes before its profiles and these before their points, since a point whose
  // project or profile is not known is dropped as lost.
  add("Projekty", "K1", 0, 0);
  add("Profile", "K1", 3, 12.5,
      {{4, "2"}, {5, "S5"}, {6, "2"}, {14, "1"}, {15, "0.2"}, {16, "101.7"}, {18, "100"}, {21, "0.5"}, {22, "0"},
       {23, "0.5"}, {24, "10"}, {25, "1.2"}, {26, "3"}, {30, "K3"}, {31, "kom"}});
  add("Profile", "K1", 1, 0, {{6, "15"}});
  add("Trasa", "K1", 3, 0, {{4, "P0307"}, {5, "S1"}, {17, "101.5"}, {32, ""}, {31, "auto"}});
  add("Trasa", "K1", 3, 25.5,
      {{4, "S1"}, {5, "S2"}, {6, "25.5"}, {7, "12"}, {8, "30"}, {9, "14"}, {10, "20"}, {11, "1.5"}, {12, "2.5"},
       {13, "12.7"}, {14, "0.3"}, {15, "a"}, {16, "b"}, {17, "101"}, {22, "98.5"}, {23, "c1"}, {26, "c4"},
       {27, "Studnia"}, {28, "betonowa"}, {29, "1.0"}, {31, "Ozn2"}, {32, "Ozn1"}});
  add("Trasa", "K1", 3, 25.5, {{5, "S2bis"}});  // repeated
  add("Trasa", "Nieznany", 1, 5);               // lost
  add("Trasa", "K1", 7, 5);                     // its profile is missing
  add("Trasa", "K1", 1, 0, {{4, "P0102"}, {5, "W1"}});
  read();

  const db::Record pr = find(database::files::Profiles, "N9", "K3");
  EXPECT_EQ(pr[0], integer(1));
  EXPECT_EQ(pr[1], integer(1));
  EXPECT_EQ(pr[2], integer(3));
  EXPECT_EQ(pr[6], integer(2));
  EXPECT_EQ(pr[8], num(12.5));
  EXPECT_EQ(textOf(pr, 11), "S5");
  EXPECT_TRUE(pr[12].isEmpty());  // spacing 2
  // F16 "101.7" loses its fraction; rounding would give 102. Compare N41 of point S2 below, where
  // "12.7" becomes 13.
  EXPECT_EQ(pr[17], num(101));
  EXPECT_EQ(pr[18], num(100));
  EXPECT_EQ(pr[23], num(0.5));
  EXPECT_TRUE(pr[24].isEmpty());
  EXPECT_EQ(textOf(pr, 27), "0.5");
  EXPECT_EQ(textOf(pr, 30), "3");
  EXPECT_EQ(textOf(pr, 32), "koniec profilu");
  EXPECT_EQ(textOf(pr, 34), "0.2");
  EXPECT_EQ(textOf(pr, 39), "kom");
  const db::Record pr1 = find(database::files::Profiles, "N2", "1");
  // A chainage of 0 is stored as an empty value, while the 12.5 of the other profile is kept.
  EXPECT_TRUE(pr1[8].isEmpty());
  EXPECT_EQ(pr1[12], num(15));
  EXPECT_TRUE(pr1[17].isEmpty());
  EXPECT_EQ(textOf(pr1, 32), "");

  const db::Record s1 = find(database::files::Route, "N11", "S1");
  EXPECT_EQ(s1[2], integer(3));
  EXPECT_EQ(s1[4], integer(1));
  // N6 is the chainage in centimetres. N7 is -1 at the first point, and at S2 it is 0, the N6 of
  // S1.
  EXPECT_EQ(s1[6], integer(0));
  EXPECT_EQ(s1[7], integer(-1));
  EXPECT_EQ(s1[17], num(101.5));
  // F31 and F32 change places: F32 goes to N37 and F31 to N38, as "Ozn1" and "Ozn2" of S2 show. An
  // empty F32 becomes "-" and "auto" in F31 becomes empty.
  EXPECT_EQ(textOf(s1, 37), "-");
  EXPECT_EQ(textOf(s1, 38), "");
  // "do profilu nr: 030", as far as the 15 characters of the field hold it.
  EXPECT_EQ(textOf(s1, 44), "do profilu nr: ");
  EXPECT_EQ(textOf(s1, 46), "P0307");
  EXPECT_TRUE(s1[41].isEmpty());

  const db::Record s2 = find(database::files::Route, "N11", "S2");
  EXPECT_EQ(s2[6], integer(2550));
  EXPECT_EQ(s2[7], integer(0));
  EXPECT_EQ(s2[8], num(25.5));
  EXPECT_EQ(textOf(s2, 9), "PZ");
  EXPECT_EQ(s2[12], num(25.5));
  // Entry i belongs to field N(13 + i). The sources are F11, F12, F8, F10 and F17, then four zeros
  // for N18 to N21, then F22.
  const double expected13to22[] = {1.5, 2.5, 30, 20, 101, 0, 0, 0, 0, 98.5};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(s2[static_cast<std::size_t>(13 + i)], num(expected13to22[i])) << 13 + i;
  EXPECT_EQ(textOf(s2, 27), "a");
  EXPECT_EQ(textOf(s2, 28), "b");
  EXPECT_EQ(textOf(s2, 32), "Studnia");
  EXPECT_EQ(textOf(s2, 34), "1.0");
  EXPECT_EQ(textOf(s2, 37), "Ozn1");
  EXPECT_EQ(textOf(s2, 38), "Ozn2");
  EXPECT_EQ(s2[41], integer(13));
  EXPECT_EQ(textOf(s2, 44), "S1 - S2");
  EXPECT_EQ(textOf(s2, 46), "S1");
  EXPECT_EQ(s2[50], num(12));
  EXPECT_EQ(s2[51], num(14));
  EXPECT_EQ(textOf(s2, 62), "c1");
  EXPECT_EQ(textOf(s2, 65), "c4");
  EXPECT_EQ(textOf(s2, 69), "0.3");
  // The start of the collector (profile 1) joins nothing.
  EXPECT_EQ(textOf(find(database::files::Route, "N11", "W1"), 44), "");
  // Six "Trasa" records were added; the repeated one and the two lost ones are left out.
  EXPECT_EQ(rows(database::files::Route).size(), 3u);

  const auto dialogs = ui.dialogs();
  // Dialogs come in file order. The assertion stops the test before a missing one is indexed.
  ASSERT_EQ(dialogs.size(), 3u);
  EXPECT_EQ(dialogs[0].caption, "Uwaga !");
  EXPECT_EQ(dialogs[0].line1, "Wykryto i pominięto powtórzony rekord w tabeli: Trasa");
  EXPECT_EQ(dialogs[0].line2, "Profil 3, mb= 25.50");
  EXPECT_EQ(dialogs[1].line1, "Wykryto i pominięto zagubiony rekord w tabeli: Trasa");
  EXPECT_EQ(dialogs[1].line2, "Projekt: Nieznany   Profil: 1");
  EXPECT_EQ(dialogs[2].line2, "Projekt: K1   Profil: 7");
  for (const auto& d : dialogs) EXPECT_TRUE(d.logged);
}

TEST_F(V3Files, TerrainPointsNearNodesChangeTheNode) {
  add("Projekty", "K1", 0, 0);
  add("Profile", "K1", 1, 0);
  add("Trasa", "K1", 1, 0, {{5, "S1"}});
  add("Trasa", "K1", 1, 25.5, {{4, "S1"}, {5, "S2"}, {6, "25.5"}});
  // 25.55 lies 5 cm from node S2, so its level goes into the node and no point is made. In the
  // same way 10.02 joins the terrain point at 10.
  add("TerIs", "K1", 1, 25.55, {{6, "3"}, {17, "101.25"}});
  add("TerIs", "K1", 1, 10, {{6, "10"}, {17, "100.5"}});
  add("TerPr", "K1", 1, 10.02, {{18, "100.9"}});
  add("TerPr", "K1", 1, 20, {{6, "10"}, {17, "7"}, {18, "101.1"}});
  read();
  const db::Record s2 = find(database::files::Route, "N11", "S2");
  EXPECT_EQ(s2[17], num(101.25));
  // The "TerIs" record carries no F18, yet N18 of the node takes the same level as N17.
  EXPECT_EQ(s2[18], num(101.25));
  EXPECT_EQ(s2[52], num(101.25));
  std::vector<std::string> points;
  db::Dataset route(*session, dm.workingFolder().string(), std::string(database::files::Route));
  route.open();
  for (route.first(); !route.eof(); route.next())
    if (route.field("N9").asString() == "punkt")
      points.push_back(route.field("N6").asString() + "/" + route.field("N7").asString() + " " +
                       route.field("N8").asString() + " " + route.field("N11").asString() + " " +
                       route.field("N17").asString() + " " + route.field("N18").asString() + " " +
                       route.field("N52").asString() + " " + route.field("N53").asString());
  // Four terrain records leave two points. F18 of the "TerPr" record at 10.02 fills N18 of the
  // point at 10, and N52 and N53 repeat N17 and N18.
  EXPECT_EQ(points, (std::vector<std::string>{"0/0 10 . 100.5 100.9 100.5 100.9", "0/0 20 . 7 101.1 7 101.1"}));
}

TEST_F(V3Files, ObjectsOfEveryKind) {
  add("Projekty", "K1", 0, 0);
  add("Profile", "K1", 1, 0);
  add("UzTer", "K1", 1, 10, {{5, "G1"}, {6, "4"}, {17, "100"}, {18, "99"}, {19, "0.3"}, {20, "0.2"},
                             {23, "a"}, {27, "Inne"}, {28, "kabel"}, {29, "t29"}, {30, "pamiec"}, {31, "d31"},
                             {32, "AUTO"}});
  add("Elem", "K1", 1, 12, {{19, "1.234"}, {30, "|Rura/Oslonowa stalowa 200mm"}, {32, ""}});
  add("Bloki", "K1", 1, 14, {{19, "1.25"}, {20, "0.5"}, {30, "Blok"}});
  add("Odwierty", "K1", 1, 16, {{19, "2.5"}, {20, "0"}, {31, "a,b,c"}, {32, "x"}});
  add("Warstwy", "K1", 1, 7, {{23, "gl"}, {30, "w30"}, {31, "d"}, {32, "e"}});
  add("UzSieci", "K1", 1, 18, {{31, ""}, {32, ""}});
  read();
  struct Expect {
    const char* kind;
    std::map<int, std::string> texts;
  };
  // Texts are cut and rebuilt on the way: "1.234" becomes "1.23", the name after "/" keeps 10
  // characters ("Oslonowa s"), and block sizes 1.25 and 0.5 join as "1.3/0.5". Comma lists of
  // boreholes become eight slots parted by seven bars, so "a,b,c" gives "a|b|c|||||".
  const Expect expects[] = {
      {"uzbr", {{27, "a"}, {31, "pamiec"}, {32, "!kabel"}, {33, "d31"}, {34, ""}, {36, "t29"}, {37, ""}, {38, ""}}},
      {"elem", {{28, "1.23"}, {29, "Rura"}, {30, "Oslonowa s"}, {36, ""}, {37, "-"}, {38, "-"}}},
      {"bloki", {{28, "1.25"}, {29, "Blok"}, {30, ""}, {34, "1.3/0.5"}, {38, ""}}},
      {"odwiert", {{29, "2.5"}, {30, ""}, {37, ""}, {38, ""}, {39, "a|b|c|||||"}, {40, "x|||||||"}}},
      {"warstwa", {{27, ""}, {28, "gl"}, {36, ""}, {37, ""}, {38, ""}}},
      {"arm", {{37, "-"}, {38, ""}}},
  };
  for (const Expect& e : expects) {
    SCOPED_TRACE(e.kind);
    const db::Record r = find(database::files::Objects, "N9", e.kind);
    for (auto& [n, t] : e.texts) EXPECT_EQ(textOf(r, n), t) << "N" << n;
  }
  const db::Record u = find(database::files::Objects, "N9", "uzbr");
  EXPECT_EQ(u[6], integer(600));
  EXPECT_EQ(u[7], integer(600));
  EXPECT_EQ(u[8], num(10));
  EXPECT_EQ(textOf(u, 11), "G1");
  EXPECT_EQ(u[12], num(4));
  EXPECT_EQ(u[17], num(100));
  EXPECT_EQ(u[18], num(99));
  EXPECT_EQ(u[19], num(0.3));
  EXPECT_EQ(u[20], num(0.2));
  const db::Record b = find(database::files::Objects, "N9", "bloki");
  // The two sizes of a block live in the text of N34, so the numeric fields are zeroed.
  EXPECT_EQ(b[19], num(0));
  EXPECT_EQ(b[20], num(0));
}

TEST_F(V3Files, SoilProfileDescribesItsLayerLine) {
  add("Projekty", "K1", 0, 0);
  add("Profile", "K1", 1, 0);
  add("Warstwy", "K1", 1, 7);
  add("Warstwy", "K1", 1, 9);
  // F7 names the layer line by its chainage, 7 or 9, and F3 is the depth, written with two
  // decimals (1.234 gives "1.23").
  add("GeoPr", "K1", 1, 1.234, {{7, "7"}, {23, "2,5"}, {30, "piasek"}});
  add("Cfg", "", 0, 0);
  add("GeoPr", "K1", 1, 2.5, {{7, "7"}, {23, "glina"}});
  add("GeoPr", "K1", 1, 3, {{7, "9"}, {23, "torf"}});
  add("Slownik", "K1", 0, 0, {{27, "zasuwa"}, {5, "P"}, {6, "1.5"}, {17, "1"}, {22, "6"}, {23, "r1"}, {26, "r4"},
                              {28, "t28"}, {29, "t29"}, {30, "t30"}, {31, "o1"}, {32, "o2"}});
  add("Skroty", "K1", 0, 0, {{27, "St."}});
  add("Uzbrojen", "K1", 0, 0, {{27, "gaz"}});
  add("Armatura", "K1", 0, 0, {{27, "Ąbc"}});
  add("Wykopy", "K1", 1, 5);
  add("Nowa", "K1", 1, 5);
  read();
  db::Dataset layers(*session, dm.workingFolder().string(), std::string(database::files::Objects));
  layers.open();
  std::vector<std::string> seen;
  for (layers.first(); !layers.eof(); layers.next())
    seen.push_back(layers.field("N8").asString() + ":" + layers.field("N28").asString() + ":" +
                   layers.field("N38").asString() + ":" + layers.field("N39").asString() + ":" +
                   layers.field("N40").asString());
  // N38, N39 and N40 hold depths, F23 texts and F30 texts in eight parallel slots. N28 keeps the
  // F23 of the first soil record, so "glina" does not replace "2,5", whose comma stays because it
  // is text.
  EXPECT_EQ(seen, (std::vector<std::string>{"7:2,5:1.23|2.50||||||:2,5|glina||||||:piasek|||||||",
                                            "9:torf:3.00|||||||:torf|||||||:|||||||"}));

  std::vector<std::string> descriptions;
  db::Dataset txts(*session, dm.workingFolder().string(), std::string(database::files::DescriptionConfig));
  txts.open();
  for (txts.first(); !txts.eof(); txts.next())
    descriptions.push_back(txts.field("N1").asString() + " " + txts.field("N2").asString() + " " +
                           txts.field("N9").asString());
  // N1 is 0 for "Slownik" and "Skroty", 1 for "Uzbrojen" and 2 for "Armatura". N2 is the place of
  // the first letter counted from a = 0 in either case, so S gives 18 and z gives 25; a letter
  // outside a to z gives -1. Rows come back ordered by these numbers, not as added.
  EXPECT_EQ(descriptions, (std::vector<std::string>{"0 18 St.", "0 25 zasuwa", "1 6 gaz", "2 -1 Ąbc"}));
  const db::Record z = find(database::files::DescriptionConfig, "N9", "zasuwa");
  EXPECT_EQ(textOf(z, 11), "P");
  EXPECT_EQ(z[12], num(1.5));
  EXPECT_EQ(z[17], num(1));
  EXPECT_EQ(z[22], num(6));
  EXPECT_EQ(textOf(z, 27), "r1");
  EXPECT_EQ(textOf(z, 30), "r4");
  EXPECT_EQ(textOf(z, 33), "t28");
  EXPECT_EQ(textOf(z, 34), "t29");
  EXPECT_EQ(textOf(z, 38), "t30");
  EXPECT_EQ(textOf(z, 39), "o1");
  EXPECT_EQ(textOf(z, 40), "o2");
  EXPECT_EQ(rows(database::files::Route).size(), 0u);  // "Wykopy" not read
  // The unknown section "Nowa" is passed over without a message, as is "Wykopy".
  EXPECT_TRUE(ui.dialogs().empty());
}

// A first record other than "Temat" is read like any other; a second
// record of a project's identifier is a repeat, never a second project.
TEST_F(V3Files, FileWithoutTitleAndRepeatedProject) {
  add("Projekty", "K1", 0, 0);
  add("Projekty", "K1", 0, 0);
  add("Projekty", "K2", 0, 0);
  add("Profile", "K1", 1, 0);
  // A project that follows records of another section is still accepted and gets the next number.
  // The repeated K1 uses none up, so K2 is 2 and K3 is 3.
  add("Projekty", "K3", 0, 0);
  read();
  EXPECT_EQ(column(database::files::Projects, "N9"), (std::vector<std::string>{"K1", "K2", "K3"}));
  EXPECT_EQ(column(database::files::Projects, "N0"), (std::vector<std::string>{"1", "2", "3"}));
  ASSERT_EQ(ui.dialogs().size(), 1u);
  EXPECT_EQ(ui.dialogs()[0].line1, "Wykryto i pominięto powtórzony rekord w tabeli: Projekty");
}

}  // namespace
}  // namespace file_topic
