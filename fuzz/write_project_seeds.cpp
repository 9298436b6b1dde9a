// Writes the seed files of the project-file fuzz target into the folder
// given: a topic of two projects saved by the program's save, the same
// topic appended to itself and saved, one project exported alone, and a
// topic in the layout of version 3.0 files.

#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>

#include "project_file_harness.h"

namespace {

namespace fs = std::filesystem;

db::Value txt(const char* s) { return db::Value::text(s); }
db::Value num(double v) { return db::Value::number(v); }

// The version 3.0 layout: the section name, the identifier, profile and
// chainage as numbers, every other field a text.
void writeVersion30File(db::Session& session, const fs::path& folder, const std::string& name) {
  db::TableSchema s;
  s.fields.push_back({"Tabela", db::FieldType::Alpha, 8});
  s.fields.push_back({"F1", db::FieldType::Alpha, 20});
  s.fields.push_back({"F2", db::FieldType::Number, 8});
  s.fields.push_back({"F3", db::FieldType::Number, 8});
  for (int i = 4; i <= 32; ++i) s.fields.push_back({"F" + std::to_string(i), db::FieldType::Alpha, 50});
  session.createTable(folder.string(), name, s);
  db::Dataset f(session, folder.string(), name);
  f.open();
  auto add = [&](const char* section, const char* id, double profile, double mb,
                 std::initializer_list<std::pair<int, const char*>> fields = {}) {
    db::Record r(33);
    r[0] = txt(section);
    r[1] = txt(id);
    r[2] = num(profile);
    r[3] = num(mb);
    for (const auto& [i, v] : fields) r[static_cast<std::size_t>(i)] = txt(v);
    f.appendRecord(r);
  };
  add("Temat", "", 0, 0);
  add("Projekty", "K1", 0, 1, {{7, "12.5"}, {8, "100"}, {10, "1000"}, {13, "2"}, {16, "45,5"}, {30, "Lokal"}});
  add("Projekty", "K2", 0, 0, {{13, "0"}, {30, "Umowny"}});
  add("Profile", "K1", 1, 0, {{6, "15"}});
  add("Profile", "K1", 3, 12.5);
  add("Trasa", "K1", 1, 0, {{4, "P0102"}, {5, "S1"}, {17, "101.5"}});
  add("Trasa", "K1", 1, 25.5, {{4, "S1"}, {5, "S2"}, {6, "25.5"}, {17, "101.2"}, {18, "99.5"}});
  add("Trasa", "K1", 3, 0, {{5, "T1"}});
  add("TerIs", "K1", 1, 10, {{6, "10"}, {17, "100.5"}});
  add("TerPr", "K1", 1, 20, {{6, "10"}, {17, "7"}, {18, "101.1"}});
  add("UzTer", "K1", 1, 10, {{5, "G1"}, {6, "4"}, {17, "100"}, {18, "99"}, {19, "0.3"}, {20, "0.2"}});
  add("Elem", "K1", 1, 12, {{19, "1.234"}, {30, "|Rura/Oslonowa stalowa 200mm"}});
  add("Bloki", "K1", 1, 14, {{19, "1.25"}, {20, "0.5"}, {30, "Blok"}});
  add("Odwierty", "K1", 1, 16, {{19, "2.5"}, {31, "a,b,c"}});
  add("Warstwy", "K1", 1, 7, {{23, "gl"}, {30, "w30"}});
  add("GeoPr", "K1", 1, 1.234, {{7, "7"}, {23, "2,5"}, {30, "piasek"}});
  add("UzSieci", "K1", 1, 18);
  add("Slownik", "K1", 0, 0, {{27, "zasuwa"}, {5, "P"}, {6, "1.5"}});
  add("Skroty", "K1", 0, 0, {{27, "St."}});
  add("Wykopy", "K1", 1, 5);
  add("Trasa", "K2", 1, 0, {{5, "W1"}});
  f.close();
}

// A copy of a saved file whose first route pair holds a number no network
// holds: the values that once sent the open's diagnostics into an endless
// loop, for the fuzzer to start from.
bool writeDamagedCopy(db::Session& session, const fs::path& folder, const std::string& from, const std::string& name,
                      const char* tag, const char* field, double value) {
  fs::copy_file(folder / from, folder / name, fs::copy_options::overwrite_existing);
  db::Dataset f(session, folder.string(), name);
  f.open();
  if (!f.locate("Tabela", {txt("3")})) return false;
  if (std::string(tag) == "3.") f.next();
  if (f.eof() || f.field("Tabela").asString() != tag) return false;
  f.edit();
  f.field(field).setAsFloat(value);
  f.post();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
    return 2;
  }
  const fs::path out = argv[1];
  fs::create_directories(out);
  fuzz::ProjectFileHarness h(fs::temp_directory_path());
  const fs::path projects = h.projectsFolder();
  h.buildSampleTopic();
  bool ok = h.save((projects / "temat.db").string());
  h.append((projects / "temat.db").string());
  ok = ok && h.save((projects / "dolaczony.db").string());
  ok = ok && h.exportProject((projects / "projekt.db").string(), 2);
  writeVersion30File(h.session(), projects, "stary.db");
  const double inf = std::numeric_limits<double>::infinity();
  ok = ok && writeDamagedCopy(h.session(), projects, "temat.db", "nieskonczony.db", "3", "N8", inf);
  ok = ok && writeDamagedCopy(h.session(), projects, "temat.db", "nieliczba.db", "3", "N12",
                              std::numeric_limits<double>::quiet_NaN());
  ok = ok && writeDamagedCopy(h.session(), projects, "temat.db", "odlegly.db", "3.", "N15", 1.3e154);
  if (!ok) {
    std::fprintf(stderr, "a seed file could not be saved\n");
    return 1;
  }
  for (const char* name :
       {"temat.db", "dolaczony.db", "projekt.db", "stary.db", "nieskonczony.db", "nieliczba.db", "odlegly.db"})
    fs::copy_file(projects / name, out / name, fs::copy_options::overwrite_existing);
  return 0;
}
