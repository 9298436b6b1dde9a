// TABLES section of the DXF files we write: viewport, line types, layers,
// text styles, views, UCS, applications, dimension styles and (DXF 2000)
// block records. Layers and text styles come from the drawing configuration.

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "output/cad_names.h"
#include "output/dxf_skeleton.h"
#include "platform/text/codepage.h"

namespace output {

namespace {

// One line type as it goes into the file. Numbers are kept as text so that their spelling reaches
// the file unchanged. A positive dash is drawn, a negative one is a gap and 0.0 is a dot. The
// total is the sum of the lengths without their signs, as in CENTER: 31.75 + 6.35 + 6.35 + 6.35 =
// 50.8. Nothing computes it, so a new entry must bring the right total along.
struct LineTypeDef {
  const char* name;
  const char* description;
  const char* total;
  std::vector<const char*> dashes;
};

// The line types every file defines. The JIS_09 descriptions held a
// full-width blank that Windows-1250 lacks; a plain blank stands there.
const std::vector<LineTypeDef>& lineTypes() {
  // Built on the first call and kept, so references to it stay valid. The order here is the order
  // of the records and of dxfLineTypeNames(). Names must be in capitals, because layerLineType()
  // capitalises the configured name before it compares.
  static const std::vector<LineTypeDef> types = {
    {"CONTINUOUS", "Solid line", "0.0", {}},
    {"CENTER", "Center ____ _ ____ _ ____ _ ____ _ ____ _ ____", "50.8", {"31.75", "-6.35", "6.35", "-6.35"}},
    {"ACAD_ISO02W100", " linia kreskowa __ __ __ __ __ __ __ __ __ __ __ __ __", "15.0", {"12.0", "-3.0"}},
    {"ACAD_ISO03W100", " linia kreska spacja __    __    __    __    __    __", "30.0", {"12.0", "-18.0"}},
    {"ACAD_ISO04W100", " linia długa kreska kropka ____ . ____ . ____ . ____ . _", "30.0", {"24.0", "-3.0", "0.0", "-3.0"}},
    {"ACAD_ISO05W100", " linia długa kreska dwie kropki ____ .. ____ .. ____ .", "33.0", {"24.0", "-3.0", "0.0", "-3.0", "0.0", "-3.0"}},
    {"ACAD_ISO06W100", " linia długa kreska trzy kropki ____ ... ____ ... ____", "36.0", {"24.0", "-3.0", "0.0", "-3.0", "0.0", "-3.0", "0.0", "-3.0"}},
    {"ACAD_ISO07W100", " linia kropkowa ISO . . . . . . . . . . . . . . . . . .", "3.0", {"0.0", "-3.0"}},
    {"ACAD_ISO08W100", " linia długa kreska krótka kreska ISO ____ __ ____ __ ____", "36.0", {"24.0", "-3.0", "6.0", "-3.0"}},
    {"ACAD_ISO09W100", " linia długa kreska dwie krótkie kreski ISO ____ __ __ ____", "45.0", {"24.0", "-3.0", "6.0", "-3.0", "6.0", "-3.0"}},
    {"ACAD_ISO10W100", " linia kreska kropka ISO __ . __ . __ . __ . __ . __ . __ .", "18.0", {"12.0", "-3.0", "0.0", "-3.0"}},
    {"ACAD_ISO11W100", " linia dwie kreski kropka ISO __ __ . __ __ . __ __ . __ _", "33.0", {"12.0", "-3.0", "12.0", "-3.0", "0.0", "-3.0"}},
    {"ACAD_ISO12W100", " linia kreska dwie kropki ISO __ . . __ . . __ . . __ . .", "21.0", {"12.0", "-3.0", "0.0", "-3.0", "0.0", "-3.0"}},
    {"ACAD_ISO13W100", " linia dwie kreski dwie kropki ISO __ __ . . __ __ . . _", "36.0", {"12.0", "-3.0", "12.0", "-3.0", "0.0", "-3.0", "0.0", "-3.0"}},
    {"ACAD_ISO14W100", "linia kreska trzy kropki ISO __ . . . __ . . . __ . . . _", "24.0", {"12.0", "-3.0", "0.0", "-3.0", "0.0", "-3.0", "0.0", "-3.0"}},
    {"ACAD_ISO15W100", " linia dwie kreski trzy kropki ISO __ __ . . . __ __ . .", "39.0", {"12.0", "-3.0", "12.0", "-3.0", "0.0", "-3.0", "0.0", "-3.0", "0.0", "-3.0"}},
    {"BATTING", "Batting SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS", "10.16254", {"0.00254", "-2.54", "-5.08", "-2.54"}},
    {"BORDER", "Border __ __ . __ __ . __ __ . __ __ . __ __ .", "44.45", {"12.70", "-6.35", "12.70", "-6.35", "0.0", "-6.35"}},
    {"BORDER2", "Border (.5x) __.__.__.__.__.__.__.__.__.__.__.", "22.225", {"6.35", "-3.175", "6.35", "-3.175", "0.0", "-3.175"}},
    {"BORDERX2", "Border (2x) ____  ____  .  ____  ____  .  ___", "88.9", {"25.40", "-12.70", "25.40", "-12.70", "0.0", "-12.70"}},
    {"CENTER2", "Center (.5x) ___ _ ___ _ ___ _ ___ _ ___ _ ___", "28.575", {"19.05", "-3.175", "3.175", "-3.175"}},
    {"CENTERX2", "Center (2x) ________  __  ________  __  _____", "101.60", {"63.5", "-12.70", "12.70", "-12.70"}},
    {"DASHDOT", "Dash dot __ . __ . __ . __ . __ . __ . __ . __", "25.40", {"12.70", "-6.35", "0.0", "-6.35"}},
    {"DASHDOT2", "Dash dot (.5x) _._._._._._._._._._._._._._._.", "12.70", {"6.35", "-3.175", "0.0", "-3.175"}},
    {"DASHDOTX2", "Dash dot (2x) ____  .  ____  .  ____  .  ___", "50.80", {"25.40", "-12.70", "0.0", "-12.70"}},
    {"DASHED", "Dashed __ __ __ __ __ __ __ __ __ __ __ __ __ _", "19.05", {"12.70", "-6.35"}},
    {"DASHED2", "Dashed (.5x) _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _", "9.525", {"6.35", "-3.175"}},
    {"DASHEDX2", "Dashed (2x) ____  ____  ____  ____  ____  ___", "38.1", {"25.40", "-12.70"}},
    {"DIVIDE", "Divide ____ . . ____ . . ____ . . ____ . . ____", "31.75", {"12.70", "-6.35", "0.0", "-6.35", "0.0", "-6.35"}},
    {"DIVIDE2", "Divide (.5x) __..__..__..__..__..__..__..__.._", "15.875", {"6.35", "-3.175", "0.0", "-3.175", "0.0", "-3.175"}},
    {"DIVIDEX2", "Divide (2x) ________  .  .  ________  .  .  _", "63.50", {"25.40", "-12.70", "0.0", "-12.70", "0.0", "-12.70"}},
    {"DOT", "Dot . . . . . . . . . . . . . . . . . . . . . . . .", "6.35", {"0.0", "-6.35"}},
    {"DOT2", "Dot (.5x) ........................................", "3.175", {"0.0", "-3.175"}},
    {"DOTX2", "Dot (2x) .  .  .  .  .  .  .  .  .  .  .  .  .  .", "12.70", {"0.0", "-12.70"}},
    {"FENCELINE1", "Fenceline circle ----0-----0----0-----0----0-----0--", "36.83", {"6.35", "-2.54", "-2.54", "25.40"}},
    {"FENCELINE2", "Fenceline square ----[]-----[]----[]-----[]----[]---", "36.83", {"6.35", "-2.54", "-2.54", "25.40"}},
    {"GAS_LINE", "Gas line ----GAS----GAS----GAS----GAS----GAS----GAS--", "24.13", {"12.70", "-5.08", "-6.35"}},
    {"HIDDEN", "Hidden __ __ __ __ __ __ __ __ __ __ __ __ __ __", "9.525", {"6.35", "-3.175"}},
    {"HIDDEN2", "Hidden (.5x) _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _", "4.7625", {"3.175", "-1.5875"}},
    {"HIDDENX2", "Hidden (2x) ____ ____ ____ ____ ____ ____ ____", "19.05", {"12.70", "-6.35"}},
    {"HOT_WATER_SUPPLY", "Hot water supply ---- HW ---- HW ---- HW ----", "22.86", {"12.70", "-5.08", "-5.08"}},
    {"JIS_02_0_7", "HIDDEN0.75 _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _", "1.35", {"0.75", "-0.6"}},
    {"JIS_02_1_0", "HIDDEN01 _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _", "2.0", {"1.0", "-1.0"}},
    {"JIS_02_1_2", "HIDDEN01.25  _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _", "2.5", {"1.25", "-1.25"}},
    {"JIS_02_2_0", "HIDDEN02 __ __ __ __ __ __ __ __ __ __ __", "3.0", {"2.0", "-1.0"}},
    {"JIS_02_4_0", "HIDDEN04 ____ ____ ____ ____ ____ ____ ____", "5.5", {"4.0", "-1.5"}},
    {"JIS_08_11", "1SASEN11 ___ _ ___ _ ___ _ ___ _ ___ _ ___", "12.80", {"11.0", "-0.6", "0.6", "-0.6"}},
    {"JIS_08_15", "1SASEN15 ____ _ ____ _ ____ _ ____ _ ____", "17.25", {"15.0", "-0.75", "0.75", "-0.75"}},
    {"JIS_08_25", "1SASEN25 ________  __  ________  __  _____", "28.0", {"25.0", "-1.125", "0.75", "-1.125"}},
    {"JIS_08_37", "1SASEN37 ________  __  ________  __  _____", "40.50", {"37.5", "-1.125", "0.75", "-1.125"}},
    {"JIS_08_50", "1SASEN50 _______________  __  ____________", "53.0", {"50.0", "-1.125", "0.75", "-1.125"}},
    {"JIS_09_08", "2SASEN8 __ _ _ __ _ _ __ _ _ __ _ _ __ _ _", "10.75", {"8.0", "-0.55", "0.55", "-0.55", "0.55", "-0.55"}},
    {"JIS_09_15", "2SASEN15 ___ _ _ ___ _ _ ___ _ _ ___ _ _ ___", "18.90", {"15.0", "-0.9", "0.6", "-0.9", "0.6", "-0.9"}},
    {"JIS_09_29", "2SASEN29 ______ __  __  ______ __  __  ___", "34.0", {"29.0", "-1.20", "0.7", "-1.20", "0.7", "-1.20"}},
    {"JIS_09_50", "2SASEN50 ____________ __  __  _____________", "55.0", {"50.0", "-1.20", "0.7", "-1.20", "0.7", "-1.20"}},
    {"PHANTOM", "Phantom ______  __  __  ______  __  __  ______", "63.5", {"31.75", "-6.35", "6.35", "-6.35", "6.35", "-6.35"}},
    {"PHANTOM2", "Phantom (.5x) ___ _ _ ___ _ _ ___ _ _ ___ _ _", "31.75", {"15.875", "-3.175", "3.175", "-3.175", "3.175", "-3.175"}},
    {"PHANTOMX2", "Phantom (2x) ____________    ____    ____   _", "127.0", {"63.5", "-12.70", "12.70", "-12.70", "12.70", "-12.70"}},
    {"TRACKS", "Tracks -|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|-", "7.62", {"3.81", "3.81"}},
    {"ZIGZAG", "Zig zag /\\/\\/\\/\\/\\/\\/\\/\\/\\/\\/\\/\\/\\/\\/\\/\\/\\/\\/\\/\\/\\/\\/\\/", "20.32254", {"0.00254", "-5.08", "-10.16", "-5.08"}},
  };
  return types;
}

// The kinds whose layer table takes in the configured layers. For another kind, such as a listing,
// WriteLayerTable() writes layer 0 alone.
bool isProfileOrPlan(DxfDrawingKind kind) {
  return kind == DxfDrawingKind::Plan || kind == DxfDrawingKind::Profile;
}

// Table frame: name, handle and owner groups (2000), count.
std::int64_t beginTable(DrawingOutput& out, const char* name, const std::string& count) {
  DxfGroupWriter w(out.file);
  w.group(0, "TABLE");
  w.group(2, name);
  // Stays 0 in R12, where beginRecord() writes no owner group and so does not use it.
  std::int64_t handle = 0;
  if (!dxfIsR12(out)) {
    handle = takeTableHandle(out);
    w.handle(5, handle);
    // A table has no owner above it, hence 0; its records in turn name the table's handle as their
    // owner.
    w.group(330, "0");
    w.group(100, "AcDbSymbolTable");
  }
  // The count stands ahead of the records, so a caller must know it when it opens the table.
  // Nothing here compares it with the records that follow.
  w.group(70, count);
  return handle;
}

// Must follow the last record of a table opened by beginTable(), and is needed for an empty table
// too.
void endTable(DrawingOutput& out) { DxfGroupWriter(out.file).group(0, "ENDTAB"); }

// Record frame up to the record name; returns the record's handle (0 in R12).
std::int64_t beginRecord(DrawingOutput& out, const char* table, std::int64_t tableHandle,
                         const char* subclass, std::string_view name, int handleCode = 5) {
  DxfGroupWriter w(out.file);
  // A record's group 0 repeats the name of its table, so callers pass the same word here as to
  // beginTable().
  w.group(0, table);
  std::int64_t handle = 0;
  if (!dxfIsR12(out)) {
    handle = out.takeEntityHandle();
    // The record takes a handle of its own, so adding or moving a record changes which handles the
    // later ones get. The group code is 5 except for DIMSTYLE, which passes 105.
    w.handle(handleCode, handle);
    w.handle(330, tableHandle);
    w.group(100, "AcDbSymbolTableRecord");
    w.group(100, subclass);
  }
  w.group(2, name);
  return handle;
}

std::string countText(std::size_t n) { return dxfInt6(static_cast<long long>(n)); }

// Line type of a configured layer: one of the table's names, else CONTINUOUS
// (a layer naming a line type that the file does not define is refused).
std::string layerLineType(std::string_view configured) {
  // Capitals make the match independent of case: "center" gives "CENTER". ByLayer and ByBlock are
  // not in the list searched here, so a layer configured with one of them gets CONTINUOUS as well.
  std::string name = text::upperWin1250(configured);
  for (const auto& lt : lineTypes())
    if (name == lt.name) return name;
  return "CONTINUOUS";
}

// Layer colours are colour numbers 1..255; anything else shows as 7.
int layerColour(std::int32_t colour) { return colour >= 1 && colour <= 255 ? colour : 7; }

// Layers are gathered in this form first, because their number has to be written before the first
// of them.
struct LayerRecord {
  std::string name;
  int colour;
  std::string lineType;
};

// Runs in parallel with the fixed array in WriteStyleTable(): entry i there holds the height and
// font of name i here. A name added here needs an entry there, or the loop reads past the end of
// that array; the table's count follows by itself.
constexpr const char* kFixedStyles[] = {"STANDARD", "ANNOTATIVE", "OPISOWY"};

}  // namespace

// WriteLayerTable() names the configured layers through this function, so an entity whose layer
// name comes from here matches a record of the table.
std::string dxfLayerName(const DrawingConfig& config, int layer) { return DxfLayerName(config, layer); }

std::string dxfStyleName(const DrawingConfig& config, int style) { return DxfStyleName(config, style); }

// Names in table order, without ByBlock and ByLayer, which WriteLtypeTable() adds for DXF 2000
// alone. They are copied from lineTypes() on the first call, so a type added there shows up here
// too.
const std::vector<std::string>& dxfLineTypeNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& lt : lineTypes()) n.emplace_back(lt.name);
    return n;
  }();
  return names;
}

