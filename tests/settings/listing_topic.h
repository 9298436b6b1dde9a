/*
 * Fills a topic's tables through a TopicBuilder, opens the projects and profiles over them as
 * master and detail, and binds both to a TDP whose work cursors the listings read. The order
 * counts: tables are made and filled first, then the datasets are opened, and only then are the
 * TDP bound and its cursors opened. A test that lists one profile calls onProfile() first; cells()
 * then builds a layout over sources() and turns its rows into texts. The decimal comma holds for
 * as long as the object lives.
 */
#pragma once
// A small topic for the listings: one project "Osiedle" with a collector of
// two nodes (and a terrain point between them, which no listing shows), a
// branch with no route, objects on the collector; the work cursors of the
// auxiliary data module over it, standing on the collector.

#include <gtest/gtest.h>

#include "database/number_text.h"
#include "database/tables_files.h"
#include "database/tables_layout.h"
#include "database/work_cursors.h"
#include "settings/listing_layouts.h"
#include "settings/listing_run.h"
#include "support/message_recorder.h"
#include "support/topic_builder.h"

namespace settings::testing {

// The kind of value decides how a cell shows it: the text "1200" comes out as it stands, while the
// number 101.234 comes out as "101,23".
inline db::Value num(double v) { return db::Value::number(v); }
inline db::Value txt(const char* s) { return db::Value::text(s); }
inline db::Value integer(std::int64_t v) { return db::Value::integer(v); }

inline constexpr support::ProfileKey kCollector{1, 1, 0, 0};
inline constexpr support::ProfileKey kBranch{1, 1, 1, 0};

// The order of the members matters. The datasets are made on the session of topic, and dp is bound
// to the datasets and to ui, so dp is declared after them and destroyed before them.
struct ListingTopic {
  support::TopicBuilder topic;
  support::MessageRecorder ui;
  db::Dataset projekty, profile;
  db::DataSource dsProjekty;
  std::unique_ptr<database::TDP> dp;
  database::DrawingConfig config;
  database::ScopedDecimalSeparator comma{','};

