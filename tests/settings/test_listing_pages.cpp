// The listings as pages: on a recording printer (positions worked out from
// the printer's resolution and font), and as the "zestawienia" CAD file in
// every drawing format, the DXF files checked by ezdxf (load and audit, no
// errors and no fixes).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "listing_topic.h"
#include "output/drawing_file.h"
#include "output/dxf_test_files.h"
#include "settings/listing_pages.h"
#include "support/output_recorders.h"

namespace settings::testing {
namespace {

// A printer of 100 dots per inch (1 cm = 39 dots) whose every character is
// 10 dots wide and 12 high; it records what is drawn, page by page.
class RecordingPrinter : public ListingPrinter {
 public:
  bool BeginJob() override {
    calls.push_back("begin");
    return canBegin;
  }
  bool NewPage() override {
    calls.push_back("page");
    ++pages;
    return pagesLeft-- > 0;
  }
  bool EndJob() override {
    calls.push_back("end");
    return true;
  }
  void AbortJob() override {
    calls.push_back("abort");
    aborted = true;
  }
  bool Aborted() override { return aborted; }
  int DpiX() override { return 100; }
  int DpiY() override { return 100; }
  int PageWidth() override { return 800; }
  int PageHeight() override { return height; }
  void SetFont(PageFont f) override { font = f; }
  int TextWidth(std::string_view t) override { return 10 * static_cast<int>(text::win1250Length(t)); }
  int TextHeight() override { return 12; }
  void Text(int x, int y, std::string_view t) override { draw("text", x, y, t); }
  void TextInRect(const PageRect& r, PageAlign a, std::string_view t) override {
    std::ostringstream s;
    s << "cell " << r.left << "," << r.top << "-" << r.right << "," << r.bottom << " "
      << (a == PageAlign::Left ? "L" : a == PageAlign::Right ? "R" : "C") << " f" << static_cast<int>(font) << " "
      << t;
    calls.push_back(s.str());
  }
  void Frame(const PageRect& r) override {
    std::ostringstream s;
    s << "frame " << r.left << "," << r.top << "-" << r.right << "," << r.bottom;
    calls.push_back(s.str());
  }
  void ProcessEvents() override {}

  void draw(const char* what, int x, int y, std::string_view t) {
    std::ostringstream s;
    s << what << " " << x << "," << y << " f" << static_cast<int>(font) << " " << t;
    calls.push_back(s.str());
  }
  bool has(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
  std::size_t count(const std::string& prefix) const {
    return static_cast<std::size_t>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
      return c.rfind(prefix, 0) == 0;
    }));
  }

  std::vector<std::string> calls;
  PageFont font = PageFont::Chosen;
  int height = 1100;
  int pages = 1;
  int pagesLeft = 100;
  bool canBegin = true;
  bool aborted = false;
};

struct PageRun {
  ListingTopic t;
  ListingRunSettings settings;

  ListingRun run() {
    return ListingRun{t.sources(), settings, ListingCellSettingsOf(settings, false, t.config),
                      ListingHeaderTexts{"PROJEKT-BIS", "Kraków", "/dane/Osiedle.db", 2026, 3, 5},
                      ListingRunServices{t.ui, t.ui, t.ui, {}, {}}};
  }
  static ListingMasks masks(int group, std::uint32_t mask) {
    ListingMasks m;
    m.group[static_cast<std::size_t>(group)] = mask;
    return m;
  }
};

