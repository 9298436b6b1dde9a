#include "database/tables_defaults.h"

#include <array>
#include <stdexcept>
#include <string>

#include "database/tables_config.h"

namespace database {
namespace {

db::Value integer(std::int64_t v) { return db::Value::integer(v); }
db::Value number(double v) { return db::Value::number(v); }
db::Value text(std::string_view v) { return db::Value::text(std::string(v)); }

std::string twoDigits(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }

// Project parameters that a new project of each network kind starts from
// (the header row of the kind's drawing defaults).
struct KindParameters {
  std::int64_t flow;             // N7: 0 gravity, 1 pressure
  std::int64_t routeColour;      // N10
  double levelReference;         // N13: 0 invert, 1 pipe axis
  double drainage, cover;        // N19, N20 (m)
  double bedding, surround;      // N23, N24 (m)
  const char* minSlope;          // N27..N30
  const char* maxSlope;
  const char* minDepth;
  const char* maxDepth;
  const char* diameter;          // N34
};

constexpr std::array<KindParameters, kNetworkKindCount> kKinds = {{
    {0, 30, 0.0, 0.15, 0.30, 0.10, 0.30, "0.3", "15", "1.2", "8.0", "0.20"},   // Kanalizacja
    {1, 5, 1.0, 0.10, 0.30, 0.10, 0.30, "0.1", "50", "1.4", "3.0", "0.11"},    // Wodociąg
    {1, 1, 1.0, 0.10, 0.30, 0.10, 0.30, "0.2", "50", "0.8", "3.0", "0.10"},    // Sieć cieplna
    {1, 2, 1.0, 0.10, 0.30, 0.10, 0.30, "0.1", "50", "0.8", "3.0", "0.063"},   // Sieć gazowa
}};

struct LayerDefault {
  std::int64_t colour;
  const char* lineType;
  const char* hatch;
};

constexpr std::array<LayerDefault, 29> kLayers = {{
    {0, "", ""},
    {3, "CONTINUOUS", "ANSI31"},  {8, "DASHED", "ANSI31"},      {32, "CONTINUOUS", "ANSI31"},
    {32, "CONTINUOUS", "ANSI31"}, {1, "CONTINUOUS", "ANSI31"},  {6, "CONTINUOUS", "ANSI31"},
    {8, "CONTINUOUS", "ANSI31"},  {1, "CONTINUOUS", "ANSI31"},  {4, "CONTINUOUS", "ANSI31"},
    {4, "DASHED", "ANSI31"},      {6, "CONTINUOUS", "ANSI31"},  {42, "CONTINUOUS", "ANSI37"},
    {42, "CONTINUOUS", "ANSI37"}, {8, "CENTER", "ANSI31"},      {7, "CONTINUOUS", "ANSI31"},
    {7, "CONTINUOUS", "ANSI31"},  {32, "CONTINUOUS", "ANSI31"}, {32, "CONTINUOUS", "ANSI31"},
    {7, "CONTINUOUS", "ANSI31"},  {6, "CONTINUOUS", "ANSI31"},  {7, "CONTINUOUS", "ANSI31"},
    {4, "CONTINUOUS", "ANSI31"},  {4, "CONTINUOUS", "ANSI31"},  {4, "CONTINUOUS", "ANSI31"},
    {8, "CONTINUOUS", "ANSI31"},  {7, "CONTINUOUS", "ANSI31"},  {2, "CONTINUOUS", "ANSI31"},
    {8, "CONTINUOUS", "ANSI31"},
}};

// Captions of the profile-table rows 1..28 (index 0: the comparison level).
constexpr std::array<const char*, 29> kTableCaptions = {
    "Poziom porównawczy",
    "Rzędna terenu projektowanego", "Rzędna terenu istniejącego", "Rzędna powierzchni sieci",
    "Rzędna stropu sieci", "Rzędna osi sieci", "Rzędna dna sieci", "Rzędna dna wykopu",
    "Zagłębienie naziomu", "Zagłębienie obsypki", "Zagłębienie stropu sieci",
    "Zagłębienie osi sieci", "Zagłębienie dna sieci", "Zagłębienie podsypki",
    "Zagłębienie dna wykopu", "Spadek, długość", "Średnica, materiał", "Kąty poziome",
    "Kąty pionowe", "---", "---", "Opis wykopu", "Podpory przesuwne", "Podpory stałe",
    "Współrzędna X", "Współrzędna Y", "Odcinki", "Odległości", "Hektometry",
};

// Frame distances (cm) of the drawing options, by row.
double frameDistance(int row) {
  switch (row) {
    case 1: return 29.7;  // sheet height
    case 2: return 1.0;   // inner margin
    case 3: return 1.5;   // extra left margin
    case 4: return 1.0;   // caption column from the frame
    case 5: return 0.5;   // lowest table text to the frame
    case 6: return 19.0;  // room for the title block
    case 7: return 42.0;  // sheet width
    default: return 0.0;
  }
}

bool rowShown(int kind, int row) {
  const bool gravity = kKinds[static_cast<std::size_t>(kind - 1)].flow == 0;
  switch (row) {
    case 1: case 2: case 15: case 16: case 27: case 28: return true;
    case 6: case 12: return gravity;  // invert level and its depth
    case 5: case 11: return !gravity;  // pipe axis level and its depth
    default: return false;
  }
}

// Heights (cm) of the profile-table rows. A value stands in its row turned
// a quarter, right-justified 1 mm below the row's top, so each row is as
// high as its longest usual value in the values' style (2.5 mm high, width
// factor 0.8: 2 mm a character) and that millimetre: levels ("148.20",
// "148.203" in millimetres) and chainages ("1143.27") 1.5, depths ("12.50")
// 1.2, coordinates ("5576543.21") 2.5.
double tableRowHeight(int row) {
  if (row >= 1 && row <= 7) return 1.5;
  if (row >= 8 && row <= 14) return 1.2;
  switch (row) {
    case 15: case 16: case 27: return 1.5;
    case 24: case 25: return 2.5;
    default: return 1.0;
  }
}

double profileTextHeight(int row) {
  switch (row) {
    case 1: return 3.0;   // table captions
    case 10: return 3.0;  // comparison level
    case 7: case 16: return 2.0;
    default: return 2.5;
  }
}

db::Record drawingHeaderRow(int kind) {
  const KindParameters& k = kKinds[static_cast<std::size_t>(kind - 1)];
  db::Record r = emptyRecord(Layout::DrawingDefaults);
  const Layout L = Layout::DrawingDefaults;
  setField(r, L, "N0", integer(kind));
  setField(r, L, "N1", integer(0));
  setField(r, L, "N2", integer(0));
  setField(r, L, "N6", integer(0));  // linear route model; no extra comparison-level text
  setField(r, L, "N7", integer(k.flow));
  setField(r, L, "N8", number(kind - 1));
  setField(r, L, "N10", integer(k.routeColour));
  setField(r, L, "N12", number(1));  // "Uproszczony" drawings
  setField(r, L, "N13", number(k.levelReference));
  setField(r, L, "N15", number(500));
  setField(r, L, "N16", number(100));
  setField(r, L, "N19", number(k.drainage));
  setField(r, L, "N20", number(k.cover));
  setField(r, L, "N23", number(k.bedding));
  setField(r, L, "N24", number(k.surround));
  setField(r, L, "N25", number(90));  // vertical trench walls
  setField(r, L, "N26", number(0));
  setField(r, L, "N27", text(k.minSlope));
  setField(r, L, "N28", text(k.maxSlope));
  setField(r, L, "N29", text(k.minDepth));
  setField(r, L, "N30", text(k.maxDepth));
  setField(r, L, "N34", text(k.diameter));
  setField(r, L, "N39", text(kTableCaptions[0]));
  return r;
}

// The option words whose switches a new project starts with on: the plan's
// node names (row 25, "Nazwa punktu"), and its terrain-point levels and the
// five object groups (row 26: "Uzbrojenie", "Armatura", "Rury ochronne",
// "Odwierty", "Warstwy", "Rzędne dodatkowych punktów terenu").
std::int32_t defaultOptionWord(int row) {
  switch (row) {
    case kPlanPointsOptionRow: return kPlanPointsDefaultWord;
    case kPlanObjectsOptionRow: return kPlanObjectsDefaultWord;
    default: return 0;
  }
}

db::Record drawingRow(int kind, int row) {
  const Layout L = Layout::DrawingDefaults;
  const LayerDefault& layer = kLayers[static_cast<std::size_t>(row)];
  db::Record r = emptyRecord(L);
  setField(r, L, "N0", integer(kind));
  setField(r, L, "N1", integer(row));
  setField(r, L, "N2", integer(row <= 14 ? -1 : -2));
  setField(r, L, "N6", integer(rowShown(kind, row) ? 1 : 0));
  setField(r, L, "N7", integer(defaultOptionWord(row)));
  setField(r, L, "N8", number(tableRowHeight(row)));
  setField(r, L, "N9", text(defaultLayerNames()[static_cast<std::size_t>(row)]));
  setField(r, L, "N10", integer(layer.colour));
  setField(r, L, "N11", text("Prof" + twoDigits(row)));
  setField(r, L, "N12", number(frameDistance(row)));
  setField(r, L, "N17", number(0));
  setField(r, L, "N18", number(0));
  setField(r, L, "N19", number(profileTextHeight(row)));
  setField(r, L, "N20", number(0.8));
  setField(r, L, "N21", number(0));
  setField(r, L, "N22", number(1));
  setField(r, L, "N23", number(2.0));
  setField(r, L, "N24", number(0.8));
  setField(r, L, "N31", text("Kresk" + twoDigits(row)));
  setField(r, L, "N32", text(layer.lineType));
  setField(r, L, "N33", text("romans.shx"));
  setField(r, L, "N34", text(layer.hatch));
  setField(r, L, "N35", text("Plan" + twoDigits(row)));
  setField(r, L, "N36", text("romans.shx"));
  setField(r, L, "N39", text(kTableCaptions[static_cast<std::size_t>(row)]));
  return r;
}

}  // namespace

db::Record emptyRecord(Layout layout) { return db::Record(layoutFields(layout).size()); }

void setField(db::Record& record, Layout layout, std::string_view field, db::Value value) {
  const std::optional<int> pos = fieldPosition(layout, field);
  if (!pos) throw std::logic_error("no field " + std::string(field) + " in this layout");
  record.at(static_cast<std::size_t>(*pos)) = std::move(value);
}

const std::vector<std::string_view>& defaultLayerNames() {
  static const std::vector<std::string_view> names = {
      "0",
      "Teren proj.",     "Teren istn.",     "Warstwy geol.",   "Odwierty",        "Węzły",
      "Armatura",        "Budynki",         "Odcinki",         "Uzbr. podziemne", "Uzbr. nadziemne",
      "Rury ochronne",   "Podsypki",        "Drenaż, przykr.", "Linie osiowe",    "Linie tabeli",
      "Wartości tabeli", "Ozn. warstwy",    "Ozn. odwiertu",   "Opis węzła",      "Opis armatury",
      "Opis włączeń",    "Opis skrzyżowań", "Opis uzbr.podz.", "Opis uzbr.nadz.", "Linie opisowe",
      "Odnośniki",       "Wymiary",         "Linie odnoszące",
  };
  return names;
}

db::Record defaultConfigRecord() {
  ConfigRecord row;
  ConfigSettings s(row);
  // Drawing output: DXF, variant A, filled cross-sections, medium hatching.
  s.setInteger(cfg::OutputFormat, 4);
  s.setInteger(cfg::OutputVariant, 0);
  s.setInteger(cfg::OutputCrossSections, 1);
  s.setInteger(cfg::OutputHatchLayer, 0);
  s.setInteger(cfg::OutputHatchDensity, 1);
  s.setInteger(cfg::MinimiseWhileDrawing, 0);
  s.setInteger(cfg::OutputOneColour, 0);
  s.setInteger(cfg::OutputNoPolishLetters, 0);
  s.setInteger(cfg::OutputEraseAll, 1);
  s.setInteger(cfg::OutputWorldUcs, 1);
  s.setInteger(cfg::OutputLinetypeScale, 200);
  s.setInteger(cfg::OutputSnapMode, 16383);
  s.setInteger(cfg::OutputNewerCad, 0);
  s.setInteger(cfg::OutputProjectDataUnderHeader, 0);
  // Listings: header and grid, single spacing, absolute values, every
  // sub-choice of every group, the current profile.
  for (ConfigInt f : {cfg::ListingNoHeader, cfg::ListingNoGrid, cfg::ListingSeparatePages,
                      cfg::ListingLineSpacing, cfg::ListingValues, cfg::TextExportNoHeader,
                      cfg::TextExportNoGrid, cfg::TextExportDelimited, cfg::TextExportDelimiter,
                      cfg::TextExportOneLine, cfg::ListingExactNumbering}) {
    s.setInteger(f, 0);
  }
  for (int g = 1; g <= 7; ++g) s.setInteger(cfg::listingGroup(g), 7);
  s.setInteger(cfg::ListingRange, 3);
  s.setInteger(cfg::LastPositionArgument, 0);
  // Views and environment.
  for (ConfigInt f : {cfg::PlanRoundedPointing, cfg::ProfileRoundedPointing, cfg::PlanFirstChoice,
                      cfg::ProfileFirstChoice, cfg::PlanSecondChoice, cfg::PlanPointingWithoutSearch,
                      cfg::SheetAccessRule, cfg::DataSheetSize, cfg::ConfigFormSize, cfg::PlanPaintMode,
                      cfg::ProfilePaintMode, cfg::SegmentLevelsThreeDecimals, cfg::MainWindowValue,
                      cfg::StartMode, cfg::RestorePreviousSession}) {
    s.setInteger(f, 0);
  }
  for (ConfigInt f : {cfg::AutoAdvanceNetwork, cfg::AutoAdvanceRoute, cfg::AutoAdvanceSegments,
                      cfg::AutoAdvanceObjects, cfg::AutoAdvanceGeology, cfg::KeepPreviousVersion,
                      cfg::SynchroniseSheetPlacement}) {
    s.setInteger(f, 1);
  }
  for (int k = 1; k <= 4; ++k) s.setInteger(cfg::hintKind(k), 1);
  for (int sheet = 1; sheet <= 7; ++sheet) s.setInteger(cfg::sheetSlot(sheet), 0);
  s.setInteger(cfg::AutosaveMinutes, 10);
  s.setInteger(cfg::DemoSpeed, 5);
  s.setText(cfg::DrawingFileName, "Rysunek");
  return row.record();
}

std::vector<db::Record> defaultDrawingRows() {
  std::vector<db::Record> rows;
  for (int kind = 1; kind <= kNetworkKindCount; ++kind) {
    rows.push_back(drawingHeaderRow(kind));
    for (int row = 1; row < kDrawingRowsPerSet; ++row) rows.push_back(drawingRow(kind, row));
  }
  return rows;
}

std::vector<db::Record> defaultTemplateSets(std::size_t /*library*/) {
  db::Record set = emptyRecord(Layout::TemplateSets);
  setField(set, Layout::TemplateSets, "NrZest", text("+Standard"));
  return {set};
}

std::vector<db::Record> defaultTemplateRows(std::size_t /*library*/) { return {}; }

db::Record defaultWindowLayoutRecord() { return emptyRecord(Layout::WindowLayout); }

}  // namespace database
