// The instruction form's commands and its list of demonstration steps, on a
// recorder of the form: what the menu items and the toggle button leave
// shown, and the demonstration speed kept in the configuration.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/tables_config.h"
#include "shell/instruction_form.h"

namespace {

class FormRecorder : public shell::InstructionFormWindow {
 public:
  bool visible = false, list = false, buttonDown = false;
  std::string hint = "Wykaz edycji automatycznej";
  int slider = -1;
  std::vector<std::string> calls;

  bool FormVisible() override { return visible; }
  void ShowForm() override {
    visible = true;
    calls.push_back("show");
  }
  void CloseForm() override {
    visible = false;
    calls.push_back("close");
  }
  bool ListVisible() override { return list; }
  void SetListVisible(bool v) override {
    list = v;
    calls.push_back(v ? "list on" : "list off");
  }
  void SetListButton(bool down, std::string_view h) override {
    buttonDown = down;
    hint = std::string(h);
  }
  void SetSpeedSlider(int position) override { slider = position; }
  void Repaint() override { calls.push_back("repaint"); }
  void Pause(int ms) override { calls.push_back("pause " + std::to_string(ms)); }
};

class InstructionForm : public ::testing::Test {
 protected:
  database::ConfigRecord row;
  database::ConfigSettings config{row};
  FormRecorder form;
};

TEST_F(InstructionForm, TheToggleButtonShowsTheListAtTheStoredSpeedAndHidesItAgain) {
  config.setInteger(database::cfg::DemoSpeed, 7);
  shell::ToggleDemoList(form, config);
  EXPECT_TRUE(form.list);
  EXPECT_TRUE(form.buttonDown);
  EXPECT_EQ(form.hint, "Wyłączenie wykazu edycji automatycznej");
  EXPECT_EQ(form.slider, 7);
  shell::ToggleDemoList(form, config);
  EXPECT_FALSE(form.list);
  EXPECT_FALSE(form.buttonDown);
  EXPECT_EQ(form.hint, "Wykaz edycji automatycznej");
}

TEST_F(InstructionForm, TheSliderStoresTheSpeedWithinItsRange) {
  const struct {
    int position, stored;
  } cases[] = {{10, 10}, {0, 0}, {4, 4}, {12, 10}, {-3, 0}};
  for (const auto& c : cases) {
    shell::StoreDemoSpeed(config, c.position);
    EXPECT_EQ(config.integer(database::cfg::DemoSpeed), c.stored) << c.position;
  }
  // A speed stored out of range (a damaged row) sets the slider to its end.
  config.setInteger(database::cfg::DemoSpeed, 99);
  shell::ToggleDemoList(form, config);
  EXPECT_EQ(form.slider, 10);
}

TEST_F(InstructionForm, EditorItemClosesAVisibleFormAndShowsAHiddenOne) {
  shell::ToggleInstructionForm(form);
  EXPECT_TRUE(form.visible);
  shell::ToggleInstructionForm(form);
  EXPECT_FALSE(form.visible);
  // A list left shown keeps its button down when the form comes back.
  form.list = true;
  form.buttonDown = false;
  shell::ToggleInstructionForm(form);
  EXPECT_TRUE(form.visible);
  EXPECT_TRUE(form.buttonDown);
}

TEST_F(InstructionForm, CharacteristicsShowThePagesWithoutTheList) {
  form.list = form.buttonDown = true;
  shell::ShowInstructionPages(form);
  EXPECT_TRUE(form.visible);
  EXPECT_FALSE(form.list);
  EXPECT_FALSE(form.buttonDown);
  EXPECT_EQ(form.hint, "Wykaz edycji automatycznej");
}

TEST_F(InstructionForm, DemonstrationItemShowsTheFormWithItsListAfterAPause) {
  config.setInteger(database::cfg::DemoSpeed, 3);
  shell::ShowDemoList(form, config);
  EXPECT_TRUE(form.visible);
  EXPECT_TRUE(form.list);
  EXPECT_TRUE(form.buttonDown);
  EXPECT_EQ(form.slider, 3);
  EXPECT_EQ(form.calls, (std::vector<std::string>{"show", "repaint", "pause 200", "list on"}));
}

// On a form already shown the item hides it, with the list prepared for the
// next showing.
TEST_F(InstructionForm, DemonstrationItemOnAVisibleFormHidesItWithTheListPrepared) {
  form.visible = true;
  shell::ShowDemoList(form, config);
  EXPECT_FALSE(form.visible);
  EXPECT_TRUE(form.list);
  EXPECT_TRUE(form.buttonDown);
  shell::ToggleInstructionForm(form);
  EXPECT_TRUE(form.visible);
  EXPECT_TRUE(form.list);
}

}  // namespace
