// Symbol inserts of the preview over the blocks read from the symbol
// folder's DXF drawings.

#include "output/dxf/symbol_block_list.h"
#include "primitive_fixture.h"
#include "support/test_dirs.h"

using namespace output;
using namespace output_test;

namespace {

class SymbolBlocksTest : public PrimitiveTest {
 protected:
  SymbolBlocksTest() : list(blocks, out, {&ui, &ui, &ui}) {
    fs::create_directories(dir / "bloki");
    out.settings.folders.symbol = (dir / "bloki").string();
    fs::copy_file(PROFILE_SOURCE_DIR "/tests/output/dxf_fixtures/layers_crlf.dxf", dir / "bloki" / "ZASUWA.dxf");
    fs::copy_file(PROFILE_SOURCE_DIR "/tests/output/dxf_fixtures/block_attributes.dxf", dir / "bloki" / "TABELKA.dxf");
    // A drawing that stops the reader before its layer table is read.
    std::ofstream(dir / "bloki" / "ZEPSUTY.dxf", std::ios::binary) << std::string("  0\nSECTION\n\0\n", 15);
    use(DrawingFormat::Dxf, FormatVersion::A);
    view.symbolBlocks = &list;
    view.drawingFactorX = 0.5;
    view.drawingFactorY = 0.1;
    out.currentLayer = 5;
  }
  std::size_t readsOf(const std::string& name) const {
    std::size_t n = 0;
    for (const auto& c : ui.callsOf(support::CallKind::ShowWaitNotice))
      n += c.caption == (dir / "bloki" / (name + ".dxf")).string();
    return n;
  }
  std::vector<dxf::SymbolBlock> blocks;
  support::MessageRecorder ui;
  dxf::SymbolBlockList list;
};

TEST_F(SymbolBlocksTest, ASymbolIsReadOnceAndFoundByItsExactName) {
  view.InsertSymbol(kPreviewTarget, 0, 0, 0, "ZASUWA", 10, 20, 5, 2);
  view.InsertSymbol(kPreviewTarget, 0, 1, 0, "ZASUWA", 30, 20, 5, 2);
  view.InsertTitleBlock(kPreviewTarget, 0, 1, "TABELKA", 100, 0);
  EXPECT_EQ(readsOf("ZASUWA"), 1u);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].name, "ZASUWA");
  EXPECT_EQ(blocks[0].entities.counts[kLineArray], 1);
  EXPECT_EQ(list.findBlock("ZASUWA"), 0);
  EXPECT_EQ(list.findBlock("zasuwa"), std::nullopt);
  EXPECT_EQ(list.loadBlock("../bloki/ZASUWA"), std::nullopt);

  ASSERT_EQ(layer(5, 0, 0).counts[kBlockArray], 1);
  ASSERT_EQ(layer(5, 0, 1).counts[kBlockArray], 2);
  EXPECT_EQ(layer(5, 0, 0).blocks[0].blockIndex, 0);
  EXPECT_EQ(layer(5, 0, 1).blocks[0].blockIndex, 0);
  const EntycjaBlok& title = layer(5, 0, 1).blocks[1];
  EXPECT_EQ(title.blockIndex, 1);
  EXPECT_EQ(title.values, (std::array<float, 4>{0, 1, 1, 0}));
  EXPECT_EQ(title.x1, 100.0);
  // Size 5 at factor 0.5 and size 2 at factor 0.1: scales 1 and 2.
  EXPECT_EQ(layer(5, 0, 0).blocks[0].values, (std::array<float, 4>{0, 1, 2, 0}));
}

// The list tells after each read what the read skipped: the title block's
// INSERT and ATTRIB are not shown, the valve drawing skips nothing; a
// drawing that could not be read tells nothing.
TEST_F(SymbolBlocksTest, EachReadTellsWhatItSkipped) {
  std::vector<std::int64_t> skipped;
  list.afterRead = [&skipped](const dxf::DxfReadReport& r) { skipped.push_back(r.unsupported + r.rejected); };
  view.InsertSymbol(kPreviewTarget, 0, 0, 0, "ZASUWA", 10, 20, 5, 2);
  view.InsertTitleBlock(kPreviewTarget, 0, 1, "TABELKA", 100, 0);
  view.InsertSymbol(kPreviewTarget, 0, 0, 0, "ZEPSUTY", 10, 20, 5, 2);
  EXPECT_EQ(skipped, (std::vector<std::int64_t>{0, 2}));
}

TEST_F(SymbolBlocksTest, AnUnreadableSymbolLeavesItsPlaceEmptyAndKeepsTheProfilesShown) {
  view.InsertSymbol(kPreviewTarget, 0, 0, 0, "ZASUWA", 10, 20, 5, 2);
  ASSERT_TRUE(store.EnsureProfiles(1, 1));
  store.rows[1].highestProfile = 1;
  view.EmitLine(kPreviewTarget, 1, 1, 0, 0, 10, 10, 0, 0);
  ui.clear();

  view.InsertSymbol(kPreviewTarget, 1, 0, 0, "ZEPSUTY", 10, 20, 5, 2);
  view.InsertSymbol(kPreviewTarget, 1, 0, 0, "ZEPSUTY", 40, 20, 5, 2);
  // Neither the last block read nor the stand-in rectangle.
  EXPECT_EQ(layer(5, 1, 0).counts, (std::array<std::int32_t, 7>{}));
  EXPECT_EQ(blocks.size(), 1u);
  // The reader's message once; the drawing's hint at each insert.
  const auto dialogs = ui.dialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].line2, "Błąd przetwarzania danych.");
  EXPECT_EQ(readsOf("ZEPSUTY"), 1u);
  std::size_t unread = 0;
  for (const auto& c : hints.callsOf(support::CallKind::ShowStatusHint))
    unread += c.line1 == "Nie wczytano pliku:  " + (dir / "bloki" / "ZEPSUTY.dxf").string();
  EXPECT_EQ(unread, 2u);
  // What the preview already held is still there.
  EXPECT_EQ(store.rows[1].highestProfile, 1);
  EXPECT_EQ(layer(5, 1, 1).counts[kLineArray], 1);
  EXPECT_EQ(layer(5, 0, 0).counts[kBlockArray], 1);
}

}  // namespace