// The collector's route on one page. cm = Round(100 / 2.54) = 39; "W" is 10
// wide, "X" 12 high; the pitch is 12 + Round(6) = 18. The header takes
// Round(58.5) = 58 (halves to even), the block one more cm: the profile
// line stands at 97, the captions at 115 (text 118..133), the rows at 133
// and 151. A cell is Round(39 x width x 0.2) wide: "Mb" 55, "Pkt" 62, ...
TEST(ListingPrinterPages, RouteListingPositions) {
  PageRun r;
  r.settings.range = ListingRange::CurrentProfile;
  r.t.onProfile(kCollector);
  RecordingPrinter printer;
  ListingRun run = r.run();
  ASSERT_TRUE(PrintListingsToPrinter(run, printer, kListingGroupRoute, PageRun::masks(1, 0x1)));
  const auto f = [](PageFont font) { return " f" + std::to_string(static_cast<int>(font)) + " "; };
  const std::string small = f(PageFont::Small), chosen = f(PageFont::Chosen);
  for (const std::string& call : std::vector<std::string>{
           "text 355,1082" + small + "Strona: 1",               // (800 - 90) / 2, 1100 - 18
           "text 39,0" + small + "PROJEKT-BIS",                   // the organisation
           "text 590,0" + small + "Kraków, 2026-3-5",             // ends 50 before 800
           "text 39,20" + small + "Temat: /dane/Osiedle.db (Wartości bezwzględne)",
           "text 39,58" + chosen + "Projekt: ",                   // Round(58.5) = 58
           "text 149,58" + chosen + "Osiedle",                    // 39 + 11 x 10
           "text 269,58" + chosen + "TRASA SIECI",                // 39 + (7 + 16) x 10
           "text 39,97" + f(PageFont::Headline) + "Profil nr 1   K1   Kolektor główny",
           "cell 39,118-94,133 C" + f(PageFont::Captions) + "Mb",
           "cell 94,118-156,133 C" + f(PageFont::Captions) + "Pkt",
           std::string("frame 39,133-94,151"),
           "cell 42,136-91,151 R" + chosen + "0,00",              // inset by 39 div 10
           "cell 97,136-153,151 C" + chosen + "S1",
           std::string("frame 39,151-94,169"),
           "cell 39,154-94,169 R" + chosen + "35,50",            // too wide for the inset
       })
    EXPECT_TRUE(printer.has(call)) << call;
  EXPECT_EQ(printer.calls.front(), "begin");
  EXPECT_EQ(printer.calls.back(), "end");
  EXPECT_EQ(printer.count("page"), 0u);
  EXPECT_EQ(printer.count("frame"), 20u);
  EXPECT_TRUE(r.t.ui.callsOf(support::CallKind::ShowStatusHint).empty());
}

// A page too short for both rows breaks after the first: the new page has
// its footer, the header, the project line with " c.d." and the captions,
// but not the profile line. With "osobne strony" and the current profile a
// new page follows the listing too. "brak siatki" draws no frames and
// underlines the captions.
TEST(ListingPrinterPages, PageBreaksAndSeparatePages) {
  PageRun r;
  r.settings.range = ListingRange::CurrentProfile;
  r.settings.separatePages = true;
  r.settings.noGrid = true;
  r.t.onProfile(kCollector);
  RecordingPrinter printer;
  printer.height = 180;  // 152 + 3 x 18 > 180: no room for the second row
  ListingRun run = r.run();
  ASSERT_TRUE(PrintListingsToPrinter(run, printer, kListingGroupRoute, PageRun::masks(1, 0x1)));
  EXPECT_EQ(printer.count("page"), 2u);
  EXPECT_EQ(printer.count("frame"), 0u);
  EXPECT_EQ(printer.count("text 39,97 f" + std::to_string(static_cast<int>(PageFont::Headline))), 1u);
  EXPECT_TRUE(printer.has("text 355,162 f1 Strona: 2"));
  EXPECT_TRUE(printer.has("text 269,58 f0 TRASA SIECI c.d."));
  // After the break: 58 + 39 = 97 for the captions, 115 for the row.
  EXPECT_TRUE(printer.has("cell 39,100-94,115 C f4 Mb"));
  EXPECT_TRUE(printer.has("cell 39,118-94,133 R f0 35,50"));
}

