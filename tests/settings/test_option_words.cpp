// The drawing option words between the settings windows' controls and the
// stored words: every control packs into its own bit of its row and loads
// back from it (one table of rows, controls and bit values, written from the
// settings' description), the exceptions of the packing, the value and
// distance texts, and the copies of a section from and to the defaults of
// the network kind, with stored values outside the controls' items.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "database/drawing_config_dataset.h"
#include "database/drawing_config_loader.h"
#include "database/number_text.h"
#include "database/tables_layout.h"
#include "forms/segment_options.h"
#include "platform/db/dataset.h"
#include "platform/db/memory_table_file.h"
#include "platform/db/session.h"
#include "settings/option_controls.h"
#include "windows/option_defaults.h"
#include "support/value_shorthands.h"

namespace {

using namespace settings;
using namespace windows;

struct BitCase {
  int row;
  const char* control;
  std::int32_t value;  // the bit the control owns
};

// TFormOpcje.
const BitCase kDialogBits[] = {
    {12, "CB1201", 0x1},    {12, "CB1202", 0x2},    {12, "RG1203", 0x4},    {12, "CB1204", 0x8},
    {12, "RG1205", 0x10},   {12, "CB1206", 0x20},   {12, "RG1207", 0x40},   {12, "CB1208", 0x80},
    {12, "RG1209", 0x100},  {12, "CB1210", 0x200},  {12, "RG1211", 0x400},  {12, "CB1212", 0x800},
    {12, "RG1213", 0x1000}, {12, "CB1214", 0x2000}, {12, "CB1215", 0x4000}, {12, "RG1212", 0x8000},
    {13, "CB1301", 1},      {13, "CB1302", 2},      {13, "CB1303", 4},      {13, "CB1304", 8},
    {13, "CB1305", 16},     {13, "CB1306", 32},     {13, "CB1307", 64},     {13, "CB1308", 128},
    {13, "CB1309", 256},    {13, "CB1216", 16384},  {17, "CB1701", 1},      {17, "CB1702", 2},
    {19, "CB1905", 16},     {20, "CB2001", 1},      {20, "CB2002", 2},      {20, "CB2003", 4},
    {20, "CB2004", 8},      {20, "CB2005", 16},     {20, "CB2006", 32},     {20, "CB2007", 64},
    {22, "RG2201", 1},      {22, "RG2202", 2},      {22, "RG2203", 4},      {23, "CB2301", 1},
    {23, "CB2302", 2},      {23, "CB2303", 4},      {24, "CB2401", 1},      {24, "CB2402", 2},
    {24, "CB2403", 4},      {24, "CB2404", 8},      {24, "CB2405", 16},     {24, "CB2406", 32},
    {24, "CB2407", 64},     {24, "CB2408", 128},    {24, "CB2409", 256},    {24, "CB2410", 512},
    {27, "CB2701", 1},      {27, "CB2702", 2},      {27, "CB2703", 4},      {27, "CB2704", 8},
    {27, "CB2705", 16},     {27, "CB2706", 32},     {27, "CB2707", 64},     {28, "CB2801", 1},
    {28, "CB2802", 2},      {28, "CB2803", 4},      {28, "CB2804", 8},      {28, "CB2805", 16},
    {28, "CB2806", 32},     {28, "CB2807", 64},
};

// TFormTab, rows 1 and 2.
const BitCase kTableBits[] = {
    {1, "CB101", 0x1},        {1, "CB102", 0x2},        {1, "CB103", 0x4},       {1, "CB104", 0x8},
    {1, "CB105", 0x10},       {1, "CB106", 0x20},       {1, "CB107", 0x40},      {1, "CB108", 0x80},
    {1, "CB109", 0x100},      {1, "CB110", 0x200},      {1, "CBLiniaPP", 0x400}, {1, "CBZmianaPP", 0x800},
    {1, "CBSpadkiPZ", 0x1000}, {1, "CBLiniaSP", 0x2000}, {1, "CBNrProfilu", 0x4000}, {1, "CBZRTi", 0x8000},
    {2, "CB201", 1},          {2, "CB202", 2},
};

// The main window's switches.
const BitCase kSwitchBits[] = {
    {11, "CB1101", 1},       {11, "CmBoxZg", 2},   {11, "CB1103", 4},      {11, "RG1104", 8},
    {11, "CB1106", 32},      {11, "CB1107", 64},   {11, "CmBoxTeren", 128}, {11, "CmBoxSp", 256},
    {11, "CB1120Sp", 2048},  {14, "RG1401", 1},
};

// TFormGeologia.
const BitCase kGeologyBits[] = {
    {16, "RG2", 2}, {16, "RG3", 4}, {17, "CB1703", 4}, {17, "CB1704", 8}, {17, "CB1705", 16}, {17, "CB1706", 32},
    {17, "CB1707", 64},
};

template <class C>
const BitControl<C>* control(std::span<const BitControl<C>> table, const std::string& name) {
  for (const auto& b : table)
    if (name == b.name) return &b;
  return nullptr;
}

// Every bit clear: the boxes clear, the radio groups on item 0, and a box
// whose bit stands for it being clear (CB2301) checked.
template <class C>
C allBitsClear(std::span<const BitControl<C>> table) {
  C c;
  for (const auto& b : table)
    if (b.inverted) c.*b.checked = true;
  return c;
}

// The control put in the state that sets its bit.
template <class C>
void setBit(const BitControl<C>& b, C& c) {
  if (b.checked)
    c.*b.checked = !b.inverted;
  else
    c.*b.item = 1;
}

template <class C>
bool bitShown(const BitControl<C>& b, const C& c) {
  return b.checked ? c.*b.checked != b.inverted : c.*b.item == 1;
}

// For each control: set alone it packs into exactly its bit of its row, and
// a word of that bit alone loads it back with every other control of the
// window showing its bit clear.
template <class C, class Pack, class Unpack>
void roundTrip(std::span<const BitControl<C>> table, std::span<const BitCase> cases, Pack pack, Unpack unpack,
               std::vector<std::string> notLoaded = {}, std::vector<std::string> notPacked = {}) {
  auto listed = [](const std::vector<std::string>& names, const char* n) {
    return std::find(names.begin(), names.end(), n) != names.end();
  };
  EXPECT_EQ(table.size(), cases.size()) << "every control of the window has its row in the table";
  for (const BitCase& k : cases) {
    SCOPED_TRACE(k.control);
    const BitControl<C>* b = control(table, k.control);
    ASSERT_NE(b, nullptr);
    C c = allBitsClear(table);
    EXPECT_EQ(pack(c, k.row), 0);
    setBit(*b, c);
    EXPECT_EQ(pack(c, k.row), listed(notPacked, k.control) ? 0 : k.value);

    database::DrawingConfig config;
    config.optionFlags[static_cast<std::size_t>(k.row)] = k.value;
    const C loaded = unpack(config);
    for (const auto& other : table) {
      SCOPED_TRACE(other.name);
      const bool expected = std::string(other.name) == k.control && !listed(notLoaded, k.control);
      EXPECT_EQ(bitShown(other, loaded), expected);
    }
  }
}

TEST(OptionWords, DrawingOptionsDialogRoundTrip) {
  // The loader sets no control from the hidden "Schemat" switches.
  roundTrip<DrawingOptionsControls>(
      DrawingOptionsBits(), kDialogBits, [](const DrawingOptionsControls& c, int row) { return PackDrawingOptions(c, row); },
      [](const database::DrawingConfig& cfg) { return UnpackDrawingOptions(cfg); }, {"CB1204", "RG1205"});
}

TEST(OptionWords, TableConfigurationRoundTrip) {
  roundTrip<TableContentControls>(
      TableContentBits(), kTableBits, [](const TableContentControls& c, int row) { return PackTableContent(c, row); },
      [](const database::DrawingConfig& cfg) { return UnpackTableContent(cfg); });
}

TEST(OptionWords, ProjectSwitchesRoundTrip) {
  // "oznaczenie profilu" and "nazwa odcinka" are shown from the word but
  // not stored by the main window.
  roundTrip<ProjectSwitchControls>(
      ProjectSwitchBits(), kSwitchBits, [](const ProjectSwitchControls& c, int row) { return PackProjectSwitches(c, row); },
      [](const database::DrawingConfig& cfg) { return UnpackProjectSwitches(cfg); }, {}, {"CB1106", "CB1107"});
}

TEST(OptionWords, GeologyRoundTrip) {
  roundTrip<GeologyOptionControls>(
      GeologyOptionBits(), kGeologyBits,
      [](const GeologyOptionControls& g, int row) {
        return row == 16 ? PackGeologyRow16(g) : PackGeologyRow17(nullptr, g, 0);
      },
      [](const database::DrawingConfig& cfg) { return UnpackGeologyOptions(cfg); });
}

TEST(OptionWords, AdditionalTableDataTakeOneBitPerObjectGroup) {
  // Row r, group j: check box CB<r>0<j+1>, bit value 2^j.
  for (int row = 3; row <= 10; ++row)
    for (int group = 0; group < 6; ++group) {
      SCOPED_TRACE(row * 10 + group);
      TableContentControls c;
      c.additional[row - 3][group] = true;
      EXPECT_EQ(PackTableContent(c, row), 1 << group);
      for (int other = 3; other <= 10; ++other)
        if (other != row) {
          EXPECT_EQ(PackTableContent(c, other), 0);
        }
      database::DrawingConfig config;
      config.optionFlags[static_cast<std::size_t>(row)] = 1 << group;
      const TableContentControls loaded = UnpackTableContent(config);
      for (int r = 3; r <= 10; ++r)
        for (int g = 0; g < 6; ++g) EXPECT_EQ(loaded.additional[r - 3][g], r == row && g == group);
    }
}

TEST(OptionWords, PackingExceptions) {
  // Row 23: checking CB2301 clears bit 0, clearing it sets the bit.
  DrawingOptionsControls placement;
  placement.CB2301 = true;
  EXPECT_EQ(PackDrawingOptions(placement, 23), 0);
  placement.CB2301 = false;
  EXPECT_EQ(PackDrawingOptions(placement, 23), 1);

  // Row 19 is the bit of CB1905 alone: 16 or 0, whatever else the word held.
  DrawingOptionsControls dialog;
  dialog.CB1905 = true;
  EXPECT_EQ(PackDrawingOptions(dialog, 19), 16);
  dialog.CB1905 = false;
  EXPECT_EQ(PackDrawingOptions(dialog, 19), 0);

  // Row 17 with the dialog closed keeps bits 0 and 1 of the word and takes
  // bits 2..6 from the geology form; with the dialog open, bits 0-1 are its.
  GeologyOptionControls geology;
  geology.CB1704 = true;
  EXPECT_EQ(PackGeologyRow17(nullptr, geology, 0x3 | 0x40), 0x3 | 0x8);
  DrawingOptionsControls open;
  open.CB1702 = true;
  EXPECT_EQ(PackGeologyRow17(&open, geology, 0x1), 0x2 | 0x8);

  // Row 16: bits 1 and 2 alone.
  geology.RG2 = 1;
  geology.RG3 = 1;
  EXPECT_EQ(PackGeologyRow16(geology), 0x6);

  // The loader leaves the hidden "Schemat" controls as they were.
  database::DrawingConfig config;
  config.optionFlags[12] = 0x8 | 0x10;
  DrawingOptionsControls keep;
  keep.CB1204 = false;
  keep.RG1205 = 0;
  const DrawingOptionsControls loaded = UnpackDrawingOptions(config, keep);
  EXPECT_FALSE(loaded.CB1204);
  EXPECT_EQ(loaded.RG1205, 0);
}

TEST(OptionWords, ValuesAndDistancesAsTheControlsShowAndStoreThem) {
  database::ScopedDecimalSeparator comma(',');
  database::DrawingConfig config;
  config.optionValues[12] = 0.0f;
  config.optionValues[23] = 0.0f;
  config.optionValues[18] = -1.5f;
  config.optionValues[1] = 2.0f;
  config.optionValues[25] = 1.0f;
  config.optionDistances[1] = 25.0f;
  config.optionDistances[10] = 1.0f;
  DrawingOptionsControls c = UnpackDrawingOptions(config);
  EXPECT_EQ(c.Edit12, "");      // 0 leaves the edit empty
  EXPECT_EQ(c.Edit23, "0,0");   // row 23 shows its 0
  EXPECT_EQ(c.Edit18, "-1,5");
  EXPECT_EQ(c.ComboBox1, 2);
  EXPECT_EQ(c.RGDec, 1);
  EXPECT_EQ(c.EditR1, "2,5");
  EXPECT_TRUE(c.CBRamka10);

  // Typing 2,5 into EditR1 keeps 25 mm; CBRamka10 checked keeps 1.
  c.EditR1 = "2,5";
  EXPECT_EQ(FrameDistance(c, 1), 25.0);
  EXPECT_EQ(FrameDistance(c, 10), 1.0);
  c.CBRamka10 = false;
  EXPECT_EQ(FrameDistance(c, 10), 0.0);
  EXPECT_FALSE(FrameDistance(c, 8).has_value());  // rows 8 and 9 have no control
  c.Edit13 = "12,3";
  EXPECT_DOUBLE_EQ(*DrawingOptionValue(c, 13), 12.3);
  c.ComboBox5 = 3;
  EXPECT_EQ(DrawingOptionValue(c, 5), 3.0);
  c.ComboBox6 = -1;
  EXPECT_FALSE(DrawingOptionValue(c, 6).has_value());  // nothing chosen, nothing stored
}

// --- the defaults of the network kind ------------------------------------

using support::integer;

class OptionDefaults : public ::testing::Test, public OptionDefaultsHost {
 protected:
  OptionDefaults()
      : files_(std::make_shared<db::MemoryTableFiles>()),
        session_(files_),
        project_(session_, "w", "Baza11.db"),
        defaults_(session_, "konfig", "CONFIG1.DB") {
    session_.createTable("w", "Baza11.db", database::tableSchema(database::Layout::DrawingConfig));
    session_.createTable("konfig", "CONFIG1.DB", database::tableSchema(database::Layout::DrawingDefaults));
    project_.open();
    defaults_.open();
    // Project 4: words 100 + row, values row / 10, distances 1 cm. Kind 2:
    // words 200 + row, values 2 + row / 10, distances 3 cm; kind 1 other
    // numbers, which a copy must never take.
    for (int row = 0; row <= 28; ++row) {
      appendRow(project_, 4, row, 100 + row, row / 10.0, 1.0);
      appendRow(defaults_, 1, row, 900, 9.0, 9.0);
      appendRow(defaults_, 2, row, 200 + row, 2 + row / 10.0, 3.0);
    }
    defaults_.setFilter("N0 = 2");
    defaults_.setFiltered(true);
  }

