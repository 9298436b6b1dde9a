// The text listing of the collector's route ("TRASA SIECI") in each values
// mode, compared byte by byte with files written by hand: Windows-1250
// letters, CR LF, the header lines, the fixed columns (right-aligned in the
// column's width + 1, + 3 for a quoted text column), quoting and the blank
// separated variant. Then the run's bad inputs: a folder that cannot be
// written, a range that selects nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "database/tables_config.h"
#include "listing_topic.h"
#include "settings/listing_text.h"

namespace settings::testing {
namespace {

class ScratchFolder {
 public:
  ScratchFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            (std::string("listing_") + info->name() + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::string bytesOf(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Joins lines with CR LF; the text is written here in UTF-8 and the
// expected bytes hold its Windows-1250 form, spelled out for the Polish
// letters.
std::string crlf(std::initializer_list<std::string> lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

struct TextCase {
  const char* name;
  ValuesMode mode;
  bool noHeader, blanks, quoted, doubleQuote;
  std::string expected;
};

const std::string kKrakow = "Krak\xF3w";                // ó = F3
const std::string kGlowny = "g\xB3\xF3wny";             // ł = B3, ó = F3
const std::string kWartosci = "Warto\x9C" "ci ";        // ś = 9C

std::vector<TextCase> cases() {
  const std::string profileLine = "Profil nr 1   K1   Kolektor " + kGlowny;
  return {
      {"computed_fixed_columns", ValuesMode::Computed, false, false, false, false,
       crlf({"PROJEKT-BIS", "Temat: /dane/Osiedle.db", kKrakow + ", 2026-3-5", "", "Projekt: Osiedle", "",
             "TRASA SIECI", kWartosci + "bezwzgl\xEA" "dne", "", profileLine, "",
             "      Mb      Pkt     Odc     RTi     RTp    PP      Kt      Az            X            Y", "",
             "    0,00       S1    0,00  101,23  100,50          0,00   45,50     5000,123     6000,500",
             "   35,50       S2   35,50  101,00  100,25         12,25   58,13     5020,500     6029,250", ""})},
      {"screen_double_quotes", ValuesMode::Screen, false, false, true, true,
       crlf({"\"PROJEKT-BIS\"", "\"Temat: /dane/Osiedle.db\"", "\"" + kKrakow + ", 2026-3-5\"", "",
             "\"Projekt: Osiedle\"", "", "\"TRASA SIECI\"", kWartosci + "ekranowe", "", "\"" + profileLine + "\"", "",
             "    \"Mb\"      \"Pkt\"   \"Odc\"   \"RTi\"   \"RTp\"  \"PP\"    \"Kt\"    \"Az\"          \"X\"     "
             "     \"Y\"",
             "",
             "    0,00       \"S1\"    0,00  101,23  100,75          0,00   45,50     5000,123     6000,500",
             "   35,50       \"S2\"   35,50  102,00  100,25         12,25   58,13     5020,500     6029,250", ""})},
      {"user_blanks_apostrophes", ValuesMode::User, true, true, true, false,
       crlf({"'Projekt: Osiedle'", "", "'TRASA SIECI'", kWartosci + "u\xBF" "ytkownika", "", "'" + profileLine + "'",
             "", "'Mb' 'Pkt' 'Odc' 'RTi' 'RTp' 'PP' 'Kt' 'Az' 'X' 'Y'", "",
             "0,00 'S1' 0,00  100,75  0,00 45,50 5000,123 6000,500",
             "35,50 'S2' 35,50 102,00   12,25 58,13 5020,500 6029,250", ""})},
  };
}

struct TextRun {
  ListingTopic t;
  ListingRunSettings settings;
  ListingHeaderTexts header{"PROJEKT-BIS", "Kraków", "/dane/Osiedle.db", 2026, 3, 5};

  bool run(const std::string& file, int group = kListingGroupRoute, std::uint32_t mask = 0x1) {
    ListingRun r{t.sources(), settings, ListingCellSettingsOf(settings, false, t.config), header,
                 ListingRunServices{t.ui, t.ui, t.ui, {}, {}}};
    ListingMasks masks;
    masks.group[static_cast<std::size_t>(group)] = mask;
    return ExportListingsToText(r, group, masks, file);
  }
  // A field of the collector's first node.
  void setFirstNode(const char* field, const db::Value& value) {
    db::Dataset& n = t.dp->TrasaPom;
    n.first();
    n.edit();
    n.field(field).setValue(value);
    n.post();
  }
  // The bytes of the route listings of the collector alone, written to `file`.
  std::string listCollector(const std::string& file, std::uint32_t mask) {
    t.onProfile(kCollector);
    settings.range = ListingRange::CurrentProfile;
    EXPECT_TRUE(run(file, kListingGroupRoute, mask));
    return bytesOf(file);
  }
};

TEST(ListingTextFile, EachValuesModeWritesTheHandMadeBytes) {
  for (const TextCase& c : cases()) {
    SCOPED_TRACE(c.name);
    ScratchFolder dir;
    TextRun run;
    run.settings.mode = c.mode;
    run.settings.textNoHeader = c.noHeader;
    run.settings.textNoGrid = c.blanks;
    run.settings.textQuoted = c.quoted;
    run.settings.textDoubleQuote = c.doubleQuote;
    run.t.onProfile(kCollector);
    run.settings.range = ListingRange::CurrentProfile;
    const std::string file = TextListingFileName(dir.path().string(), "Osiedle");
    ASSERT_TRUE(run.run(file));
    EXPECT_EQ(bytesOf(file), c.expected);
    // The temporary file is gone; the profile cursor stands where it stood.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    EXPECT_EQ(run.t.dp->ProfilePom.field("N2").asInteger(), 0);
    const auto hints = run.t.ui.callsOf(support::CallKind::ShowStatusHint);
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0].line1, "Dane zostały zapisane w pliku: " + file);
    EXPECT_EQ(run.t.ui.callsOf(support::CallKind::ShowWaitNotice).at(0).caption, "Zapis do pliku tekstowego: ");
    EXPECT_FALSE(run.t.ui.waitNotice().has_value());
  }
}

TEST(ListingTextFile, FileNameFromTheDialogOrDaneTxt) {
  EXPECT_EQ(TextListingFileName("/t", "Osiedle"), "/t/Osiedle.txt");
  EXPECT_EQ(TextListingFileName("/t", ""), "/t/Dane.txt");
}

// With the project's range and one-line listings, the route group gives
// one 20-column listing per profile: the collector's nodes, and the
// branch's "brak danych".
TEST(ListingTextFile, OneLineRouteListingPerProfile) {
  ScratchFolder dir;
  TextRun run;
  run.settings.textOneLine = true;
  run.settings.textNoHeader = true;
  run.settings.textNoGrid = true;
  const std::string file = (dir.path() / "a.txt").string();
  ASSERT_TRUE(run.run(file, kListingGroupRoute, 0));  // the mask does not matter
  const std::string bytes = bytesOf(file);
  EXPECT_EQ(bytes.find("TRASA SIECI, W\xCA" "Z\xA3Y, WYMIARY, W\xA3\xA5" "CZENIA\r\n"), 20u) << bytes;
  EXPECT_NE(bytes.find("Profil nr 1.1   KOLEKTOR-GLOWNY\r\n\r\nbrak danych\r\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("Mb Pkt Odc RTi RTp PP Kt Az X Y Typ Rodz Szer Opis RZ1 RZ2 Opis_w1 Opis_w2 Informacja 1 "
                       "Informacja 2\r\n"),
            std::string::npos);
  // The node description is written whole to the text file.
  EXPECT_NE(bytes.find("Studnia betonowa DN1000 z kominem i w\xB3" "azem \xBF" "eliwnym"), std::string::npos);
}

// Bad input: nothing of the file appears under its name, the previous file
// stays, and the user reads the program's message.
TEST(ListingTextFile, UnwritableFolderLeavesNoFileAndTellsTheUser) {
  ScratchFolder dir;
  TextRun run;
  // A folder that cannot be written: its name is taken by a file (so that
  // even a user who may write anywhere cannot make the listing there).
  const std::filesystem::path previous = dir.path() / "teksty";
  const std::filesystem::path file = previous / "Osiedle.txt";
  { std::ofstream(previous) << "poprzedni"; }
  EXPECT_FALSE(run.run(file.string(), kListingGroupRoute, 0x1));
  EXPECT_EQ(bytesOf(previous), "poprzedni");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  const auto dialogs = run.t.ui.dialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].caption, "Zapis do pliku tekstowego");
  EXPECT_EQ(dialogs[0].line1, "Nie można utworzyć pliku " + file.string() + ".");
}

// A run that lists nothing replaces the previous file by a whole new one
// that holds the header: a listing found for no profile writes its title
// and the values-mode line and says the data were saved; no listing found
// writes the header lines and the project line only and says so. Without a
// locality the date line is the date alone.
TEST(ListingTextFile, RunThatListsNothingWritesItsHeader) {
  struct Case {
    const char* name;
    const char* list;  // the explicit profile list (D9 on)
    std::uint32_t mask;
    const char* locality;
    std::string expected;
    std::string hint;  // the file name follows a "saved" hint
  };
  const std::string saved = "Dane zostały zapisane w pliku: ";
  const Case cases[] = {
      {"list_selects_nothing", "7-9", 0x1, "Kraków",
       crlf({"PROJEKT-BIS", "Temat: /dane/Osiedle.db", kKrakow + ", 2026-3-5", "", "Projekt: Osiedle", "",
             "TRASA SIECI", kWartosci + "bezwzgl\xEA" "dne", ""}),
       saved},
      {"no_listing_chosen", nullptr, 0, "Kraków",
       crlf({"PROJEKT-BIS", "Temat: /dane/Osiedle.db", kKrakow + ", 2026-3-5", "", "Projekt: Osiedle"}),
       "Bieżące ustawienia zapisu nie wskazują żadnej tabeli"},
      {"no_locality", nullptr, 0, "",
       crlf({"PROJEKT-BIS", "Temat: /dane/Osiedle.db", "2026-3-5", "", "Projekt: Osiedle"}),
       "Bieżące ustawienia zapisu nie wskazują żadnej tabeli"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder dir;
    TextRun run;
    run.header.locality = c.locality;
    const std::filesystem::path file = dir.path() / "Osiedle.txt";
    { std::ofstream(file) << "poprzedni"; }
    if (c.list) {
      run.settings.explicitList = true;
      db::Dataset& p = run.t.dp->ProjektyPom;
      p.edit();
      p.field("N37").setAsString(c.list);
      p.post();
    }
    EXPECT_TRUE(run.run(file.string(), kListingGroupRoute, c.mask));
    EXPECT_EQ(bytesOf(file), c.expected);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    const auto hints = run.t.ui.callsOf(support::CallKind::ShowStatusHint);
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0].line1, c.hint == saved ? saved + file.string() : c.hint);
  }
}

// Project texts with line breaks, control characters and quote marks: every
// layout keeps one record per line (a line break becomes "|", another
// control character a blank, as in the CAD files), and a quote mark inside
// a quoted field is doubled so that a CSV reader sees one field.
TEST(ListingTextFile, ProjectTextsStayOnTheirLine) {
  struct Layout {
    const char* name;
    bool blanks, quoted, doubleQuote, oneLine;
  };
  const Layout layouts[] = {
      {"fixed", false, false, false, false},     {"fixed_quoted", false, true, true, false},
      {"blanks", true, false, false, false},     {"blanks_apostrophes", true, true, false, false},
      {"one_line_quoted", true, true, true, true},
  };
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.name);
    ScratchFolder dir;
    TextRun run;
    run.header.organisation = "PROJEKT\r\nBIS";
    run.header.locality = "Krak\tów";
    run.settings.textNoGrid = l.blanks;
    run.settings.textQuoted = l.quoted;
    run.settings.textDoubleQuote = l.doubleQuote;
    run.settings.textOneLine = l.oneLine;
    db::Dataset& p = run.t.dp->ProjektyPom;
    p.edit();
    p.field("N9").setAsString("Osie\ndle");
    p.post();
    db::Dataset& pr = run.t.dp->ProfilePom;
    pr.first();
    pr.edit();
    pr.field("N9").setAsString("K\r1");
    pr.post();
    run.setFirstNode("N11", txt("S\n'1\""));
    const std::string bytes = run.listCollector((dir.path() / "a.txt").string(), 0x1F);
    // No control character but the CR LF of each line.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const auto c = static_cast<unsigned char>(bytes[i]);
      if (c == '\r') {
        EXPECT_EQ(bytes[i + 1], '\n') << i;
        ++i;
        continue;
      }
      EXPECT_GE(c, 0x20) << "byte " << i << " of\n" << bytes;
    }
    const std::string q = !l.quoted ? "" : l.doubleQuote ? "\"" : "'";
    EXPECT_EQ(bytes.find(q + "PROJEKT||BIS" + q + "\r\n"), 0u) << bytes;
    EXPECT_NE(bytes.find(q + "Krak \xF3w, 2026-3-5" + q + "\r\n"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find(q + "Projekt: Osie|dle" + q + "\r\n"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find(q + "Profil nr 1   K|1   Kolektor g\xB3\xF3wny" + q + "\r\n"), std::string::npos)
        << bytes;
    // The node's name in its "Pkt" cell, a blank before it.
    const std::string name = !l.quoted        ? "S|'1\""
                             : l.doubleQuote ? "\"S|'1\"\"\""
                                             : "'S|''1\"'";
    EXPECT_NE(bytes.find(" " + name + " "), std::string::npos) << bytes;
  }
}