TEST(ListingPrinterPages, FailingPrinterAndNothingChosen) {
  {
    PageRun r;
    RecordingPrinter printer;
    printer.canBegin = false;
    ListingRun run = r.run();
    EXPECT_FALSE(PrintListingsToPrinter(run, printer, kListingGroupRoute, PageRun::masks(1, 0x1)));
    const auto dialogs = r.t.ui.dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].line1, "Wydruk zestawienia nie powiódł się.");
  }
  {
    PageRun r;
    r.settings.separatePages = true;
    RecordingPrinter printer;
    printer.pagesLeft = 0;  // the printer fails at the first new page
    ListingRun run = r.run();
    EXPECT_FALSE(PrintListingsToPrinter(run, printer, kListingGroupRoute, PageRun::masks(1, 0x1)));
    EXPECT_EQ(printer.calls.back(), "abort");
    EXPECT_EQ(r.t.ui.dialogs().size(), 1u);
  }
  {
    // A listing that finds no profile is still printed: its header and
    // title, and the footer.
    PageRun r;
    r.settings.explicitList = true;
    db::Dataset& p = r.t.dp->ProjektyPom;
    p.edit();
    p.field("N37").setAsString("7-9");
    p.post();
    RecordingPrinter printer;
    ListingRun run = r.run();
    EXPECT_TRUE(PrintListingsToPrinter(run, printer, kListingGroupRoute, PageRun::masks(1, 0x1)));
    EXPECT_EQ(printer.calls.back(), "end");
    EXPECT_TRUE(printer.has("text 269,58 f0 TRASA SIECI"));
    EXPECT_TRUE(printer.has("text 355,1082 f1 Strona: 1"));
    EXPECT_TRUE(r.t.ui.callsOf(support::CallKind::ShowStatusHint).empty());
  }
  {
    PageRun r;
    RecordingPrinter printer;
    ListingRun run = r.run();
    EXPECT_FALSE(PrintListingsToPrinter(run, printer, -1, ListingMasks{}));
    EXPECT_EQ(printer.calls.back(), "abort");
    const auto hints = r.t.ui.callsOf(support::CallKind::ShowStatusHint);
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0].line1, "Bieżące ustawienia wydruku nie wskazują żadnej tabeli");
  }
}

// Every listing of every group on a page 800 dots wide: no frame and no
// cell reaches past the page, the widest tables ending a millimetre (39 / 10
// = 3 dots) inside it. The objects' table of 99 characters would need 39 +
// 774 dots at 2 mm a character; narrowed it would have (797 - 39 - 11) / 99
// dots a character for its 11 cells, which leaves "Status" and "Wymiar" 45
// dots, less than their headings need (60 and 6 dots of room): those two
// keep 66 and the nine others share (797 - 39 - 132 - 9) / 87 dots a
// character, rounded cell by cell: 50, 57, 50, (66), 71, 71, 43, 50, 50,
// (66) and the description's 177, from 39 to 790.
TEST(ListingPrinterPages, EveryListingFitsItsPage) {
  PageRun r;
  RecordingPrinter printer;
  printer.height = 5000;
  ListingRun run = r.run();
  ListingMasks all;
  all.group = {0x7, 0x1F, 0x7, 0xF};
  ASSERT_TRUE(PrintListingsToPrinter(run, printer, -1, all));
  for (const std::string& call : printer.calls) {
    int left = 0, top = 0, right = 0, bottom = 0;
    if (std::sscanf(call.c_str(), "frame %d,%d-%d,%d", &left, &top, &right, &bottom) == 4 ||
        std::sscanf(call.c_str(), "cell %d,%d-%d,%d", &left, &top, &right, &bottom) == 4) {
      EXPECT_GE(left, 39) << call;
      EXPECT_LE(right, 797) << call;
    }
  }
  const auto framed = [&](int left, int right) {
    return std::any_of(printer.calls.begin(), printer.calls.end(), [&](const std::string& c) {
      return c.rfind("frame " + std::to_string(left) + ",", 0) == 0 &&
             c.find("-" + std::to_string(right) + ",") != std::string::npos;
    });
  };
  EXPECT_TRUE(framed(39, 89)) << "Mb";
  EXPECT_TRUE(framed(262, 333)) << "Typ";
  EXPECT_TRUE(framed(547, 613)) << "Wymiar";
  EXPECT_TRUE(framed(613, 790)) << "Opis";
  // A table that fits keeps its 2 mm a character: the route's "Mb" and "Pkt".
  EXPECT_TRUE(framed(39, 94) && framed(94, 156));
}

// Every column heading of every listing fits its column: the recording
// printer's characters are 10 dots wide in every font, and a heading gets
// the room of a data text on both sides (39 / 10 = 3 dots), so a heading
// of n characters needs a column of 10 n + 6 dots, with the grid and
// without it (the headings then underlined).
TEST(ListingPrinterPages, EveryHeadingFitsItsColumn) {
  for (bool noGrid : {false, true}) {
    SCOPED_TRACE(noGrid ? "brak siatki" : "with the grid");
    PageRun r;
    r.settings.noGrid = noGrid;
    RecordingPrinter printer;
    printer.height = 5000;
    ListingRun run = r.run();
    ListingMasks all;
    all.group = {0x7, 0x1F, 0x7, 0xF};
    ASSERT_TRUE(PrintListingsToPrinter(run, printer, -1, all));
    const std::string captions = noGrid ? " C f4 " : " C f3 ";
    int headings = 0;
    for (const std::string& call : printer.calls) {
      const std::size_t at = call.find(captions);
      int left = 0, top = 0, right = 0, bottom = 0;
      if (at == std::string::npos || std::sscanf(call.c_str(), "cell %d,%d-%d,%d", &left, &top, &right, &bottom) != 4)
        continue;
      const std::string heading = call.substr(at + captions.size());
      ++headings;
      EXPECT_GE(right - left, 10 * static_cast<int>(text::win1250Length(heading)) + 6) << heading;
      EXPECT_LE(right, 797) << heading;
    }
    EXPECT_GT(headings, 50);
  }
}

