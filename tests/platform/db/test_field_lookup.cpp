// Fields are found by name whatever the ASCII case, among hundreds of
// fields, also where long names share their first characters; a name the
// table lacks is refused. A field's view reads the same record as its value.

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

// A field's view reads what its value reads: the stored record in browse
// state, the edited values while editing, nothing for an empty field.
TEST_F(DatasetTest, AFieldsViewReadsTheStoredOrTheEditedValue) {
  auto trasa = openTable("Baza3.db");
  trasa->appendRecord(routeRow(1, 100, "PZ"));
  trasa->first();
  using Kind = db::ValueView::Kind;
  EXPECT_EQ(trasa->field("N9").view(), db::ValueView::ofText("PZ"));
  EXPECT_EQ(trasa->field("N8").view(), db::ValueView::ofNumber(1.0));
  EXPECT_EQ(trasa->field("N6").view(), db::ValueView::ofInteger(100));
  EXPECT_EQ(trasa->field("N11").view().kind, Kind::Empty);

  trasa->edit();
  trasa->field("N9").setAsString("PW");
  trasa->field("N8").clear();
  trasa->field("N11").setAsString("K7");
  EXPECT_EQ(trasa->field("N9").view(), db::ValueView::ofText("PW"));
  EXPECT_EQ(trasa->field("N8").view().kind, Kind::Empty);
  EXPECT_EQ(trasa->field("N11").view(), db::ValueView::ofText("K7"));

  trasa->cancel();
  EXPECT_EQ(trasa->field("N9").view(), db::ValueView::ofText("PZ"));
  EXPECT_EQ(trasa->field("N8").view(), db::ValueView::ofNumber(1.0));
}

}  // namespace
}  // namespace dbtest
