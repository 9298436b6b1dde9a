#pragma once
// A small topic of three projects and several profiles, the work cursors over
// it, and a user's view (project and profile tables linked as the main module
// links them) standing on a profile of its own.

#include <memory>

#include "database/tables_files.h"
#include "database/tables_layout.h"
#include "database/work_cursors.h"
#include "support/message_recorder.h"
#include "support/topic_builder.h"

namespace cursors_test {

using support::ProfileKey;

inline db::Value num(double v) { return db::Value::number(v); }
inline db::Value txt(const char* s) { return db::Value::text(s); }

struct Topic {
  support::TopicBuilder topic;
  support::MessageRecorder messages;

  Topic() {
    for (auto [name, layout] : {std::pair{database::files::VerticalDescriptions, database::Layout::VerticalDescriptions},
                                std::pair{database::files::DrawingConfig, database::Layout::DrawingConfig}})
      topic.session().createTable(topic.folder(), std::string(name), database::tableSchema(layout));
    topic.session().createTable("konfig", std::string(database::files::DrawingDefaults),
                                database::tableSchema(database::Layout::DrawingDefaults));
    topic.addProject(1, {{"N34", txt("200")}, {"N26", num(1.5)}, {"N19", num(3.0)}});
    topic.addProject(2);
    topic.addProject(3);
    for (ProfileKey k : {ProfileKey{1, 1, 0, 0}, ProfileKey{1, 2, 0, 0}, ProfileKey{1, 2, 1, 0}, ProfileKey{2, 1, 0, 0},
                         ProfileKey{2, 1, 3, 0}, ProfileKey{2, 4, 0, 2}, ProfileKey{3, 1, 0, 0}})
      topic.addProfile(k);
  }
};

// The work cursors and a user's view over the topic's session.
struct Cursors {
  Topic& t;
  db::Dataset projekty, profile;
  db::DataSource dsProjekty;
  database::TDP dp;

  explicit Cursors(Topic& topic)
      : t(topic),
        projekty(t.topic.session(), t.topic.folder(), std::string(database::files::Projects)),
        profile(t.topic.session(), t.topic.folder(), std::string(database::files::Profiles)),
        dsProjekty(projekty),
        dp(t.topic.session()) {
    profile.setMasterSource(&dsProjekty, "N0");
    projekty.open();
    profile.open();
    dp.bind(database::UserView{projekty, profile}, t.messages);
    dp.SetWorkCursorsFolder(t.topic.folder(), "konfig");
    dp.OpenWorkCursors();
  }
  ~Cursors() {
    dp.CloseWorkCursors();
    profile.close();
    projekty.close();
  }

  // The user moves to a profile (as the navigator does).
  void userOn(ProfileKey k) {
    ASSERT_TRUE(projekty.findKey({db::Value::integer(k.project)}));
    ASSERT_TRUE(profile.findKey({db::Value::integer(k.project), db::Value::integer(k.kolektor),
                                 db::Value::integer(k.profil), db::Value::integer(k.trasa)}));
  }
};

inline ProfileKey keyOf(db::Dataset& ds) {
  return ProfileKey{static_cast<int>(ds.field("N0").asInteger()), static_cast<int>(ds.field("N1").asInteger()),
                    static_cast<int>(ds.field("N2").asInteger()), static_cast<int>(ds.field("N3").asInteger())};
}

}  // namespace cursors_test

namespace support {
inline bool operator==(const ProfileKey& a, const ProfileKey& b) { return a.tuple() == b.tuple(); }
inline void PrintTo(const ProfileKey& k, std::ostream* os) {
  *os << k.project << ":" << k.kolektor << "." << k.profil << "." << k.trasa;
}
}  // namespace support
