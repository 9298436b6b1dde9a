#pragma once
// A short route and objects on the current profile of the running program,
// for the forms and lists whose records are placed on it.

#include "database/main_window_state.h"
#include "database/data_modules.h"
#include "shell/application.h"

namespace main_form_test {

// The current profile's route made S1 (0) - S2 (50) along Y, put in as bulk
// work puts records: existing terrain 100 and 101, designed 100.5 and
// 101.5, invert 98.0 and 97.5, pipe DN300 with an outer size of 0.33.
inline void MakeSampleRoute(shell::Application& app) {
  database::BusyScope busy(app.state);
  db::Dataset& profile = app.dm->Profile;
  db::Dataset& t = app.dm->Trasa;
  struct Node {
    const char* name;
    double mb, rti, rtp, invert;
  };
  const Node nodes[] = {{"S1", 0, 100, 100.5, 98.0}, {"S2", 50, 101, 101.5, 97.5}};
  t.first();
  for (const Node& n : nodes) {
    const bool first = n.mb == 0;
    if (first && !t.isEmpty()) {
      t.edit();
    } else {
      t.append();
      for (const char* k : {"N0", "N1", "N2", "N3"}) t.field(k).setAsInteger(profile.field(k).asInteger());
      t.field("N10").setAsInteger(first ? 1 : 2);
    }
    t.field("N4").setAsInteger(first ? 0 : 1);
    t.field("N5").setAsInteger(first ? 0 : 1);
    t.field("N6").setAsInteger(static_cast<std::int64_t>(n.mb * 100));
    t.field("N7").setAsInteger(0);
    t.field("N8").setAsFloat(n.mb);
    t.field("N9").setAsString("PZ");
    t.field("N11").setAsString(n.name);
    t.field("N12").setAsFloat(n.mb);
    t.field("N14").setAsFloat(90);
    t.field("N15").setAsFloat(0);
    t.field("N16").setAsFloat(n.mb);
    t.field("N46").setAsString(first ? "" : "S1");
    t.field("N50").setAsFloat(0);
    t.field("N51").setAsFloat(0);
    t.field("N17").setAsFloat(n.rti);
    t.field("N18").setAsFloat(n.rtp);
    t.field("N20").setAsFloat(98.0);
    t.field("N22").setAsFloat(n.invert);
    t.field("N103").setAsFloat(0.3);
    t.field("N99").setAsFloat(0.33);
    t.post();
  }
}

// An object of the current profile (kind N9, chainage, type N32 and N83)
// put in as bulk work puts records.
inline void AppendObjectRow(db::Dataset& objects, const char* kind, double mb, const char* type) {
  objects.append();
  objects.field("N9").setAsString(kind);
  objects.field("N8").setAsFloat(mb);
  objects.field("N6").setAsInteger(static_cast<std::int64_t>(mb * 100));
  objects.field("N32").setAsString(type);
  objects.field("N83").setAsString(type);
  objects.post();
}

}  // namespace main_form_test
