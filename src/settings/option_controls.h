#pragma once
// The drawing option words as the settings windows show them. Each window
// that sets option bits has a plain struct of its controls' states (a check
// box's check, a radio group's item index, an edit's text); packing turns
// the states into the words of the rows the window owns and unpacking turns
// the words back into states. Both walk one table per window that pairs
// every control with its named bit, so a control and its bit cannot drift
// apart, and the windows bind their widgets to the structs by the control
// names the tables carry.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "database/drawing_config.h"
#include "database/option_bits.h"

namespace settings {

using database::OptionBit;

// The drawing options dialog `TFormOpcje`: rows 12, 13, 17 (bits 0-1), 19,
// 20, 22, 23, 24, 27 and 28, the values of rows 1, 5, 6, 12, 13, 18, 23 and
// 25, and the frame distances of rows 1..7 and 10.
struct DrawingOptionsControls {
  // Row 12.
  bool CB1201 = false, CB1202 = false;
  int RG1203 = 0;
  bool CB1204 = false;
  int RG1205 = 0;
  bool CB1206 = false;
  int RG1207 = 0;
  bool CB1208 = false;
  int RG1209 = 0;
  bool CB1210 = false;
  int RG1211 = 0;
  bool CB1212 = false;
  int RG1213 = 0;
  bool CB1214 = false, CB1215 = false;
  int RG1212 = 0;
  // Row 13.
  bool CB1301 = false, CB1302 = false, CB1303 = false, CB1304 = false, CB1305 = false, CB1306 = false,
       CB1307 = false, CB1308 = false, CB1309 = false, CB1216 = false;
  // Row 17, group "Odnośnik dodatkowych punktów terenu".
  bool CB1701 = false, CB1702 = false;
  // Row 19.
  bool CB1905 = false;
  // Row 20.
  bool CB2001 = false, CB2002 = false, CB2003 = false, CB2004 = false, CB2005 = false, CB2006 = false,
       CB2007 = false;
  // Row 22.
  int RG2201 = 0, RG2202 = 0, RG2203 = 0;
  // Row 23; bit 0 is set when CB2301 is NOT checked.
  bool CB2301 = false, CB2302 = false, CB2303 = false;
  // Row 24.
  bool CB2401 = false, CB2402 = false, CB2403 = false, CB2404 = false, CB2405 = false, CB2406 = false,
       CB2407 = false, CB2408 = false, CB2409 = false, CB2410 = false;
  // Rows 27 and 28, "Wielkie litery".
  bool CB2701 = false, CB2702 = false, CB2703 = false, CB2704 = false, CB2705 = false, CB2706 = false,
       CB2707 = false;
  bool CB2801 = false, CB2802 = false, CB2803 = false, CB2804 = false, CB2805 = false, CB2806 = false,
       CB2807 = false;

  // Values. A combo box or radio group item of -1 chooses nothing (the
  // stored value lies outside the items).
  int ComboBox1 = -1, ComboBox5 = -1, ComboBox6 = -1;  // corners 0..3
  std::string Edit12, Edit13, Edit18, Edit23;
  int RGDec = -1;  // "2", "3", "4"