  static void appendRow(db::Dataset& rows, int owner, int row, int word, double value, double distance) {
    rows.append();
    rows.field("N0").setValue(integer(owner));
    rows.field("N1").setValue(integer(row));
    rows.field("N7").setValue(integer(word));
    rows.field("N17").setValue(support::num(value));
    rows.field("N12").setValue(support::num(distance));
    rows.post();
  }

  static void set(db::Dataset& rows, int owner, int row, const char* field, const db::Value& v) {
    ASSERT_TRUE(rows.findKey({integer(owner), integer(row)}));
    rows.edit();
    rows.field(field).setValue(v);
    rows.post();
  }

  std::int64_t word(db::Dataset& rows, int owner, int row) {
    EXPECT_TRUE(rows.findKey({integer(owner), integer(row)}));
    return rows.field("N7").asInteger();
  }
  double field(db::Dataset& rows, int owner, int row, const char* name) {
    EXPECT_TRUE(rows.findKey({integer(owner), integer(row)}));
    return rows.field(name).asFloat();
  }

  // OptionDefaultsHost
  bool ConfirmConfigDefaults(bool take, const std::string& section) override {
    calls.push_back(std::string(take ? "ask restore " : "ask save ") + section);
    return answer;
  }
  void ReportConfigDefaults(bool taken, const std::string& section) override {
    calls.push_back(std::string(taken ? "taken " : "saved ") + section);
  }
  db::Dataset& DefaultRows() override { return defaults_; }
  db::Dataset& ProjectRows() override { return project_; }
  void ReloadDrawingConfig() override {
    calls.push_back("reload");
    database::DatasetConfigCursor rows(project_);
    database::LoadDrawingConfig(rows, config);
  }
  void LoadSectionControls(std::string_view section) override { calls.push_back("controls " + std::string(section)); }
  void RegenerateAfterRestore(std::string_view) override { calls.push_back("regenerate"); }

