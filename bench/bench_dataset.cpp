// Dataset layer at the size of a full topic: a route table of 100 000
// records over 2 000 profiles (50 records each), with the profile table as
// master, as the main and work data modules use them; over in-memory files
// (disk:0, the layer's own cost) and over Paradox files (disk:1).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

#include "platform/db/dataset.h"
#include "platform/db/memory_table_file.h"
#include "platform/db/paradox_table_files.h"

namespace {

using db::FieldType;
using db::Value;

constexpr int kProfiles = 2000;
constexpr int kPerProfile = 50;
const std::string kFolder = "/bench";

// Prefix and number; spelled out because g++ 12 misreads "N" + to_string(i)
// as an overlapping copy (-Wrestrict) in optimised builds.
std::string numbered(const char* prefix, int n) {
  std::string s = prefix;
  s += std::to_string(n);
  return s;
}

db::TableSchema profileSchema() {
  db::TableSchema s;
  for (const char* n : {"N0", "N1", "N2", "N3"}) s.fields.push_back({n, FieldType::Long, 4});
  s.fields.push_back({"N8", FieldType::Number, 8});
  s.fields.push_back({"N9", FieldType::Alpha, 15});
  s.fields.push_back({"N10", FieldType::AutoInc, 4});
  s.keyFieldCount = 4;
  return s;
}

db::TableSchema routeSchema() {
  db::TableSchema s;
  for (const char* n : {"N0", "N1", "N2", "N3", "N4", "N5", "N6", "N7"}) s.fields.push_back({n, FieldType::Long, 4});
  s.fields.push_back({"N8", FieldType::Number, 8});
  s.fields.push_back({"N9", FieldType::Alpha, 15});
  s.fields.push_back({"N10", FieldType::AutoInc, 4});
  s.fields.push_back({"N11", FieldType::Alpha, 8});
  for (int i = 12; i <= 40; ++i) s.fields.push_back({numbered("N", i), FieldType::Number, 8});
  s.keyFieldCount = 7;
  return s;
}

Value I(std::int64_t v) { return Value::integer(v); }

// Writes both tables in one go (the file layer's whole-table rewrite), as a
// topic's working tables stand after a project file was read.
void fillTables(db::TableFileProvider& files, const std::string& folder) {
  std::vector<db::Record> profiles, routes;
  std::int64_t nr = 0;
  for (int p = 1; p <= kProfiles; ++p) {
    profiles.push_back({I(1), I(p), I(0), I(0), Value::number(0), Value::text("P"), I(p)});
    for (int r = 0; r < kPerProfile; ++r) {
      const int pz = r * 1000;
      db::Record rec{I(1), I(p), I(0), I(0), I(r ? 1 : 0), I(r ? 1 : 0), I(pz), I(pz - 1000),
                     Value::number(pz / 100.0), Value::text(r % 5 == 0 ? "PZ" : "punkt"), I(++nr),
                     Value::text(numbered("P", r))};
      rec.resize(routeSchema().fields.size());
      routes.push_back(std::move(rec));
    }
  }
  auto profileFile = files.create(files.resolvePath(folder, "Baza2.db"), profileSchema());
  profileFile->rewrite(profiles);
  profileFile->setAutoIncCounter(kProfiles);
  auto routeFile = files.create(files.resolvePath(folder, "Baza3.db"), routeSchema());
  routeFile->rewrite(routes);
  routeFile->setAutoIncCounter(nr);
}

struct Topic {
  std::shared_ptr<db::TableFileProvider> files;
  db::Session session;
  std::unique_ptr<db::Dataset> profile, route, routeAll;
  std::unique_ptr<db::DataSource> dsProfile;

