#include <map>

#include "primitive_fixture.h"

using namespace output;
using namespace output_test;

namespace {

// Stands in for the DXF reader's list of loaded blocks.
class BlockList : public SymbolBlocks {
 public:
  // Matches the exact name and returns its position in names, which is the block index the preview
  // stores.
  std::optional<std::int32_t> findBlock(std::string_view name) const override {
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return static_cast<std::int32_t>(i);
    return std::nullopt;
  }
  // Records the request before it can fail, so loads also shows attempts on unreadable drawings. A
  // successful load appends the name and returns its new index.
  std::optional<std::int32_t> loadBlock(std::string_view name) override {
    loads.emplace_back(name);
    if (unreadable) return std::nullopt;
    names.emplace_back(name);
    return static_cast<std::int32_t>(names.size() - 1);
  }
  // Takes index 0 in advance, so the first block a test loads gets index 1 and cannot be confused
  // with a zero default.
  std::vector<std::string> names{"inny"};
  std::vector<std::string> loads;
  bool unreadable = false;
};

class InsertTest : public PrimitiveTest {
 protected:
  InsertTest() {
    symbols = dir / "bloki";
    fs::create_directories(symbols);
    // The content does not matter, because the fake list opens no file. hydrant has all three
    // extensions, zasuwa and tabelka only .dwg, and tabdxf only .dxf, so each gap can be tested.
    for (const char* f : {"zasuwa.dwg", "hydrant.dwg", "hydrant.dxf", "hydrant.prt", "tabelka.dwg", "tabdxf.dxf"})
      std::ofstream(symbols / f) << "x";
    out.settings.folders.symbol = symbols.string();
    view.symbolBlocks = &blocks;
    view.drawingFactorX = 0.5;
    view.drawingFactorY = 0.1;
    out.currentLayer = 5;
  }
  std::string base(const char* name) const { return (symbols / name).string(); }
  // Sizes 5 and 2 are divided by ten times the factors 0.5 and 0.1, which gives the scales 1 and 2
  // expected below.
  Lines insert(const char* name, std::int32_t mode = 0) {
    return file([&](DrawingView& v) { v.InsertSymbol(kFileTarget, 0, 0, mode, name, 10, 20, 5, 2); });
  }
  fs::path symbols;
  BlockList blocks;
};

}  // namespace

TEST_F(InsertTest, SymbolInsertLinesPerFormat) {
  const std::string one = " 1.00000000000000E+0000", two = " 2.00000000000000E+0000", zero = " 0.00000000000000E+0000";
  use(DrawingFormat::Scr1, FormatVersion::A);
  EXPECT_EQ(insert("zasuwa"),
            (Lines{"_layer _set 0 ", "_-insert \"" + base("zasuwa") + "\" 10.0000,20.0000" + one + two + zero}));
  // The script switched to layer 0 for the insert, and the current layer has to follow it.
  EXPECT_EQ(out.currentLayer, 0);
  use(DrawingFormat::Scr2, FormatVersion::B);
  EXPECT_EQ(insert("zasuwa"),
            (Lines{"_layer _set 0;;", "_-insert " + base("zasuwa") + " ", "10.0000,20.0000" + one + two + zero}));
  use(DrawingFormat::Mst, FormatVersion::B);
  // brak has no file in the folder, yet this format writes the insert without looking for one.
  EXPECT_EQ(insert("brak"), (Lines{"SW 0", "I brak 10.0000,20.0000" + one + two}));
  use(DrawingFormat::Mst, FormatVersion::A);
  // Version A writes the name in capitals cut to six letters, so kanalizacja becomes KANALI.
  EXPECT_EQ(insert("kanalizacja"), (Lines{"V 0", "I 10.0000 20.0000 1.00 2.00 KANALI"}));
  use(DrawingFormat::Cdl, FormatVersion::A);
  {
    // A decimal comma is in force here, and the numbers must still come out with points, as the
    // comma separates the fields of this line.
    database::ScopedDecimalSeparator comma(',');
    EXPECT_EQ(insert("hydrant"),
              (Lines{"DRAWING " + base("hydrant") + ".prt, 2.00, 0, 10.000000, 20.000000, 0.000000"}));
  }
  use(DrawingFormat::Dxf, FormatVersion::A);
  EXPECT_TRUE(insert("hydrant").empty());
}

