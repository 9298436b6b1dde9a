#pragma once
// The instruction form's decisions: its list of demonstration steps shown
// and hidden behind the toggle button, the demonstration speed kept in the
// configuration, and the three commands that bring the form up (the main
// menu's "Edytor" and the help menu's "Charakterystyka projektu" and
// "Ilustracja wprowadzania danych ...").

#include <cstdint>
#include <string_view>

namespace database {
class ConfigSettings;
}

namespace shell {

namespace instruction_text {
inline constexpr std::string_view ListHint = "Wykaz edycji automatycznej";
inline constexpr std::string_view ListOffHint = "Wyłączenie wykazu edycji automatycznej";
}  // namespace instruction_text

// The form as its commands see it (the window implements it).
class InstructionFormWindow {
 public:
  virtual ~InstructionFormWindow() = default;
  virtual bool FormVisible() = 0;
  virtual void ShowForm() = 0;
  // Closing only hides the form; it keeps its page and panel.
  virtual void CloseForm() = 0;
  virtual bool ListVisible() = 0;
  virtual void SetListVisible(bool visible) = 0;
  // The toggle button's state and hint.
  virtual void SetListButton(bool down, std::string_view hint) = 0;
  virtual void SetSpeedSlider(int position) = 0;
  virtual void Repaint() = 0;
  virtual void Pause(int milliseconds) = 0;
};

// The slider's range: 0 slowest, 10 fastest.
inline constexpr int kSlowestSpeed = 0, kFastestSpeed = 10;

// The toggle button: hides a visible list, or shows it with the slider at
// the stored speed.
void ToggleDemoList(InstructionFormWindow& form, const database::ConfigSettings& config);
// The slider moved: the speed is stored at once.
void StoreDemoSpeed(database::ConfigSettings& config, int position);

// "Edytor": closes a visible form or shows it; a shown list keeps its
// button down.
void ToggleInstructionForm(InstructionFormWindow& form);
// "Charakterystyka projektu": the instruction pages without the list.
void ShowInstructionPages(InstructionFormWindow& form);
// "Ilustracja wprowadzania danych ...": the pages' command, then the list
// shown after a short pause.
void ShowDemoList(InstructionFormWindow& form, const database::ConfigSettings& config);

}  // namespace shell
