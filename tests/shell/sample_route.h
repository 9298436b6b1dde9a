#pragma once
// A short route and objects on the current profile of the running program,
// for the forms and lists whose records are placed on it.

#include <initializer_list>

#include "database/main_window_state.h"
#include "database/data_modules.h"
#include "shell/application.h"

namespace main_form_test {

// A node of a route the tests make: its name, chainage, existing and
// designed terrain and invert.
struct RouteNode {
  const char* name;
  double mb, rti, rtp, invert;
};

// The current profile's route made of the nodes along Y, each joined to the
// one before, put in as bulk work puts records, a pipe DN300 with an outer
// size of 0.33 between them.
inline void MakeRoute(shell::Application& app, std::initializer_list<RouteNode> nodes) {
  database::BusyScope busy(app.state);
  db::Dataset& profile = app.dm->Profile;
  db::Dataset& t = app.dm->Trasa;
  t.first();
  int number = 0;
  const char* before = "";
  for (const RouteNode& n : nodes) {
    const bool first = number++ == 0;
    if (first && !t.isEmpty()) {
      t.edit();
    } else {
      t.append();
      for (const char* k : {"N0", "N1", "N2", "N3"}) t.field(k).setAsInteger(profile.field(k).asInteger());
      t.field("N10").setAsInteger(number);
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
    t.field("N46").setAsString(before);
    t.field("N50").setAsFloat(0);
    t.field("N51").setAsFloat(0);
    t.field("N17").setAsFloat(n.rti);
    t.field("N18").setAsFloat(n.rtp);
    t.field("N20").setAsFloat(98.0);
    t.field("N22").setAsFloat(n.invert);
    t.field("N103").setAsFloat(0.3);
    t.field("N99").setAsFloat(0.33);
    t.post();
    before = n.name;
  }
}

// The current profile's route made S1 (0) - S2 (50) along Y: existing
// terrain 100 and 101, designed 100.5 and 101.5, invert 98.0 and 97.5.
inline void MakeSampleRoute(shell::Application& app) {
  MakeRoute(app, {{"S1", 0, 100, 100.5, 98.0}, {"S2", 50, 101, 101.5, 97.5}});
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