TEST_F(InsertTest, MissingOrUnsafeSymbolsAreNotInserted) {
  use(DrawingFormat::Scr1, FormatVersion::A);
  EXPECT_TRUE(insert("brak").empty());
  use(DrawingFormat::Cdl, FormatVersion::A);
  EXPECT_TRUE(insert("zasuwa").empty());  // no .prt and no .dxf
  // This format accepts names without a file, so a refusal below comes from the name itself: path
  // parts, a quote, a line break or an empty name.
  use(DrawingFormat::Mst, FormatVersion::B);
  for (const char* bad : {"../zasuwa", "a/b", "za\"suwa", "za\nsuwa", "", ".."}) {
    EXPECT_TRUE(insert(bad).empty()) << bad;
    view.InsertSymbol(kPreviewTarget, 0, 0, 0, bad, 10, 20, 5, 2);
    view.InsertTitleBlock(kFileTarget, 0, 0, bad, 10, 20);
  }
  EXPECT_EQ(layer(5).counts, (std::array<std::int32_t, 7>{}));
  view.InsertSymbol(kPreviewTarget, 0, 0, 0, "brak", 10, 20, 5, 2);
  EXPECT_EQ(layer(5).counts[kLineArray], 4);  // MicroStation symbols are not looked for
}

TEST_F(InsertTest, ASymbolThatCannotBePlacedIsNamedInTheHint) {
  struct Case {
    DrawingFormat format;
    const char* name;
    std::string shown;
  };
  // The hint gives the full path with the extension the format wanted. A name refused for its form
  // is shown as it was given, except that a line break becomes a question mark.
  const std::vector<Case> cases = {
      {DrawingFormat::Scr1, "brak", base("brak") + ".dwg"},
      {DrawingFormat::Cdl, "zasuwa", base("zasuwa") + ".prt"},
      {DrawingFormat::Mst, "../zasuwa", "../zasuwa"},
      {DrawingFormat::Scr1, "za\nsuwa", "za?suwa"},
  };
  for (const Case& c : cases) {
    use(c.format, FormatVersion::A);
    // File and preview output must each give exactly one hint, so the recorder is emptied before
    // each insert.
    for (DrawTarget t : {kFileTarget, kPreviewTarget}) {
      hints.clear();
      if (t == kFileTarget)
        insert(c.name);
      else
        view.InsertSymbol(kPreviewTarget, 0, 0, 1, c.name, 10, 20, 5, 2);
      const auto shown = hints.callsOf(support::CallKind::ShowStatusHint);
      ASSERT_EQ(shown.size(), 1u) << c.name;
      EXPECT_EQ(shown[0].hint, database::HintKind::Notice);
      EXPECT_EQ(shown[0].line1, "Nie odnaleziono pliku:  " + c.shown);
    }
  }
  // A symbol that is there says nothing.
  use(DrawingFormat::Scr1, FormatVersion::A);
  hints.clear();
  insert("zasuwa");
  EXPECT_TRUE(hints.callsOf(support::CallKind::ShowStatusHint).empty());
}

TEST_F(InsertTest, ProfileElementsOfVersionAUseTheVerticalFactorForBothScales) {
  use(DrawingFormat::Mst, FormatVersion::A);
  // Mode 3 in version A divides the horizontal size by the vertical factor too: 5 / (10 * 0.1) =
  // 5.00 instead of 1.00. Version B keeps 1.
  EXPECT_EQ(insert("zasuwa", 3).back(), "I 10.0000 20.0000 5.00 2.00 ZASUWA");
  use(DrawingFormat::Mst, FormatVersion::B);
  EXPECT_EQ(insert("zasuwa", 3).back(), "I zasuwa 10.0000,20.0000 1.00000000000000E+0000 2.00000000000000E+0000");
}

TEST_F(InsertTest, PreviewMarksLoadedBlocksOnceAndDrawsARectangleOtherwise) {
  use(DrawingFormat::Scr1, FormatVersion::A);
  view.InsertSymbol(kPreviewTarget, 0, 0, 0, "hydrant", 10, 20, 5, 2);
  view.InsertSymbol(kPreviewTarget, 0, 1, 0, "hydrant", 30, 20, 5, 2);
  // The second insert, in another profile, finds the block by name and does not load it again.
  EXPECT_EQ(blocks.loads, (std::vector<std::string>{"hydrant"}));
  ASSERT_EQ(layer(5, 0, 0).counts[kBlockArray], 1);
  ASSERT_EQ(layer(5, 0, 1).counts[kBlockArray], 1);
  const auto& m = layer(5, 0, 0).blocks[0];
  EXPECT_EQ(m.kind, 9);
  EXPECT_EQ(m.subKind, 10);
  EXPECT_EQ(m.values, (std::array<float, 4>{0, 1, 2, 0}));
  EXPECT_EQ(m.x1, 10.0);
  EXPECT_EQ(m.x2, 10.0);
  EXPECT_EQ(m.blockIndex, 1);
  EXPECT_EQ(layer(5, 0, 1).blocks[0].blockIndex, 1);

  // Only a .dwg: the rectangle and the name.
  view.InsertSymbol(kPreviewTarget, 1, 0, 0, "zasuwa", 10, 20, 5, 2);
  const auto& l = layer(5, 1, 0);
  ASSERT_EQ(l.counts[kLineArray], 4);
  EXPECT_EQ((std::vector<double>{l.lines[0].x1, l.lines[0].y1, l.lines[0].x2, l.lines[0].y2}),
            (std::vector<double>{9.5, 19, 10.5, 19}));
  ASSERT_EQ(l.counts[kTextArray], 1);
  EXPECT_EQ(l.texts[0].text, "zasuwa");
  EXPECT_EQ(l.texts[0].style, 3);
  EXPECT_EQ(l.texts[0].justification, kJustifyCentre);
  EXPECT_EQ(l.texts[0].height, 2.0f);

  // A drawing that cannot be read leaves its place empty, shows no other
  // block and says so.
  blocks.unreadable = true;
  // The file has to exist, otherwise the hint would be the one for a missing file rather than for
  // a failed read.
  std::ofstream(symbols / "uszkodzony.dxf") << "x";
  hints.clear();
  view.InsertSymbol(kPreviewTarget, 1, 1, 0, "uszkodzony", 10, 20, 5, 2);
  EXPECT_EQ(layer(5, 1, 1).counts, (std::array<std::int32_t, 7>{}));
  const auto shown = hints.callsOf(support::CallKind::ShowStatusHint);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].line1, "Nie wczytano pliku:  " + base("uszkodzony") + ".dxf");
}

