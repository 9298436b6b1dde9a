// The project and profile table events in the running program: bound with
// the file commands, they refuse a project from a grid, number a new
// profile, and on deleting a profile run the structure analysis and make
// the first profile again when none is left.

#include <gtest/gtest.h>

#include <algorithm>

#include "main_form_fixture.h"
#include "support/project_file_recorders.h"

namespace main_form_test {
namespace {

using database::DialogAnswer;

class TableEventsBinding : public DataFolder {
 protected:
  // A start with the file commands bound in: a new topic of project 1 with
  // profile 1 and its starting route.
  std::unique_ptr<ProgramRun> boundStart() {
    auto run = std::make_unique<ProgramRun>(data_);
    run->app.fileActions = shell::ProjectFileActions{};
    run->form->BindProjectFileCommands(save_, open_);
    run->form->FormShow();
    run->clock.Advance(100);
    return run;
  }
  static std::vector<std::string> profileLabels(db::Dataset& profile) {
    std::vector<std::string> out;
    for (profile.first(); !profile.eof(); profile.next())
      out.push_back(profile.field("N1").asString() + "." + profile.field("N2").asString() + "." +
                    profile.field("N3").asString());
    return out;
  }
  support::SaveDialogScript save_;
  support::OpenDialogScript open_;
};

TEST_F(TableEventsBinding, ProfilesAddedAndDeletedThroughTheUsersTables) {
  auto run = boundStart();
  database::TDM& dm = *run->app.dm;
  ASSERT_EQ(dm.Projekty.recordCount(), 1);
  ASSERT_EQ(profileLabels(dm.Profile), std::vector<std::string>{"1.0.0"});
  EXPECT_THROW(dm.Projekty.append(), db::SilentAbort);
  EXPECT_EQ(dm.Projekty.recordCount(), 1);

  run->app.topicChanges.MarkTopicModified(false);
  dm.Profile.append();
  dm.Profile.post();
  EXPECT_EQ(profileLabels(dm.Profile), (std::vector<std::string>{"1.0.0", "2.0.0"}));
  EXPECT_TRUE(run->app.topicChanges.TopicModified());

  // Deleting the first collector renumbers the rest.
  dm.Profile.first();
  run->ui.answerNext(DialogAnswer::Yes);
  dm.Profile.deleteRecord();
  EXPECT_EQ(profileLabels(dm.Profile), std::vector<std::string>{"1.0.0"});

  // The last one gives way to a new first profile with its starting route.
  run->ui.clear();
  run->ui.answerNext(DialogAnswer::Yes);
  dm.Profile.first();
  dm.Profile.deleteRecord();
  EXPECT_EQ(profileLabels(dm.Profile), std::vector<std::string>{"1.0.0"});
  dm.Profile.first();
  dm.Trasa.refresh();
  ASSERT_EQ(dm.Trasa.recordCount(), 1);
  EXPECT_EQ(dm.Trasa.field("N11").asString(), "S1");
  const auto hints = run->ui.callsOf(support::CallKind::ShowStatusHint);
  EXPECT_TRUE(std::any_of(hints.begin(), hints.end(), [](const support::RecordedCall& c) {
    return c.line1 == "Usunięcie pierwszego profilu powoduje automatyczne wykonanie polecenia: Dodaj profil.";
  }));
  EXPECT_EQ(run->app.state.BusyFlag, 0);
}

}  // namespace
}  // namespace main_form_test