// Page breaks over every route and segment listing of both profiles, for
// every page height from one that holds a listing's header and first table
// to one that holds three tables: nothing is drawn over the footer's line
// (the footer stands one pitch above the page's bottom), and neither a
// profile line nor the column captions end a page without their first row
// below them.
TEST(ListingPrinterPages, BreaksKeepTheFooterFreeAndHeadingsWithTheirRows) {
  for (bool noHeader : {false, true}) {
    PageRun r;
    r.settings.noPageHeader = noHeader;
    ListingMasks masks;
    masks.group[1] = 0x1F;
    masks.group[2] = 0x7;
    for (int height = 200; height <= 420; ++height) {
      SCOPED_TRACE("A1 " + std::to_string(noHeader) + ", page height " + std::to_string(height));
      RecordingPrinter printer;
      printer.height = height;
      ListingRun run = r.run();
      ASSERT_TRUE(PrintListingsToPrinter(run, printer, -1, masks));
      const int footerTop = height - 18;
      const std::string headline = " f" + std::to_string(static_cast<int>(PageFont::Headline)) + " Profil nr";
      const std::string caption = " f" + std::to_string(static_cast<int>(PageFont::Captions)) + " ";
      int page = 1, footers = 0;
      std::string last;  // the last call of the page
      bool ok = true;
      const auto endPage = [&] {
        EXPECT_EQ(last.find(headline), std::string::npos) << "page " << page << " ends with " << last;
        EXPECT_TRUE(last.rfind("cell", 0) != 0 || last.find(caption) == std::string::npos)
            << "page " << page << " ends with the captions " << last;
      };
      for (const std::string& c : printer.calls) {
        if (c == "page") {
          endPage();
          ++page;
          last.clear();
          continue;
        }
        int a = 0, top = 0, b = 0, bottom = 0;
        if (std::sscanf(c.c_str(), "text %d,%d", &a, &top) == 2) {
          if (c.find(" Strona: ") != std::string::npos) {
            EXPECT_EQ(top, footerTop) << c;
            ++footers;
            continue;
          }
          bottom = top + 12;
        } else if (std::sscanf(c.c_str(), "cell %d,%d-%d,%d", &a, &top, &b, &bottom) != 4 &&
                   std::sscanf(c.c_str(), "frame %d,%d-%d,%d", &a, &top, &b, &bottom) != 4) {
          continue;
        }
        if (bottom > footerTop) ok = false;
        EXPECT_LE(bottom, footerTop) << "page " << page << ": " << c;
        last = c;
      }
      endPage();
      EXPECT_EQ(footers, page);
      if (!ok || ::testing::Test::HasFailure()) break;
    }
  }
}

// The program's diameter mark ("¤" of the code page) is printed as the
// diameter sign the sheets show, in the cells and in the profile line; the
// CAD listing keeps the CAD fonts' code for it.
TEST(ListingPrinterPages, DiameterMarkPrintedAsTheSheetsShowIt) {
  PageRun r;
  r.settings.range = ListingRange::CurrentProfile;
  r.t.onProfile(kCollector);
  db::Dataset& pr = r.t.dp->ProfilePom;
  pr.edit();
  pr.field("N39").setAsString("Kolektor \u00A4300");
  pr.post();
  db::Dataset& n = r.t.dp->TrasaPom;
  n.first();
  n.edit();
  n.field("N88").setAsString("Studnia \u00A41000");
  n.post();
  RecordingPrinter printer;
  ListingRun run = r.run();
  ASSERT_TRUE(PrintListingsToPrinter(run, printer, kListingGroupRoute, PageRun::masks(1, 0x2)));
  const std::string headline = "text 39,97 f" + std::to_string(static_cast<int>(PageFont::Headline)) + " ";
  EXPECT_TRUE(printer.has(headline + "Profil nr 1   K1   Kolektor \u00D8300"));
  // "Opis" of the first node: 39 + Round(3.9 x 2 x (7 + 8 + 15 + 15)) = 390,
  // after "Szer", widened from 39 to its heading's 4 x 10 + 2 x 3 = 46: 436,
  // 351 wide, inset by 3 on both sides since the text is narrower than 0.8
  // of the cell.
  EXPECT_TRUE(printer.has("cell 439,136-784,151 L f0 Studnia \u00D81000"));
  for (const std::string& c : printer.calls) EXPECT_EQ(c.find("\u00A4"), std::string::npos) << c;
}