// Writes the tables one after the other between SECTION and ENDSEC. In DXF 2000 the tables and
// records take handles as they are written, so the order of these calls also settles the
// numbering. The block records exist in DXF 2000 only; writing them sets out.modelSpaceOwner, so
// whatever needs that handle has to run after this section.
void WriteTablesSection(DrawingOutput& out, DxfDrawingKind kind, int projectCount) {
  DxfGroupWriter w(out.file);
  w.group(0, "SECTION");
  w.group(2, "TABLES");
  WriteVportTable(out);
  WriteLtypeTable(out);
  WriteLayerTable(out, kind, projectCount);
  WriteStyleTable(out, kind);
  WriteViewTable(out);
  WriteUcsTable(out);
  WriteAppidTable(out);
  WriteDimstyleTable(out);
  if (!dxfIsR12(out)) WriteBlockRecordTable(out);
  w.group(0, "ENDSEC");
}

void WriteVportTable(DrawingOutput& out) {
  // The single record named *ACTIVE describes the view a CAD program shows on opening the file.
  std::int64_t table = beginTable(out, "VPORT", countText(1));
  beginRecord(out, "VPORT", table, "AcDbViewportTableRecord", "*ACTIVE");
  DxfGroupWriter w(out.file);
  w.int6(70, 0);
  // Pairs of group code and value, written in this order. The view is constant and does not follow
  // the extents of the drawing. The values are texts so that their digits reach the file as they
  // stand.
  static const std::pair<int, const char*> reals[] = {
      {10, "0.0"}, {20, "0.0"}, {11, "1.0"}, {21, "1.0"},
      {12, "627.83000584730053"}, {22, "143.49539290568049"},
      {13, "0.0"}, {23, "0.0"}, {14, "10.0"}, {24, "10.0"}, {15, "10.0"}, {25, "10.0"},
      {16, "0.0"}, {26, "0.0"}, {36, "1.0"}, {17, "0.0"}, {27, "0.0"}, {37, "0.0"},
      {40, "685.35100791667253"}, {41, "1.839565741857659"}, {42, "50.0"},
      {43, "0.0"}, {44, "0.0"}, {50, "0.0"}, {51, "0.0"}};
  for (const auto& [code, value] : reals) w.group(code, value);
  static const std::pair<int, int> ints[] = {{71, 0}, {72, 1000}, {73, 1}, {74, 3},
                                             {75, 0}, {76, 0},    {77, 0}, {78, 0}};
  for (const auto& [code, value] : ints) w.int6(code, value);
  endTable(out);
}

