#include <gtest/gtest.h>

#include <algorithm>

#include "dataset_fixture.h"
#include "platform/db/engine_error.h"

namespace dbtest {
namespace {

// Records every event of one dataset and its data source as a line.
class DatasetEventsTest : public DatasetTest {
 protected:
  void SetUp() override {
    {
      auto setup = openTable("Baza2.db");
      setup->appendRecord({I(1), I(1), I(0), I(0), F(1), T("a")});
      setup->appendRecord({I(1), I(2), I(0), I(0), F(2), T("b")});
    }
    ds = std::make_unique<db::Dataset>(session, kFolder, "Baza2.db");
    source = std::make_unique<db::DataSource>(*ds);
    ds->addCalculatedField("Label");
    auto rec = [this](const char* what) { return [this, what](db::Dataset&) { log.push_back(what); }; };
    ds->beforeInsert = rec("BeforeInsert");
    ds->afterInsert = rec("AfterInsert");
    ds->onNewRecord = rec("OnNewRecord");
    ds->beforeEdit = rec("BeforeEdit");
    ds->afterEdit = rec("AfterEdit");
    ds->beforePost = rec("BeforePost");
    ds->afterPost = rec("AfterPost");
    ds->beforeCancel = rec("BeforeCancel");
    ds->afterCancel = rec("AfterCancel");
    ds->beforeDelete = rec("BeforeDelete");
    ds->afterDelete = rec("AfterDelete");
    ds->beforeScroll = rec("BeforeScroll");
    ds->afterScroll = rec("AfterScroll");
    ds->onCalcFields = [this](db::Dataset& d) {
      log.push_back("OnCalcFields");
      d.field("Label").setAsString("ID " + d.field("N9").asString());
    };
    ds->field("N9").onChange = [this](db::Field& f) { log.push_back("OnChange " + f.name()); };
    source->onDataChange = [this](db::Field* f) { log.push_back(f ? "DataChange " + f->name() : "DataChange"); };
    source->onStateChange = [this] { log.push_back("StateChange"); };
    ds->open();
    log.clear();
  }

  std::vector<std::string> take() { return std::exchange(log, {}); }

