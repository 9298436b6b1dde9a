/*
 * Works out the shared behaviour of the data-entry forms from plain numbers and flags, leaving the
 * caller to apply the results. Most functions return a value or small struct; ReleaseSheetSlot and
 * SeparateCalloutLabels instead change the array they are given, and PageChangeCounter keeps its
 * own count. Callouts take two passes: PlaceCallout sets each marker and first label position,
 * then SeparateCalloutLabels moves labels that collide.
 */
#include "forms/sheet_form_rules.h"

#include <algorithm>
#include <cstdlib>

namespace forms {

// The traits are function statics, so the returned reference stays valid after the call.
const SheetKindTraits& TraitsOf(SheetKind kind) {
  static const SheetKindTraits network{"SIEĆ", "Zamknięcie grupy SIEĆ <Alt + S>",
                                       "Otwarcie grupy SIEĆ <Alt + S>", 100};
  static const SheetKindTraits route{"TRASA", "Zamknięcie grupy TRASA <Alt + T>",
                                     "Otwarcie grupy TRASA <Alt + T>", 50};
  static const SheetKindTraits segments{"ODCINKI", "Zamknięcie grupy ODCINKI <Alt + D>",
                                        "Otwarcie grupy ODCINKI <Alt + D>", 50};
  static const SheetKindTraits objects{"OBIEKTY", "Zamknięcie grupy OBIEKTY <Alt + O>",
                                       "Otwarcie grupy OBIEKTY <Alt + O>", 50};
  static const SheetKindTraits geology{"GEOLOGIA", "Zamknięcie grupy GEOLOGIA <Alt + G>",
                                       "Otwarcie grupy GEOLOGIA <Alt + G>", 50};
  switch (kind) {
    case SheetKind::Network: return network;
    case SheetKind::Route: return route;
    case SheetKind::Segments: return segments;
    case SheetKind::Objects: return objects;
    case SheetKind::Geology: return geology;
  }
  return route;
}

void ReleaseSheetSlot(SheetSlotTable& slots, std::int32_t sheetTop, SheetKind kind) {
  const int own = SheetKindNumber(kind);
  const std::int32_t s = slots[own];
  if (s == sheetTop) {
    bool otherOnTop = false;
    for (int k = 1; k <= 8; ++k) {
      if (k != own && slots[k] == sheetTop) otherOnTop = true;
    }
    if (!otherOnTop) slots[kSlotTopTaken] = 0;
  } else if (sheetTop < s && s < slots[kSlotNextFree]) {
    // The next free top only ever moves up here. With sheetTop 90 and next free 390, releasing a
    // slot at 190 makes 190 the next free top, while releasing one at 490 leaves 390.
    slots[kSlotNextFree] = s;
  }
  slots[own] = 0;
}

int ExpandedSheetHeight(int screenHeight, int formTop, int leastHeight) {
  // Screen height 768 and form top 120 give 623; a screen of 300 would give 155 and is raised to
  // the default least height of 250.
  return std::max(leastHeight, screenHeight - formTop - kExpandedBottomMargin);
}

SheetSizeStep ToggleSheetSize(bool buttonReadsExpand, int screenHeight, int formTop, int sheetHeight,
                              int leastExpandedHeight) {
  // The caption returned names the opposite action, ready to be read by the next press.
  if (buttonReadsExpand)
    return {true, kCollapseCaption, ExpandedSheetHeight(screenHeight, formTop, leastExpandedHeight)};
  return {false, kExpandCaption, sheetHeight};
}

SheetSize KeepSheetSize(int /*width*/, int height) {
  return {kSheetWidth, std::max(kSheetMinimumHeight, height)};
}

DockingChoice ChooseDocking(std::int32_t t1, std::int32_t f8, bool wasExpanded) {
  if (t1 != 1) return {};
  const bool expanded = f8 == 0 ? false : f8 == 1 ? true : wasExpanded;
  // One press turns the caption it reads into the other state.
  return {true, expanded, expanded ? kExpandCaption : kCollapseCaption};
}

bool PageChangeCounter::Count() {
  ++count_;
  // With a limit of 50, changes 1 to 50 return false and the 51st returns true and restarts the
  // count.
  if (count_ <= limit_) return false;
  count_ = 0;
  return true;
}

std::optional<std::string> ToggleEnteredValue(bool fieldEmpty, const std::string& automaticText) {
  if (!fieldEmpty) return std::nullopt;
  return automaticText;
}

int HelpRowsBottom(int records, int pageTop, int gridTop, int clientHeight) {
  return std::min(kGridRowHeight * records + pageTop + gridTop + kGridRowHeight, clientHeight - 20);
}

CalloutPlacement PlaceCallout(const HelpCallout& callout, int labelWidth, int labelHeight, int parentWidth) {
  CalloutPlacement place;
  if (callout.text.empty()) return place;
  place.visible = true;
  place.markerX = std::abs(callout.x);
  place.markerY = callout.targetY;
  // The sign of x only picks the side. For a label 120 wide, x -300 puts the marker at 300 and the
  // label from 180 to 300; x 750 in a parent 800 wide would reach 870, so that label starts at
  // 630.
  const bool leftOfMarker = callout.x < 0 || place.markerX + labelWidth > parentWidth;
  place.labelLeft = leftOfMarker ? place.markerX - labelWidth : place.markerX;
  // For a marker below labelY the label's bottom edge sits on labelY, so it does not reach down to
  // the marker: labelY 150 and height 16 give top 134.
  place.labelTop = place.markerY > callout.labelY ? callout.labelY - labelHeight : callout.labelY;
  return place;
}

void SeparateCalloutLabels(std::array<CalloutPlacement, kHelpCalloutCount>& places,
                           const std::array<int, kHelpCalloutCount>& widths,
                           const std::array<int, kHelpCalloutCount>& heights) {
  auto overlaps = [&](std::size_t a, std::size_t b) {
    const CalloutPlacement& p = places[a];
    const CalloutPlacement& q = places[b];
    // Labels collide when they are closer than kCalloutGap on both axes; exactly the gap apart is
    // enough.
    return p.labelLeft < q.labelLeft + widths[b] + kCalloutGap && q.labelLeft < p.labelLeft + widths[a] + kCalloutGap &&
           p.labelTop < q.labelTop + heights[b] + kCalloutGap && q.labelTop < p.labelTop + heights[a] + kCalloutGap;
  };
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (!places[i].visible) continue;
    // The direction is fixed before the label moves, so it cannot turn back towards its marker. A
    // label 16 high moves 18 pixels a step.
    const int step = (places[i].labelTop >= places[i].markerY ? 1 : -1) * (heights[i] + kCalloutGap);
    // Seven labels can need at most six steps past the others.
    for (std::size_t tries = 0; tries < places.size(); ++tries) {
      bool clear = true;
      // Only earlier labels are compared, and those are already final, so array order gives
      // precedence and the first shown label stays put.
      for (std::size_t j = 0; j < i && clear; ++j) clear = !places[j].visible || !overlaps(i, j);
      if (clear) break;
      places[i].labelTop += step;
    }
  }
}

}  // namespace forms
