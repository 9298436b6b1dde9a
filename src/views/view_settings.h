#pragma once
// The settings strip of the plan and profile windows as rules without
// widgets: the items of the scale and detail lists and what each stores,
// the captions that follow the profile scope, the range lists, the vertical
// scale entry, the sheet-layout spins, the frame-length hint and the window
// colours. The windows fill their controls from these and store what they
// return.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace views {

// "Skala" (`CmBoxSkalaX`): "1 : 100" .. "1 : 10000".
inline constexpr int kScaleItemCount = 8;
inline constexpr int kDefaultScaleItem = 3;  // "1 : 500"
const std::array<const char*, kScaleItemCount>& ScaleItemTexts();
// The denominator an item stores in the project record; 500 for anything
// that is not an item.
std::int32_t ScaleDenominatorOfItem(int item);
// The item a stored denominator selects; "1 : 500" for any other value.
int ScaleItemOfDenominator(std::int32_t denominator);
// (1000 / N of an item: ScaleListFactorOf, views/viewport.h.)

// "Rysunek" (`CmBoxRysunek`, the detail level).
const std::array<const char*, 4>& DetailLevelTexts();

// "Profil", "Odgał.", "Projekt" of the profile window's `RGTrasa` and what
// the plan window's hidden group would read.
inline constexpr int kScopeProfile = 0;
inline constexpr int kScopeBranches = 1;
inline constexpr int kScopeProject = 2;
const std::array<const char*, 3>& ProfileScopeTexts();
const std::array<const char*, 3>& PlanScopeTexts();
// The window's caption after the scope changed: "Podgląd trasy profilu",
// "Podgląd tras projektu", "Podgląd tras tematu".
std::string ScopeCaption(int item);

// "Całość", "do gr. dz.", "od gr. dz." (`RGGranica`).
const std::array<const char*, 3>& BoundaryTexts();

// Labels of the range lists: point names in the profile scope, profile
// numbers otherwise.
struct RangeLabels {
  const char* from;
  const char* to;
};
RangeLabels RangeLabelsOf(int scopeItem);

// The range lists: "od" lists the entries up to, not including, the one
// chosen in "do" (all when nothing is chosen there); "do" lists the entries
// after the one chosen in "od" (all when nothing is chosen). An entry that
// does not occur leaves the list whole.
std::vector<std::string> FromRangeList(const std::vector<std::string>& all, std::string_view toChoice);
std::vector<std::string> ToRangeList(const std::vector<std::string>& all, std::string_view fromChoice);

// Enter in "Skala pionowa 1 :": an empty field reads "100"; the number the
// text holds, rounded, is stored (0 for a text that is no number).
struct VerticalScaleEntry {
  std::string text;
  std::int32_t stored = 0;
};
VerticalScaleEntry VerticalScaleFromEntry(std::string_view text);

// "Kolumny" is offered for the branch and project scopes; "Wiersze" only
// when in addition the column count is above 0.
bool ColumnCountEnabled(int scopeItem);
bool RowCountEnabled(int scopeItem, int columns);
// "Wariantowo" and "Rysuj od bieżącego" for the project scope only.
bool VariantSwitchesEnabled(int scopeItem);

// "Długość ramki": "Całkowita długość rysunku z ramką:  " followed by the
// drawing's right extent in centimetres with one decimal and "cm".
std::string FrameLengthHint(double extentMaxX);

// The window colour "białe", "szare", "czarne" (`RGPaint`) as RGB, and the
// colour of the editor's highlights on it.
std::uint32_t PaneColour(int paintItem);
std::uint32_t HighlightColour(int paintItem);
// The pane cursor: the hand while the editor is off; the arrow on a black
// window and the cross on a white or grey one while it is on.
enum class PaneCursor { Hand, Arrow, Cross };
PaneCursor PaneCursorFor(bool editorShown, int paintItem);

// The generator panel's left edge in the window: the status strip's left,
// but never so far right that the panel and the list beside it leave the
// window, and never negative.
int GeneratorPanelLeft(int statusStripLeft, int formWidth, int panelWidth, int listWidth);

// The print panel's left edge: its right edge at 1024 or at the right edge
// of a narrower drawing panel.
int PrintPanelLeft(int viewPanelWidth, int panelWidth);

// The help-sheet number of a view: 22 while the generator panel shows, else
// 20 for the plan and 21 for the profile.
int ViewHelpSheetNumber(bool plan, bool generatorShown);

}  // namespace views
