/*
 * Drives the instruction form through its window interface. Visibility is read back from the
 * window at each decision, so no state is held here, and the speed passes between slider and
 * configuration clamped to 0..10.
 */
#include "shell/instruction_form.h"

#include <algorithm>

#include "database/tables_config.h"

namespace shell {

void ToggleDemoList(InstructionFormWindow& form, const database::ConfigSettings& config) {
  if (form.ListVisible()) {
    form.SetListButton(false, instruction_text::ListHint);
    form.SetListVisible(false);
    return;
  }
  form.SetListButton(true, instruction_text::ListOffHint);
  // With no stored speed the slider starts at 0; a stored 15 comes out as 10.
  form.SetSpeedSlider(std::clamp(config.integerOr(database::cfg::DemoSpeed, kSlowestSpeed), kSlowestSpeed,
                                 kFastestSpeed));
  form.SetListVisible(true);
}

void StoreDemoSpeed(database::ConfigSettings& config, int position) {
  config.setInteger(database::cfg::DemoSpeed, std::clamp(position, kSlowestSpeed, kFastestSpeed));
  config.post();
}

void ToggleInstructionForm(InstructionFormWindow& form) {
  if (form.FormVisible()) form.CloseForm();
  else form.ShowForm();
  if (form.ListVisible()) form.SetListButton(true, instruction_text::ListOffHint);
}

void ShowInstructionPages(InstructionFormWindow& form) {
  // The list goes first, because the toggle below presses the button down again for a visible
  // list.
  if (form.ListVisible()) {
    form.SetListButton(false, instruction_text::ListHint);
    form.SetListVisible(false);
  }
  ToggleInstructionForm(form);
}

void ShowDemoList(InstructionFormWindow& form, const database::ConfigSettings& config) {
  ShowInstructionPages(form);
  form.Repaint();
  form.Pause(200);
  // The pages' command has just hidden a visible list, so this toggle opens it.
  if (!form.ListVisible()) ToggleDemoList(form, config);
}

}  // namespace shell
