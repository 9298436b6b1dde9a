#pragma once
// The layers, text styles and hatching of a project as the dialog
// "Konfiguracja rysunku" (`TFormDwg`) shows and edits them. The 28
// drawing-configuration rows are split between two grids (rows 1..14 with
// "N2" = -1, rows 15..28 with "N2" = -2); each tab binds the grids' four
// columns to other fields of the same rows and gives the rows other
// captions. This file holds what the tabs show, the route colour, the copy
// keys and the copies from and to the defaults of the network kind; the
// window binds its widgets to it.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace db {
class Dataset;
}

namespace settings {

enum class DrawingConfigTab : int { Layers = 0, Texts = 1, Hatching = 2 };
// `RGStyl`: which text styles the "TEKSTY" tab shows (the items "Plan",
// "Profil" in this order).
enum class TextStyleChoice : int { Plan = 0, Profile = 1 };

inline constexpr int kDrawingConfigTabCount = 3;
inline constexpr int kGridRows = 14;  // rows per grid
inline constexpr int kGridColumns = 4;

// The tab's word as the confirmations and the report name it.
const char* DrawingConfigTabWord(DrawingConfigTab tab);

struct DrawingConfigPage {
  // The fields of the four columns of both grids and their titles.
  std::array<const char*, kGridColumns> fields;
  std::array<const char*, kGridColumns> titles;
  // The captions of the group boxes over rows 1..14 and 15..28.
  const char* leftGroup;
  const char* rightGroup;
  // Caption of row n at [n - 1], and whether it is shown disabled.
  std::array<const char*, 2 * kGridRows> captions;
  std::array<bool, 2 * kGridRows> grey;
  // The right grid's columns the user may edit; the others are drawn yellow.
  std::array<bool, kGridColumns> rightEditable;
  bool routeColourShown;  // "Kolor trasy ..." and the colour swatches
  bool notesShown;        // the two notes on the width factor
  bool styleChoiceShown;  // `RGStyl`
  int sheetNumber;        // the help sheet `NrArkusza`
};

// What the tab (with the style choice, for "TEKSTY") shows.
DrawingConfigPage DrawingConfigPageOf(DrawingConfigTab tab, TextStyleChoice style);

// The fields whose value the copy keys never copy: the names.
bool IsDrawingConfigNameField(const std::string& field);

// --- route colour (`EditNr`, project field "N10") --------------------------

// What the edit shows of the stored number when the dialog loads: "0" for a
// number outside 1..255.
std::string RouteColourText(std::int64_t stored);

struct RouteColourEntry {
  std::int32_t stored;   // the project's "N10"
  std::string shown;     // the edit's text afterwards
  bool textChanged;      // the edit must be set to `shown`
};
// A typed route colour: the absolute rounded number; 1..255 is stored and
// shown as typed, 0 (also a text that is no number) stores 0 and empties
// the edit, above 255 stores and shows 255.
RouteColourEntry EnterRouteColour(const std::string& typed);

// --- copy keys (Ctrl+Up, Ctrl+Down, Ctrl+PgUp, Ctrl+PgDn) -------------------

enum class CopyKey { Up, Down, PageUp, PageDown };

// Copies the text of `field` of the grid table's current row to the next
// row (Down), the previous one (Up), or after `confirm` to every following
// (PageDown) or preceding (PageUp) row of the table's view. A pending edit
// is posted first; the names are never copied; the table is back on the
// row it started from. Returns the rows changed. The caller holds the busy
// flag and reloads and redraws once afterwards.
int CopyDrawingConfigValue(db::Dataset& table, const std::string& field, CopyKey key,
                           const std::function<bool()>& confirm);

// `SetDrawingConfigCell`: the field of that number of the current row set
// from the text and posted; fields other than the drawing properties set
// nothing.
bool SetDrawingConfigCell(db::Dataset& table, int fieldNumber, const std::string& text);

// --- defaults of the network kind ("CONFIG1.DB") ----------------------------

enum class ConfigDefaultsDirection { IntoProject, IntoDefaults };

// Copies the fields of the tab ("WARSTWY": N9, N32, N10, N18; "TEKSTY" the
// profile and the plan styles together: N11, N33, N19, N20, N35, N36, N23,
// N24; "KRESKOWANIE": N31, N34, N21, N22) of rows 1..28 between the
// defaults of one network kind and the project's rows, matched by position
// after each set's header row; on "WARSTWY" also the route colour between
// the defaults' header row ("N10") and the project record ("N10"). A set
// that ends early ends the copy. Returns the rows copied.
int CopyDrawingConfigDefaults(db::Dataset& defaults, db::Dataset& projectRows, db::Dataset& projectRecord,
                              DrawingConfigTab tab, ConfigDefaultsDirection direction);

// `BuildConfigCaption`: the title of a settings sheet with the project it
// belongs to, "<title>,   Projekt: <number>  <name>".
std::string ConfigCaption(const std::string& title, const std::string& projectNumber,
                          const std::string& projectName);

// --- help overlay --------------------------------------------------------------

struct DrawingConfigCallout {
  int x, y, textY;
  const char* text;  // empty: not shown
};
struct DrawingConfigHelp {
  const char* title;
  std::array<DrawingConfigCallout, 7> callouts;
};
DrawingConfigHelp DrawingConfigHelpOf(DrawingConfigTab tab);

}  // namespace settings