// DEL is a control character as much as those below the blank: a project
// text holding it is written with a blank in its place, in every line of
// the listing (header, project line, cells).
TEST(ListingTextFile, DeleteCharacterOfAProjectTextIsWrittenAsABlank) {
  ScratchFolder dir;
  TextRun run;
  run.header.organisation = "PROJEKT\x7F" "BIS";
  db::Dataset& p = run.t.dp->ProjektyPom;
  p.edit();
  p.field("N9").setAsString("Osie\x7F" "dle");
  p.post();
  run.setFirstNode("N11", txt("S\x7F" "1"));
  const std::string bytes = run.listCollector((dir.path() / "a.txt").string(), 0x1);
  EXPECT_EQ(bytes.find('\x7F'), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find("PROJEKT BIS\r\n"), 0u) << bytes;
  EXPECT_NE(bytes.find("\r\nProjekt: Osie dle\r\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("\r\n    0,00      S 1    0,00  101,23"), std::string::npos) << bytes;
}

// In the fixed columns a text longer than its column is cut to it (quote
// marks doubled inside the quotes count), so that the cells after it stay in
// their columns; a number beyond its column (a coordinate) is written whole,
// a blank apart from the cell before it, and moves the cells after it on.
TEST(ListingTextFile, ATextLongerThanItsColumnIsCutAndANumberKeptWhole) {
  struct Case {
    const char* name;
    bool quoted;
    const char* field;
    db::Value value;
    std::string row;  // the first node's row
  };
  const std::string rest = "    0,00  101,23  100,50          0,00   45,50     5000,123     6000,500";
  const Case cases[] = {
      // Eight quote marks, doubled: four of them fill the 10 characters
      // that the column of 11 leaves after its blank.
      {"quotes_doubled", true, "N11", txt("\"\"\"\"\"\"\"\""), "    0,00 " + std::string(10, '"') + rest},
      // "A" and four quote marks would take 11 quoted: "A" and three, 9.
      {"quoted_name_wider_than_its_column", true, "N11", txt("A\"\"\"\""),
       "    0,00  \"A" + std::string(7, '"') + rest},
      {"quoted_name_that_fits", true, "N11", txt("S1"), "    0,00       \"S1\"" + rest},
      // 12 characters in the 8 of "Pkt": its first 8.
      {"unquoted_name_beyond_its_column", false, "N11", txt("Studnia S12a"), "    0,00 Studnia " + rest},
      // 14 characters in the 13 of X.
      {"unquoted_coordinate_beyond_its_column", false, "N15", num(1234567890.5),
       "    0,00       S1    0,00  101,23  100,50          0,00   45,50 1234567890,500     6000,500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder dir;
    TextRun run;
    run.settings.textNoHeader = true;
    run.settings.textQuoted = c.quoted;
    run.settings.textDoubleQuote = true;
    run.setFirstNode(c.field, c.value);
    const std::string bytes = run.listCollector((dir.path() / "a.txt").string(), 0x1);
    EXPECT_NE(bytes.find("\r\n" + c.row + "\r\n"), std::string::npos) << bytes;
  }
}

// "OBIEKTY NA TRASIE PROFILU": a sleeve's Typ "rura osłonowa" (13
// characters) in the column of 10 is cut to "rura osłon", and every column
// after it stands where it stands in the row above: Rodz 11, Ozn 7, RZ 8,
// the 9th 8, Wymiar 7 wide, then the description's 101.
TEST(ListingTextFile, ALongTypeIsCutToItsColumnWithoutMovingTheNextColumns) {
  ScratchFolder dir;
  TextRun run;
  run.settings.textNoHeader = true;
  run.t.onProfile(kCollector);
  run.settings.range = ListingRange::CurrentProfile;
  db::Dataset& o = run.t.dp->ObiektyPom;
  for (o.first(); !o.eof() && o.field("N32").asString() != "Zasuwa"; o.next()) {
  }
  ASSERT_FALSE(o.eof());
  o.edit();
  o.field("N32").setValue(txt("rura osłonowa"));
  o.post();
  const std::string file = (dir.path() / "a.txt").string();
  ASSERT_TRUE(run.run(file, kListingGroupObjects, 0x1));
  const std::string bytes = bytesOf(file);
  const auto blanks = [](std::size_t n) { return std::string(n, ' '); };
  EXPECT_NE(bytes.find("\r\n   10,00       S1   10,00" + blanks(7) + blanks(8) + "Gaz" + blanks(11) + blanks(7) +
                       "   99,80    0,00   0,10" + blanks(101) + "\r\n"),
            std::string::npos)
      << bytes;
  EXPECT_NE(bytes.find("\r\n   20,00       S1   20,00" + blanks(7) + " rura os\xB3on" + blanks(11) + blanks(7) +
                       "    0,00    0,00   0,00" + blanks(101) + "\r\n"),
            std::string::npos)
      << bytes;
}

}  // namespace
}  // namespace settings::testing
