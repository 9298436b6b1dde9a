// Profile computation at the sizes the engineer meets: one profile of 50
// route nodes (the passes alone, and the whole recomputation over the work
// cursors with the description refresh and the segment values), one edited
// profile in a topic of one and of 2 000 profiles, and a topic of 2 000 such
// profiles recomputed one after the other. disk:0 runs over
// in-memory table files (the layer's own cost), disk:1 over Paradox files in
// a scratch folder, as the program works on its working tables.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "computation/description_rows_cursor.h"
#include "computation/profile_computation.h"
#include "computation/profile_levels.h"
#include "database/services/message_service.h"
#include "database/tables_defaults.h"
#include "database/tables_files.h"
#include "database/tables_layout.h"
#include "platform/db/dataset.h"
#include "platform/db/memory_table_file.h"
#include "platform/db/paradox_table_files.h"

namespace {

using computation::ProfileNode;
using database::Layout;
using db::Value;

constexpr int kNodes = 50;

class Silent : public database::MessageService {
 public:
  database::DialogAnswer ShowMessageBox(std::string_view, std::string_view, std::string_view,
                                        database::MessageLogging) override {
    return database::DialogAnswer::Ok;
  }
  database::DialogAnswer AskYesNo(std::string_view, std::string_view, std::string_view) override {
    return database::DialogAnswer::No;
  }
  database::DialogAnswer AskYesNoCancel(std::string_view, std::string_view, std::string_view) override {
    return database::DialogAnswer::Cancel;
  }
  void MessageLog(std::string_view, std::string_view, std::string_view) override {}
  void AppendServiceLog(std::string_view, std::string_view, std::string_view) override {}
};

class NoHook : public computation::SegmentComputedHook {
 public:
  void SegmentComputed(std::size_t, ProfileNode&) override {}
  void InflowSlot2Written(const computation::InflowSlot2&) override {}
};

// Rolling terrain, 25 m segments, a manhole every fifth node, a fixed level
// and an arrow run every twelfth segment, drops where the pipe grows.
double terrainAt(int i) { return 100.0 + 1.5 * std::sin(i * 0.37) + 0.02 * i; }

std::vector<ProfileNode> memoryRoute() {
  std::vector<ProfileNode> nodes(kNodes);
  for (int i = 0; i < kNodes; ++i) {
    ProfileNode& n = nodes[static_cast<std::size_t>(i)];
    n.nr = i + 1;
    n.obiekt = i == 0 ? 0 : 1;
    n.mb = 25.0 * i;
    n.pz = 2500 * i;
    n.odl = i == 0 ? 0 : 25.0;
    n.rtp = terrainAt(i);
    n.odn = i < 25 ? 0.3 : 0.25;
    n.dx = i % 5 == 0 ? 1.2 : 0.0;
    if (i % 12 == 3) n.orc2 = "-2.2";
    if (i % 12 == 4 || i % 12 == 5) n.orc3 = "->";
    if (i % 12 == 5) n.orc4 = "-2.0";
    if (i == 25) n.orc1 = "Oś";
  }
  return nodes;
}

void BM_ProfileLevels(benchmark::State& state) {
  const std::vector<ProfileNode> route = memoryRoute();
  computation::ProfileLevelSettings s;
  s.limits = {0.004, 0.05, 1.2, 3.5};
  s.computeFromEnd = state.range(0) != 0;
  s.levelReferenceLetter = "D";
  NoHook hook;
  Silent silent;
  for (auto _ : state) {
    std::vector<ProfileNode> nodes = route;
    benchmark::DoNotOptimize(computation::ComputeProfileLevels(nodes, s, hook, silent));
  }
}
// CPU time is the whole process's: the table reads and the batches' block
// rewrites of the data layer run on helper threads as well.
BENCHMARK(BM_ProfileLevels)->MeasureProcessCPUTime()->Arg(0)->Arg(1)->ArgName("fromEnd")->Unit(benchmark::kMicrosecond);

// A scratch folder of its own for each file-backed topic, removed with it.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-profile-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

std::shared_ptr<db::TableFileProvider> providerFor(bool disk) {
  if (disk) return std::make_shared<db::ParadoxTableFiles>();
  return std::make_shared<db::MemoryTableFiles>();
}

// A topic of project 1 with `profiles` profiles of 50 nodes each, in memory
// or in Paradox files.
class Topic {
 public:
  Topic(int profiles, bool disk)
      : scratch_(disk ? std::make_unique<ScratchFolder>() : nullptr),
        folder_(disk ? scratch_->path() : "work"),
        files_(providerFor(disk)),
        session_(std::make_unique<db::Session>(files_)) {
    for (auto [name, layout] : {std::pair{database::files::Projects, Layout::Projects},
                                std::pair{database::files::Profiles, Layout::Profiles},
                                std::pair{database::files::Route, Layout::Route},
                                std::pair{database::files::Objects, Layout::Objects},
                                std::pair{database::files::DescriptionConfig, Layout::DescriptionConfig}})
      session_->createTable(folder_, std::string(name), database::tableSchema(layout));

    db::Dataset projects(*session_, folder_, std::string(database::files::Projects));
    projects.open();
    db::Record p = database::emptyRecord(Layout::Projects);
    database::setField(p, Layout::Projects, "N0", Value::integer(1));
    database::setField(p, Layout::Projects, "N27", Value::text("0,4"));
    database::setField(p, Layout::Projects, "N28", Value::text("5"));
    database::setField(p, Layout::Projects, "N29", Value::text("1.2"));
    database::setField(p, Layout::Projects, "N30", Value::text("3.5"));
    database::setField(p, Layout::Projects, "N34", Value::text("300"));
    projects.appendRecord(p);
    projects.close();

    db::Dataset profileTable(*session_, folder_, std::string(database::files::Profiles));
    db::Dataset route(*session_, folder_, std::string(database::files::Route));
    profileTable.open();
    route.open();
    for (int k = 1; k <= profiles; ++k) {
      db::Record r = database::emptyRecord(Layout::Profiles);
      setKey(r, Layout::Profiles, k);
      database::setField(r, Layout::Profiles, "N32", Value::text(k % 2 ? "P" : "K"));
      profileTable.appendRecord(r);
      for (int i = 0; i < kNodes; ++i) route.appendRecord(node(k, i));
    }
    route.close();
    profileTable.close();
  }

