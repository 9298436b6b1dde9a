#pragma once
// A route in memory for the route form's keys: the user's project, profile
// and route tables with the work cursors, the main window's range and status,
// and a recorder of what the keys ask of the shell and the form. The route
// table's field event is stood in for by a recorder that notes the edited
// field with the edit code and whether the update was held back, and posts
// (as the route update does).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/drawing_config.h"
#include "database/route_update_state.h"
#include "database/services/file_diagnostics_services.h"
#include "forms/route_form_data.h"
#include "support/user_view_topic.h"

namespace forms::test {

inline db::Value num(double v) { return db::Value::number(v); }
inline db::Value txt(const char* s) { return db::Value::text(s); }

struct RangeAndStatus : database::FileDiagnosticsWindow {
  bool currentOnly = true;
  std::vector<std::string> statuses;
  bool CurrentProfileRangeSelected() override { return currentOnly; }
  void SelectComputationRange(bool current) override { currentOnly = current; }
  void SetComputationStatus(std::string_view s) override { statuses.emplace_back(s); }
  void RepaintMainWindow() override {}
};

struct HostRecorder : RouteKeyHost {
  std::vector<std::string> calls;
  bool confirm = true;
  void MarkAutoValues() override { calls.push_back("MarkAutoValues"); }
  void SelectPage(database::RoutePage p) override {
    calls.push_back(p == database::RoutePage::Nodes ? "SelectPage(WEZLY)" : "SelectPage(PRZEBIEG)");
  }
  void PrepareActiveSheet() override { calls.push_back("PrepareActiveSheet"); }
  void RefreshHelpOverlay() override { calls.push_back("RefreshHelpOverlay"); }
  bool CatalogueShortcut(char letter, const std::string& type) override {
    calls.push_back(std::string("CatalogueShortcut(") + letter + "," + type + ")");
    return true;
  }
  void ToggleAutoAdvance() override { calls.push_back("ToggleAutoAdvance"); }
  bool ConfirmCopyDown() override {
    calls.push_back("ConfirmCopyDown");
    return confirm;
  }
  bool ConfirmCopyUp() override {
    calls.push_back("ConfirmCopyUp");
    return confirm;
  }
  void RecomputeAllProfiles() override { calls.push_back("RecomputeAllProfiles"); }
  void RecomputeProfileAfterCopy() override { calls.push_back("RecomputeProfileAfterCopy"); }
  bool called(const std::string& c) const {
    for (const std::string& s : calls)
      if (s == c) return true;
    return false;
  }
};

// One field write that reached the route table's event.
struct FieldWrite {
  std::string point, field, value;
  int editCode;
  bool held;  // DeferRecompute set
  bool operator==(const FieldWrite&) const = default;
};
inline void PrintTo(const FieldWrite& w, std::ostream* os) {
  *os << w.point << "." << w.field << "=" << w.value << " code " << w.editCode << (w.held ? " held" : "");
}

class RouteKeysTopic : public support::UserViewTopic {
 protected:
  // Opens the tables and stands the user's route on the profile's first
  // point; every listed field reports its writes.
  void open(support::ProfileKey key, std::vector<std::string> watched) {
    openUserView();
    ASSERT_TRUE(profile.findKey({db::Value::integer(key.project), db::Value::integer(key.kolektor),
                                 db::Value::integer(key.profil), db::Value::integer(key.trasa)}));
    dp->LocateWorkProject();
    dp->LocateWorkProfile();
    for (const std::string& name : watched)
      trasa.field(name).onChange = [this, name](db::Field& f) {
        if (window.BusyFlag) return;
        writes.push_back({trasa.field("N11").asString(), name, f.asString(), route.EditCode,
                          window.ViewRegenerationHeld != 0});
        trasa.post();
      };
    trasa.first();
  }
  void onPoint(const char* name) { ASSERT_TRUE(trasa.locate("N11", {txt(name)})) << name; }
  std::string valueAt(const char* name, const char* field) {
    db::Dataset& all = dp->TrasaAll;
    all.refresh();
    for (all.first(); !all.eof(); all.next())
      if (all.field("N11").asString() == name) return all.field(field).asString();
    ADD_FAILURE() << "no point " << name;
    return {};
  }
  RouteFormData data() {
    return {trasa, profile, projekty, *dp, window, route, status, ui, drawing};
  }

  database::RouteUpdateState route;
  database::DrawingConfig drawing;
  RangeAndStatus status;
  HostRecorder host;
  std::vector<FieldWrite> writes;
};

}  // namespace forms::test
