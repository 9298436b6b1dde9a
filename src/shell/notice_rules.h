#pragma once
// Decisions of the wait notice and the status hint that need no window: which
// form the notice takes, what a hint kind shows and whether it is on, where
// the hint strip stands, and when it goes away.

#include <array>
#include <string>
#include <string_view>

#include "database/services/status_hint.h"
#include "database/tables_config.h"

namespace shell {

// ---- Wait notice ----------------------------------------------------------

// Drawn in place on a sheet (the main window's open desktop, a data-entry
// form, a preview) or as a small window of its own over anything else.
enum class WaitNoticeForm { Panel, Window };

WaitNoticeForm chooseWaitNoticeForm(bool activeIsMainWindow, bool desktopOpen,
                                    bool activeIsOtherSheet);

inline constexpr int kWaitPanelWidth = 420;
inline constexpr int kWaitPanelHeight = 120;

// The panel is centred in its parent (integer division toward zero).
struct PanelPlace {
  int left = 0, top = 0;
};
PanelPlace placeWaitPanel(int parentWidth, int parentHeight);

// Replaces the shown line unless the new one is "-".
void applyWaitLine(std::string& shown, std::string_view incoming);

// ---- Status hint ----------------------------------------------------------

// " Podpowiedź:", " Wskazówka:", " Komunikat:", " Ostrzeżenie:"; empty for a
// kind outside 1..4.
std::string_view hintCaption(database::HintKind kind);

// The switches "P1".."P4" of the configuration table, in kind order. A kind
// shows only while its switch holds 1.
struct HintSwitches {
  std::array<int, 4> values{1, 1, 1, 1};
  bool allows(database::HintKind kind) const;
};

// The switches as the configuration row holds them now; an empty field is off.
HintSwitches HintSwitchesFrom(const database::ConfigSettings& config);

// Where the hint strip goes.
enum class HintTarget {
  MainWindowBelowBar,  // the main window with its desktop open
  BelowFoldedBar,      // the main window folded to its bar: a window of its own under the bar
  PreviewPane,         // the drawing pane of the plan or profile view
  TopOfTarget,         // anything else (a sheet): the top edge of the target
};

inline constexpr int kHintCreatedHeight = 41;
inline constexpr int kHintHeight = 55;
inline constexpr int kMainBarHeight = 55;  // the collapsed height of the main window's bar

// The strip of one line: the kind word and the text side by side.
inline constexpr int kHintLineHeight = 24;

struct HintPlace {
  int top = 0, width = 0, height = kHintHeight;
  bool yellow = false;  // on a preview, to stand out of the drawing
  // On a low preview pane: the kind word and the text on one line at the
  // pane's bottom edge, the text shortened with "..." where it is longer.
  bool oneLine = false;
};

// targetHeight is the pane's height for PreviewPane and the main window's
// outer height (frame and bar) for BelowFoldedBar, where the top is measured
// from the frame's top edge. A strip that was still
// up keeps its full height when it moves, so a second hint on a preview
// stands 14 px higher than the first. On a preview pane where the strip of
// two lines would take more than a quarter of the drawing, the strip keeps
// to one line.
HintPlace placeStatusHint(HintTarget target, int targetWidth, int targetHeight,
                          bool stripAlreadyUp);

// When the strip goes away: 7 s after the last hint, 7 s more once when a
// caller asks for it, 10 ms after the pointer touches the kind word.
class HintLifetime {
 public:
  static constexpr int kPeriodMs = 7000;
  static constexpr int kAtOnceMs = 10;

  // A hint was shown: the timer runs a fresh period.
  void shown();
  // The caller wants the strip kept for one more period after this one.
  void keepOneMorePeriod() { extraPeriod_ = true; }
  // The pointer moved over the kind word.
  void pointerOverCaption();

  enum class Tick { KeepStrip, RemoveStrip };
  // The timer fired, or a caller asked to hide the strip. After KeepStrip the
  // timer runs one more period.
  Tick tick();
  // The strip was removed by other means.
  void removed();

  bool timerRunning() const { return running_; }
  int intervalMs() const { return interval_; }

 private:
  bool running_ = false;
  bool extraPeriod_ = false;
  int interval_ = kPeriodMs;
};

}  // namespace shell