TEST_F(InsertTest, TitleBlockInsertLinesPerFormat) {
  auto title = [&](const char* name) {
    return file([&](DrawingView& v) { v.InsertTitleBlock(kFileTarget, 0, 0, name, 100, 0); });
  };
  use(DrawingFormat::Scr3, FormatVersion::A);
  // A title block is placed at the fixed scale 1 with no rotation, and no layer line comes before
  // it.
  EXPECT_EQ(title("tabelka"), (Lines{"_-insert \"" + base("tabelka") + "\" 100.0000,0.0000 1 1 0"}));
  EXPECT_TRUE(title("tabdxf").empty());  // the script needs the .dwg
  use(DrawingFormat::Scr2, FormatVersion::A);
  EXPECT_EQ(title("tabelka"), (Lines{"_-insert " + base("tabelka") + " ", "100.0000,0.0000 1 1 0"}));
  use(DrawingFormat::Mst, FormatVersion::B);
  // Here version B also shortens the name to six capitals, unlike its symbol inserts, which keep
  // the name whole.
  EXPECT_EQ(title("tabelka"), (Lines{"I 100.0000 0.0000 1 1 TABELK"}));
  use(DrawingFormat::Cdl, FormatVersion::A);
  // Neither CDL nor DXF output gets a line for the title block, although tabelka.dwg exists.
  EXPECT_TRUE(title("tabelka").empty());
  use(DrawingFormat::Dxf, FormatVersion::A);
  EXPECT_TRUE(title("tabelka").empty());
  EXPECT_EQ(out.currentLayer, 5);  // no layer switch
}

TEST_F(InsertTest, TitleBlockPreview) {
  out.options.optionDistances[6] = 180;
  use(DrawingFormat::Dxf, FormatVersion::A);
  // The .dxf is loaded through the block list, so the preview holds a block reference at scale 1
  // and no frame.
  view.InsertTitleBlock(kPreviewTarget, 0, 0, "tabdxf", 100, 0);
  ASSERT_EQ(layer(5).counts[kBlockArray], 1);
  EXPECT_EQ(layer(5).blocks[0].values, (std::array<float, 4>{0, 1, 1, 0}));
  view.InsertTitleBlock(kPreviewTarget, 0, 1, "tabelka", 100, 0);  // no .dxf, DXF chosen: frame only
  EXPECT_EQ(layer(5, 0, 1).counts[kLineArray], 4);
  EXPECT_EQ(layer(5, 0, 1).counts[kTextArray], 0);
  use(DrawingFormat::Scr1, FormatVersion::A);
  view.InsertTitleBlock(kPreviewTarget, 1, 0, "tabelka", 100, 0);
  const auto& l = layer(5, 1, 0);
  ASSERT_EQ(l.counts[kLineArray], 4);
  EXPECT_EQ(l.lines[0].x1, -60.0);
  EXPECT_EQ(l.lines[1].y2, 70.0);
  ASSERT_EQ(l.counts[kTextArray], 1);
  EXPECT_EQ(l.texts[0].text, "Tabelka projektu: " + base("tabelka") + ".dwg");
  // The caption starts 20 right of the frame's edge at x = -60, and at y = 35, half of the 70 the
  // frame reaches.
  EXPECT_EQ(l.texts[0].x1, -40.0);
  EXPECT_EQ(l.texts[0].y1, 35.0);
  view.InsertTitleBlock(kPreviewTarget, 1, 1, "tabdxf", 100, 0);  // SCR wants the .dwg
  EXPECT_EQ(layer(5, 1, 1).counts, (std::array<std::int32_t, 7>{}));
}