  db::Session& session() { return *session_; }
  const std::string& folder() const { return folder_; }

 private:
  static void setKey(db::Record& r, Layout layout, int collector) {
    database::setField(r, layout, "N0", Value::integer(1));
    database::setField(r, layout, "N1", Value::integer(collector));
    database::setField(r, layout, "N2", Value::integer(0));
    database::setField(r, layout, "N3", Value::integer(0));
  }
  static db::Record node(int collector, int i) {
    const Layout L = Layout::Route;
    db::Record r = database::emptyRecord(L);
    setKey(r, L, collector);
    const int marker = i == 0 ? 0 : 1;
    database::setField(r, L, "N4", Value::integer(marker));
    database::setField(r, L, "N5", Value::integer(marker));
    database::setField(r, L, "N6", Value::integer(2500 * i));
    database::setField(r, L, "N7", Value::integer(i == 0 ? 0 : 2500 * (i - 1)));
    database::setField(r, L, "N8", Value::number(25.0 * i));
    database::setField(r, L, "N9", Value::text("PZ"));
    std::string name = "S";  // built in two steps: g++ 12 misreads "S" + to_string as overlapping (-Wrestrict)
    name += std::to_string(i + 1);
    database::setField(r, L, "N11", Value::text(name));
    database::setField(r, L, "N12", Value::number(i == 0 ? 0.0 : 25.0));
    database::setField(r, L, "N18", Value::number(terrainAt(i)));
    database::setField(r, L, "N69", Value::text(i < 25 ? "300" : "250"));
    if (i % 5 == 0) database::setField(r, L, "N34", Value::text("B1200"));
    if (i % 12 == 3) database::setField(r, L, "N63", Value::text("-2.2"));
    if (i % 12 == 4 || i % 12 == 5) database::setField(r, L, "N64", Value::text("->"));
    if (i % 12 == 5) database::setField(r, L, "N65", Value::text("-2.0"));
    return r;
  }