// Writes the part of a line type record that describes its pattern. The number of dashes is taken
// from the list itself, so it agrees with the group 49 entries that follow. An empty list, as for
// CONTINUOUS, gives 0 and no entries.
void WriteLtypePattern(DrawingOutput& out, const char* total, const std::vector<const char*>& dashes) {
  DxfGroupWriter w(out.file);
  // Group 72 holds the alignment as a character code; 65 is the letter A.
  w.int6(72, 65);
  w.group(73, "     " + std::to_string(dashes.size()));
  w.group(40, total);
  for (const char* d : dashes) WriteLtypeDash(out, d);
}

void WriteLtypeDash(DrawingOutput& out, const char* dash) {
  DxfGroupWriter w(out.file);
  w.group(49, dash);
  // Group 74 belongs to DXF 2000 and follows each dash. Zero marks a plain element without an
  // embedded shape or text.
  if (!dxfIsR12(out)) w.int6(74, 0);
}

void WriteLtypeTable(DrawingOutput& out) {
  // The count covers every record: ByBlock and ByLayer are records too.
  std::size_t count = lineTypes().size() + (dxfIsR12(out) ? 0 : 2);
  // With the 60 types of lineTypes() the count is 62 in DXF 2000 and 60 in R12.
  std::int64_t table = beginTable(out, "LTYPE", countText(count));
  // One complete record, shared by the two special types and the list. It captures the table's
  // handle, so it can be used only after beginTable().
  auto record = [&](const char* name, const char* description, const char* total,
                    const std::vector<const char*>& dashes) {
    beginRecord(out, "LTYPE", table, "AcDbLinetypeTableRecord", name);
    DxfGroupWriter w(out.file);
    w.int6(70, 0);
    w.group(3, description);
    WriteLtypePattern(out, total, dashes);
  };
  // This condition must stay the same as the one in the count above, otherwise the table announces
  // two records too many or too few. Both types have an empty pattern, since the real one comes
  // from the block or the layer.
  if (!dxfIsR12(out)) {
    record("ByBlock", "", "0.0", {});
    record("ByLayer", "", "0.0", {});
  }
  for (const auto& lt : lineTypes()) record(lt.name, lt.description, lt.total, lt.dashes);
  endTable(out);
}

