// Paradox route tables of 100 000 records (about 4.4 KB each): writing them
// whole and record by record, the cost of one post on the full table, and
// reading them back as the program opens the table. Each of ours is held
// against pxlib, the independent reader and writer, doing the same work:
// a post against pxlib's update in place, our read against pxlib's read.
// Times are wall time and the whole process's CPU time; the rates say which
// of the two they are per (records_per_wall_s, records_per_cpu_s). Pass
// --benchmark_repetitions=5 for medians.

extern "C" {
#include <paradox.h>
}

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "rate_clock.h"
#include "platform/db/dataset.h"
#include "platform/db/packed_record.h"
#include "platform/db/paradox_table_files.h"
#include "platform/db/table_file.h"
#include "platform/text/codepage.h"
#include "support/paradox_layouts.h"
#include "support/paradox_records.h"

namespace {

constexpr int kRecords = 100000;

// The run's tables, 1.4 GB of them, go with the program: the folder's path
// lives in the object that removes it, so the removal never meets a
// destroyed path.
struct RunFolder {
  std::string path;
  RunFolder() {
    path = (std::filesystem::temp_directory_path() / "bench-paradox-XXXXXX").string();
    if (!::mkdtemp(path.data())) throw std::runtime_error("no folder for the tables");
  }
  ~RunFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

const std::string& folder() {
  static const RunFolder dir;
  return dir.path;
}

const std::vector<db::Record>& routeRecords() {
  static const std::vector<db::Record> rows = [] {
    paradox_records::RecordMaker maker(paradox_layouts::route(), 17);
    std::vector<db::Record> r;
    r.reserve(kRecords);
    for (int i = 0; i < kRecords; ++i) {
      r.push_back(maker.make(i));
      r.back()[6] = db::Value::integer(2 * (i + 1));  // even chainage keys leave room between records
    }
    return r;
  }();
  return rows;
}

// Bytes this process has read through read calls so far (rchar of
// /proc/self/io), to show how often a reader goes over the file.
double bytesRead() {
  std::ifstream io("/proc/self/io");
  std::string key;
  double value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return 0;
}

// The full table, written once and shared by the reading benchmarks.
const std::string& routeFile() {
  static const std::string path = [] {
    const std::string p = folder() + "/Baza3.db";
    db::createTableFile(p, paradox_layouts::route())->rewrite(routeRecords());
    return p;
  }();
  return path;
}

void BM_WriteWholeTable(benchmark::State& state) {
  const auto& rows = routeRecords();
  bench_support::RateClock clock;
  for (auto _ : state) {
    clock.start();
    auto t = db::createTableFile(folder() + "/whole.db", paradox_layouts::route());
    t->rewrite(rows);
    clock.stop();
  }
  clock.report(state, "records", static_cast<double>(state.iterations()) * kRecords);
}
// CPU time is the whole process's: the table reads and the batches' block
// rewrites of the data layer run on helper threads as well.
BENCHMARK(BM_WriteWholeTable)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_WriteRecordByRecord(benchmark::State& state) {
  const auto& rows = routeRecords();
  bench_support::RateClock clock;
  for (auto _ : state) {
    clock.start();
    auto t = db::createTableFile(folder() + "/posts.db", paradox_layouts::route());
    for (const auto& r : rows) t->insert(r);
    clock.stop();
  }
  clock.report(state, "records", static_cast<double>(state.iterations()) * kRecords);
}
BENCHMARK(BM_WriteRecordByRecord)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// One post on the full table: an insert in the middle of the key order, an
// update in place, an update that moves the record to another key, a removal.
void BM_PostOnFullTable(benchmark::State& state) {
  const std::string path = folder() + "/post.db";
  std::filesystem::copy_file(routeFile(), path, std::filesystem::copy_options::overwrite_existing);
  auto t = db::openTableFile(path);
  auto rows = t->readAll();
  std::mt19937 rng(3);
  paradox_records::RecordMaker maker(paradox_layouts::route(), 99);
  std::vector<char> used(2 * kRecords + 2, 0);
  auto freeOddKey = [&] {  // an odd key between two records, not used yet
    for (;;) {
      const std::size_t k = 2 * (rng() % kRecords) + 1;
      if (!used[k]) {
        used[k] = 1;
        return static_cast<std::int64_t>(k);
      }
    }
  };
  const int kind = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto& victim = rows[rng() % rows.size()];
    db::Record r = victim.second;
    switch (kind) {
      case 0: {
        db::Record fresh = maker.make(0);
        fresh[6] = db::Value::integer(freeOddKey());
        fresh[10] = db::Value();  // numbered by the table
        t->insert(fresh);
        break;
      }
      case 1:
        r[15] = db::Value::number(rng() * 0.001);
        t->update(victim.first, r);
        break;
      case 2:
        r[6] = db::Value::integer(freeOddKey());
        t->update(victim.first, r);
        victim.second = r;
        break;
      case 3:
        t->remove(victim.first);
        victim = rows.back();
        rows.pop_back();
        break;
    }
  }
  state.SetLabel(kind == 0 ? "insert" : kind == 1 ? "update in place" : kind == 2 ? "update moving the key" : "remove");
}
BENCHMARK(BM_PostOnFullTable)->MeasureProcessCPUTime()->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// One number of a record changed, posted the way the program posts it: the
// table file is given the record as the store holds it and the one changed
// field, as TableStore::update hands them down.
void BM_PostChangedField(benchmark::State& state) {
  const std::string path = folder() + "/postfield.db";
  std::filesystem::copy_file(routeFile(), path, std::filesystem::copy_options::overwrite_existing);
  auto t = db::openTableFile(path);
  std::vector<std::pair<db::RowHandle, db::PackedRecord>> rows;
  t->readEach([&](db::RowHandle h, db::Record& r) { rows.emplace_back(h, db::PackedRecord(r)); });
  std::mt19937 rng(3);
  db::FieldChanges changes(1);
  for (auto _ : state) {
    auto& [handle, before] = rows[rng() % rows.size()];
    changes[0] = {15, db::ValueView::ofNumber(rng() * 0.001)};
    t->update(handle, before, changes);
    before.apply(changes);
  }
  state.SetLabel("one field, as the store posts it");
}
BENCHMARK(BM_PostChangedField)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The same through a cursor, as a form or the computation does it: onto the
// record (not timed), edit, one field assigned, post.
void BM_PostThroughDataset(benchmark::State& state) {
  const std::string name = "postds.db";
  std::filesystem::copy_file(routeFile(), folder() + "/" + name, std::filesystem::copy_options::overwrite_existing);
  db::Session session(std::make_shared<db::ParadoxTableFiles>());
  db::Dataset trasa(session, folder(), name);
  trasa.open();
  const std::vector<db::RowPtr> rows = trasa.viewRows();
  db::Field& n15 = trasa.field("N15");
  std::mt19937 rng(3);
  for (auto _ : state) {
    state.PauseTiming();
    trasa.gotoRow(rows[rng() % rows.size()]);
    state.ResumeTiming();
    trasa.edit();
    n15.setAsFloat(rng() * 0.001);
    trasa.post();
  }
  state.SetLabel("edit, one field, post");
}
BENCHMARK(BM_PostThroughDataset)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The same update in place through pxlib, the reference a post is held to:
// the values of the records it changes are read beforehand, and each update
// is flushed so that it reaches the file before the call returns, as ours
// does (pxlib keeps no journal).
void BM_UpdateInPlacePxlib(benchmark::State& state) {
  const std::string path = folder() + "/pxupdate.db";
  std::filesystem::copy_file(routeFile(), path, std::filesystem::copy_options::overwrite_existing);
  FILE* fp = std::fopen(path.c_str(), "r+b");
  pxdoc_t* doc = PX_new();
  if (!fp || PX_open_fp(doc, fp) < 0) {
    state.SkipWithError("pxlib could not open the table");
    return;
  }
  std::mt19937 rng(3);
  const int records = PX_get_num_records(doc);
  std::vector<std::pair<int, pxval_t**>> victims;
  for (int i = 0; i < 2000; ++i) {
    const int recno = static_cast<int>(rng() % static_cast<unsigned>(records));
    victims.emplace_back(recno, PX_retrieve_record(doc, recno));
  }
  std::size_t next = 0;
  for (auto _ : state) {
    auto& [recno, values] = victims[next++ % victims.size()];
    values[15]->isnull = 0;
    values[15]->value.dval = rng() * 0.001;
    if (PX_update_record(doc, values, recno) < 0) state.SkipWithError("pxlib refused the update");
    std::fflush(fp);
  }
  PX_close(doc);
  PX_delete(doc);
  std::fclose(fp);
}
BENCHMARK(BM_UpdateInPlacePxlib)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The full table read the way the program opens it: a cursor on a session
// of its own, whose store takes the records through the packed read that
// decodes slices of them on helper threads. MB_read against file_MB: how
// many times the blocks are read.
void BM_ReadOurs(benchmark::State& state) {
  const std::string& path = routeFile();
  const std::string name = std::filesystem::path(path).filename().string();
  double read = 0;
  bench_support::RateClock clock;
  for (auto _ : state) {
    const double before = bytesRead();
    clock.start();
    {
      db::Session session(std::make_shared<db::ParadoxTableFiles>());
      db::Dataset trasa(session, folder(), name);
      trasa.open();
      if (trasa.recordCount() != kRecords) state.SkipWithError("not every record was read");
    }
    clock.stop();
    read += bytesRead() - before;
  }
  clock.report(state, "records", static_cast<double>(state.iterations()) * kRecords);
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
  state.counters["MB_read"] = read / 1e6 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ReadOurs)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// pxlib reading the same file on one thread: every field of every record
// decoded, texts from Windows-1250 to UTF-8, into records and a list of
// rows, the work of our read apart from its threads and its packed form.
void BM_ReadPxlib(benchmark::State& state) {
  const std::string& path = routeFile();
  bench_support::RateClock clock;
  for (auto _ : state) {
    clock.start();
    pxdoc_t* doc = PX_new();
    PX_open_file(doc, path.c_str());
    const int n = PX_get_num_fields(doc);
    pxfield_t* fields = PX_get_fields(doc);
    std::vector<char> buf(static_cast<std::size_t>(PX_get_recordsize(doc)));
    std::vector<std::pair<db::RowHandle, db::Record>> rows;
    for (int r = 0; r < PX_get_num_records(doc); ++r) {
      PX_get_record(doc, r, buf.data());
      char* p = buf.data();
      db::Record record(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i) {
        db::Value& v = record[static_cast<std::size_t>(i)];
        if (fields[i].px_ftype == pxfAlpha) {
          char* s = nullptr;
          if (PX_get_data_alpha(doc, p, fields[i].px_flen, &s) > 0) {
            v = db::Value::text(text::fromWin1250(std::string_view(s, std::strlen(s))));
            doc->free(doc, s);
          }
        } else if (fields[i].px_ftype == pxfNumber) {
          double d;
          if (PX_get_data_double(doc, p, 8, &d) > 0) v = db::Value::number(d);
        } else {
          long l;
          if (PX_get_data_long(doc, p, 4, &l) > 0) v = db::Value::integer(l);
        }
        p += fields[i].px_flen;
      }
      rows.emplace_back(static_cast<db::RowHandle>(r), std::move(record));
    }
    benchmark::DoNotOptimize(rows.data());
    PX_close(doc);
    PX_delete(doc);
    clock.stop();
  }
  clock.report(state, "records", static_cast<double>(state.iterations()) * kRecords);
}
BENCHMARK(BM_ReadPxlib)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
