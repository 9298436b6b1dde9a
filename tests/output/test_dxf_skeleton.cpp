/*
 * Writes complete DXF files into a scratch folder and checks them in two ways: with ezdxf as an
 * outside reader, and by splitting the bytes into code/value pairs that are compared with expected
 * text. Most tests go through writeDxf, which calls the skeleton functions in the order a file
 * needs: header, tables, blocks, entities, close. The handle counters and the model-space owner
 * live in DrawingOutput and carry over from one step to the next, so a few tests inspect that
 * object as well as the file. Codes and numbers are compared with their leading blanks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dxf_sample_config.h"
#include "dxf_test_files.h"
#include "output/drawing_prologue.h"
#include "output/drawing_view.h"
#include "output/dxf_skeleton.h"
#include "output/preview_store.h"

namespace output {
namespace {

using testing::DxfPairs;
using testing::linesOf;
using testing::pairsOf;
using testing::readBytes;
using testing::ScratchFolder;

// These values are passed to OpenDxfFile, come back in out.dxfR12 and are cast to FormatVersion,
// so they cannot be renumbered on their own.
constexpr int kDxf2000 = 0;
constexpr int kDxfR12 = 1;

using Entities = std::function<void(DrawingOutput&)>;

// A whole DXF file as the driver writes it, with `entities` between the
// skeleton's parts. Returns the file's bytes.
std::string writeDxf(DrawingOutput& out, const std::string& path, int version, DxfDrawingKind kind,
                     int projects = 0, const Entities& entities = {}) {
  // A function that returns a value cannot use ASSERT_TRUE, so a failed create is recorded and the
  // run goes on.
  EXPECT_TRUE(out.file.create(path));
  OpenDxfFile(out, version);
  WriteTablesSection(out, kind, projects);
  WriteBlocksSection(out);
  BeginEntitiesSection(out);
  // Entity numbering is settled only now, because it has to start above whatever the tables and
  // blocks have used, and before the first entity takes a handle.
  StartEntityHandles(out);
  // The default argument is an empty std::function; calling it would throw, so the test leaves the
  // ENTITIES section empty instead.
  if (entities) entities(out);
  CloseDxfFile(out);
  // The file is closed before it is read back, so that buffered output is part of the returned
  // bytes.
  out.file.close();
  return readBytes(path);
}


// A few entities as the primitives write them, on configured layers and in
// configured styles, so that the reader resolves their names.
void someEntities(DrawingOutput& out) {
  DxfGroupWriter w(out.file);
  bool r12 = dxfIsR12(out);
  // Writes the groups that the three entities have in common. R12 gets only the type, handle and
  // layer; DXF 2000 adds the owner, which is the model-space record, and the two subclass markers.
  // The handle must be a new one for each entity.
  auto head = [&](const char* type, int layer, const char* subclass) {
    w.group(0, type);
    w.handle(5, out.takeEntityHandle());
    if (!r12) {
      w.handle(330, out.modelSpaceOwner);
      w.group(100, "AcDbEntity");
    }
    // The layer name comes from dxfLayerName and not from the configuration directly, so that it
    // is spelled as in the LAYER table. The style name below follows the same rule.
    w.group(8, dxfLayerName(out.config, layer));
    if (!r12) w.group(100, subclass);
  };
  head("LINE", 15, "AcDbLine");
  for (auto [c, v] : {std::pair{10, "1.000"}, {20, "2.000"}, {30, "0.0"}, {11, "30.000"},
                      {21, "2.000"}, {31, "0.0"}})
    w.group(c, v);
  head("TEXT", 26, "AcDbText");
  for (auto [c, v] : {std::pair{10, "5.000"}, {20, "5.000"}, {30, "0.0"}, {40, "2.50"}})
    w.group(c, v);
  w.group(1, "Łódź Ø 200");
  w.group(41, "0.80");
  w.group(7, dxfStyleName(out.config, 5));
  // In DXF 2000 a TEXT carries the AcDbText marker twice: once from head and once more after its
  // own groups.
  if (!r12) w.group(100, "AcDbText");
  head("CIRCLE", 5, "AcDbCircle");
  for (auto [c, v] : {std::pair{10, "50.000"}, {20, "20.000"}, {30, "0.0"}, {40, "1.500"}})
    w.group(c, v);
}

// Index of the pair (code, value) at or after `from`; pairs.size() if none.
std::size_t find(const DxfPairs& pairs, const std::string& code, const std::string& value,
                 std::size_t from = 0) {
  // Codes must be passed as they stand in the file, padded to three columns: "  0", " 70", "330".
  // Getting pairs.size() back means absent, and several tests compare with it to prove that
  // something was not written.
  for (std::size_t i = from; i < pairs.size(); ++i)
    if (pairs[i].first == code && pairs[i].second == value) return i;
  return pairs.size();
}

// The pairs of one table, from its TABLE to its ENDTAB.
DxfPairs tableOf(const DxfPairs& pairs, const std::string& name) {
  // The table's name is the pair right after TABLE, so the loop moves from one TABLE to the next
  // until that name fits. The result starts with the TABLE pair and stops short of ENDTAB; an
  // absent table gives an empty list.
  std::size_t start = find(pairs, "  0", "TABLE");
  while (start < pairs.size() && pairs[start + 1].second != name)
    start = find(pairs, "  0", "TABLE", start + 1);
  std::size_t end = find(pairs, "  0", "ENDTAB", start);
  return DxfPairs(pairs.begin() + static_cast<long>(start), pairs.begin() + static_cast<long>(end));
}

std::size_t countOf(const DxfPairs& pairs, const std::string& code, const std::string& value) {
  // Counting "  0" with "LAYER" gives the records alone, since the table's own name stands in a
  // group 2.
  return static_cast<std::size_t>(std::count(pairs.begin(), pairs.end(), std::pair{code, value}));
}

// The value of the first group `code` at or after `from`.
std::string valueAfter(const DxfPairs& pairs, std::size_t from, const std::string& code) {
  // The search does not stop at the end of a record. If the wanted record lacks the group, the
  // value of a later record is returned, so `from` should point at the record itself.
  for (std::size_t i = from; i < pairs.size(); ++i)
    if (pairs[i].first == code) return pairs[i].second;
  return "<none>";
}

// ---------------------------------------------------------------------------
// The independent reader

TEST(DxfFiles, EveryVersionAndKindLoadsCleanlyInEzdxf) {
  ScratchFolder dir;
  std::vector<std::string> paths;
  // Two versions and three kinds give six files. Their names carry both numbers, so none
  // overwrites another before the single checker run at the end.
  for (int version : {kDxf2000, kDxfR12}) {
    for (auto kind : {DxfDrawingKind::Profile, DxfDrawingKind::Plan, DxfDrawingKind::Listing}) {
      DrawingOutput out;
    out.config = testing::sampleDrawingConfig();
      std::string path = dir.file("k" + std::to_string(int(kind)) + "v" + std::to_string(version) + ".dxf");
      // A listing defines only layer 0, so it gets no entities; those of someEntities stand on
      // configured layers that its table would lack.
      writeDxf(out, path, version, kind, 5,
               kind == DxfDrawingKind::Listing ? Entities{} : Entities{someEntities});
      paths.push_back(path);
    }
  }
  auto [status, report] = testing::checkWithEzdxf(paths);
  EXPECT_EQ(status, 0) << report;
}

TEST(DxfFiles, ConfigurationThatNoDxfNameCanHoldStillLoadsCleanly) {
  // Empty and clashing layer names, names with characters that symbol
  // tables refuse, unknown line types, colours outside 1..255, empty, fixed
  // and repeated style names: the tables and the entities that the
  // primitives write agree on the names, and the reader resolves them all.
  ScratchFolder dir;
  std::vector<std::string> paths;
  for (int version : {kDxf2000, kDxfR12}) {
    DrawingOutput out;
    out.config = testing::sampleDrawingConfig();
    out.settings.format = DrawingFormat::Dxf;
    out.settings.version = static_cast<FormatVersion>(version);
    LayerTable& layers = out.config.layerTable;
    // Substitutes are expected for these names. LayerAndStyleNamesThatDxfCanHold shows the
    // pattern: an empty name becomes WARSTWA, a clash gets the layer's number as in TEREN PROJ._4,
    // and refused characters turn into underscores.
    layers[3].name = "";
    layers[4].name = "Teren proj.";
    layers[6].name = "a<b>c/d\\e\"f:g;h?i*j|k=l`m";
    layers[7].name = "  0  ";
    layers[8].name = "1";  // the plan's first project layer
    layers[9].lineType = "ŚRODEK";
    // 256 stands for ByLayer in DXF, which means nothing on a layer itself, and a negative colour
    // in a layer record marks the layer as switched off.
    layers[10].colour = 256;
    layers[11].colour = -5;
    TextStyleTable& styles = out.config.textStyleTable;
    // Style numbers above the profile's belong to the plan. 28 + n is the plan's counterpart of
    // profile style n: profile 13 and 15 are both named "Węzły", and so are 41 and 43.
    styles[29 + 1].name = "";
    styles[29 + 2].name = "standard";
    styles[29 + 3].font = "";
    std::string path = dir.file("odd" + std::to_string(version) + ".dxf");
    writeDxf(out, path, version, DxfDrawingKind::Plan, 3, [](DrawingOutput& o) {
      RefreshStyleTexts(o);
      PreviewStore store;
      DrawingView view(o, store);
      // The view has to be of the same kind as the tables written before it, since plan and
      // profile styles are separate sets of names.
      view.viewKind = kPlanViewKind;
      // These are the altered layers together with layer 1, whose name layer 4 now repeats. Each
      // line lies at a height equal to its layer number, which keeps the lines apart.
      for (int layer : {1, 3, 4, 6, 7, 8, 9, 10, 11}) {
        o.currentLayer = layer;
        view.EmitLine(kFileTarget, 0, 0, 0.0, layer, 10.0, layer, 0.0, 0);
      }
      // Plan styles: an empty name, a fixed style's name, an empty font,
      // "Materiał *", and the second of two styles named "Węzły".
      for (int style : {29 + 1, 29 + 2, 29 + 3, 28 + 5, 28 + 13, 28 + 15}) {
        view.EmitText(kFileTarget, 0, 0, true, "Łódź ¤200 10°", 5.0, style, 0.0, 0, 0, kJustifyLeft, style);
      }
    });
    paths.push_back(path);
  }
  auto [status, report] = testing::checkWithEzdxf(paths);
  EXPECT_EQ(status, 0) << report;
}

// Guards the other ezdxf tests: a checker that accepted everything would let them pass without
// proving anything.
TEST(DxfFiles, CheckerRefusesWhatTheLiteralSkeletonWouldHaveWritten) {
  // The faults that the written skeleton avoids, put back one at a time:
  // the checker must see each of them.
  ScratchFolder dir;
  DrawingOutput out;
    out.config = testing::sampleDrawingConfig();
  std::string good = writeDxf(out, dir.file("good.dxf"), kDxf2000, DxfDrawingKind::Profile, 0,
                              someEntities);
  // `from` must occur in the good file byte for byte, line ends and blanks included; only its
  // first occurrence is replaced by `to`.
  struct Fault {
    const char* what;
    std::string from, to;
  };
  // The seed follows from someEntities: three entities take 4E21 to 4E23, so the good file holds
  // 4E24. Adding or removing an entity there changes this text. The faulty seed 49F6 is 18934 and
  // lies below all three.
  const Fault faults[] = {
      {"layers name a plot style that no object defines", "390\r\nF\r\n", "390\r\n4A04\r\n"},
      {"the model space names a layout that does not exist", "340\r\n22\r\n", "340\r\n4A6C\r\n"},
      {"$CLAYER names a layer that does not exist", "$CLAYER\r\n  8\r\n0\r\n",
       "$CLAYER\r\n  8\r\nLINIE_TABELI\r\n"},
      {"the line-type count leaves out ByBlock and ByLayer", " 70\r\n    62\r\n",
       " 70\r\n    60\r\n"},
      {"the handle seed lies below the handles", "0000000000004E24", "00000000000049F6"},
  };
  std::vector<std::string> paths;
  for (const auto& fault : faults) {
    // Each fault starts from a new copy of the good bytes, so a file never holds more than one.
    std::string bytes = good;
    auto at = bytes.find(fault.from);
    // Stops the test when the skeleton's text has changed. Without a match there would be no fault
    // to find, and replace would throw on npos.
    ASSERT_NE(at, std::string::npos) << fault.what;
    bytes.replace(at, fault.from.size(), fault.to);
    paths.push_back(dir.file("fault" + std::to_string(paths.size()) + ".dxf"));
    // Binary mode keeps the CRLF pairs as they are. The unnamed stream closes at the end of this
    // statement, so the file is complete before the checker reads it.
    std::ofstream(paths.back(), std::ios::binary) << bytes;
  }
  auto [status, report] = testing::checkWithEzdxf(paths);
  EXPECT_EQ(status, 1) << report;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    // Both searches are needed. The first proves that the checker reported on this file at all;
    // the second, that the number it gave was not 0. With the second alone, a file missing from
    // the report would pass.
    EXPECT_NE(report.find(paths[i] + ": AC1015 problems="), std::string::npos) << report;
    EXPECT_EQ(report.find(paths[i] + ": AC1015 problems=0"), std::string::npos) << faults[i].what;
  }
}

// ---------------------------------------------------------------------------
// HEADER and CLASSES

TEST(DxfHeader, VersionBlockCodePageAndVariableCount) {
  ScratchFolder dir;
  struct Case {
    int version;
    std::vector<std::string> head;
    // The number of group 9 entries in the header. R12 has one fewer, 134 against 135, because it
    // leaves out $ACADMAINTVER.
    std::size_t variables;
  };
  const Case cases[] = {
      {kDxf2000,
       {"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1015", "  9",
        "$ACADMAINTVER", " 70", "    20", "  9", "$DWGCODEPAGE", "  3", "ANSI_1250", "  9",
        "$INSBASE", " 10", "0.0"},
       135},
      // R12 declares its code page too, so that readers take the Polish
      // letters as Windows-1250.
      {kDxfR12,
       {"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1009", "  9",
        "$DWGCODEPAGE", "  3", "ANSI_1250", "  9", "$INSBASE", " 10", "0.0"},
       134},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    DrawingOutput out;
    out.config = testing::sampleDrawingConfig();
    auto lines = linesOf(writeDxf(out, dir.file("h.dxf"), c.version, DxfDrawingKind::Listing));
    ASSERT_GE(lines.size(), c.head.size());
    // The head is compared line by line from the first byte of the file, so the order of the first
    // variables is checked along with their values.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + long(c.head.size())), c.head);
    auto pairs = pairsOf(lines);
    // HEADER is the first section, so the first ENDSEC closes it and group 9 entries further on
    // are not counted.
    std::size_t headerEnd = find(pairs, "  0", "ENDSEC");
    EXPECT_EQ(std::count_if(pairs.begin(), pairs.begin() + long(headerEnd),
                            [](const auto& p) { return p.first == "  9"; }),
              long(c.variables));
  }
}

// For each variable the groups right behind its name are compared, which also catches an extra
// group before them. The entry for $PSLTSCALE includes ENDSEC and so shows that it is the last
// variable.
TEST(DxfHeader, FixedValuesAreWrittenAsTheyStand) {
  ScratchFolder dir;
  DrawingOutput out;
    out.config = testing::sampleDrawingConfig();
  auto pairs = pairsOf(linesOf(writeDxf(out, dir.file("h.dxf"), kDxf2000, DxfDrawingKind::Profile)));
  struct Var {
    const char* name;
    DxfPairs groups;
  };
  const Var vars[] = {
      {"$EXTMAX", {{" 10", "1255.6983226257539"}, {" 20", "292.00936959382312"}, {" 30", "0.0"}}},
      {"$LIMMAX", {{" 10", "420.0"}, {" 20", "297.0"}}},
      {"$LTSCALE", {{" 40", "0.1"}}},
      {"$CECOLOR", {{" 62", "   256"}}},
      {"$SHADEDIF", {{" 70", "    70"}}},
      {"$DIMBLK", {{"  1", ""}}},
      {"$UCSNAME", {{"  2", ""}}},
      {"$DIMSTYLE", {{"  2", "ISO-25"}}},
      {"$TDCREATE", {{" 40", "2455118.6979834721"}}},
      {"$CLAYER", {{"  8", "0"}}},
      {"$PSLTSCALE", {{" 70", "     1"}, {"  0", "ENDSEC"}}},
  };
  for (const auto& v : vars) {
    SCOPED_TRACE(v.name);
    std::size_t at = find(pairs, "  9", v.name);
    // Keeps the iterator range below inside the list, also when the variable was not found and
    // `at` is pairs.size().
    ASSERT_LT(at + v.groups.size(), pairs.size());
    EXPECT_EQ(DxfPairs(pairs.begin() + long(at) + 1, pairs.begin() + long(at + 1 + v.groups.size())),
              v.groups);
  }
}

TEST(DxfClasses, OnlyDxf2000HasTheTenClasses) {
  ScratchFolder dir;
  DrawingOutput out;
    out.config = testing::sampleDrawingConfig();
  auto p2000 = pairsOf(linesOf(writeDxf(out, dir.file("a.dxf"), kDxf2000, DxfDrawingKind::Listing)));
  EXPECT_EQ(countOf(p2000, "  0", "CLASS"), 10u);
  std::size_t at = find(p2000, "  1", "MLEADERSTYLE");
  ASSERT_LT(at + 6, p2000.size());
  // The six pairs run from the class's record name to its last flag, so order, padding and values
  // are checked together.
  EXPECT_EQ(DxfPairs(p2000.begin() + long(at), p2000.begin() + long(at) + 6),
            (DxfPairs{{"  1", "MLEADERSTYLE"},
                      {"  2", "AcDbMLeaderStyle"},
                      {"  3", "ACDB_MLEADERSTYLE_CLASS"},
                      {" 90", "     4095"},
                      {"280", "     0"},
                      {"281", "     0"}}));
  DrawingOutput r12;
    r12.config = testing::sampleDrawingConfig();
  auto p12 = pairsOf(linesOf(writeDxf(r12, dir.file("b.dxf"), kDxfR12, DxfDrawingKind::Listing)));
  // A search that ends at size() found nothing: R12 has neither the CLASSES section nor this
  // variable.
  EXPECT_EQ(find(p12, "  2", "CLASSES"), p12.size());
  EXPECT_EQ(find(p12, "  9", "$ACADMAINTVER"), p12.size());
}

// ---------------------------------------------------------------------------
// Handles

TEST(DxfHandles, CountersThroughTheSkeleton) {
  ScratchFolder dir;
  struct Case {
    int version;
    std::int64_t tableHandlesAfterTables;
    std::int64_t tableHandlesAfterBlocks;
  };
  // Nine tables in 2000 (BLOCK_RECORD too), eight in R12; the blocks take
  // three table handles in 2000 and two in R12.
  for (const Case c : {Case{kDxf2000, 1009, 1012}, Case{kDxfR12, 1000, 1002}}) {
    SCOPED_TRACE(c.version);
    DrawingOutput out;
    out.config = testing::sampleDrawingConfig();
    // OpenDxfFile has to reset the counters itself. If 77 survived, a second drawing from the same
    // object would number its records from there.
    out.nextEntityHandle = 77;  // left from an earlier file
    ASSERT_TRUE(out.file.create(dir.file("c.dxf")));
    OpenDxfFile(out, c.version);
    EXPECT_EQ(out.nextEntityHandle, 2000);
    EXPECT_EQ(out.nextTableHandle, 1000);
    EXPECT_EQ(out.modelSpaceOwner, 1);
    EXPECT_EQ(out.dxfR12, c.version);
    WriteTablesSection(out, DxfDrawingKind::Profile);
    if (c.version == kDxf2000) {
      // One table handle for each of the nine tables: 1000 becomes 1009. The three that the blocks
      // take then lead to 1012.
      EXPECT_EQ(out.nextTableHandle, 1001 + 8);
      // 1 viewport, 62 line types, 29 layers, 31 styles, 8 applications and 4
      // dimension styles come first; the model space record is the next.
      EXPECT_EQ(out.modelSpaceOwner, 2000 + 1 + 62 + 29 + 31 + 8 + 4 + 1);
    } else {
      // R12 tables take no handles from either counter, which fits the check below that their
      // records carry none.
      EXPECT_EQ(out.nextTableHandle, 1000);
      EXPECT_EQ(out.nextEntityHandle, 2000);
    }
    WriteBlocksSection(out);
    EXPECT_EQ(out.nextTableHandle, c.tableHandlesAfterBlocks);
    BeginEntitiesSection(out);
    StartEntityHandles(out);
    // 4E21 is 20001 in hexadecimal. Both versions start their entities there, although their
    // tables and blocks used different amounts.
    EXPECT_EQ(HandleText(out.takeEntityHandle()), "4E21");
    CloseDxfFile(out);
    out.file.close();
  }
}

// The first entity handle is one more than the largest of 20000, the entity counter and the table
// counter. With 23000 and 1012 that gives 23001. No file is opened, because StartEntityHandles
// works on the counters alone.
TEST(DxfHandles, EntityHandlesContinueAboveEveryHandleAlreadyUsed) {
  struct Case {
    std::int64_t entity, table, first;
  };
  const Case cases[] = {
      {2150, 1012, 20001},    // the usual file
      {2150, 25000, 25001},   // tables beyond 20000
      {23000, 1012, 23001},   // records beyond 20000: no handle is given twice
  };
  for (const auto& c : cases) {
    DrawingOutput out;
    out.nextEntityHandle = c.entity;
    out.nextTableHandle = c.table;
    StartEntityHandles(out);
    EXPECT_EQ(out.takeEntityHandle(), c.first);
  }
}

// The seed is the next free handle, 20000 + entities + 1, in sixteen hexadecimal digits. Three
// entities give 20004 or 4E24; 100000 give 120001 or 1D4C1, which shows that a fifth digit fits
// the same width.
TEST(DxfHandles, HandleSeedLiesAboveTheLastEntity) {
  ScratchFolder dir;
  struct Case {
    int entities;
    const char* seed;
  };
  for (const Case c : {Case{0, "0000000000004E21"}, Case{3, "0000000000004E24"},
                       Case{100000, "000000000001D4C1"}}) {
    SCOPED_TRACE(c.entities);
    DrawingOutput out;
    out.config = testing::sampleDrawingConfig();
    auto pairs = pairsOf(linesOf(writeDxf(out, dir.file("s.dxf"), kDxfR12, DxfDrawingKind::Listing, 0,
                                          [&](DrawingOutput& o) {
                                            // Taking handles is enough here; the seed depends on
                                            // the counter and not on entities being written.
                                            for (int i = 0; i < c.entities; ++i) o.takeEntityHandle();
                                          })));
    std::size_t at = find(pairs, "  9", "$HANDSEED");
    ASSERT_LT(at + 1, pairs.size());
    EXPECT_EQ(pairs[at + 1], (std::pair<std::string, std::string>{"  5", c.seed}));
    // The remembered place of the seed must be cleared on closing, so that no position from this
    // file is left for the next one.
    EXPECT_EQ(out.dxfHandleSeedOffset, 0u);
  }
}

// ---------------------------------------------------------------------------
// TABLES

TEST(DxfTables, CountsMatchTheirRecords) {
  ScratchFolder dir;
  struct Case {
    int version;
    const char* table;
    const char* record;
    // The count as it stands in the file, blanks included; `records` is the number of records
    // really found. Both have to change when the skeleton gains or loses a record.
    const char* count;
    std::size_t records;
  };
  // DXF 2000 has two line types more than R12, ByBlock and ByLayer. VIEW and UCS are written as
  // tables without records, and the four block records match the four blocks checked further down.
  const Case cases[] = {
      {kDxf2000, "VPORT", "VPORT", "     1", 1},
      {kDxf2000, "LTYPE", "LTYPE", "    62", 62},
      {kDxfR12, "LTYPE", "LTYPE", "    60", 60},
      {kDxf2000, "LAYER", "LAYER", "    29", 29},
      {kDxf2000, "STYLE", "STYLE", "    31", 31},
      {kDxf2000, "VIEW", "VIEW", "     0", 0},
      {kDxf2000, "UCS", "UCS", "     0", 0},
      {kDxf2000, "APPID", "APPID", "     8", 8},
      {kDxfR12, "APPID", "APPID", "     8", 8},
      {kDxf2000, "DIMSTYLE", "DIMSTYLE", "     4", 4},
      {kDxf2000, "BLOCK_RECORD", "BLOCK_RECORD", "     4", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " v" + std::to_string(c.version));
    DrawingOutput out;
    out.config = testing::sampleDrawingConfig();
    auto table = tableOf(pairsOf(linesOf(writeDxf(out, dir.file("t.dxf"), c.version,
                                                  DxfDrawingKind::Profile))),
                         c.table);
    // The table's own group 70 stands before its records, so the first one found is the count and
    // not a flag of some record.
    EXPECT_EQ(valueAfter(table, 0, " 70"), c.count);
    EXPECT_EQ(countOf(table, "  0", c.record), c.records);
  }
}

// A plan adds one layer for each project, named by its number: 29 + 5 = 34, ending in "3", "4",
// "5". The profile is given five projects too and must ignore them, and a listing keeps layer 0
// alone.
TEST(DxfTables, LayersByDrawingKind) {
  ScratchFolder dir;
  struct Case {
    DxfDrawingKind kind;
    int projects;
    const char* count;
    std::vector<std::string> lastNames;
  };
  const Case cases[] = {
      {DxfDrawingKind::Profile, 5, "    29", {"ODNOŚNIKI, TEKSTY", "WYMIARY", "LINIE ODNOSZĄCE"}},
      {DxfDrawingKind::Plan, 5, "    34", {"3", "4", "5"}},
      {DxfDrawingKind::Listing, 5, "    1", {"0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.kind));
    DrawingOutput out;
    out.config = testing::sampleDrawingConfig();
    // The sample colours have one digit, so a two-digit colour is set here to show how the padding
    // behaves.
    out.config.layerTable[12].colour = 12;
    auto table = tableOf(pairsOf(linesOf(writeDxf(out, dir.file("l.dxf"), kDxf2000, c.kind,
                                                  c.projects))),
                         "LAYER");
    EXPECT_EQ(valueAfter(table, 0, " 70"), c.count);
    std::vector<std::string> names;
    // Group 2 also holds the table's own name, so the list starts with "LAYER". Only its end is
    // compared, and the extra entry does no harm.
    for (const auto& [code, value] : table)
      if (code == "  2") names.push_back(value);
    ASSERT_GE(names.size(), c.lastNames.size());
    EXPECT_EQ(std::vector<std::string>(names.end() - long(c.lastNames.size()), names.end()),
              c.lastNames);
    if (c.kind == DxfDrawingKind::Plan) {
      std::size_t at = find(table, "  2", "5");
      // Layers made for projects have no configuration entry behind them; they all share one fixed
      // colour, of which the last layer is the sample.
      EXPECT_EQ(valueAfter(table, at, " 62"), "     8");
    }
    if (c.kind == DxfDrawingKind::Profile) {
      // Colour 12 as five blanks and two digits; colour 0 as 7; the layer's
      // line type in capitals; an unknown or empty line type as CONTINUOUS.
      std::size_t at = find(table, "  2", "PODSYPKI, OBSYPKI");
      EXPECT_EQ(valueAfter(table, at, " 62"), "     12");
      at = find(table, "  2", "ODCINKI");  // layer 8: colour 8 % 9, line type 8 % 5
      EXPECT_EQ(valueAfter(table, at, " 62"), "     8");
      EXPECT_EQ(valueAfter(table, at, "  6"), "CONTINUOUS");
      at = find(table, "  2", "UZBR. PODZIEMNE");  // layer 9: colour 0, HIDDEN
      EXPECT_EQ(valueAfter(table, at, " 62"), "     7");
      EXPECT_EQ(valueAfter(table, at, "  6"), "HIDDEN");
      at = find(table, "  2", "BUDYNKI");  // layer 7: "center"
      EXPECT_EQ(valueAfter(table, at, "  6"), "CENTER");
      EXPECT_EQ(valueAfter(table, at, "370"), "    -3");
      // F is the handle of the placeholder object that the OBJECTS test looks up; the two have to
      // change together.
      EXPECT_EQ(valueAfter(table, at, "390"), "F");
    }
  }
}

// Names are put in capitals first and compared afterwards, so "teren proj." clashes with "Teren
// proj.". The lower index keeps the plain name and the later one gets an underscore and its own
// number. Index 0 and an index beyond the table both fall back to the default name, "0" for
// layers. Tables and entities rely on the same two functions, so a change here alters both.
TEST(DxfTables, LayerAndStyleNamesThatDxfCanHold) {
  DrawingConfig c = testing::sampleDrawingConfig();
  c.layerTable[3].name = "";
  c.layerTable[4].name = "teren proj.";
  c.layerTable[6].name = "a<b>c/d*e";
  c.textStyleTable[30].name = "opisowy";
  struct Case {
    std::string got, expected;
  };
  const Case cases[] = {
      {dxfLayerName(c, 0), "0"},
      {dxfLayerName(c, 2), "TEREN ISTNIEJĄCY"},
      {dxfLayerName(c, 3), "WARSTWA"},
      {dxfLayerName(c, 4), "TEREN PROJ._4"},  // clashes with layer 1
      {dxfLayerName(c, 6), "A_B_C_D_E"},
      {dxfLayerName(c, 99), "0"},
      {dxfStyleName(c, 1), "NAGŁÓWEK"},
      {dxfStyleName(c, 5), "MATERIAŁ _"},
      {dxfStyleName(c, 13), "WĘZŁY"},
      {dxfStyleName(c, 15), "WĘZŁY_15"},   // the profile has two styles of that name
      {dxfStyleName(c, 29 + 12), "WĘZŁY"},  // plan styles are a set of their own
      {dxfStyleName(c, 30), "OPISOWY_30"},  // one of the fixed styles
      {dxfStyleName(c, 0), "STANDARD"},
  };
  for (const auto& k : cases) EXPECT_EQ(k.got, k.expected);
}

// A font with the .shx ending is only put in capitals, "isocp" gets that ending added, and "Arial"
// becomes a .TTF file. Only the TrueType font in DXF 2000 brings the extended data from 1001 to
// 1071; R12 leaves it out.
TEST(DxfTables, TextStyleFontsHeightsAndTrueTypeData) {
  ScratchFolder dir;
  struct Case {
    int version;
    const char* font;
    double height;
    DxfPairs groups;  // from " 41" to the end of the record
  };
  const Case cases[] = {
      {kDxf2000, "romans.shx", 1.75,
       {{" 41", "0.8"}, {" 50", "0.0"}, {" 71", "     0"}, {" 42", "1.8"}, {"  3", "ROMANS.SHX"},
        {"  4", ""}, {"  0", "STYLE"}}},
      {kDxf2000, "Arial", 2.0,
       {{" 41", "0.8"}, {" 50", "0.0"}, {" 71", "     0"}, {" 42", "2.0"}, {"  3", "ARIAL.TTF"},
        {"  4", ""}, {"1001", "ACAD"}, {"1000", "Arial"}, {"1071", "       34"}, {"  0", "STYLE"}}},
      {kDxfR12, "Arial", 2.0,
       {{" 41", "0.8"}, {" 50", "0.0"}, {" 71", "     0"}, {" 42", "2.0"}, {"  3", "ARIAL.TTF"},
        {"  4", ""}, {"  0", "STYLE"}}},
      {kDxf2000, "isocp", 3.5,
       {{" 41", "0.8"}, {" 50", "0.0"}, {" 71", "     0"}, {" 42", "3.5"}, {"  3", "ISOCP.SHX"},
        {"  4", ""}, {"  0", "STYLE"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.font) + " v" + std::to_string(c.version));
    DrawingOutput out;
    out.config = testing::sampleDrawingConfig();
    out.config.textStyleTable[1].font = c.font;
    out.config.textStyleTable[1].height = c.height;
    auto table = tableOf(pairsOf(linesOf(writeDxf(out, dir.file("s.dxf"), c.version,
                                                  DxfDrawingKind::Profile))),
                         "STYLE");
    std::size_t at = find(table, "  2", "NAGŁÓWEK");
    // First the style's name, then the width group after it: this skips the groups in between,
    // which differ between the versions because of handles and subclasses.
    at = find(table, " 41", "0.8", at);
    ASSERT_LT(at + c.groups.size(), table.size());
    EXPECT_EQ(DxfPairs(table.begin() + long(at), table.begin() + long(at + c.groups.size())), c.groups);
  }
}

// The search runs on the raw bytes, because the encoding itself is under test. The byte B3 is "ł"
// in Windows-1250, and the escape ends correctly there since "u" is not a hexadecimal digit.
TEST(DxfTables, LineTypeDescriptionsAreWindows1250) {
  ScratchFolder dir;
  DrawingOutput out;
    out.config = testing::sampleDrawingConfig();
  std::string bytes = writeDxf(out, dir.file("lt.dxf"), kDxfR12, DxfDrawingKind::Listing);
  // "długa" in Windows-1250, and the JIS descriptions with plain blanks.
  EXPECT_NE(bytes.find(" linia d\xB3uga kreska kropka ____ . ____ . ____ . ____ . _\r\n"),
            std::string::npos);
  EXPECT_NE(bytes.find("2SASEN29 ______ __  __  ______ __  __  ___\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("2SASEN50 ____________ __  __  _____________\r\n"), std::string::npos);
  // 81 is unassigned in Windows-1250 and is the first byte of the wide blank in Shift-JIS, so
  // finding it would mean that a Japanese description was copied without conversion.
  EXPECT_EQ(bytes.find('\x81'), std::string::npos);
  auto table = tableOf(pairsOf(linesOf(bytes)), "LTYPE");
  // A pattern in R12: no group 74 after the dashes.
  std::size_t at = find(table, "  2", "ACAD_ISO15W100");
  // Group 73 gives the number of dashes and group 40 the pattern's whole length; in group 49 a
  // positive value is a stroke and a negative one a gap. The two 49s in a row show that no 74
  // stands between them.
  EXPECT_EQ(DxfPairs(table.begin() + long(at), table.begin() + long(at) + 8),
            (DxfPairs{{"  2", "ACAD_ISO15W100"},
                      {" 70", "     0"},
                      {"  3", " linia dwie kreski trzy kropki ISO __ __ . . . __ __ . ."},
                      {" 72", "    65"},
                      {" 73", "     10"},
                      {" 40", "39.0"},
                      {" 49", "12.0"},
                      {" 49", "-3.0"}}));
  // Extends the check from this one pattern to every line type in the table.
  EXPECT_EQ(countOf(table, " 74", "     0"), 0u);
}

TEST(DxfTables, R12TablesCarryNoHandlesOwnersOrSubclasses) {
  ScratchFolder dir;
  DrawingOutput out;
    out.config = testing::sampleDrawingConfig();
  auto pairs = pairsOf(linesOf(writeDxf(out, dir.file("r.dxf"), kDxfR12, DxfDrawingKind::Plan, 2)));
  std::size_t begin = find(pairs, "  2", "TABLES");
  std::size_t end = find(pairs, "  0", "ENDSEC", begin);
  // Walks through the whole TABLES section and names the offending pair when it fails. An empty
  // group 5 is let through; only one with a value counts as a handle.
  for (std::size_t i = begin; i < end; ++i) {
    const auto& [code, value] = pairs[i];
    EXPECT_TRUE(code != "330" && code != "100" && code != "105" && code != "360" &&
                code != "390" && code != "1001" && !(code == "  5" && !value.empty()))
        << code << " " << value;
  }
  EXPECT_EQ(find(pairs, "  2", "BLOCK_RECORD"), pairs.size());
}

// ---------------------------------------------------------------------------
// BLOCKS, ENTITIES, OBJECTS

TEST(DxfBlocks, EmptyBlocksOwnedByTheirRecords) {
  ScratchFolder dir;
  DrawingOutput out;
    out.config = testing::sampleDrawingConfig();
  auto pairs = pairsOf(linesOf(writeDxf(out, dir.file("b.dxf"), kDxf2000, DxfDrawingKind::Listing)));
  // CloseDxfFile leaves the owner in place, so the handle that the file must show can still be
  // read from the object.
  std::string owner = HandleText(out.modelSpaceOwner);
  std::size_t at = find(pairs, "  2", "BLOCKS");
  struct Block {
    const char* name;
    std::string owner;
    bool paper;
  };
  // The fixed handles lie below the entities: 4A65 is 19045 and 4AEE is 19182, while entities
  // begin at 20001. Moving that start down would make handles collide.
  const Block blocks[] = {{"*Model_Space", owner, false},
                          {"*Paper_Space", "4A65", true},
                          {"$MODEL_SPACE", "4AEC", false},
                          {"$PAPER_SPACE", "4AEE", false}};
  for (const auto& b : blocks) {
    SCOPED_TRACE(b.name);
    // The search goes on from the previous ENDBLK, so the blocks must also stand in the order of
    // this list.
    at = find(pairs, "  0", "BLOCK", at);
    ASSERT_LT(at + 20, pairs.size());
    EXPECT_EQ(valueAfter(pairs, at, "330"), b.owner);
    EXPECT_EQ(valueAfter(pairs, at, "  2"), b.name);
    std::size_t end = find(pairs, "  0", "ENDBLK", at);
    // The empty group 1 is the last pair of the BLOCK part. ENDBLK directly after it means that
    // the block holds no entities.
    EXPECT_EQ(end, find(pairs, "  1", "", at) + 1);  // nothing between the two
    EXPECT_EQ(valueAfter(pairs, end, "330"), b.owner);
    // Compares two truth values, so it fails in both directions: when the paper block lacks the
    // paper-space flag and when another block has it.
    EXPECT_EQ(pairs[end + 4] == (std::pair<std::string, std::string>{" 67", "     1"}), b.paper);
    at = end;
  }
}

// The whole section is compared pair by pair. BLOCK has no group 5 here, while the two ENDBLK
// records have consecutive handles, and the paper-space flag stands on both ends of the second
// block.
TEST(DxfBlocks, R12HasTwoBlocksAndOnlyTheirEndsCarryHandles) {
  ScratchFolder dir;
  DrawingOutput out;
    out.config = testing::sampleDrawingConfig();
  auto lines = linesOf(writeDxf(out, dir.file("b.dxf"), kDxfR12, DxfDrawingKind::Listing));
  auto pairs = pairsOf(lines);
  std::size_t begin = find(pairs, "  2", "BLOCKS");
  std::size_t end = find(pairs, "  0", "ENDSEC", begin);
  DxfPairs blocks(pairs.begin() + long(begin) + 1, pairs.begin() + long(end));
  const DxfPairs expected = {
      {"  0", "BLOCK"}, {"  8", "0"}, {"  2", "$MODEL_SPACE"}, {" 70", "     0"}, {" 10", "0.0"},
      {" 20", "0.0"}, {" 30", "0.0"}, {"  3", "$MODEL_SPACE"}, {"  1", ""}, {"  0", "ENDBLK"},
      {"  5", "07D1"}, {"  8", "0"}, {"  0", "BLOCK"}, {" 67", "     1"}, {"  8", "0"},
      {"  2", "$PAPER_SPACE"}, {" 70", "     0"}, {" 10", "0.0"}, {" 20", "0.0"}, {" 30", "0.0"},
      {"  3", "$PAPER_SPACE"}, {"  1", ""}, {"  0", "ENDBLK"}, {"  5", "07D2"}, {" 67", "     1"},
      {"  8", "0"}};
  EXPECT_EQ(blocks, expected);
  // The file ends with the entities' ENDSEC and EOF.
  ASSERT_GE(lines.size(), 8u);
  // Eight lines cover an ENTITIES section without entities and the end mark, which also proves
  // that R12 gets no OBJECTS section.
  EXPECT_EQ(std::vector<std::string>(lines.end() - 8, lines.end()),
            (std::vector<std::string>{"  0", "SECTION", "  2", "ENTITIES", "  0", "ENDSEC", "  0", "EOF"}));
}

// Follows the links between layouts and block records in both directions. The model layout points
// by 330 to the record, whose handle is known only at run time, and the record points by 340 to
// the layout's fixed handle 22. The paper pair uses 4A65 and D3.
TEST(DxfObjects, Dxf2000EndsWithObjectsThatTieLayoutsToBlockRecords) {
  ScratchFolder dir;
  DrawingOutput out;
    out.config = testing::sampleDrawingConfig();
  auto lines = linesOf(writeDxf(out, dir.file("o.dxf"), kDxf2000, DxfDrawingKind::Profile));
  auto pairs = pairsOf(lines);
  std::size_t objects = find(pairs, "  2", "OBJECTS");
  ASSERT_LT(objects, pairs.size());
  // The index found is that of the section's name, so SECTION stands one pair before it and the
  // end of ENTITIES two pairs before.
  EXPECT_EQ(pairs[objects - 1], (std::pair<std::string, std::string>{"  0", "SECTION"}));
  EXPECT_EQ(pairs[objects - 2], (std::pair<std::string, std::string>{"  0", "ENDSEC"}));
  EXPECT_EQ(lines.back(), "EOF");
  // The model layout names the model-space record, which names it back.
  std::size_t model = find(pairs, "  1", "Model", objects);
  EXPECT_EQ(valueAfter(pairs, model, "330"), HandleText(out.modelSpaceOwner));
  // Searching from the top finds the block record first, since TABLES comes before BLOCKS, where
  // the same name appears again.
  std::size_t record = find(pairs, "  2", "*Model_Space");
  EXPECT_EQ(valueAfter(pairs, record, "340"), "22");
  std::size_t paper = find(pairs, "  1", "Arkusz1", objects);
  EXPECT_EQ(valueAfter(pairs, paper, "330"), "4A65");
  EXPECT_EQ(valueAfter(pairs, find(pairs, "  2", "*Paper_Space"), "340"), "D3");
  // Every layer names the "Normal" plot style, which the file defines.
  EXPECT_LT(find(pairs, "  0", "ACDBPLACEHOLDER", objects), pairs.size());
  // This is the handle that the layers carry in group 390; a different number here would leave
  // each of them pointing at nothing.
  EXPECT_EQ(valueAfter(pairs, find(pairs, "  0", "ACDBPLACEHOLDER"), "  5"), "F");
}

}  // namespace
}  // namespace output