  // Group "Ramka rysunkowa": EditR1..EditR7 in cm, and CBRamka10.
  std::string EditR1, EditR2, EditR3, EditR4, EditR5, EditR6, EditR7;
  bool CBRamka10 = false;
};

// The profile table configuration `TFormTab`: rows 1..10 and the rounding
// combo boxes (values of rows 11 and 15).
struct TableContentControls {
  bool CB101 = false, CB102 = false, CB103 = false, CB104 = false, CB105 = false, CB106 = false,
       CB107 = false, CB108 = false, CB109 = false, CB110 = false, CBLiniaPP = false, CBZmianaPP = false,
       CBSpadkiPZ = false, CBLiniaSP = false, CBNrProfilu = false, CBZRTi = false;
  bool CB201 = false, CB202 = false;
  // "Dane dodatkowe": [row - 3][group] is check box CB<row>0<group + 1>.
  bool additional[8][6] = {};
  int CBox1 = -1, CBox2 = -1;  // rounding steps 0..6
};

// The main window's project switches: row 11 and row 14.
struct ProjectSwitchControls {
  bool CB1101 = false;
  int CmBoxZg = 0;
  bool CB1103 = false;
  int RG1104 = 0;
  bool CB1106 = false, CB1107 = false;
  int CmBoxTeren = 0, CmBoxSp = 0;
  bool CB1120Sp = false;
  int RG1401 = 0;
};

// The geology form `TFormGeologia`: row 16 (bits 1 and 2), row 17 (bits
// 2..6) and the corners of rows 2 and 3.
struct GeologyOptionControls {
  int RG2 = 0, RG3 = 0;
  bool CB1703 = false, CB1704 = false, CB1705 = false, CB1706 = false, CB1707 = false;
  int ComboBox2 = -1, ComboBox3 = -1;
};

// The plan settings of `TFormView` (rows 18, 25 and 26) are packed by the
// plan panel's own table (views/plan_options.h) over the same named bits.

// One control of a window bound to its bit: a check box (`checked`), a
// two-item radio group (`item`, item 1 sets the bit) or a check box whose
// bit is set when it is clear.
template <class Controls>
struct BitControl {
  const char* name;
  OptionBit bit;
  bool Controls::*checked = nullptr;
  int Controls::*item = nullptr;
  bool inverted = false;
};

std::span<const BitControl<DrawingOptionsControls>> DrawingOptionsBits();
std::span<const BitControl<TableContentControls>> TableContentBits();  // rows 1 and 2
std::span<const BitControl<ProjectSwitchControls>> ProjectSwitchBits();
std::span<const BitControl<GeologyOptionControls>> GeologyOptionBits();

// The words of the dialog's rows from its controls. Rows the dialog packs
// whole (12, 13, 19, 20, 22, 23, 24, 27, 28) get only the bits of their
// controls; row 19 is thus the bit of CB1905 alone.
std::int32_t PackDrawingOptions(const DrawingOptionsControls& c, int row);
// Row 17: bits 0-1 from the dialog when it is open, else kept from the
// current word; bits 2..6 from the geology form.
std::int32_t PackGeologyRow17(const DrawingOptionsControls* dialog, const GeologyOptionControls& geology,
                              std::int32_t currentWord);
// Row 16: bits 1 and 2 alone.
std::int32_t PackGeologyRow16(const GeologyOptionControls& geology);
std::int32_t PackTableContent(const TableContentControls& c, int row);  // rows 1..10
// Row 11 as the main window stores it: bits 0-3, 7, 8 and 11 from the
// switches; CB1106 and CB1107, which it shows, are not packed. Row 14: RG1401.
std::int32_t PackProjectSwitches(const ProjectSwitchControls& c, int row);

// The controls from the option arrays (`LoadDrawingOptions`,
// `LoadOptionValueControls`, `LoadProjectOptionControls`,
// `LoadGeologyOptionControls`): every control
// that the words and values set; CB1204 and RG1205 (hidden) are not set
// from the word and keep what `keep` holds.
DrawingOptionsControls UnpackDrawingOptions(const database::DrawingConfig& config,
                                            const DrawingOptionsControls& keep = {});
TableContentControls UnpackTableContent(const database::DrawingConfig& config);
ProjectSwitchControls UnpackProjectSwitches(const database::DrawingConfig& config);
GeologyOptionControls UnpackGeologyOptions(const database::DrawingConfig& config);

// The value that a window's value control stores (`StoreOptionValue`): the
// combo box item of rows 1, 5, 6 and the radio item of row 25 as numbers,
// the typed numbers of rows 12, 13, 18, 21, 22 and 23. Nothing for a row
// without a value control of the dialog, or for an item of -1.
std::optional<double> DrawingOptionValue(const DrawingOptionsControls& c, int row);
// The frame distance of rows 1..7 and 10 in millimetres (`StoreFrameDistance`):
// the typed centimetres x 10; row 10 is 1 when CBRamka10 is checked.
std::optional<double> FrameDistance(const DrawingOptionsControls& c, int row);

// The texts of the value edits: one decimal with the user's separator, empty
// for 0 unless `zeroShown` (Edit23).
std::string OptionValueText(double value, bool zeroShown = false);
// A stored item as a control item: the rounded value when it is one of the
// `count` items, else -1.
int ItemOf(double value, int count);

}  // namespace settings
