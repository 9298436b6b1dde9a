// The DXF reader of symbol drawings: the fixture files of
// tests/output/dxf_fixtures (each written for one concern) and small inline
// drawings, with the block content after each read computed by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "output/dxf/dxf_reader.h"
#include "support/message_recorder.h"
#include "support/test_dirs.h"

namespace output::dxf {
namespace {

using support::CallKind;

std::string fixture(const char* name) { return std::string(PROFILE_SOURCE_DIR "/tests/output/dxf_fixtures/") + name; }

// A reader over a recorder and the blocks it fills.
struct TitleRecorder : database::StatusHintTitle {
  std::vector<std::string> titles;
  void SetStatusHintTitle(std::string_view title) override { titles.emplace_back(title); }
};

struct ReadFixture {
  support::MessageRecorder ui;
  TitleRecorder titles;
  DxfReader reader{{&ui, &ui, &ui, &titles}};
  std::vector<SymbolBlock> blocks;

  DxfReadResult readFile(const char* name, const char* block = "symbol") {
    return reader.ReadDxfFile(blocks, fixture(name), block);
  }
  DxfReadResult readText(const std::string& content) {
    return reader.ReadDxfText(blocks, content, "inline.dxf", "symbol");
  }
  const BlokEntycji& last() const { return blocks.back().entities; }
  std::vector<std::string> hints() const {
    std::vector<std::string> out;
    for (const auto& c : ui.callsOf(CallKind::ShowStatusHint)) out.push_back(c.line1);
    return out;
  }
};

// Group and value lines of an inline drawing: code lines right-aligned to
// three characters, LF ends, wrapped in an ENTITIES section.
std::string entities(const std::vector<std::pair<int, std::string>>& groups) {
  auto code = [](int c) {
    std::string s = std::to_string(c);
    return std::string(s.size() < 3 ? 3 - s.size() : 0, ' ') + s;
  };
  std::string out = "  0\nSECTION\n  2\nENTITIES\n";
  for (const auto& [c, v] : groups) out += code(c) + "\n" + v + "\n";
  return out + "  0\nENDSEC\n  0\nEOF\n";
}

std::vector<double> ends(const EntycjaLinia& l) { return {l.x1, l.y1, l.x2, l.y2}; }

TEST(DxfReaderFiles, BaseLayersAndExponentsReadTheSameWithLfAndCrLf) {
  for (const char* name : {"layers_lf.dxf", "layers_crlf.dxf"}) {
    SCOPED_TRACE(name);
    ReadFixture f;
    ASSERT_EQ(f.readFile(name, "ZASUWA"), DxfReadResult::Read);
    ASSERT_EQ(f.blocks.size(), 1u);
    EXPECT_EQ(f.blocks[0].name, "ZASUWA");
    EXPECT_EQ(f.reader.baseX(), 100.0);
    EXPECT_EQ(f.reader.baseY(), 50.0);

    ASSERT_EQ(f.reader.layers().size(), 2u);
    const DxfLayerRecord& kontur = f.reader.layers()[0];
    EXPECT_EQ(kontur.name, "Kontur");
    EXPECT_EQ(kontur.colour, 3);
    EXPECT_EQ(kontur.lineType, "DASHDOT");
    EXPECT_TRUE(kontur.broken);
    const DxfLayerRecord& opis = f.reader.layers()[1];
    EXPECT_EQ(opis.lineType, "DASHED");
    EXPECT_FALSE(opis.broken);  // "Dashed" as written is no family name
    EXPECT_EQ(opis.lineWeight, 35);

    const BlokEntycji& b = f.last();
    EXPECT_EQ(b.counts, (std::array<std::int32_t, 7>{0, 0, 1, 0, 2, 0, 0}));
    // Layer "KONTUR" is the table's "Kontur": its colour, broken (negative).
    const EntycjaLinia& line = b.lines[0];
    EXPECT_EQ(line.kind, 1);
    EXPECT_EQ(line.colour, -3);
    EXPECT_EQ(line.width, 0.0f);
    // 1.0E+03 and 2.5e-2, less the base (100, 50).
    EXPECT_DOUBLE_EQ(line.x1, 900.0);
    EXPECT_DOUBLE_EQ(line.y1, 100.0);
    EXPECT_DOUBLE_EQ(line.x2, 10.0);
    EXPECT_DOUBLE_EQ(line.y2, -49.975);

    const EntycjaLuk& circle = b.arcs[0];
    EXPECT_EQ(circle.kind, 4);
    EXPECT_EQ(circle.colour, 5);
    EXPECT_EQ((std::vector<double>{circle.cx, circle.cy, circle.radius}), (std::vector<double>{5, 5, 2}));
    // A two-dimensional arc on layer "0" with its own colour 1.
    const EntycjaLuk& arc = b.arcs[1];
    EXPECT_EQ(arc.kind, 5);
    EXPECT_EQ(arc.colour, 1);
    EXPECT_EQ((std::vector<double>{arc.cx, arc.cy, arc.radius}), (std::vector<double>{0, 0, 3}));
    EXPECT_DOUBLE_EQ(arc.startAngle, 0.0);
    EXPECT_DOUBLE_EQ(arc.endAngle, std::numbers::pi / 2);

    EXPECT_EQ(f.reader.lastReport().loaded, 3);
    EXPECT_EQ(f.reader.lastReport().found, 3);
    EXPECT_EQ(f.hints(), (std::vector<std::string>{"Pominięto 0:  nieobsługiwanych 0."}));
    const auto waits = f.ui.callsOf(CallKind::ShowWaitNotice);
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(waits[0].caption, fixture(name));
    EXPECT_EQ(waits[0].line1, "Odczyt pliku DXF");
    EXPECT_FALSE(f.ui.waitNotice().has_value());
  }
}

TEST(DxfReaderFiles, FrozenSwitchedOffAndUnknownLayersDropTheirEntitiesUncounted) {
  ReadFixture f;
  ASSERT_EQ(f.readFile("frozen_layer.dxf"), DxfReadResult::Read);
  ASSERT_EQ(f.reader.layers().size(), 1u);
  EXPECT_EQ(f.reader.layers()[0].name, "Widoczna");
  const BlokEntycji& b = f.last();
  ASSERT_EQ(b.counts[kLineArray], 2);
  EXPECT_EQ(ends(b.lines[0]), (std::vector<double>{0, 3, 10, 3}));
  EXPECT_EQ(b.lines[0].colour, 4);
  EXPECT_FLOAT_EQ(b.lines[0].width, 0.035f);  // the layer's weight 35, in thousandths
  EXPECT_FLOAT_EQ(b.lines[1].width, 0.35f);   // the entity's own weight 35, in hundredths
  EXPECT_EQ(f.reader.lastReport().unsupported, 0);
  EXPECT_EQ(f.reader.lastReport().rejected, 0);
  EXPECT_EQ(f.reader.lastReport().loaded, 2);
  EXPECT_EQ(f.reader.lastReport().found, 5);
  // The hint that reports the read takes the counts as its title.
  EXPECT_EQ(f.titles.titles, (std::vector<std::string>{" Komunikat:  Wczytano:  2 z 5  obiektów."}));
}

TEST(DxfReaderFiles, InsertsAndAttributesAreSkippedAndBlockDefinitionsNotRead) {
  ReadFixture f;
  ASSERT_EQ(f.readFile("block_attributes.dxf"), DxfReadResult::Read);
  // No layer table: one stand-in layer named after the line the scan stopped at.
  ASSERT_EQ(f.reader.layers().size(), 1u);
  EXPECT_EQ(f.reader.layers()[0].name, "BLOCKS");
  const BlokEntycji& b = f.last();
  EXPECT_EQ(b.counts, (std::array<std::int32_t, 7>{0, 0, 0, 0, 0, 1, 0}));
  const Entycja5& t = b.texts[0];
  EXPECT_EQ(t.kind, 7);
  EXPECT_EQ(t.text, "Opis");
  EXPECT_EQ(t.style, 2);
  EXPECT_EQ(t.colour, 8);
  EXPECT_EQ(t.height, 2.5f);
  EXPECT_EQ(t.second, 1.0f);
  // Four characters of height 2.5 and width factor 1.
  EXPECT_EQ((std::vector<double>{t.x1, t.y1, t.x2, t.y2}), (std::vector<double>{10, 20, 20, 20}));
  EXPECT_EQ(f.reader.lastReport().unsupported, 2);  // INSERT and ATTRIB
  EXPECT_EQ(f.hints(), (std::vector<std::string>{"Pominięto 2:  nieobsługiwanych 2."}));
}

TEST(DxfReaderFiles, PolyfaceMeshGivesTwoLinesPerFaceAndOneFaceStaysAPolyline) {
  ReadFixture f;
  ASSERT_EQ(f.readFile("polyface.dxf"), DxfReadResult::Read);
  const BlokEntycji& b = f.last();
  ASSERT_EQ(b.counts[kLineArray], 6);
  const std::vector<std::vector<double>> expected = {
      {0, 0, 0, 10},   {10, 0, 10, 10},  // face 1 2 3 4: 1-4 and 2-3
      {10, 0, 0, 0},   {10, 10, 0, 10},  // face 2 3 4 1: 2-1 and 3-4
      {0, 10, 0, 0},   {10, 10, 10, 0},  // face 4 3 2 1: 4-1 and 3-2
  };
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(ends(b.lines[i]), expected[i]) << i;
  ASSERT_EQ(b.counts[kPolylineArray], 1);
  const Entycja2& p = b.polylines[0];
  ASSERT_EQ(p.vertices.size(), 3u);
  EXPECT_EQ((std::vector<double>{p.vertices[2].X, p.vertices[2].Y}), (std::vector<double>{30, 10}));
}

TEST(DxfReaderFiles, MultiLineTextInWindows1250BreaksAtParagraphs) {
  ReadFixture f;
  ASSERT_EQ(f.readFile("mtext_cp1250.dxf"), DxfReadResult::Read);
  const BlokEntycji& b = f.last();
  ASSERT_EQ(b.counts[kTextArray], 2);
  const Entycja5& first = b.texts[0];
  const Entycja5& second = b.texts[1];
  EXPECT_EQ(first.kind, 14);
  EXPECT_EQ(first.text, "Zażółć gęślą");
  EXPECT_EQ(second.text, "jaźń");
  EXPECT_FLOAT_EQ(first.second, 0.8f);
  // One height below the insertion point (10, 20), then 1.5 heights apart;
  // 12 and 4 characters of 2.5 x 0.8.
  EXPECT_DOUBLE_EQ(first.x1, 10.0);
  EXPECT_DOUBLE_EQ(first.y1, 17.5);
  EXPECT_DOUBLE_EQ(first.x2, 34.0);
  EXPECT_DOUBLE_EQ(second.y1, 13.75);
  EXPECT_DOUBLE_EQ(second.x2, 18.0);
  EXPECT_EQ(f.reader.lastReport().loaded, 1);
}

TEST(DxfReaderFiles, DamagedGroupCodeIsPassedOverAndDamagedNumberReadTolerantly) {
  ReadFixture f;
  EXPECT_EQ(f.readFile("damaged_code.dxf"), DxfReadResult::Read);
  const BlokEntycji& b = f.last();
  ASSERT_EQ(b.counts[kLineArray], 4);
  EXPECT_EQ(ends(b.lines[0]), (std::vector<double>{0, 0, 10, 0}));
  EXPECT_EQ(b.lines[0].colour, 8);  // the damaged colour group is no colour
  EXPECT_EQ(ends(b.lines[1]), (std::vector<double>{0, 5, 10, 5}));
  EXPECT_EQ(ends(b.lines[2]), (std::vector<double>{1, 9, 10, 9}));  // "1O": the digit kept
  EXPECT_EQ(ends(b.lines[3]), (std::vector<double>{0, 12, 10, 12}));
  EXPECT_TRUE(f.ui.dialogs().empty());
}

TEST(DxfReaderFiles, MissingFileAndBinaryDrawingGiveNoBlock) {
  ReadFixture f;
  EXPECT_EQ(f.readFile("brak.dxf"), DxfReadResult::NotOpened);
  EXPECT_EQ(f.readText(std::string("AutoCAD Binary DXF\r\n\x1a\0", 23)), DxfReadResult::ProcessingFault);
  EXPECT_EQ(f.readText("  0\nSECTION\n" + std::string(100000, 'x') + "\n"), DxfReadResult::ProcessingFault);
  EXPECT_TRUE(f.blocks.empty());
  const auto dialogs = f.ui.dialogs();
  ASSERT_EQ(dialogs.size(), 3u);
  EXPECT_EQ(dialogs[1].caption, "inline.dxf");
  EXPECT_EQ(dialogs[1].line1, "Niemożliwe odczytanie pliku DXF.");
  EXPECT_TRUE(dialogs[1].logged);
  EXPECT_EQ(dialogs[0].caption, "Niemożliwe odczytanie pliku DXF.");
  EXPECT_EQ(dialogs[0].line1, "Plik: " + fixture("brak.dxf"));
  EXPECT_EQ(dialogs[0].line2, "jest już otwarty przez inny program.");
  EXPECT_EQ(dialogs[1].line2, "Błąd przetwarzania danych.");
  EXPECT_FALSE(f.ui.waitNotice().has_value());
}

// --- entity rules on inline drawings ---------------------------------------------------

struct EntityCase {
  const char* what;
  std::vector<std::pair<int, std::string>> groups;
  std::array<std::int32_t, 7> counts;
  std::int64_t rejected;
};

TEST(DxfReaderEntities, AcceptanceRules) {
  const std::vector<EntityCase> cases = {
      {"line of no length",
       {{0, "LINE"}, {8, "0"}, {10, "5"}, {20, "5"}, {11, "5.00005"}, {21, "5.00005"}},
       {0, 0, 0, 0, 0, 0, 0},
       1},
      {"short line", {{0, "LINE"}, {8, "0"}, {10, "5"}, {20, "5"}, {11, "5.0002"}, {21, "5"}}, {0, 0, 1, 0, 0, 0, 0}, 0},
      {"line without layer", {{0, "LINE"}, {10, "0"}, {20, "0"}, {11, "5"}, {21, "5"}}, {0, 0, 0, 0, 0, 0, 0}, 0},
      {"circle of radius 0", {{0, "CIRCLE"}, {8, "0"}, {10, "1"}, {20, "1"}, {40, "0"}}, {0, 0, 0, 0, 1, 0, 0}, 0},
      {"arc of radius 0",
       {{0, "ARC"}, {8, "0"}, {10, "1"}, {20, "1"}, {40, "0"}, {50, "0"}, {51, "90"}},
       {0, 0, 0, 0, 0, 0, 0},
       1},
      {"arc of no sweep",
       {{0, "ARC"}, {8, "0"}, {10, "1"}, {20, "1"}, {40, "2"}, {50, "90"}, {51, "90"}},
       {0, 0, 0, 0, 0, 0, 0},
       0},
      {"text of blanks", {{0, "TEXT"}, {8, "0"}, {10, "1"}, {20, "1"}, {1, "   "}}, {0, 0, 0, 0, 0, 0, 0}, 1},
      {"polyline of one point",
       {{0, "LWPOLYLINE"}, {8, "0"}, {10, "1"}, {20, "1"}, {10, "1.00001"}, {20, "1"}},
       {0, 0, 0, 0, 0, 0, 0},
       1},
      {"point", {{0, "POINT"}, {8, "0"}, {10, "1"}, {20, "1"}}, {0, 0, 0, 0, 1, 0, 0}, 0},
      {"spline", {{0, "SPLINE"}, {8, "0"}, {70, "1"}, {10, "0"}, {20, "0"}, {10, "4"}, {20, "4"}}, {0, 0, 0, 1, 0, 0, 0}, 0},
  };
  for (const EntityCase& c : cases) {
    SCOPED_TRACE(c.what);
    ReadFixture f;
    ASSERT_EQ(f.readText(entities(c.groups)), DxfReadResult::Read);
    EXPECT_EQ(f.last().counts, c.counts);
    EXPECT_EQ(f.reader.lastReport().rejected, c.rejected);
  }
}

TEST(DxfReaderEntities, PolylineVerticesWithinATenThousandthAreOne) {
  ReadFixture f;
  f.readText(entities({{0, "LWPOLYLINE"}, {8, "0"}, {43, "0.5"}, {10, "0"}, {20, "0"}, {10, "0.00005"}, {20, "0"},
                       {10, "10"}, {20, "0"}}));
  ASSERT_EQ(f.last().counts[kPolylineArray], 1);
  const Entycja2& p = f.last().polylines[0];
  ASSERT_EQ(p.vertices.size(), 2u);
  EXPECT_EQ(p.vertices[1].X, 10.0);
  EXPECT_EQ(p.width, 0.5f);
  EXPECT_EQ(p.closed, 0);
}

TEST(DxfReaderEntities, MirroredEntitiesAreMirroredInX) {
  // The extrusion (0, 0, -1) looks at the drawing from below: X changes sign.
  ReadFixture f;
  f.readText(entities({{0, "LINE"}, {8, "0"}, {10, "-4"}, {20, "1"}, {11, "4"}, {21, "1"}, {230, "-1"},
                       {0, "ARC"}, {8, "0"}, {10, "2"}, {20, "0"}, {40, "1"}, {50, "0"}, {51, "90"}, {230, "-1.0"}}));
  const BlokEntycji& b = f.last();
  ASSERT_EQ(b.counts[kLineArray], 1);
  EXPECT_EQ(ends(b.lines[0]), (std::vector<double>{4, 1, -4, 1}));
  ASSERT_EQ(b.counts[kArcArray], 1);
  EXPECT_EQ(b.arcs[0].cx, -2.0);
  EXPECT_DOUBLE_EQ(b.arcs[0].startAngle, std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(b.arcs[0].endAngle, std::numbers::pi);
}

TEST(DxfReaderEntities, TextPlacement) {
  ReadFixture f;
  f.readText(entities({{0, "TEXT"}, {8, "0"}, {10, "3"}, {20, "4"}, {40, "2"}, {50, "90"}, {1, "ABCDE"}}));
  ASSERT_EQ(f.last().counts[kTextArray], 1);
  const Entycja5& t = f.last().texts[0];
  EXPECT_EQ(t.rotation, 90.0f);
  EXPECT_NEAR(t.x2, 3.0, 1e-9);
  EXPECT_NEAR(t.y2, 14.0, 1e-9);  // five characters of 2 x 1 upwards
}

TEST(DxfReaderEntities, MultiLineTextChunks) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::string>> extra;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"formatting in braces", {{1, "{\\fArial|b0|i0;ABC}"}}, {"ABC"}},
      {"paragraphs", {{1, "ONE\\PTWO"}}, {"ONE", "TWO"}},
      {"two chunks", {{3, "ALFA "}, {1, "BETA"}}, {"ALFA BETA"}},
      // 16 / (2.5 x 0.8 x 0.8) = 10 characters a line, broken at the last blank.
      {"reference width", {{41, "16"}, {1, "ab cde fghij klm"}}, {"ab cde", "fghij klm"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::pair<int, std::string>> groups = {{0, "MTEXT"}, {8, "0"}, {10, "0"}, {20, "10"}, {40, "2.5"}};
    groups.insert(groups.end(), c.extra.begin(), c.extra.end());
    ReadFixture f;
    f.readText(entities(groups));
    const BlokEntycji& b = f.last();
    ASSERT_EQ(b.counts[kTextArray], static_cast<std::int32_t>(c.lines.size()));
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(b.texts[i].text, c.lines[i]);
      EXPECT_DOUBLE_EQ(b.texts[i].y1, 10 - 2.5 - 3.75 * static_cast<double>(i));
    }
  }
}

TEST(DxfReaderEntities, LineTypeFamiliesMakeBrokenLines) {
  struct Case {
    const char* layerType;
    const char* entityType;
    std::int32_t colour;
  };
  // The layer's type is tested as written, the entity's upper-cased.
  const Case cases[] = {{"DASHDOT", nullptr, -2}, {"DOTX2", nullptr, 2},  {"DOT", nullptr, -2},
                        {"Dashed", nullptr, 2},   {"CONTINUOUS", "Dashed", -2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layerType) + " " + (c.entityType ? c.entityType : ""));
    std::string drawing = "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n  0\nLAYER\n  2\nL1\n 62\n2\n  6\n" +
                          std::string(c.layerType) + "\n  0\nENDTAB\n  0\nENDSEC\n";
    std::vector<std::pair<int, std::string>> groups = {{0, "LINE"}, {8, "l1"}};
    if (c.entityType) groups.emplace_back(6, c.entityType);
    groups.insert(groups.end(), {{10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}});
    ReadFixture f;
    f.readText(drawing + entities(groups));
    ASSERT_EQ(f.last().counts[kLineArray], 1);
    EXPECT_EQ(f.last().lines[0].colour, c.colour);
  }
}

TEST(DxfReaderReport, EachReadReportsItsOwnFile) {
  ReadFixture f;
  const std::string three = entities({{0, "INSERT"}, {8, "0"}, {0, "HATCH"}, {8, "0"}, {0, "SOLID"}, {8, "0"},
                                      {0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "0"}, {21, "0"}});
  f.readText(three);
  f.readText(three);
  EXPECT_EQ(f.hints(), (std::vector<std::string>{"Pominięto 4:  nieobsługiwanych 3,  odrzuconych 1.",
                                                 "Pominięto 4:  nieobsługiwanych 3,  odrzuconych 1."}));
  EXPECT_EQ(f.reader.lastReport().found, 4);
  EXPECT_EQ(f.reader.lastReport().loaded, 0);
  EXPECT_EQ(f.blocks.size(), 2u);
}

}  // namespace
}  // namespace output::dxf