void WriteLayerTable(DrawingOutput& out, DxfDrawingKind kind, int projectCount) {
  // Collects the layers first and writes them afterwards, so the count is simply the size of the
  // list. Layer 0 comes first in every kind of drawing, then the configured layers, then one layer
  // for each project of a plan.
  std::vector<LayerRecord> records;
  records.push_back({"0", 7, "CONTINUOUS"});
  // Names in use so far. The project layers below are checked against it; it starts with 0 because
  // that layer is already in the list.
  std::set<std::string> names = {"0"};
  if (isProfileOrPlan(kind)) {
    // Starts at 1: entry 0 of the configured table is not read, and layer 0 has its fixed record
    // above.
    for (int n = 1; n < kLayerCount; ++n) {
      const Layer& layer = out.config.layerTable[n];
      std::string name = dxfLayerName(out.config, n);
      names.insert(name);
      // Colour and line type are brought into range here, so a configured colour 300 is written as
      // 7 and an unknown line type as CONTINUOUS.
      records.push_back({name, layerColour(layer.colour), layerLineType(layer.lineType)});
    }
  }
  if (kind == DxfDrawingKind::Plan) {
    // Projects are numbered from 1, and a count of 0 adds nothing. With three projects and a
    // configured layer named "2", only "1" and "3" are added.
    for (int p = 1; p <= projectCount; ++p) {
      std::string name = std::to_string(p);
      // A configured layer of that name already gives the project a layer.
      if (!names.insert(name).second) continue;
      records.push_back({name, 8, "CONTINUOUS"});
    }
  }
  std::int64_t table = beginTable(out, "LAYER", "    " + std::to_string(records.size()));
  DxfGroupWriter w(out.file);
  for (const auto& r : records) {
    // These groups repeat by hand the frame that beginRecord() writes, in the same order. A change
    // to that frame has to be made here as well.
    w.group(0, "LAYER");
    if (!dxfIsR12(out)) {
      w.handle(5, out.takeEntityHandle());
      w.handle(330, table);
      w.group(100, "AcDbSymbolTableRecord");
      w.group(100, "AcDbLayerTableRecord");
    }
    w.group(2, r.name);
    w.int6(70, 0);
    w.group(62, "     " + std::to_string(r.colour));
    w.group(6, r.lineType);
    // R12 knows neither group. In 370, -3 stands for the default line weight. Group 390 points to
    // a plot style object by its fixed handle, so the file must contain an object with that
    // handle.
    if (!dxfIsR12(out)) {
      w.int6(370, -3);
      w.group(390, dxf_fixed::kPlotStyleNormal);
    }
  }
  endTable(out);
}