  std::unique_ptr<ScratchFolder> scratch_;
  std::string folder_;
  std::shared_ptr<db::TableFileProvider> files_;
  std::unique_ptr<db::Session> session_;
};

// The work cursors linked as the auxiliary module links them.
struct Cursors {
  explicit Cursors(Topic& t) : Cursors(t.session(), t.folder()) {}
  Cursors(db::Session& s, const std::string& folder)
      : projektyPom(s, folder, std::string(database::files::Projects)),
        profilePom(s, folder, std::string(database::files::Profiles)),
        trasaPom(s, folder, std::string(database::files::Route)),
        trasaAll(s, folder, std::string(database::files::Route)),
        obiektyPom(s, folder, std::string(database::files::Objects)),
        cfgTxtPom(s, folder, std::string(database::files::DescriptionConfig)),
        dsProjektyPom(projektyPom),
        dsProfilePom(profilePom) {
    profilePom.setMasterSource(&dsProjektyPom, "N0");
    cfgTxtPom.setMasterSource(&dsProjektyPom, "N0");
    trasaPom.setMasterSource(&dsProfilePom, "N0;N1;N2;N3");
    trasaPom.setFilter("(N9 = 'PZ') or (N9 = 'PW')");
    trasaPom.setFiltered(true);
    trasaAll.setMasterSource(&dsProfilePom, "N0;N1;N2;N3");
    obiektyPom.setMasterSource(&dsProfilePom, "N0;N1;N2;N3");
    for (db::Dataset* d : {&projektyPom, &profilePom, &trasaPom, &trasaAll, &obiektyPom, &cfgTxtPom}) d->open();
  }
  db::Dataset projektyPom, profilePom, trasaPom, trasaAll, obiektyPom, cfgTxtPom;
  db::DataSource dsProjektyPom, dsProfilePom;
};

// Stands in for the node refresh to show what the levels cost without it.
class NoRefresh : public computation::PointDescriptionRefresh {
 public:
  void RefreshPointDescriptions(std::int32_t) override {}
};

struct Recalculator {
  explicit Recalculator(Cursors& c)
      : cursors(c), rows(c.cfgTxtPom), env{window, silent, vocabulary, results, nullptr, {}, "D", "{7.33b}", '.'} {
    window.BusyFlag = 1;
  }
  void run() {
    computation::RecalculateProfile({cursors.projektyPom, cursors.profilePom, cursors.trasaPom, cursors.trasaAll,
                                     cursors.obiektyPom, rows},
                                    env, computation::RecalculationCaller::CurrentProfile);
  }
  Cursors& cursors;
  computation::CursorDescriptionRows rows;
  database::MainWindowState window;
  Silent silent;
  computation::DescriptionVocabulary vocabulary;
  computation::ProfileComputationState results;
  computation::ProfileComputationEnvironment env;
};

// refresh:1 with the description side's node refresh (twice over the
// route), refresh:0 without it; disk:1 over the Paradox files, where every
// post of the recomputation reaches the file.
void BM_RecalculateOneProfile(benchmark::State& state) {
  Topic topic(1, state.range(1) != 0);
  Cursors cursors(topic);
  Recalculator r(cursors);
  NoRefresh none;
  if (state.range(0) == 0) r.env.pointDescriptions = &none;
  for (auto _ : state) r.run();
}
BENCHMARK(BM_RecalculateOneProfile)->MeasureProcessCPUTime()
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->ArgNames({"refresh", "disk"})
    ->Unit(benchmark::kMillisecond);

// What an edit waits for: the terrain level of the first node is changed
// (up and down in turn), then the profile is recomputed, so that the new
// levels reach every node and are posted. In a topic of one profile and in
// one of 2 000, where the edited profile is the middle one and its route
// records lie among the others' in the tables.
void BM_RecalculateEditedProfile(benchmark::State& state) {
  const int profiles = static_cast<int>(state.range(0));
  Topic topic(profiles, state.range(1) != 0);
  Cursors cursors(topic);
  Recalculator r(cursors);
  const int edited = (profiles + 1) / 2;
  if (!cursors.profilePom.findKey({Value::integer(1), Value::integer(edited), Value::integer(0), Value::integer(0)})) {
    state.SkipWithError("the edited profile is missing");
    return;
  }
  bool up = false;
  for (auto _ : state) {
    up = !up;
    cursors.trasaAll.first();
    cursors.trasaAll.edit();
    cursors.trasaAll.field("N18").setAsFloat(terrainAt(0) + (up ? 0.35 : 0.0));
    cursors.trasaAll.post();
    r.run();
  }
  if (cursors.trasaAll.field("N1").asInteger() != edited) state.SkipWithError("another profile was edited");
  state.counters["profiles"] = profiles;
}
BENCHMARK(BM_RecalculateEditedProfile)
    ->MeasureProcessCPUTime()
    ->ArgsProduct({{1, 2000}, {0, 1}})
    ->ArgNames({"profiles", "disk"})
    ->Unit(benchmark::kMillisecond);

void BM_RecalculateTopic(benchmark::State& state) {
  const int profiles = static_cast<int>(state.range(0));
  Topic topic(profiles, state.range(1) != 0);
  Cursors cursors(topic);
  Recalculator r(cursors);
  for (auto _ : state) {
    for (cursors.profilePom.first(); !cursors.profilePom.eof(); cursors.profilePom.next()) r.run();
  }
  state.counters["profiles"] = profiles;
}
// One pass over the topic is long; repetitions give its spread.
BENCHMARK(BM_RecalculateTopic)->MeasureProcessCPUTime()
    ->ArgsProduct({{2000}, {0, 1}})
    ->ArgNames({"profiles", "disk"})
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kSecond);

}  // namespace