  std::unique_ptr<db::Dataset> ds;
  std::unique_ptr<db::DataSource> source;
  std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

TEST_F(DatasetEventsTest, EachOperationFiresItsEventsInOrder) {
  ds->next();
  EXPECT_EQ(take(), (Lines{"BeforeScroll", "OnCalcFields", "DataChange", "AfterScroll"}));
  EXPECT_EQ(ds->field("Label").asString(), "ID b");

  ds->next();  // at the end: nothing moves, nothing fires
  EXPECT_EQ(take(), Lines{});

  ds->edit();
  EXPECT_EQ(take(), (Lines{"BeforeEdit", "StateChange", "AfterEdit"}));
  ds->field("N9").setAsString("c");
  EXPECT_EQ(take(), (Lines{"OnCalcFields", "OnChange N9", "DataChange N9"}));
  EXPECT_EQ(ds->field("Label").asString(), "ID c");
  ds->post();
  EXPECT_EQ(take(), (Lines{"BeforePost", "OnCalcFields", "StateChange", "DataChange", "AfterPost"}));

  ds->insert();
  EXPECT_EQ(take(), (Lines{"BeforeInsert", "BeforeScroll", "OnCalcFields", "OnNewRecord", "StateChange",
                           "DataChange", "AfterInsert", "AfterScroll"}));
  ds->cancel();
  EXPECT_EQ(take(), (Lines{"BeforeCancel", "OnCalcFields", "StateChange", "DataChange", "AfterCancel"}));
  EXPECT_EQ(ds->field("N9").asString(), "c");  // back on the record current before

  ds->edit();
  take();
  ds->first();  // a move posts the pending edit first
  EXPECT_EQ(take(), (Lines{"BeforePost", "OnCalcFields", "StateChange", "DataChange", "AfterPost", "BeforeScroll",
                           "OnCalcFields", "DataChange", "AfterScroll"}));

  ds->deleteRecord();
  EXPECT_EQ(take(), (Lines{"BeforeDelete", "BeforeScroll", "OnCalcFields", "DataChange", "AfterDelete",
                           "AfterScroll"}));
  EXPECT_EQ(ds->field("N9").asString(), "c");
}

// A record appended whole goes into the new record at once: the observers
// hear of it from the insert and the post alone, and each value takes its
// field's kind. Fields that react to assignments still get them one by one.
TEST_F(DatasetEventsTest, AWholeRecordIsAppendedAtOnceUnlessItsFieldsReact) {
  auto route = openTable("Baza3.db");
  db::DataSource routeSource(*route);
  Lines seen;
  routeSource.onDataChange = [&seen](db::Field* f) { seen.push_back(f ? "DataChange " + f->name() : "DataChange"); };
  // N8 (a float field) given a whole number, N10 (auto-increment) a value of
  // its own, N12 nothing, and one value beyond the last field.
  route->appendWholeRecord({I(1), I(1), I(0), I(0), I(1), I(1), I(250), I(2), T("PZ"), I(77), T("S1"), E(), T("x")});
  EXPECT_EQ(seen, (Lines{"DataChange", "DataChange"}));
  EXPECT_FALSE(route->isEditing());
  const db::Record stored = route->currentRecord();
  ASSERT_EQ(stored.size(), 12u);
  EXPECT_EQ(stored[6], I(250));
  EXPECT_TRUE(stored[7].isNumber());
  EXPECT_EQ(stored[7], F(2.0));
  EXPECT_EQ(stored[8], T("PZ"));
  EXPECT_EQ(stored[9], I(1));  // the table's first number, not the one given
  EXPECT_EQ(stored[10], T("S1"));
  EXPECT_TRUE(stored[11].isEmpty());

  // The fixture's cursor has a change handler on N9 and a calculated field.
  ds->appendWholeRecord({I(1), I(3), I(0), I(0), F(3), T("c")});
  const Lines events = take();
  EXPECT_NE(std::find(events.begin(), events.end(), "OnChange N9"), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "DataChange N9"), events.end());
  EXPECT_EQ(ds->field("Label").asString(), "ID c");
}

// A record appended whole is the record its values give field by field:
// each converted to its field's kind, a text cut to the field's width, an
// auto-increment number the table's own, and what the new record began with
// kept where no value is given. A value no field can take adds nothing.
TEST_F(DatasetEventsTest, AWholeRecordIsWhatItsValuesGiveFieldByField) {
  session.createTable(kFolder, "Baza3b.db", routeSchema());
  auto whole = openTable("Baza3.db");
  auto byField = openTable("Baza3b.db");
  const std::vector<std::vector<Value>> rows = {
      {I(1), I(1), I(0), I(0), I(1), I(1), I(1), I(2), T("Równoprzelotowy!"), I(77), T("  "), T("1.5")},
      {I(1), I(1), I(0), I(0), I(1), I(1), F(2.0), F(-0.0), T("żółć"), E(), T("ABCDEFGHIJ"), E()},
      {I(1), I(1), I(0), I(0), I(1), I(1), I(3), E(), T(""), E(), T("x")},
  };
  for (const bool withDefaults : {false, true}) {
    SCOPED_TRACE(withDefaults ? "a new record with values of its own" : "a blank new record");
    if (withDefaults)
      for (db::Dataset* d : {whole.get(), byField.get()})
        d->onNewRecord = [](db::Dataset& n) {
          n.field("N11").setAsString("dflt");
          n.field("N12").setAsFloat(9.5);
        };
    for (const auto& row : rows) {
      std::vector<Value> keyed = row;
      keyed[1] = I(withDefaults ? 2 : 1);
      whole->appendWholeRecord(keyed);
      byField->appendRecord(keyed);
      EXPECT_EQ(whole->currentRecord(), byField->currentRecord());
    }
    const db::Record first = [&] {
      whole->first();
      if (withDefaults)
        for (int k = 0; k < 3; ++k) whole->next();
      return whole->currentRecord();
    }();
    EXPECT_EQ(first[7], F(2.0));
    EXPECT_EQ(first[8], T("Równoprzelotowy"));
    EXPECT_EQ(first[10], T("  "));
    EXPECT_EQ(first[11], F(1.5));
    whole->last();
    EXPECT_EQ(whole->field("N11").asString(), "x");
    EXPECT_EQ(whole->field("N12").asString(), withDefaults ? "9.5" : "");

    const int count = whole->recordCount();
    std::vector<Value> refused = rows[0];
    refused[1] = I(5);
    refused[11] = T("abc");
    EXPECT_THROW(whole->appendWholeRecord(refused), db::ConversionError);
    EXPECT_EQ(whole->state(), db::DatasetState::Browse);
    EXPECT_EQ(whole->recordCount(), count);
  }
}

TEST_F(DatasetEventsTest, SilentAbortFromABeforeHandlerCancelsTheOperation) {
  ds->beforeEdit = [](db::Dataset&) { throw db::SilentAbort(); };
  EXPECT_THROW(ds->edit(), db::SilentAbort);
  EXPECT_EQ(ds->state(), db::DatasetState::Browse);

  ds->beforeInsert = [](db::Dataset&) { throw db::SilentAbort(); };
  EXPECT_THROW(ds->append(), db::SilentAbort);
  EXPECT_EQ(ds->state(), db::DatasetState::Browse);

  ds->beforeDelete = [](db::Dataset&) { throw db::SilentAbort(); };
  EXPECT_THROW(ds->deleteRecord(), db::SilentAbort);
  EXPECT_EQ(ds->recordCount(), 2);

  ds->beforeEdit = nullptr;
  ds->edit();
  ds->field("N9").setAsString("z");
  ds->beforePost = [](db::Dataset&) { throw db::SilentAbort(); };
  EXPECT_THROW(ds->post(), db::SilentAbort);
  EXPECT_EQ(ds->state(), db::DatasetState::Edit);  // the typed value is kept
  EXPECT_EQ(ds->field("N9").asString(), "z");
  ds->cancel();
  EXPECT_EQ(ds->field("N9").asString(), "a");
  EXPECT_EQ(files->data(ds->path())->rows.begin()->second[5], T("a"));

  // A failure in OnNewRecord leaves no half-made record behind.
  ds->beforeInsert = nullptr;
  ds->onNewRecord = [](db::Dataset&) { throw db::SilentAbort(); };
  EXPECT_THROW(ds->insert(), db::SilentAbort);
  EXPECT_EQ(ds->state(), db::DatasetState::Browse);
  EXPECT_EQ(ds->field("N9").asString(), "a");
}

TEST_F(DatasetEventsTest, FieldHandlerMayPostTheSameDatasetAndEditAgain) {
  // As the table events do: post the value, recompute, store the result.
  ds->field("N9").onChange = [this](db::Field& f) {
    log.push_back("OnChange " + f.name());
    db::Dataset& d = f.dataset();
    d.post();
    d.edit();
    d.field("N8").setAsFloat(d.field("N8").asFloat() + 10);
    d.post();
  };
  ds->edit();
  take();
  ds->field("N9").setAsString("q");
  EXPECT_EQ(ds->state(), db::DatasetState::Browse);
  EXPECT_EQ(ds->field("N9").asString(), "q");
  EXPECT_EQ(ds->field("N8").asFloat(), 11.0);
  const auto& stored = files->data(ds->path())->rows.begin()->second;
  EXPECT_EQ(stored[5], T("q"));
  EXPECT_EQ(stored[4], F(11));
  const Lines expected{"OnCalcFields", "OnChange N9",
                       "BeforePost", "OnCalcFields", "StateChange", "DataChange", "AfterPost",
                       "BeforeEdit", "StateChange", "AfterEdit",
                       "OnCalcFields", "DataChange N8",
                       "BeforePost", "OnCalcFields", "StateChange", "DataChange", "AfterPost",
                       "DataChange N9"};
  EXPECT_EQ(take(), expected);
}

TEST_F(DatasetEventsTest, DisabledControlsHoldBackDataChangesUntilEnabled) {
  ds->disableControls();
  ds->disableControls();
  ds->next();
  ds->first();
  ds->enableControls();
  EXPECT_EQ(take(), (Lines{"BeforeScroll", "OnCalcFields", "AfterScroll", "BeforeScroll", "OnCalcFields",
                           "AfterScroll"}));
  ds->enableControls();
  EXPECT_EQ(take(), (Lines{"DataChange"}));
  ds->disableControls();
  ds->enableControls();  // nothing held back, nothing sent
  EXPECT_EQ(take(), Lines{});
}

TEST_F(DatasetEventsTest, OperationsOnClosedEmptyAndReadOnlyDatasetsGiveTheEngineTexts) {
  auto message = [](auto&& op) {
    try {
      op();
    } catch (const db::EngineError& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  ds->close();
  EXPECT_EQ(message([&] { ds->first(); }), "Cannot perform this operation on a closed dataset");
  EXPECT_EQ(message([&] { (void)ds->field("N9").asString(); }), "Cannot perform this operation on a closed dataset");
  ds->open();
  ds->setRange({I(5)}, {I(5)});
  EXPECT_EQ(message([&] { ds->deleteRecord(); }), "Cannot perform this operation on an empty dataset");
  ds->cancelRange();
  ds->setReadOnly(true);
  EXPECT_EQ(message([&] { ds->edit(); }), "Cannot modify a read-only dataset");
  EXPECT_EQ(message([&] { ds->appendRecord({I(9)}); }), "Cannot modify a read-only dataset");
  // A file that may only be read opens, and refuses changes.
  ds->close();
  files->data(kFolder + "/Baza2.db")->readOnly = true;
  ds->setReadOnly(false);
  ds->open();
  EXPECT_EQ(ds->recordCount(), 2);
  EXPECT_EQ(message([&] { ds->edit(); }), "Cannot modify a read-only dataset");
  EXPECT_EQ(message([&] { ds->emptyTable(); }), "Cannot modify a read-only dataset");
  db::Dataset missing(session, kFolder, "Baza9.db");
  try {
    missing.open();
    FAIL();
  } catch (const db::EngineError& e) {
    EXPECT_TRUE(e.mentions("Open operation failed"));
  }
  db::Dataset wrongField(session, kFolder, "Baza2.db");
  wrongField.field("N77").onChange = [](db::Field&) {};
  EXPECT_EQ(message([&] { wrongField.open(); }), "Field 'N77' not found");
  EXPECT_FALSE(wrongField.isOpen());
}

// One dataset reopened on tables of other layouts (as a reader probing
// files one after another): the fields of a table it was opened on before
// are not asked of the next; those the code named while closed still are.
TEST_F(DatasetEventsTest, ReopeningOnAnotherTableKeepsNothingOfTheTablesBefore) {
  db::TableSchema other;
  other.fields.push_back({"Tabela", db::FieldType::Alpha, 8});
  session.createTable(kFolder, "Inna.db", other);
  db::Dataset probe(session, kFolder, "Baza3.db");
  struct Case {
    const char* table;
    int fields;
  };
  for (const Case& c : {Case{"Baza3.db", 12}, Case{"Baza2.db", 8}, Case{"Inna.db", 1}, Case{"Baza3.db", 12},
                        Case{"Inna.db", 1}}) {
    SCOPED_TRACE(c.table);
    probe.close();
    probe.setTableName(c.table);
    ASSERT_NO_THROW(probe.open());
    EXPECT_EQ(probe.fieldCount(), c.fields);
    EXPECT_EQ(probe.findField("N12") != nullptr, c.fields == 12);
  }
  probe.close();
  probe.setTableName("Baza2.db");
  probe.field("N12").onChange = [](db::Field&) {};
  try {
    probe.open();
    FAIL();
  } catch (const db::EngineError& e) {
    EXPECT_EQ(std::string(e.what()), "Field 'N12' not found");
  }
  probe.setTableName("Baza3.db");
  EXPECT_NO_THROW(probe.open());
}

TEST_F(DatasetEventsTest, EditOnAnEmptyViewInsertsAsTheComponentsDo) {
  ds->setRange({I(5)}, {I(5)});
  take();
  ds->edit();
  EXPECT_EQ(ds->state(), db::DatasetState::Insert);
  ds->cancel();
}

}  // namespace
}  // namespace dbtest
