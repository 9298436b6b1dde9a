/*
 * Turns plain flags, sizes and kind numbers into answers that the caller applies, so no window or
 * timer is touched here. The hint functions share the kind numbers 1 to 4: HintSwitchesFrom reads
 * a switch for each, allows() tests one and hintCaption gives its word. HintLifetime holds state
 * from one event to the next, and its caller runs the real timer by timerRunning() and
 * intervalMs().
 */
#include "shell/notice_rules.h"

namespace shell {

WaitNoticeForm chooseWaitNoticeForm(bool activeIsMainWindow, bool desktopOpen,
                                    bool activeIsOtherSheet) {
  if ((activeIsMainWindow && desktopOpen) || activeIsOtherSheet) return WaitNoticeForm::Panel;
  return WaitNoticeForm::Window;
}

PanelPlace placeWaitPanel(int parentWidth, int parentHeight) {
  return {(parentWidth - kWaitPanelWidth) / 2, (parentHeight - kWaitPanelHeight) / 2};
}

void applyWaitLine(std::string& shown, std::string_view incoming) {
  if (incoming != "-") shown = std::string(incoming);
}

std::string_view hintCaption(database::HintKind kind) {
  switch (static_cast<int>(kind)) {
    case 1: return " Podpowiedź:";
    case 2: return " Wskazówka:";
    case 3: return " Komunikat:";
    case 4: return " Ostrzeżenie:";
    default: return {};
  }
}

bool HintSwitches::allows(database::HintKind kind) const {
  const int k = static_cast<int>(kind);
  // Keeps k - 1 within the four slots. A switch holding anything but 1, such as 2 or -1, counts as
  // off.
  if (k < 1 || k > 4) return false;
  return values[static_cast<std::size_t>(k - 1)] == 1;
}

HintSwitches HintSwitchesFrom(const database::ConfigSettings& config) {
  HintSwitches s;
  for (int kind = 1; kind <= 4; ++kind)
    s.values[static_cast<std::size_t>(kind - 1)] = config.integerOr(database::cfg::hintKind(kind), 0);
  return s;
}

HintPlace placeStatusHint(HintTarget target, int targetWidth, int targetHeight,
                          bool stripAlreadyUp) {
  HintPlace p;
  p.width = targetWidth - 2;
  switch (target) {
    case HintTarget::MainWindowBelowBar:
      p.top = kMainBarHeight;
      break;
    case HintTarget::BelowFoldedBar:
      p.top = targetHeight;
      break;
    case HintTarget::PreviewPane: {
      // On a pane 400 high the first strip stands at 400 - 41 - 25 = 334, a later one at 400 - 55
      // - 25 = 320. The one-line form starts below 4 * (41 + 25) = 264: a pane of 263 gets top
      // 239, a pane of 264 keeps two lines.
      const int previousHeight = stripAlreadyUp ? kHintHeight : kHintCreatedHeight;
      p.top = targetHeight - previousHeight - 25;
      p.yellow = true;
      // What the first strip covers of the drawing, with the gap under it.
      if (4 * (kHintCreatedHeight + 25) > targetHeight) {
        p.oneLine = true;
        p.height = kHintLineHeight;
        p.top = targetHeight - p.height;
      }
      break;
    }
    case HintTarget::TopOfTarget:
      p.top = 0;
      break;
  }
  return p;
}

void HintLifetime::shown() {
  running_ = true;
  interval_ = kPeriodMs;
}

void HintLifetime::pointerOverCaption() {
  if (!running_) return;
  interval_ = kAtOnceMs;
}

HintLifetime::Tick HintLifetime::tick() {
  // Reset first, so that the 10 ms set by pointerOverCaption() do not carry over into an extra
  // period.
  interval_ = kPeriodMs;
  if (extraPeriod_) {
    extraPeriod_ = false;
    running_ = true;
    return Tick::KeepStrip;
  }
  running_ = false;
  return Tick::RemoveStrip;
}

void HintLifetime::removed() {
  running_ = false;
  interval_ = kPeriodMs;
}

}  // namespace shell