namespace {

struct FontName {
  std::string font;       // as group 3 writes it
  bool trueType = false;  // needs the ACAD extended data with the font as stored
};

// Splits a configured font into name and extension and puts both in capitals. "arial" gives
// "ARIAL.TTF", "txt.shx" gives "TXT.SHX" and "romans" gives "ROMANS.SHX". Arial is the one name
// taken as TrueType without an extension; another TrueType font must be configured with ".ttf".
FontName styleFont(const std::string& configured) {
  std::string font = configured;
  std::string extension;
  if (text::upperAscii(font) == "ARIAL") {
    extension = ".TTF";
  } else {
    auto dot = font.find_last_of('.');
    if (dot != std::string::npos) {
      extension = font.substr(dot);
      font = font.substr(0, font.find(extension));
      // Capitalised only after the name has been cut, because the search in the line above needs
      // the extension in its original spelling.
      extension = text::upperWin1250(extension);
    } else {
      extension = ".SHX";
    }
  }
  // The comparison sees the capitalised extension, so ".ttf" and ".TTF" both count as TrueType.
  return {text::upperWin1250(font) + extension, extension == ".TTF"};
}

}  // namespace

void WriteStyleTable(DrawingOutput& out, DxfDrawingKind kind) {
  // A listing writes its texts in the second profile style only.
  int first = kListingTextStyle, count = 1;
  if (kind == DxfDrawingKind::Profile) first = 1, count = kProfileStyleCount;
  // The style table holds the profile styles from index 1 and the plan styles directly behind
  // them. With N for kProfileStyleCount, a profile writes 1 to N and a plan N + 1 to 2N.
  if (kind == DxfDrawingKind::Plan) first = kProfileStyleCount + 1, count = kProfileStyleCount;
  // The three fixed styles are part of every file, so a listing announces 3 + 1 = 4 records.
  std::int64_t table = beginTable(out, "STYLE", countText(std::size(kFixedStyles) + static_cast<std::size_t>(count)));
  DxfGroupWriter w(out.file);
  struct Fixed {
    const char* height;
    const char* font;
  };
  static const Fixed fixed[] = {{"2.5", "txt.shx"}, {"0.2", "txt"}, {"2.5", "txt.shx"}};
  for (std::size_t i = 0; i < std::size(kFixedStyles); ++i) {
    beginRecord(out, "STYLE", table, "AcDbTextStyleTableRecord", kFixedStyles[i]);
    w.int6(70, 0);
    // A height of 0.0 leaves the size to each text; group 42 merely records the height last used.
    w.group(40, "0.0");
    w.group(41, "1.0");
    w.group(50, "0.0");
    w.int6(71, 0);
    w.group(42, fixed[i].height);
    w.group(3, fixed[i].font);
    w.group(4, "");
  }
  {
    for (int i = first; i < first + count; ++i) {
      const TextStyle& style = out.config.textStyleTable[i];
      // A font name is written into the file like a table name.
      const std::string storedFont = CleanCadName(style.font);
      // Group 3 gets the capitalised name with its extension, while the extended data below
      // repeats the cleaned name in its stored spelling. That is why both are kept.
      FontName font = styleFont(storedFont);
      beginRecord(out, "STYLE", table, "AcDbTextStyleTableRecord", dxfStyleName(out.config, i));
      w.int6(70, 0);
      w.group(40, "0.0");
      w.group(41, FileNumber(style.widthFactor, Decimals(1)));
      w.group(50, "0.0");
      w.int6(71, 0);
      w.group(42, FileNumber(style.height, Decimals(1)));
      w.group(3, font.font);
      w.group(4, "");
      // Extended data opens with the name of its application, so group 1001 must come first. ACAD
      // has to be registered, which WriteAppidTable() does later in the same section.
      if (!dxfIsR12(out) && font.trueType) {
        w.group(1001, "ACAD");
        w.group(1000, storedFont);
        w.int9(1071, 34);
      }
    }
  }
  endTable(out);
}

