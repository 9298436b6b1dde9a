/*
 * Answers the settings strip's questions with stateless functions over fixed tables and the item
 * numbers of the window's lists. List position is the key throughout: a text, the value stored for
 * it and the rules that depend on it are matched by index alone. Item numbers out of range fall to
 * a default instead of failing.
 */
#include "views/view_settings.h"

#include <algorithm>

#include "database/number_text.h"

namespace views {

namespace {

// Must keep the order of ScaleItemTexts and of the factors in ScaleListFactorOf. Item 3 is 500,
// which is also what kDefaultScaleItem and the fallback below stand for.
constexpr std::array<std::int32_t, kScaleItemCount> kDenominators = {100, 200, 250, 500, 1000, 2000, 5000, 10000};

bool isItem(int item, std::size_t count) { return item >= 0 && static_cast<std::size_t>(item) < count; }

}  // namespace

const std::array<const char*, kScaleItemCount>& ScaleItemTexts() {
  static const std::array<const char*, kScaleItemCount> texts = {
      "1 : 100", "1 : 200", "1 : 250", "1 : 500", "1 : 1000", "1 : 2000", "1 : 5000", "1 : 10000"};
  return texts;
}

std::int32_t ScaleDenominatorOfItem(int item) {
  return isItem(item, kDenominators.size()) ? kDenominators[static_cast<std::size_t>(item)] : 500;
}

int ScaleItemOfDenominator(std::int32_t denominator) {
  const auto* it = std::find(kDenominators.begin(), kDenominators.end(), denominator);
  return it == kDenominators.end() ? kDefaultScaleItem : static_cast<int>(it - kDenominators.begin());
}

const std::array<const char*, 4>& DetailLevelTexts() {
  static const std::array<const char*, 4> texts = {"Schematowy", "Uproszczony", "Szczegółowy", "Rzeczywisty"};
  return texts;
}

const std::array<const char*, 3>& ProfileScopeTexts() {
  static const std::array<const char*, 3> texts = {"Profil", "Odgał.", "Projekt"};
  return texts;
}

const std::array<const char*, 3>& PlanScopeTexts() {
  // Items 1 and 2 read differently here than in the profile window, so the index, not the text,
  // must be compared.
  static const std::array<const char*, 3> texts = {"Profil", "Projekt", "Temat"};
  return texts;
}

std::string ScopeCaption(int item) {
  switch (item) {
    case kScopeBranches: return "Podgląd tras projektu";
    case kScopeProject: return "Podgląd tras tematu";
    default: return "Podgląd trasy profilu";
  }
}

const std::array<const char*, 3>& BoundaryTexts() {
  static const std::array<const char*, 3> texts = {"Całość", "do gr. dz.", "od gr. dz."};
  return texts;
}

RangeLabels RangeLabelsOf(int scopeItem) {
  if (scopeItem == kScopeProfile) return {"Od PZ:", "Do PZ:"};
  return {"Od nr:", "Do nr:"};
}

std::vector<std::string> FromRangeList(const std::vector<std::string>& all, std::string_view toChoice) {
  if (toChoice.empty()) return all;
  // The first match ends the list: of A, B, C with "C" chosen, A and B remain, and with "A" chosen
  // none do. A missing choice gives end() and so the whole list.
  const auto end = std::find(all.begin(), all.end(), toChoice);
  return {all.begin(), end};
}

std::vector<std::string> ToRangeList(const std::vector<std::string>& all, std::string_view fromChoice) {
  if (fromChoice.empty()) return all;
  const auto at = std::find(all.begin(), all.end(), fromChoice);
  // Needed before the at + 1 below, which would step past the end for a choice that is not in the
  // list.
  if (at == all.end()) return all;
  return {at + 1, all.end()};
}

VerticalScaleEntry VerticalScaleFromEntry(std::string_view text) {
  VerticalScaleEntry entry;
  entry.text = text.empty() ? std::string("100") : std::string(text);
  // Parses entry.text rather than the argument, so an empty field stores 100 along with showing
  // it.
  entry.stored = static_cast<std::int32_t>(database::Round(database::ParseFloatText(entry.text)));
  return entry;
}

bool ColumnCountEnabled(int scopeItem) { return scopeItem == kScopeBranches || scopeItem == kScopeProject; }

bool RowCountEnabled(int scopeItem, int columns) { return ColumnCountEnabled(scopeItem) && columns > 0; }

bool VariantSwitchesEnabled(int scopeItem) { return scopeItem == kScopeProject; }

std::string FrameLengthHint(double extentMaxX) {
  // Ten extent units make a centimetre: 1234 reads as 123.4cm.
  return "Całkowita długość rysunku z ramką:  " + database::FloatToFixedText(extentMaxX / 10.0, database::Decimals(1)) +
         "cm";
}

std::uint32_t PaneColour(int paintItem) {
  switch (paintItem) {
    case 1: return 0xC0C0C0;
    case 2: return 0x000000;
    default: return 0xFFFFFF;
  }
}

// Black (item 2) gets the brighter green; both light colours get the darker one.
std::uint32_t HighlightColour(int paintItem) { return paintItem == 2 ? 0x00FF00 : 0x008000; }

PaneCursor PaneCursorFor(bool editorShown, int paintItem) {
  if (!editorShown) return PaneCursor::Hand;
  return paintItem == 2 ? PaneCursor::Arrow : PaneCursor::Cross;
}

int GeneratorPanelLeft(int statusStripLeft, int formWidth, int panelWidth, int listWidth) {
  // With the strip at 900, a form of 1280, a panel of 400 and a list of 200, the limit 680 wins.
  // The outer max comes last, so a form too narrow for both gives 0.
  return std::max(0, std::min(statusStripLeft, formWidth - panelWidth - listWidth));
}

// A drawing panel 1400 wide and a print panel of 300 give 724; at 800 wide the result is 500.
int PrintPanelLeft(int viewPanelWidth, int panelWidth) { return std::min(1024, viewPanelWidth) - panelWidth; }

int ViewHelpSheetNumber(bool plan, bool generatorShown) {
  if (generatorShown) return 22;
  return plan ? 20 : 21;
}

}  // namespace views
