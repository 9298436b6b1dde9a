#pragma once
// Tables of the project's shape over in-memory files, for the dataset tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/db/memory_table_file.h"
#include "platform/db/session.h"

namespace dbtest {

using db::FieldType;
using db::Value;

inline Value I(std::int64_t v) { return Value::integer(v); }
inline Value F(double v) { return Value::number(v); }
inline Value T(std::string s) { return Value::text(std::move(s)); }
inline Value E() { return Value(); }

inline const std::string kFolder = "/work";

// Profile table: key N0..N3, then Mb, ID, Nr (auto), Pkt.
inline db::TableSchema profileSchema() {
  db::TableSchema s;
  for (const char* n : {"N0", "N1", "N2", "N3"}) s.fields.push_back({n, FieldType::Long, 4});
  s.fields.push_back({"N8", FieldType::Number, 8});
  s.fields.push_back({"N9", FieldType::Alpha, 15});
  s.fields.push_back({"N10", FieldType::AutoInc, 4});
  s.fields.push_back({"N11", FieldType::Alpha, 8});
  s.keyFieldCount = 4;
  return s;
}

// Route table: key N0..N6 (profile key, Wersja, Obiekt, PZ), then Mb, ID,
// Nr (auto), Pkt, Odl.
inline db::TableSchema routeSchema() {
  db::TableSchema s;
  for (const char* n : {"N0", "N1", "N2", "N3", "N4", "N5", "N6"}) s.fields.push_back({n, FieldType::Long, 4});
  s.fields.push_back({"N8", FieldType::Number, 8});
  s.fields.push_back({"N9", FieldType::Alpha, 15});
  s.fields.push_back({"N10", FieldType::AutoInc, 4});
  s.fields.push_back({"N11", FieldType::Alpha, 8});
  s.fields.push_back({"N12", FieldType::Number, 8});
  s.keyFieldCount = 7;
  return s;
}

// Route record of profile (1, k, 0, 0) with chainage key pz.
inline std::vector<Value> routeRow(int k, int pz, const std::string& id, const std::string& pkt = {}) {
  return {I(1), I(k), I(0), I(0), I(pz == 0 ? 0 : 1), I(pz == 0 ? 0 : 1), I(pz), F(pz / 100.0), T(id), E(),
          T(pkt), F(0)};
}

class DatasetTest : public ::testing::Test {
 protected:
  DatasetTest() : files(std::make_shared<db::MemoryTableFiles>()), session(files) {
    session.createTable(kFolder, "Baza2.db", profileSchema());
    session.createTable(kFolder, "Baza3.db", routeSchema());
  }

  std::unique_ptr<db::Dataset> openTable(const std::string& name) {
    auto ds = std::make_unique<db::Dataset>(session, kFolder, name);
    ds->open();
    return ds;
  }

  // Reads a field of every record of the view, first to last.
  static std::vector<std::string> column(db::Dataset& ds, const std::string& field) {
    std::vector<std::string> out;
    for (ds.first(); !ds.eof(); ds.next()) out.push_back(ds.field(field).asString());
    return out;
  }

  std::shared_ptr<db::MemoryTableFiles> files;
  db::Session session;
};

}  // namespace dbtest
