/*
 * Builds small project databases in memory and opens linked cursors over them. The constructor
 * creates the tables, then each add method starts from an empty record, applies the caller's
 * fields, sets the key and derived fields on top and stores the result through a short-lived
 * dataset. TestWorkCursors opens its own datasets on the same session, where moving the project
 * and profile cursors narrows the route, object and description rows. Rows are normally added
 * first, then the cursors are opened and placed with locateProfile.
 */
#include "support/topic_builder.h"

#include <cmath>

#include "database/tables_defaults.h"
#include "database/tables_files.h"

namespace support {

namespace {

using database::Layout;

db::Record recordOf(Layout layout, const FieldValues& fields) {
  db::Record r = database::emptyRecord(layout);
  for (const auto& [name, value] : fields) database::setField(r, layout, name, value);
  return r;
}

void setKey(db::Record& r, Layout layout, ProfileKey key) {
  database::setField(r, layout, "N0", db::Value::integer(key.project));
  database::setField(r, layout, "N1", db::Value::integer(key.kolektor));
  database::setField(r, layout, "N2", db::Value::integer(key.profil));
  database::setField(r, layout, "N3", db::Value::integer(key.trasa));
}

// Takes the first field of that name and widens an integer to double. A missing field or a value
// of another type counts as 0.
double numberOf(const FieldValues& fields, std::string_view name) {
  for (const auto& [n, v] : fields)
    if (n == name) return v.isNumber() ? v.asNumberRaw() : v.isInteger() ? static_cast<double>(v.asIntegerRaw()) : 0.0;
  return 0.0;
}

// In the default rounding mode nearbyint sends an exact half to the even neighbour: 0.125 m gives
// 12 and 0.375 m gives 38.
std::int64_t roundCm(double m) { return static_cast<std::int64_t>(std::nearbyint(m * 100.0)); }

// The constructor creates just these tables; a test that needs another one creates it through
// session().
const std::pair<std::string_view, Layout> kTables[] = {
    {database::files::Projects, Layout::Projects},
    {database::files::Profiles, Layout::Profiles},
    {database::files::Route, Layout::Route},
    {database::files::Objects, Layout::Objects},
    {database::files::DescriptionConfig, Layout::DescriptionConfig},
};

}  // namespace

// The session is built from files_, so files_ has to stay declared before session_ in the class.
TopicBuilder::TopicBuilder()
    : files_(std::make_shared<db::MemoryTableFiles>()), session_(std::make_unique<db::Session>(files_)) {
  for (const auto& [name, layout] : kTables)
    session_->createTable(folder_, std::string(name), database::tableSchema(layout));
}

void TopicBuilder::append(std::string_view tableName, db::Record record) {
  db::Dataset ds(*session_, folder_, std::string(tableName));
  ds.open();
  ds.appendRecord(record);
  ds.close();
}

void TopicBuilder::addProject(int project, const FieldValues& fields) {
  db::Record r = recordOf(Layout::Projects, fields);
  database::setField(r, Layout::Projects, "N0", db::Value::integer(project));
  append(database::files::Projects, std::move(r));
}

void TopicBuilder::addProfile(ProfileKey key, const FieldValues& fields) {
  db::Record r = recordOf(Layout::Profiles, fields);
  setKey(r, Layout::Profiles, key);
  append(database::files::Profiles, std::move(r));
}

void TopicBuilder::addRoutePoint(ProfileKey key, std::string_view id, double mb, const FieldValues& fields) {
  db::Record r = recordOf(Layout::Route, fields);
  setKey(r, Layout::Route, key);
  // The map starts a new profile at 0, so the order of adding decides which point is first, not
  // its mb. Add the start of the route before the others.
  const int marker = routeCount_[key]++ == 0 ? 0 : 1;
  database::setField(r, Layout::Route, "N4", db::Value::integer(marker));
  database::setField(r, Layout::Route, "N5", db::Value::integer(marker));
  database::setField(r, Layout::Route, "N6", db::Value::integer(roundCm(mb)));
  // The start of the segment that ends at this point: mb 52.5 with N12 = 12.5 gives N6 = 5250 and
  // N7 = 4000. Without N12 both are equal.
  database::setField(r, Layout::Route, "N7", db::Value::integer(roundCm(mb - numberOf(fields, "N12"))));
  database::setField(r, Layout::Route, "N8", db::Value::number(mb));
  database::setField(r, Layout::Route, "N9", db::Value::text(std::string(id)));
  append(database::files::Route, std::move(r));
}

void TopicBuilder::addObject(ProfileKey key, std::string_view id, double mb, const FieldValues& fields) {
  db::Record r = recordOf(Layout::Objects, fields);
  setKey(r, Layout::Objects, key);
  // Fixed at 1 for objects, unlike route points. N6 and N7 are not derived here, so a test that
  // needs them passes them in fields.
  database::setField(r, Layout::Objects, "N4", db::Value::integer(1));
  database::setField(r, Layout::Objects, "N5", db::Value::integer(1));
  database::setField(r, Layout::Objects, "N8", db::Value::number(mb));
  database::setField(r, Layout::Objects, "N9", db::Value::text(std::string(id)));
  append(database::files::Objects, std::move(r));
}

void TopicBuilder::addDescriptionRow(int project, int kind, std::string_view keyWord, const FieldValues& fields) {
  db::Record r = recordOf(Layout::DescriptionConfig, fields);
  const char c = keyWord.empty() ? '\0' : keyWord.front();
  // Case is ignored: "Beton" and "beton" both give 1. An empty word, a digit or a first byte
  // outside a-z and A-Z gives -1.
  const int letter = (c >= 'a' && c <= 'z') ? c - 'a' : (c >= 'A' && c <= 'Z') ? c - 'A' : -1;
  database::setField(r, Layout::DescriptionConfig, "N0", db::Value::integer(project));
  database::setField(r, Layout::DescriptionConfig, "N1", db::Value::integer(kind));
  database::setField(r, Layout::DescriptionConfig, "N2", db::Value::integer(letter));
  database::setField(r, Layout::DescriptionConfig, "N9", db::Value::text(std::string(keyWord)));
  append(database::files::DescriptionConfig, std::move(r));
}

std::vector<db::Record> TopicBuilder::rows(std::string_view tableName) {
  db::Dataset ds(*session_, folder_, std::string(tableName));
  ds.open();
  std::vector<db::Record> out;
  // Walks a fresh dataset with no master or filter, so the result covers all profiles wherever the
  // work cursors stand.
  for (ds.first(); !ds.eof(); ds.next()) out.push_back(ds.currentRecord());
  return out;
}

TestWorkCursors::TestWorkCursors(TopicBuilder& topic)
    : projektyPom(topic.session(), topic.folder(), std::string(database::files::Projects)),
      profilePom(topic.session(), topic.folder(), std::string(database::files::Profiles)),
      trasaPom(topic.session(), topic.folder(), std::string(database::files::Route)),
      trasaAll(topic.session(), topic.folder(), std::string(database::files::Route)),
      obiektyPom(topic.session(), topic.folder(), std::string(database::files::Objects)),
      cfgTxtPom(topic.session(), topic.folder(), std::string(database::files::DescriptionConfig)),
      dsProjektyPom(projektyPom),
      dsProfilePom(profilePom) {
  // Links and the filter are set before anything opens, and masters open before their details.
  profilePom.setMasterSource(&dsProjektyPom, "N0");
  cfgTxtPom.setMasterSource(&dsProjektyPom, "N0");
  trasaPom.setMasterSource(&dsProfilePom, "N0;N1;N2;N3");
  // trasaPom shows only PZ and PW records, while trasaAll reads the same table unfiltered, so a
  // record such as "punkt" is visible only there.
  trasaPom.setFilter("(N9 = 'PZ') or (N9 = 'PW')");
  trasaPom.setFiltered(true);
  trasaAll.setMasterSource(&dsProfilePom, "N0;N1;N2;N3");
  obiektyPom.setMasterSource(&dsProfilePom, "N0;N1;N2;N3");
  projektyPom.open();
  profilePom.open();
  trasaPom.open();
  trasaAll.open();
  obiektyPom.open();
  cfgTxtPom.open();
}

// Closes in the reverse order of opening, details before their masters.
TestWorkCursors::~TestWorkCursors() {
  cfgTxtPom.close();
  obiektyPom.close();
  trasaAll.close();
  trasaPom.close();
  profilePom.close();
  projektyPom.close();
}

void TestWorkCursors::locateProfile(ProfileKey key) {
  // The project moves first because profilePom is limited to the current project's N0; the full
  // profile key is then looked up within it.
  projektyPom.findKey({db::Value::integer(key.project)});
  profilePom.findKey({db::Value::integer(key.project), db::Value::integer(key.kolektor),
                      db::Value::integer(key.profil), db::Value::integer(key.trasa)});
}

bool TestWorkCursors::locateNode(std::string_view pkt) {
  // Searches only the PZ and PW rows of the current profile, so call locateProfile first.
  return trasaPom.locate("N11", {db::Value::text(std::string(pkt))});
}

}  // namespace support
