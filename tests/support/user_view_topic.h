#pragma once
// A topic in memory with the user's project, profile and route tables linked
// as the main module links them, and the work cursors beside them: the ground
// on which the computation's cursor walks are tested.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "database/main_window_state.h"
#include "database/tables_files.h"
#include "database/tables_layout.h"
#include "database/work_cursors.h"
#include "support/message_recorder.h"
#include "support/topic_builder.h"

namespace support {

class UserViewTopic : public ::testing::Test {
 protected:
  UserViewTopic()
      : projekty(topic.session(), topic.folder(), std::string(database::files::Projects)),
        profile(topic.session(), topic.folder(), std::string(database::files::Profiles)),
        trasa(topic.session(), topic.folder(), std::string(database::files::Route)),
        dsProjekty(projekty),
        dsProfile(profile) {
    for (auto [name, layout] : {std::pair{database::files::VerticalDescriptions, database::Layout::VerticalDescriptions},
                                std::pair{database::files::DrawingConfig, database::Layout::DrawingConfig}})
      topic.session().createTable(topic.folder(), std::string(name), database::tableSchema(layout));
    topic.session().createTable("konfig", std::string(database::files::DrawingDefaults),
                                database::tableSchema(database::Layout::DrawingDefaults));
  }
  ~UserViewTopic() override {
    if (dp) dp->CloseWorkCursors();
    trasa.close();
    profile.close();
    projekty.close();
  }

  // Opens the user's tables and the work cursors over the rows the fixture added.
  void openUserView() {
    profile.setMasterSource(&dsProjekty, "N0");
    trasa.setMasterSource(&dsProfile, "N0;N1;N2;N3");
    projekty.open();
    profile.open();
    trasa.open();
    dp = std::make_unique<database::TDP>(topic.session());
    dp->bind(database::UserView{projekty, profile}, ui);
    dp->SetWorkCursorsFolder(topic.folder(), "konfig");
    dp->OpenWorkCursors();
  }

  TopicBuilder topic;
  db::Dataset projekty, profile, trasa;
  db::DataSource dsProjekty, dsProfile;
  std::unique_ptr<database::TDP> dp;
  database::MainWindowState window;
  MessageRecorder ui;
};

}  // namespace support
