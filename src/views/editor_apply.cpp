#include "views/editor_apply.h"

#include "database/data_modules.h"
#include "database/main_window_state.h"
#include "database/route_update_state.h"
#include "platform/db/value.h"
#include "platform/db/value_compare.h"

#include <algorithm>
#include "views/editor_search.h"
#include "database/labels.h"
#include "database/services/message_service.h"
#include "database/services/route_update_services.h"
#include "database/services/view_regeneration.h"
#include "platform/db/silent_abort.h"

#include <cmath>
#include <cstdlib>

namespace views {

namespace {

using editor::Mode;
using editor::Operation;
using editor::Target;

// A field as the value panel shows it: numbers with two decimals, texts as
// they are, an empty field as the empty text.
std::string shown(db::Dataset& ds, const char* field) {
  db::Field& f = ds.field(field);
  if (f.isNull()) return {};
  if (db::isTextField(f.type())) return f.asString();
  return editor::Fixed2(f.asFloat());
}

bool usable(db::Dataset& ds) { return ds.isOpen() && !ds.isEmpty() && !ds.eof(); }

}  // namespace

EditorValues CurrentEditorValues(const EditorContext& ctx, const editor::EditorChoice& c,
                                 const editor::EditorPointState& s, const std::function<std::string(int)>& routeCell,
                                 const std::function<std::string(int)>& objectCell) {
  EditorValues v;
  if (c.mode == Mode::Add) {
    v.current = IsObjectTarget(c.target) ? objectCell(2) : routeCell(c.plan ? 0 : 1);
    return v;
  }
  if (!ctx.dp) return v;
  database::TDP& dp = *ctx.dp;
  const int field = c.dataField;
  if (c.target == Target::Route) {
    if (s.routeNr < 0) return v;
    dp.SeekRouteNodeByNr(s.routeNr);
    db::Dataset& t = dp.TrasaPom;
    if (!usable(t)) return v;
    switch (c.operation) {
      case Operation::Location: v.current = shown(t, "N12"), v.editable = shown(t, "N12"); break;
      case Operation::Level:
        v.current = shown(t, s.levelKind == 1 ? "N78" : s.levelKind == 2 ? "N20" : "N79");
        v.editable = shown(t, s.levelKind == 1 ? "N27" : s.levelKind == 2 ? "N63" : "N28");
        break;
      case Operation::Adjust:
        if (c.plan) {
          v.current = shown(t, "N49"), v.editable = v.current;
        } else {
          v.current = editor::Fixed2(t.field("N21").asFloat() * 100) + "%";
          v.editable = shown(t, "N64");
        }
        break;
      case Operation::Data: {
        static const char* current[] = {"N11", "N35", "N85", "N103", "N88", "N89"};
        static const char* editable[] = {"N11", "N35", "N34", "N69", "N37", "N38"};
        const int i = std::clamp(field, 0, 5);
        v.current = shown(t, current[i]);
        v.editable = shown(t, editable[i]);
        break;
      }
    }
    return v;
  }
  if (c.target == Target::Terrain) {
    if (s.terrainNr < 0) return v;
    dp.SeekRouteRecordByNr(s.terrainNr);
    db::Dataset& t = dp.TrasaAll;
    if (!usable(t)) return v;
    switch (c.operation) {
      case Operation::Location: v.current = shown(t, "N12"), v.editable = shown(t, "N8"); break;
      case Operation::Level:
        v.current = shown(t, c.terrainLine == 1 ? "N18" : "N17");
        v.editable = shown(t, c.terrainLine == 1 ? "N53" : "N52");
        break;
      case Operation::Adjust:
        if (c.plan) v.current = shown(t, "N49"), v.editable = v.current;
        break;
      case Operation::Data: v.current = shown(t, "N35"), v.editable = v.current; break;
    }
    return v;
  }
  if (s.objectNr < 0) return v;
  dp.SeekWorkObjectByNr(s.objectNr);
  db::Dataset& o = dp.ObiektyPom;
  if (!usable(o)) return v;
  v.utilityIsSewer = o.field("N83").asString() == "KAN.";
  v.hasLeaderScale = c.plan ? !o.field("N56").isNull() : !o.field("N29").isNull();
  const bool element = c.target == Target::Element;
  switch (c.operation) {
    case Operation::Location: v.current = shown(o, "N12"), v.editable = shown(o, "N8"); break;
    case Operation::Level:
      v.current = shown(o, v.utilityIsSewer ? "N79" : "N78");
      v.editable = shown(o, v.utilityIsSewer ? "N28" : "N27");
      break;
    case Operation::Adjust:
      v.current = shown(o, c.plan ? "N56" : "N29");
      v.editable = v.current;
      break;
    case Operation::Data: {
      static const char* current[] = {"N31", "N36", "N85", "N35", "N88", "N89"};
      static const char* editable[] = {"N31", "N36", "N34", "N35", "N37", "N38"};
      const int i = std::clamp(field, 0, 5);
      v.current = shown(o, i == 3 && element ? "N81" : current[i]);
      v.editable = shown(o, i == 3 && element ? "N28" : editable[i]);
      break;
    }
  }
  return v;
}

void SeekFoundRecords(const EditorContext& ctx, const editor::EditorChoice& c, const editor::EditorPointState& s) {
  if (!ctx.dm || !ctx.state) return;
  database::TDM& dm = *ctx.dm;
  database::BusyScope hold(*ctx.state);
  auto seek = [](db::Dataset& ds, std::int32_t nr) {
    if (nr < 0 || !ds.isOpen() || ds.isEditing()) return;
    ds.locate("N10", {db::Value::integer(nr)});
  };
  if (c.target == Target::Route || !c.on) seek(dm.Trasa, s.routeNr);
  if (c.target == Target::Terrain) seek(dm.Trasa, s.terrainNr);
  if (IsObjectTarget(c.target)) seek(dm.Obiekty, s.objectNr);
}

EditResult ApplyEditorEdit(const EditorContext&, const editor::EditorChoice&, editor::EditorPointState&,
                           const EditorGridRows&, double) {
  return {};
}

void DeleteEditorValue(const EditorContext&, const editor::EditorChoice&, editor::EditorPointState&) {}

void DeleteEditorRecord(const EditorContext&, const editor::EditorChoice&, editor::EditorPointState&) {}

}  // namespace views