  Topic(std::shared_ptr<db::TableFileProvider> provider, const std::string& folder)
      : files(std::move(provider)), session(files) {
    fillTables(*files, folder);
    session.declareLink(folder, "Baza2.db", "Baza3.db", "N0;N1;N2;N3");
    profile = std::make_unique<db::Dataset>(session, folder, "Baza2.db");
    routeAll = std::make_unique<db::Dataset>(session, folder, "Baza3.db");
    profile->open();
    routeAll->open();
    dsProfile = std::make_unique<db::DataSource>(*profile);
    route = std::make_unique<db::Dataset>(session, folder, "Baza3.db");
    route->setMasterSource(dsProfile.get(), "N0;N1;N2;N3");
    route->setFilter("(N9 = 'PZ') or (N9 = 'PW')");
    route->setFiltered(true);
    route->open();
  }
};

// An empty scratch folder of the given name.
std::string scratchFolder(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

// The topics that the post and locate benchmarks share (in memory and in
// Paradox files in a scratch folder), made when first asked for. The profile
// switch lets them go before it builds its own, so that what ran before it
// leaves no tables behind in the process.
std::unique_ptr<Topic>& sharedTopic(bool disk) {
  static std::unique_ptr<Topic> topics[2];
  return topics[disk ? 1 : 0];
}

// A topic of its own, untouched by the benchmarks run before.
std::unique_ptr<Topic> freshTopic(bool disk) {
  if (!disk) return std::make_unique<Topic>(std::make_shared<db::MemoryTableFiles>(), kFolder);
  return std::make_unique<Topic>(std::make_shared<db::ParadoxTableFiles>(), scratchFolder("bench_dataset_fresh"));
}

Topic& topicOf(const benchmark::State& state) {
  const bool disk = state.range(0) != 0;
  std::unique_ptr<Topic>& topic = sharedTopic(disk);
  if (!topic) {
    topic = disk ? std::make_unique<Topic>(std::make_shared<db::ParadoxTableFiles>(), scratchFolder("bench_dataset"))
                 : std::make_unique<Topic>(std::make_shared<db::MemoryTableFiles>(), kFolder);
  }
  return *topic;
}

void BM_PostEditedRecord(benchmark::State& state) {
  Topic& t = topicOf(state);
  t.profile->findKey({I(1), I(kProfiles / 2)});
  double v = 0;
  for (auto _ : state) {
    t.route->edit();
    t.route->field("N17").setAsFloat(v += 0.01);
    t.route->post();
  }
}
// CPU time is the whole process's: the table reads and the batches' block
// rewrites of the data layer run on helper threads as well.
BENCHMARK(BM_PostEditedRecord)->MeasureProcessCPUTime()->ArgName("disk")->Arg(0)->Arg(1);

void BM_PostNewRecordAndDeleteIt(benchmark::State& state) {
  Topic& t = topicOf(state);
  t.profile->findKey({I(1), I(kProfiles / 2)});
  for (auto _ : state) {
    t.route->insert();
    t.route->field("N4").setAsInteger(1);
    t.route->field("N5").setAsInteger(1);
    t.route->field("N6").setAsInteger(1500);
    t.route->field("N9").setAsString("PZ");
    t.route->post();
    t.route->deleteRecord();
  }
}
BENCHMARK(BM_PostNewRecordAndDeleteIt)->MeasureProcessCPUTime()->ArgName("disk")->Arg(0)->Arg(1);

void BM_LocateByKey(benchmark::State& state) {
  Topic& t = topicOf(state);
  std::mt19937 rng(1);
  std::uniform_int_distribution<int> prof(1, kProfiles), rec(0, kPerProfile - 1);
  for (auto _ : state) {
    const int r = rec(rng);
    benchmark::DoNotOptimize(
        t.routeAll->findKey({I(1), I(prof(rng)), I(0), I(0), I(r ? 1 : 0), I(r ? 1 : 0), I(r * 1000)}));
  }
}
BENCHMARK(BM_LocateByKey)->MeasureProcessCPUTime()->ArgName("disk")->Arg(0)->Arg(1);

// The user moves to another profile: the master moves by key, the filtered
// route detail follows and is read through. On a topic of its own, warmed by
// one pass over every profile, with the shared topics let go first, so that
// the figure does not depend on the benchmarks run before it in the same
// process. Repetitions give its median.
void BM_ProfileSwitch(benchmark::State& state) {
  sharedTopic(false).reset();
  sharedTopic(true).reset();
  const std::unique_ptr<Topic> topic = freshTopic(state.range(0) != 0);
  Topic& t = *topic;
  auto readProfile = [&t](int profile) {
    t.profile->findKey({I(1), I(profile)});
    double sum = 0;
    for (t.route->first(); !t.route->eof(); t.route->next()) sum += t.route->field("N8").asFloat();
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(t.route->recordCount());
  };
  for (int p = 1; p <= kProfiles; ++p) readProfile(p);
  std::mt19937 rng(2);
  std::uniform_int_distribution<int> prof(1, kProfiles);
  for (auto _ : state) readProfile(prof(rng));
}
BENCHMARK(BM_ProfileSwitch)->MeasureProcessCPUTime()->ArgName("disk")->Arg(0)->Arg(1)->Repetitions(5)->DisplayAggregatesOnly(true);

}  // namespace
