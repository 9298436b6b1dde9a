#include "shell/run_header.h"

#include "database/project_file_format.h"
#include "database/tables_files.h"
#include "database/tables_main_module.h"
#include "shell/program_names.h"

namespace shell {

namespace {

// Opens TableDest on the working container and closes it on the way out.
class OpenContainer {
 public:
  explicit OpenContainer(database::TDM& dm) : table_(dm.TableDest) {
    // The file commands point TableDest at other containers; the run header
    // is always the working folder's.
    database::SetContainerFile(dm, dm.workingFolder().string(), std::string(database::files::Container));
    table_.open();
  }
  ~OpenContainer() { table_.close(); }
  db::Dataset& operator*() { return table_; }

 private:
  db::Dataset& table_;
};

// A text cut to its field's width, so a long folder never fails the post.
std::string fitted(db::Field& field, const std::string& value) {
  const auto width = static_cast<std::size_t>(field.size());
  return width > 0 && value.size() > width ? value.substr(0, width) : value;
}

}  // namespace

std::optional<RunHeader> ReadRunHeader(database::TDM& dm) {
  OpenContainer container(dm);
  db::Dataset& t = *container;
  t.first();
  if (t.eof()) return std::nullopt;
  RunHeader h;
  h.project = static_cast<std::int32_t>(t.field("N0").asInteger());
  h.runFlag = static_cast<std::int32_t>(t.field("N4").asInteger());
  h.state = t.field("N36").asString();
  h.folder = t.field("N39").asString();
  h.name = t.field("N40").asString();
  return h;
}

void WriteRunFlag(database::TDM& dm, std::int32_t runFlag, const RunHeaderTopic* topic) {
  OpenContainer container(dm);
  db::Dataset& t = *container;
  t.first();
  if (t.eof()) {
    t.append();
    t.field("Tabela").setAsString(VersionTag());
    t.field("N5").setAsInteger(0);
    t.field("N6").setAsInteger(0);
  } else {
    t.edit();
  }
  t.field("N4").setAsInteger(runFlag);
  if (topic) {
    t.field("N0").setAsInteger(topic->project);
    t.field("N32").setAsString(fitted(t.field("N32"), topic->programName));
    t.field("N36").setAsString(fitted(t.field("N36"), topic->state));
    t.field("N39").setAsString(fitted(t.field("N39"), topic->folder));
    t.field("N40").setAsString(fitted(t.field("N40"), topic->name));
  }
  t.post();
}

}  // namespace shell