void WriteViewTable(DrawingOutput& out) {
  // The table has no records, so the returned handle is not needed as an owner; the frame is
  // written all the same.
  beginTable(out, "VIEW", countText(0));
  endTable(out);
}

void WriteUcsTable(DrawingOutput& out) {
  beginTable(out, "UCS", countText(0));
  endTable(out);
}

void WriteAppidTable(DrawingOutput& out) {
  // Application names that extended data may refer to. ACAD must stay, since WriteStyleTable()
  // uses it for TrueType fonts. The count is taken from the array.
  static const char* const apps[] = {"ACAD",
                                     "ACADANNOTATIVE",
                                     "ACAD_MLEADERVER",
                                     "ACAD_PSEXT",
                                     "ACADANNOPO",
                                     "ACAD_DSTYLE_DIMJAG",
                                     "ACAD_DSTYLE_DIMTALN",
                                     "ACAD_EXEMPT_FROM_CAD_STANDARDS"};
  std::int64_t table = beginTable(out, "APPID", countText(std::size(apps)));
  for (const char* app : apps) {
    beginRecord(out, "APPID", table, "AcDbRegAppTableRecord", app);
    DxfGroupWriter(out.file).int6(70, 0);
  }
  endTable(out);
}

void WriteDimstyleTable(DrawingOutput& out) {
  // The 4 here, the bound of the loop below and the length of names must change together.
  std::int64_t table = beginTable(out, "DIMSTYLE", countText(4));
  DxfGroupWriter w(out.file);
  // In DXF 2000 this table carries a second subclass marker of its own, which has to come after
  // the count and before the first record.
  if (!dxfIsR12(out)) {
    w.group(100, "AcDbDimStyleTable");
    w.int6(71, 0);
  }
  static const char* const names[] = {"STANDARD", "ANNOTATIVE", "ISO-25", "OPISOWY"};
  for (int i = 0; i < 4; ++i) {
    // The position in names picks the set of values: the first two styles use inch sizes, the last
    // two metric ones. ISO-25 at i = 2 gets 2.5 in group 41, ANNOTATIVE at i = 1 gets 0.18. A name
    // inserted before ISO-25 would shift this border.
    bool iso = i >= 2;
    // The handle goes into group 105 because group 5 is a dimension variable in this record,
    // written blank just below.
    beginRecord(out, "DIMSTYLE", table, "AcDbDimStyleTableRecord", names[i], 105);
    w.int6(70, 0);
    for (int code : {3, 4, 5, 6, 7}) w.group(code, "");
    w.group(40, "1.0");
    w.group(41, iso ? "2.5" : "0.18");
    w.group(42, iso ? "0.625" : "0.0625");
    w.group(43, iso ? "3.75" : "0.38");
    w.group(44, iso ? "1.25" : "0.18");
    for (int code : {45, 46, 47, 48}) w.group(code, "0.0");
    w.group(140, iso ? "2.5" : "0.18");
    w.group(141, iso ? "2.5" : "0.09");
    w.group(142, "0.0");
    // Conversion factor for alternate units: 25.4 from inches to millimetres, and 1 / 25.4 =
    // 0.03937 for the metric styles.
    w.group(143, iso ? "0.03937007874016" : "25.399999999999999");
    w.group(144, "1.0");
    w.group(145, "0.0");
    w.group(146, "1.0");
    w.group(147, iso ? "0.625" : "0.09");
    w.int6(71, 0);
    w.int6(72, 0);
    w.int6(73, iso ? 0 : 1);
    w.int6(74, iso ? 0 : 1);
    w.int6(75, 0);
    w.int6(76, 0);
    w.int6(77, iso ? 1 : 0);
    w.int6(78, iso ? 8 : 0);
    w.int6(170, 0);
    w.int6(171, iso ? 3 : 2);
    w.int6(172, iso ? 1 : 0);
    for (int code = 173; code <= 178; ++code) w.int6(code, 0);
  }
  endTable(out);
}