  ListingTopic() : projekty(topic.session()), profile(topic.session()), dsProjekty(projekty) {
    // These three tables get no rows. The third lies in "konfig", the same folder name that
    // SetWorkCursorsFolder() is given below.
    topic.session().createTable(topic.folder(), std::string(database::files::VerticalDescriptions),
                                database::tableSchema(database::Layout::VerticalDescriptions));
    topic.session().createTable(topic.folder(), std::string(database::files::DrawingConfig),
                                database::tableSchema(database::Layout::DrawingConfig));
    topic.session().createTable("konfig", std::string(database::files::DrawingDefaults),
                                database::tableSchema(database::Layout::DrawingDefaults));
    // Description variant 0; the project's defaults of the type, the size,
    // the slope limits and the strength.
    topic.addProject(1, {{"N4", integer(0)},
                         {"N9", txt("Osiedle")},
                         {"N22", num(1.2)},
                         {"N27", txt("0,5")},
                         {"N29", txt("1,2")},
                         {"N32", txt("Studnia")},
                         {"N34", txt("200")}});
    topic.addProfile(kCollector, {{"N4", integer(1)}, {"N9", txt("K1")}, {"N39", txt("Kolektor główny")}});
    // The mark is longer than ten characters, so that the listings have something to cut: they
    // show "KOLEKTOR-G".
    topic.addProfile(kBranch, {{"N4", integer(2)}, {"N9", txt("KOLEKTOR-GLOWNY")}, {"N12", num(25)},
                               {"N18", num(99.5)}, {"N28", txt("3")}, {"N33", txt("T")}});
    // S1 has a second value N53 beside N18 but no N52 beside N17; S2 has it the other way round.
    // In "TRASA SIECI" S1 therefore shows 100,50 computed and 100,75 on screen, while its 101,23
    // stays the same in both and is empty in the user's mode.
    topic.addRoutePoint(kCollector, "PZ", 0.0,
                        {{"N11", txt("S1")}, {"N17", num(101.234)}, {"N18", num(100.5)}, {"N53", num(100.75)},
                         {"N14", num(45.5)}, {"N15", num(5000.12345)}, {"N16", num(6000.5)},
                         {"N22", num(99.3)}, {"N103", num(0.2)}, {"N85", num(0.8)}, {"N33", txt("betonowa")},
                         {"N88", txt("Studnia betonowa DN1000 z kominem i włazem żeliwnym")}});
    topic.addRoutePoint(kCollector, "punkt", 20.0, {{"N11", txt("T1")}, {"N12", num(20.0)}});
    // N34 and N37 stand beside N85 and N88, so the modes differ: computed gives "1,2" and "Studnia
    // auto", screen gives "1200" and "Opis ręczny". N46 names the node before, which makes the
    // segment "S1-S2".
    topic.addRoutePoint(kCollector, "PZ", 35.5,
                        {{"N11", txt("S2")}, {"N12", num(35.5)}, {"N17", num(101.0)}, {"N52", num(102.0)},
                         {"N18", num(100.25)}, {"N13", num(12.25)}, {"N14", num(58.125)}, {"N15", num(5020.5)},
                         {"N16", num(6029.25)}, {"N46", txt("S1")}, {"N63", txt("99,10")}, {"N20", num(99.1)},
                         {"N21", num(0.005)}, {"N22", num(98.92)}, {"N103", num(0.2)}, {"N34", txt("1200")},
                         {"N85", num(1.2)}, {"N37", txt("Opis ręczny")}, {"N88", txt("Studnia auto")}});
    // One object of each of two kinds: bit 0x1 lists both, 0x2 only this one, 0x4 only the "arm"
    // below, and 0x8 neither.
    topic.addObject(kCollector, "uzbr", 10.0,
                    {{"N11", txt("S1")}, {"N12", num(10.0)}, {"N32", txt("Gaz")}, {"N34", txt("100")},
                     {"N78", num(99.8)}, {"N85", num(0.1)}});
    topic.addObject(kCollector, "arm", 20.0, {{"N11", txt("S1")}, {"N12", num(20.0)}, {"N32", txt("Zasuwa")}});

    projekty.setFolder(topic.folder());
    projekty.setTableName(std::string(database::files::Projects));
    profile.setFolder(topic.folder());
    profile.setTableName(std::string(database::files::Profiles));
    // Ties the profiles to the current project through N0, so the master is opened first.
    profile.setMasterSource(&dsProjekty, "N0");
    projekty.open();
    profile.open();
    dp = std::make_unique<database::TDP>(topic.session());
    dp->bind(database::UserView{projekty, profile}, ui);
    dp->SetWorkCursorsFolder(topic.folder(), "konfig");
    dp->OpenWorkCursors();
    config.optionValues[25] = 1.0f;  // coordinates with 3 decimals
  }
  // Undoes the opening in reverse: the cursors, then the detail, then the master.
  ~ListingTopic() {
    dp->CloseWorkCursors();
    profile.close();
    projekty.close();
  }

  ListingSources sources() { return ListingSourcesOf(*dp); }

  // ASSERT_TRUE leaves only this function, so a missing key marks the test as failed but the
  // caller runs on.
  void onProfile(support::ProfileKey k) {
    ASSERT_TRUE(dp->ProfilePom.findKey({integer(k.project), integer(k.kolektor), integer(k.profil), integer(k.trasa)}));
  }

  // The cells of every row of a listing, as the given purpose and mode make them.
  std::vector<std::vector<std::string>> cells(int group, std::uint32_t bit, ValuesMode mode,
                                              CellPurpose purpose = CellPurpose::Saving,
                                              ListingOutputKind output = ListingOutputKind::Printer,
                                              bool geodetic = false) {
    ListingSources s = sources();
    ListingMasks masks;
    // Only the asked bit is set in the mask, which is enough for the layout to be allowed.
    masks.group[static_cast<std::size_t>(group)] = bit;
    ListingLayout layout;
    std::vector<std::vector<std::string>> rows;
    // No layout gives no rows, the same result as a listing that finds nothing.
    if (!BuildListingLayout(group, bit, masks, output, false, s, layout)) return rows;
    ListingCellSettings st;
    st.mode = mode;
    st.geodeticAxes = geodetic;
    // The settings point at config itself, so an option a test changes after construction counts
    // in its next call.
    st.optionFlags = &config.optionFlags;
    st.optionValues = &config.optionValues;
    int ordinal = 0;
    for (layout.cursor->first(); !layout.cursor->eof(); layout.cursor->next()) {
      std::vector<std::string> row;
      // The ordinal is raised before use, so the first row is number 1.
      for (ListingCell& c : FormatListingCell(purpose, ++ordinal, layout, s, st)) row.push_back(c.text);
      rows.push_back(row);
    }
    return rows;
  }
};

}  // namespace settings::testing
