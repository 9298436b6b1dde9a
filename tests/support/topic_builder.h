#pragma once
// A topic held in memory for computation tests: the project tables over
// in-memory table files and the real dataset layer, filled record by record,
// and the work cursors opened over them and linked the way the auxiliary
// data module links them.
//
//   support::TopicBuilder topic;
//   topic.addProject(1, {{"N8", db::Value::number(0)}});
//   const support::ProfileKey p{1, 1, 0, 0};
//   topic.addProfile(p);
//   topic.addRoutePoint(p, "PZ", 0.0, {{"N11", db::Value::text("S1")}});
//   support::TestWorkCursors cursors(topic);
//   cursors.locateProfile(p);

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "database/tables_layout.h"
#include "platform/db/dataset.h"
#include "platform/db/memory_table_file.h"

namespace support {

using FieldValues = std::vector<std::pair<std::string, db::Value>>;

struct ProfileKey {
  int project = 1, kolektor = 1, profil = 0, trasa = 0;
  auto tuple() const { return std::tie(project, kolektor, profil, trasa); }
  bool operator<(const ProfileKey& o) const { return tuple() < o.tuple(); }
};

class TopicBuilder {
 public:
  TopicBuilder();

  db::Session& session() { return *session_; }
  db::MemoryTableFiles& files() { return *files_; }
  const std::string& folder() const { return folder_; }

  void addProject(int project, const FieldValues& fields = {});
  void addProfile(ProfileKey key, const FieldValues& fields = {});
  // A route record of a profile: the first one added to the profile is the
  // route's first point (N4 = N5 = 0), later ones have N4 = N5 = 1. PZ is
  // Round(mb * 100) and ODC Round((mb - Odl) * 100), Odl taken from the fields.
  void addRoutePoint(ProfileKey key, std::string_view id, double mb, const FieldValues& fields = {});
  void addObject(ProfileKey key, std::string_view id, double mb, const FieldValues& fields = {});
  // A configured description row of a kind, keyed by `keyWord` with its
  // letter index in N2.
  void addDescriptionRow(int project, int kind, std::string_view keyWord, const FieldValues& fields = {});

  // Every stored record of a table file, in key order.
  std::vector<db::Record> rows(std::string_view tableName);

 private:
  void append(std::string_view tableName, db::Record record);

  std::shared_ptr<db::MemoryTableFiles> files_;
  std::unique_ptr<db::Session> session_;
  std::string folder_ = "work";
  std::map<ProfileKey, int> routeCount_;
};

// The work cursors the computations read and write.
struct TestWorkCursors {
  explicit TestWorkCursors(TopicBuilder& topic);
  ~TestWorkCursors();

  // Puts the project and profile cursors on the profile (the details follow).
  void locateProfile(ProfileKey key);
  // Puts TrasaPom on the node named `pkt`; false when there is none.
  bool locateNode(std::string_view pkt);

  db::Dataset projektyPom, profilePom, trasaPom, trasaAll, obiektyPom, cfgTxtPom;
  db::DataSource dsProjektyPom, dsProfilePom;
};

}  // namespace support