void WriteBlockRecordTable(DrawingOutput& out) {
  // Four records and a count that says so.
  std::int64_t table = beginTable(out, "BLOCK_RECORD", countText(4));
  DxfGroupWriter w(out.file);
  // beginRecord() does not fit here, as it takes a new handle for every record, while three of
  // these four have fixed handles. Those must differ from the handles given out while writing,
  // because a handle is unique within a DXF file.
  auto record = [&](const std::string& handle, const char* name, const char* layout) {
    w.group(0, "BLOCK_RECORD");
    w.group(5, handle);
    w.handle(330, table);
    w.group(100, "AcDbSymbolTableRecord");
    w.group(100, "AcDbBlockTableRecord");
    w.group(2, name);
    w.group(340, layout);
  };
  // Taken before the first record is written, which needs it, and kept in out as the owner of what
  // lies in model space.
  out.modelSpaceOwner = out.takeEntityHandle();
  // Each space names its layout in the OBJECTS section.
  record(HandleText(out.modelSpaceOwner), "*Model_Space", dxf_fixed::kModelLayout);
  record(dxf_fixed::kPaperSpaceRecord, "*Paper_Space", dxf_fixed::kPaperLayout);
  // These two records belong to no layout, so their layout pointer is the null handle 0.
  record(dxf_fixed::kModelSpaceBlockRecord2, "$MODEL_SPACE", "0");
  record(dxf_fixed::kPaperSpaceBlockRecord2, "$PAPER_SPACE", "0");
  endTable(out);
}

}  // namespace output
