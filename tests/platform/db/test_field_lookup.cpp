// Fields are found by name whatever the ASCII case, among hundreds of
// fields, also where long names share their first characters; a name the
// table lacks is refused.

#include <gtest/gtest.h>

#include "dataset_fixture.h"
#include "platform/db/engine_error.h"

namespace dbtest {
namespace {

TEST(FieldLookup, NamesAreFoundWhateverTheirCaseAndUnknownOnesAreRefused) {
  db::TableSchema s;
  s.fields.push_back({"N0", FieldType::Long, 4});
  for (const char* n : {"DlugaNazwaPola1", "DlugaNazwaPola2", "DlugaNaz", "Sk1", "SK11", "Sm10", "W1"})
    s.fields.push_back({n, FieldType::Alpha, 20});
  for (int i = 1; i < 300; ++i) {
    std::string n = "N";
    n += std::to_string(i);
    s.fields.push_back({n, FieldType::Alpha, 8});
  }
  s.keyFieldCount = 1;
  db::Session session(std::make_shared<db::MemoryTableFiles>());
  session.createTable(kFolder, "Pola.db", s);
  db::Dataset t(session, kFolder, "Pola.db");
  t.open();
  // Every text field holds its own name.
  std::vector<Value> row{I(1)};
  for (std::size_t i = 1; i < s.fields.size(); ++i) row.push_back(T(s.fields[i].name));
  t.appendRecord(row);
  t.first();

  const struct {
    const char* asked;
    const char* found;
  } cases[] = {
      {"DlugaNazwaPola1", "DlugaNazwaPola1"}, {"dlugaNAZWApola2", "DlugaNazwaPola2"}, {"DLUGANAZ", "DlugaNaz"},
      {"sk1", "Sk1"},   {"Sk11", "SK11"},   {"SM10", "Sm10"}, {"w1", "W1"},  {"n1", "N1"},
      {"N299", "N299"}, {"n150", "N150"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    EXPECT_EQ(t.field(c.asked).asString(), c.found);
  }
  for (const char* unknown : {"DlugaNazwaPola3", "DlugaNazwaPol", "DlugaNa", "DlugaNazwaPola10", "N300", "N01", "Sk", ""}) {
    SCOPED_TRACE(unknown);
    EXPECT_EQ(t.findField(unknown), nullptr);
    EXPECT_THROW(t.field(unknown), db::EngineError);
  }
}

}  // namespace
}  // namespace dbtest