struct CadFormat {
  const char* name;
  output::DrawingFormat format;
  output::FormatVersion version;
  const char* file;
};
const CadFormat kFormats[] = {
    {"SCR-1", output::DrawingFormat::Scr1, output::FormatVersion::A, "zestawienia.scr"},
    {"SCR-2", output::DrawingFormat::Scr2, output::FormatVersion::A, "zestawienia.scr"},
    {"SCR-3", output::DrawingFormat::Scr3, output::FormatVersion::A, "zestawienia.scr"},
    {"MST-A", output::DrawingFormat::Mst, output::FormatVersion::A, "zestawienia.mst"},
    {"ZVK", output::DrawingFormat::Mst, output::FormatVersion::B, "zestawienia.zvk"},
    {"DXF-2000", output::DrawingFormat::Dxf, output::FormatVersion::A, "zestawienia.dxf"},
    {"DXF-R12", output::DrawingFormat::Dxf, output::FormatVersion::B, "zestawienia.dxf"},
    {"CDL", output::DrawingFormat::Cdl, output::FormatVersion::A, "zestawienia.cdl"},
};

struct CadRun : PageRun {
  output::DrawingOutput out;
  support::DxfSaveDialogScript saveDialog;

  CadRun(const CadFormat& f, const std::string& folder) {
    out.config.layerTable[0] = database::BaseLayer();
    out.config.textStyleTable[2] = {"Opisy tabel", "txt.shx", 2.5, 0.8};
    out.settings.format = f.format;
    out.settings.version = f.version;
    out.settings.folders.script = folder;
  }
  bool write(int group, const ListingMasks& masks) {
    ListingRun run = this->run();
    return PrintListingsToCad(run, out, saveDialog, group, masks);
  }
};

