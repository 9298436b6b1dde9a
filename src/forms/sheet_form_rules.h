#pragma once
// The rules every data-entry form shares, decided without widgets: which
// sheet kind a form is, how its placement slot is given back, how tall it
// is expanded or collapsed, how it docks when it opens, when the page-change
// counter shows its hint, what Ctrl+Enter writes into a cell, and where the
// rows of a help page end. The form base of the UI library applies them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace forms {

// The main window knows each data-entry form by its kind; the number picks
// the form's placement slot, auto-advance switch and help pages.
enum class SheetKind : std::int32_t {
  Network = 2,
  Route = 3,
  Segments = 4,
  Objects = 5,
  Geology = 6,
};

inline constexpr std::int32_t SheetKindNumber(SheetKind kind) { return static_cast<std::int32_t>(kind); }

// What the main window shows of a sheet kind: the group name its caption is
// built from, the hints of its group button, and after how many page changes
// the Ctrl+arrow hint is given.
struct SheetKindTraits {
  const char* groupName;  // "TRASA"
  const char* openHint;   // "Zamknięcie grupy TRASA <Alt + T>"
  const char* closedHint; // "Otwarcie grupy TRASA <Alt + T>"
  int pageChangeLimit;
};
const SheetKindTraits& TraitsOf(SheetKind kind);

// The main window's placement table: element 0 the top-slot-taken flag,
// elements 1..10 the top of each kind's slot (0 = none), element 11 the
// next free top.
using SheetSlotTable = std::array<std::int32_t, 12>;
inline constexpr int kSlotTopTaken = 0;
inline constexpr int kSlotNextFree = 11;

// Gives back the slot of a closing sheet: the top slot becomes free when no
// other kind (1..8) sits there, a lower slot between the top and the next
// free position becomes the next free position; the kind's slot is then 0.
void ReleaseSheetSlot(SheetSlotTable& slots, std::int32_t sheetTop, SheetKind kind);

// Captions of the expand button `SBTop` and its hint.
inline constexpr const char* kExpandCaption = "Rozwiń";
inline constexpr const char* kCollapseCaption = "Zwiń";
inline constexpr const char* kExpandButtonHint = "<F11>";

// Heights of a sheet: expanded to the screen's bottom less 25 pixels, never
// lower than its least expanded height (250, or a sheet's own); collapsed to
// the main window's SheetHeight.
inline constexpr int kExpandedBottomMargin = 25;
inline constexpr int kExpandedMinimumHeight = 250;
int ExpandedSheetHeight(int screenHeight, int formTop, int leastHeight = kExpandedMinimumHeight);

// What one press of `SBTop` does: the caption it reads decides.
struct SheetSizeStep {
  bool expanded = false;     // the state after the press
  const char* caption = "";  // "Zwiń" when expanded, else "Rozwiń"
  int height = 0;
};
SheetSizeStep ToggleSheetSize(bool buttonReadsExpand, int screenHeight, int formTop, int sheetHeight,
                              int leastExpandedHeight = kExpandedMinimumHeight);

// The size a sheet keeps whatever the user drags: 800 wide, at least 120 high.
inline constexpr int kSheetWidth = 800;
inline constexpr int kSheetMinimumHeight = 120;
struct SheetSize {
  int width = 0;
  int height = 0;
};
SheetSize KeepSheetSize(int width, int height);

// Docking when a sheet opens: with the configuration value T1 = 1 the sheet
// moves to the main window's left edge and its slot, and takes its expansion
// from F8 (0 collapsed, 1 expanded, other: the state it had). The caption is
// what `SBTop` is set to before one press of it gives that state.
struct DockingChoice {
  bool dock = false;
  bool expanded = false;
  const char* captionBeforePress = "";
};
DockingChoice ChooseDocking(std::int32_t t1, std::int32_t f8, bool wasExpanded);

// The page-change counter of a form: every page change counts; the change
// that takes it over the form's limit restarts it and gives the hint.
inline constexpr const char* kPageChangeHint =
    "Przechodzenie do sąsiednich kart umożliwiają klawisze: <Ctrl + strzałka>";
class PageChangeCounter {
 public:
  explicit PageChangeCounter(int limit) : limit_(limit) {}
  // Counts one change; true when the hint is due (the count starts again).
  bool Count();
  void Reset() { count_ = 0; }
  int count() const { return count_; }
  int limit() const { return limit_; }

 private:
  int limit_;
  int count_ = 0;
};

// Ctrl+Enter on a cell: a field that holds a value is emptied (back to the
// automatic value); an empty field receives its automatic value as an
// entered one. nullopt: empty the field.
std::optional<std::string> ToggleEnteredValue(bool fieldEmpty, const std::string& automaticText);

// One callout of a help page: its text (empty hides it), the x of its target
// (a column position; negative puts the label left of its marker), the y of
// the target and the y of the label.
struct HelpCallout {
  std::string text;
  int x = 0;
  int targetY = 0;
  int labelY = 0;
};
inline constexpr int kHelpCalloutCount = 7;
struct HelpPage {
  std::string title;  // into the main window's `LabelArkusz`
  std::array<HelpCallout, kHelpCalloutCount> callouts;
};

// The y just below a grid's rows, where help targets under the title row
// point: 21 pixels a row below the page and grid tops and the title row, at
// most 20 pixels above the client's bottom.
inline constexpr int kGridRowHeight = 21;
int HelpRowsBottom(int records, int pageTop, int gridTop, int clientHeight);

// Where a callout's marker and label go (the help overlay places them): the
// marker is centred on (|x|, target y); the label starts at the marker's x,
// or ends there when x is negative or the label would overflow the parent;
// its top is at the label y, less its height when the marker lies below.
struct CalloutPlacement {
  bool visible = false;
  int markerX = 0, markerY = 0;  // centre
  int labelLeft = 0, labelTop = 0;
};
CalloutPlacement PlaceCallout(const HelpCallout& callout, int labelWidth, int labelHeight, int parentWidth);

// Labels whose texts are wider in our font than the page expected would
// cover each other: each shown label, in order, moves on away from its
// marker (down when it hangs below the marker, up when above) in steps of its
// height and a gap until it overlaps no label placed before it.
inline constexpr int kCalloutGap = 2;
void SeparateCalloutLabels(std::array<CalloutPlacement, kHelpCalloutCount>& places,
                           const std::array<int, kHelpCalloutCount>& widths,
                           const std::array<int, kHelpCalloutCount>& heights);

}  // namespace forms