  std::shared_ptr<db::MemoryTableFiles> files_;
  db::Session session_;
  db::Dataset project_, defaults_;
  database::DrawingConfig config;
  std::vector<std::string> calls;
  bool answer = true;
};

TEST_F(OptionDefaults, RestoreOfTheDrawingPageLeavesRow12AndCopiesTheDistances) {
  RestoreDefaultOptions(*this, section::Parameters, {kProjectSwitchRows, kDrawingParameterRows});
  EXPECT_EQ(calls, (std::vector<std::string>{"ask restore PARAMETRY", "reload", "controls PARAMETRY", "regenerate",
                                             "taken PARAMETRY"}));
  EXPECT_EQ(word(project_, 4, 11), 211);
  EXPECT_DOUBLE_EQ(field(project_, 4, 11, "N17"), 3.1);
  EXPECT_EQ(word(project_, 4, 12), 112);  // row 12 only from page "OPISY"
  for (int row = 13; row <= 19; ++row) EXPECT_EQ(word(project_, 4, row), 200 + row);
  EXPECT_EQ(word(project_, 4, 20), 120);
  // "PARAMETRY" copies the frame distances of rows 1..10, not their words.
  for (int row = 1; row <= 10; ++row) {
    EXPECT_DOUBLE_EQ(field(project_, 4, row, "N12"), 3.0);
    EXPECT_EQ(word(project_, 4, row), 100 + row);
  }
  EXPECT_DOUBLE_EQ(field(project_, 4, 11, "N12"), 1.0);
  EXPECT_EQ(word(project_, 4, 0), 100);  // the header stays
  EXPECT_EQ(word(defaults_, 2, 12), 212);
}

TEST_F(OptionDefaults, SaveOfTheDrawingPageOverwritesTheDefaultsOfRow12) {
  SaveDefaultOptions(*this, section::Parameters, {kDrawingParameterSaveRows, kDrawingParameterRows});
  EXPECT_EQ(calls, (std::vector<std::string>{"ask save PARAMETRY", "saved PARAMETRY"}));
  EXPECT_EQ(word(defaults_, 2, 12), 112);
  EXPECT_EQ(word(defaults_, 2, 19), 119);
  EXPECT_EQ(word(defaults_, 2, 20), 220);
  EXPECT_DOUBLE_EQ(field(defaults_, 2, 5, "N12"), 1.0);
  defaults_.setFiltered(false);
  EXPECT_EQ(word(defaults_, 1, 12), 900);  // another kind untouched
  EXPECT_EQ(word(project_, 4, 12), 112);
}

TEST_F(OptionDefaults, PlanSectionCopiesRows25And26Only) {
  RestoreDefaultOptions(*this, section::Plan, {kPlanRows});
  EXPECT_EQ(word(project_, 4, 25), 225);
  EXPECT_EQ(word(project_, 4, 26), 226);
  EXPECT_EQ(word(project_, 4, 24), 124);
  EXPECT_DOUBLE_EQ(field(project_, 4, 1, "N12"), 1.0);  // no distances outside "PARAMETRY"
}

TEST_F(OptionDefaults, DeclinedConfirmationCopiesNothing) {
  answer = false;
  RestoreDefaultOptions(*this, section::Plan, {kPlanRows});
  SaveDefaultOptions(*this, section::Plan, {kPlanRows});
  EXPECT_EQ(calls, (std::vector<std::string>{"ask restore PLAN", "ask save PLAN"}));
  EXPECT_EQ(word(project_, 4, 25), 125);
  EXPECT_EQ(word(defaults_, 2, 25), 225);
}

TEST_F(OptionDefaults, OutOfRangeDefaultsSelectNoItem) {
  // Defaults from another program's data: items beyond the controls.
  set(defaults_, 2, 13, "N17", support::num(3.0));
  set(defaults_, 2, 15, "N7", integer(7));     // RG15 has three items
  set(defaults_, 2, 15, "N17", support::num(12.0));  // rounding: seven items
  set(defaults_, 2, 25, "N17", support::num(5.0));   // precision: three items
  set(defaults_, 2, 11, "N17", support::num(-1.0));
  RestoreDefaultOptions(*this, section::Parameters, {kProjectSwitchRows, kDrawingParameterRows});
  RestoreDefaultOptions(*this, section::Plan, {kPlanRows});
  // Stored as they came: the controls choose nothing, the value stays.
  EXPECT_EQ(config.optionFlags[15], 7);
  const TableContentControls table = UnpackTableContent(config);
  EXPECT_EQ(table.CBox1, -1);
  EXPECT_EQ(table.CBox2, -1);
  const DrawingOptionsControls dialog = UnpackDrawingOptions(config);
  EXPECT_EQ(dialog.RGDec, -1);
  // RG15 keeps its item when the word is not one of its items.
  const forms::SegmentOptionControls segments = forms::LoadSegmentOptionControls(config, 0.0);
  EXPECT_FALSE(segments.joiningItem.has_value());
  // In-range defaults load as items.
  set(defaults_, 2, 25, "N17", support::num(2.0));
  RestoreDefaultOptions(*this, section::Plan, {kPlanRows});
  EXPECT_EQ(UnpackDrawingOptions(config).RGDec, 2);
}

}  // namespace