// Every listing of every group in every format: the file appears under its
// name and extension, LINEs and TEXTs as many as the tables need, and the
// DXF files load and audit cleanly.
TEST(ListingCadFile, EveryListingInEveryFormat) {
  output::testing::ScratchFolder dir;
  ListingMasks all;
  all.group = {0x7, 0x1F, 0x7, 0xF};
  std::vector<std::string> dxfFiles;
  for (const CadFormat& f : kFormats) {
    SCOPED_TRACE(f.name);
    const auto folder = dir.path() / f.name;
    std::filesystem::create_directories(folder);
    CadRun r(f, folder.string());
    ASSERT_TRUE(r.write(-1, all));
    const std::string file = (folder / f.file).string();
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    const auto hints = r.t.ui.callsOf(support::CallKind::ShowStatusHint);
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0].line1, "Dane zostały zapisane w pliku: " + file);
    if (f.format == output::DrawingFormat::Dxf) dxfFiles.push_back(file);
  }
  const auto [status, report] = output::testing::checkWithEzdxf(dxfFiles);
  EXPECT_EQ(status, 0) << report;
  // LISTING_CAD_KEEP=<folder> keeps the files there to look at them.
  if (const char* keep = std::getenv("LISTING_CAD_KEEP"))
    std::filesystem::copy(dir.path(), keep,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

// The collector's route as SCR-1, worked out by hand: 1 cm is 10 units, a
// character 2 wide, style 2 is 2.5 high (Round gives 2) so the pitch is
// 2 + Round(1) = 3. The date at 300, the topic at 295, the project line at
// 290, the profile line one cm lower at 280, the captions' row from 277 to
// 274 with their texts at 273.9 and the grid 0.8 below.
TEST(ListingCadFile, Script1LinesByHand) {
  output::testing::ScratchFolder dir;
  CadRun r(kFormats[0], dir.path().string());
  r.settings.range = ListingRange::CurrentProfile;
  r.t.onProfile(kCollector);
  ASSERT_TRUE(r.write(kListingGroupRoute, PageRun::masks(1, 0x1)));
  const auto lines = output::testing::linesOf(output::testing::readBytes(dir.file("zestawienia.scr")));
  for (const std::string l : {
           "_text _style Standard 10.000,300.000 2.50 0 Kraków, 2026-3-5",
           "_text _style Standard 10.000,295.000 2.50 0 Temat: /dane/Osiedle.db (Wartości bezwzględne)",
           "_text _style Standard 32.000,290.000 2.50 0 Osiedle",
           "_text _style Standard 56.000,290.000 2.50 0 TRASA SIECI",
           "_text _style Standard 10.000,280.000 2.50 0 Profil nr 1   K1   Kolektor główny",
           "_line 9.000,273.200 9.000,267.200 ",     // two records of 3
           "_line 23.000,273.200 23.000,267.200 ",   // "Mb" is 14 wide
           "_text _style Standard 10.000,273.900 2.50 0 Mb",
           "_text _style Standard 24.000,273.900 2.50 0 Pkt",
           "_line 9.000,273.200 169.000,273.200 ",   // the ten cells are 158 wide
           "_text _style Standard 10.000,270.900 2.50 0 0,00",
           "_text _style Standard 144.000,267.900 2.50 0 6029,250",
       })
    EXPECT_NE(std::find(lines.begin(), lines.end(), l), lines.end()) << l;
  const auto count = [&](const char* prefix) {
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
  };
  // Date, topic, three project texts, the profile line, 10 captions, 20 cells;
  // 11 verticals and 3 rows.
  EXPECT_EQ(count("_text"), 36);
  EXPECT_EQ(count("_line"), 14);
}

// A drawing's text is not clipped by its cell: the objects' Typ "rura
// osłonowa" (13 characters) is cut to the 10 of its column, the cell from
// 10 + 2 x (7 + 8 + 7 + 6) = 66 to 86, on the second row (267.9), and the
// next cell's text still starts at 86.
TEST(ListingCadFile, ATextLongerThanItsCellIsCutToIt) {
  output::testing::ScratchFolder dir;
  CadRun r(kFormats[0], dir.path().string());
  r.settings.range = ListingRange::CurrentProfile;
  r.t.onProfile(kCollector);
  db::Dataset& o = r.t.dp->ObiektyPom;
  for (o.first(); !o.eof() && o.field("N32").asString() != "Zasuwa"; o.next()) {
  }
  ASSERT_FALSE(o.eof());
  o.edit();
  o.field("N32").setAsString("rura osłonowa");
  o.field("N33").setAsString("stal");
  o.post();
  ASSERT_TRUE(r.write(kListingGroupObjects, PageRun::masks(3, 0x1)));
  const auto lines = output::testing::linesOf(output::testing::readBytes(dir.file("zestawienia.scr")));
  for (const std::string l : {
           "_text _style Standard 66.000,267.900 2.50 0 rura osłon",
           "_text _style Standard 86.000,267.900 2.50 0 stal",
       })
    EXPECT_NE(std::find(lines.begin(), lines.end(), l), lines.end()) << l;
}

// Texts of a drawing stand on their baseline: the header of the second
// listing and the total length of the segments start a line (3) below the
// last row's texts instead of on them. Both tables below end at 268 with
// their last texts at 267.9.
TEST(ListingCadFile, TextsAfterATableStartOneLineLower) {
  output::testing::ScratchFolder dir;
  CadRun r(kFormats[0], dir.path().string());
  ListingMasks masks;
  masks.group[0] = 0x3;
  ASSERT_TRUE(r.write(kListingGroupProfiles, masks));
  auto lines = output::testing::linesOf(output::testing::readBytes(dir.file("zestawienia.scr")));
  const auto has = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
  EXPECT_TRUE(has("_text _style Standard 10.000,267.900 2.50 0 2"));
  EXPECT_TRUE(has("_text _style Standard 10.000,265.000 2.50 0 Kraków, 2026-3-5"));

  // The collector's segments: captions from 277 to 274, rows to 271 and
  // 268; "DLc" a line below, at 265.
  CadRun s(kFormats[0], dir.path().string());
  s.settings.range = ListingRange::CurrentProfile;
  s.t.onProfile(kCollector);
  ASSERT_TRUE(s.write(kListingGroupSegments, PageRun::masks(2, 0x1)));
  lines = output::testing::linesOf(output::testing::readBytes(dir.file("zestawienia.scr")));
  EXPECT_TRUE(has("_text _style Standard 10.000,267.900 2.50 0 0,00"));
  EXPECT_TRUE(has("_text _style Standard 10.000,265.000 2.50 0 DLc = 35,50m"));
}

// A run that lists nothing replaces the previous file by a whole new one:
// with no listing chosen it holds the format's start and end lines only,
// with a listing that finds no profile also the page header and the
// project line with the title; the DXF files load and audit cleanly.
TEST(ListingCadFile, RunThatListsNothingWritesItsFrame) {
  std::vector<std::string> dxfFiles;
  output::testing::ScratchFolder dir;
  for (const CadFormat& f : {kFormats[0], kFormats[5]}) {
    for (bool chosen : {false, true}) {
      SCOPED_TRACE(std::string(f.name) + (chosen ? " listing of no profile" : " nothing chosen"));
      const auto folder = dir.path() / (std::string(f.name) + (chosen ? "-listing" : "-none"));
      std::filesystem::create_directories(folder);
      const std::string file = (folder / f.file).string();
      { std::ofstream(file) << "poprzedni"; }
      CadRun r(f, folder.string());
      if (chosen) {
        r.settings.explicitList = true;
        db::Dataset& p = r.t.dp->ProjektyPom;
        p.edit();
        p.field("N37").setAsString("7-9");
        p.post();
      }
      EXPECT_TRUE(r.write(kListingGroupRoute, PageRun::masks(1, chosen ? 0x1 : 0x0)));
      const std::string bytes = output::testing::readBytes(file);
      EXPECT_NE(bytes, "poprzedni");
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
      const auto lines = output::testing::linesOf(bytes);
      const auto has = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
      const auto count = [&](const std::string& l) { return std::count(lines.begin(), lines.end(), l); };
      if (f.format == output::DrawingFormat::Dxf) {
        dxfFiles.push_back(file);
        // Date, topic, "Projekt: ", the project and the title.
        EXPECT_EQ(count("TEXT"), chosen ? 5 : 0);
        EXPECT_EQ(count("LINE"), 0);
        EXPECT_EQ(has("TRASA SIECI"), chosen);
      } else {
        const auto starting = [&](const char* prefix) {
          return std::count_if(lines.begin(), lines.end(),
                               [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
        };
        EXPECT_EQ(starting("_text"), chosen ? 5 : 0);
        EXPECT_EQ(starting("_line"), 0);
        EXPECT_EQ(has("_text _style Standard 56.000,290.000 2.50 0 TRASA SIECI"), chosen);
      }
      const auto hints = r.t.ui.callsOf(support::CallKind::ShowStatusHint);
      ASSERT_EQ(hints.size(), 1u);
      EXPECT_EQ(hints[0].line1, chosen ? "Dane zostały zapisane w pliku: " + file
                                       : std::string("Bieżące ustawienia wydruku nie wskazują żadnej tabeli"));
    }
  }
  const auto [status, report] = output::testing::checkWithEzdxf(dxfFiles);
  EXPECT_EQ(status, 0) << report;
}

// The script folder's name is taken by a file; a DXF file is offered
// another name, which cannot be made either: the previous file stays and
// the user reads the program's message.
TEST(ListingCadFile, UnwritableFolderLeavesThePreviousFile) {
  for (const CadFormat& f : {kFormats[0], kFormats[5]}) {
    SCOPED_TRACE(f.name);
    output::testing::ScratchFolder dir;
    { std::ofstream(dir.file(f.file)) << "poprzedni"; }
    CadRun r(f, dir.file(f.file));
    r.saveDialog.answers.push_back(dir.file(f.file) + "/inny.dxf");
    EXPECT_FALSE(r.write(kListingGroupRoute, PageRun::masks(1, 0x1)));
    EXPECT_EQ(output::testing::readBytes(dir.file(f.file)), "poprzedni");
    EXPECT_EQ(r.t.ui.dialogs().size(), 1u);
  }
}

}  // namespace
}  // namespace settings::testing
