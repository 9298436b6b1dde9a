/*
 * Turns a changed field of the two drawing-configuration views into a checked, posted row, a
 * reloaded drawing configuration and redrawn views. bind() hooks the handlers onto the data
 * module's events and unbind() takes them off again. The field handlers work under BusyScope, so
 * ConfigAfterPost returns at once for their own posts, and post() marks the topic in its place. A
 * post made while the flag is clear takes the full ConfigAfterPost path instead.
 */
#include "database/config_table_events.h"

#include <algorithm>
#include <initializer_list>

#include "database/tables_main_module.h"
#include "platform/db/silent_abort.h"

namespace database {
namespace {

std::string fieldName(int n) { return "N" + std::to_string(n); }


struct NameRule {
  ConfigName kind;
  const char* whatEmpty;  // line 2 for an empty name; null: an empty name is allowed
  const char* taken;      // line 1 for a name another row has
  const char* repeated;   // line 2 for it
};

// Null for other field numbers makes NameChange do nothing. The rules are static, so the returned
// pointer stays valid.
const NameRule* ruleOf(int field) {
  static const NameRule layer{ConfigName::Layer, "Nazwa warstwy nie może być pusta.",
                              "Istnieje już warstwa o podanej nazwie.", "Nazwa warstwy nie może być powtórzona."};
  static const NameRule style{ConfigName::TextStyle, "Nazwa stylu nie może być pusta.",
                              "Istnieje już styl o podanej nazwie.", "Nazwa stylu nie może być powtórzona."};
  static const NameRule planStyle{ConfigName::PlanStyle, "Nazwa stylu nie może być pusta.",
                                  "Istnieje już styl o podanej nazwie.", "Nazwa stylu nie może być powtórzona."};
  static const NameRule hatching{ConfigName::Hatching, nullptr, "Istnieje już kreskowanie o podanej nazwie.",
                                 "Nazwa kreskowania nie może być powtórzona."};
  switch (field) {
    case 9: return &layer;
    case 11: return &style;
    case 35: return &planStyle;
    case 31: return &hatching;
    default: return nullptr;
  }
}

constexpr const char* kBadValue = "Nieodpowiednia wartość!";

}  // namespace

ConfigTableEvents::ConfigTableEvents(ConfigTableEventsContext ctx) : ctx_(std::move(ctx)) {}

ConfigTableEvents::~ConfigTableEvents() { unbind(); }

void ConfigTableEvents::bind() {
  // A second bind() would otherwise chain every handler twice.
  if (bindings_) return;
  TDM& dm = ctx_.dm;
  auto b = std::make_unique<db::HandlerChain>();
  b->replace(dm.CfgDwg1.onFilterRecord, [this](db::Dataset& ds) { return CfgDwg1FilterRecord(ds); });
  b->replace(dm.CfgDwg2.onFilterRecord, [this](db::Dataset& ds) { return CfgDwg2FilterRecord(ds); });
  for (db::Dataset* t : {&dm.CfgDwg1, &dm.CfgDwg2}) {
    db::Dataset& table = *t;
    b->chain(table.afterPost, [this] { ConfigAfterPost(); });
    // `table` refers to the dataset itself, not to the loop pointer, so the lambda stays valid
    // after the loop; n is copied.
    for (int n : {9, 11, 31, 35}) b->chain(table.field(fieldName(n)).onChange, [this, &table, n] { NameChange(table, n); });
    b->chain(table.field("N10").onChange, [this, &table] { ColourChange(table); });
    for (int n : {18, 19, 20, 21, 22, 23, 24, 32, 33, 34, 36})
      b->chain(table.field(fieldName(n)).onChange, [this, &table] { DrawingPropertyChange(table); });
  }
  b->chain(dm.CfgDwg1.field("N8").onChange, [this] { RowHeightChange(); });
  for (int n : {39, 40}) b->chain(dm.CfgDwg1.field(fieldName(n)).onChange, [this] { RowCaptionChange(); });
  b->chain(dm.CfgTxt.beforeEdit, [this] { CfgTxtBeforeEdit(); });
  bindings_ = std::move(b);
  for (db::Dataset* t : {&dm.CfgDwg1, &dm.CfgDwg2}) t->setFiltered(true);
}

// Does nothing when nothing is bound, so the destructor may follow an explicit unbind(). The
// handlers capture `this` and must be gone before the object is.
void ConfigTableEvents::unbind() {
  if (!bindings_) return;
  bindings_->restore();
  bindings_.reset();
}

// Without an open, non-empty project table the result is 0, and the views then match rows whose N0
// is 0.
std::int64_t ConfigTableEvents::currentProject() {
  db::Dataset& p = ctx_.dm.Projekty;
  return p.isOpen() && !p.isEmpty() ? p.field("N0").asInteger() : 0;
}

// The handlers post under the busy flag, which keeps the after-post
// handling away: the change is marked here, so that it is saved.
void ConfigTableEvents::post(db::Dataset& table) {
  if (!table.isEditing()) return;
  table.post();
  ctx_.changes.MarkTopicModified(true);
}

void ConfigTableEvents::reload() {
  if (ctx_.reloadDrawingConfig) ctx_.reloadDrawingConfig();
}

// Walks CfgDwgAll and leaves its cursor on the match or at the end. The edited row is skipped by
// its N1, so a row never collides with itself: renaming row 5 to a name held by row 9 gives true,
// keeping its own name gives false. Case matters.
bool ConfigTableEvents::IsConfigNameTaken(ConfigName kind, std::int64_t row, std::string_view name) {
  db::Dataset& all = ctx_.dm.CfgDwgAll;
  const char* field = kind == ConfigName::Layer       ? "N9"
                      : kind == ConfigName::TextStyle ? "N11"
                      : kind == ConfigName::Hatching  ? "N31"
                      : kind == ConfigName::PlanStyle ? "N35"
                                                      : nullptr;
  all.first();
  if (all.eof()) return false;
  // Stepping on before the first test is what skips the header, so the header has to be the first
  // row.
  for (all.next(); !all.eof(); all.next()) {
    if (all.field("N1").asInteger() == row) continue;
    if ((field ? all.field(field).asString() : std::string()) == name) return true;
  }
  return false;
}

// While the settings tabs are visible, the whole group -1 (rows 1..14) is listed, including rows
// switched off. Otherwise the view holds the rows with N6 = 1 from either group, and N1 > 0 keeps
// the header out.
bool ConfigTableEvents::CfgDwg1FilterRecord(db::Dataset& ds) {
  if (ds.field("N0").asInteger() != currentProject()) return false;
  if (ctx_.settings && ctx_.settings->SheetExists(SettingsSheet::DrawingConfig) &&
      ctx_.settings->DrawingConfigTabsVisible())
    return ds.field("N2").asInteger() == -1;
  return ds.field("N1").asInteger() > 0 && ds.field("N6").asInteger() == 1;
}

bool ConfigTableEvents::CfgDwg2FilterRecord(db::Dataset& ds) {
  return ds.field("N0").asInteger() == currentProject() && ds.field("N2").asInteger() == -2;
}

void ConfigTableEvents::ConfigAfterPost() {
  if (ctx_.state.BusyFlag) return;
  ctx_.changes.MarkTopicModified(true);
  // The name check searches this cursor.
  ctx_.dm.CfgDwgAll.refresh();
  reload();
  if (ctx_.scales) ctx_.scales->RepaintProfileView(0);
}

void ConfigTableEvents::NameChange(db::Dataset& table, int field) {
  if (ctx_.state.BusyFlag) return;
  const NameRule* rule = ruleOf(field);
  if (!rule) return;
  {
    BusyScope busy(ctx_.state);
    db::Field& f = table.field(fieldName(field));
    std::string name = f.asString();
    // Inner blanks go too: "Os kanalu 1" becomes "Oskanalu1", and a name of blanks alone counts as
    // empty. Any onChange raised by writing it back stops at the busy check.
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    f.setAsString(name);
    bool refused = false;
    // An empty hatching name passes both tests, so several rows may leave it empty.
    if (name.empty() && rule->whatEmpty) {
      ctx_.messages.ShowMessageBox(kBadValue, "", rule->whatEmpty, MessageLogging::NotLogged);
      refused = true;
    } else if (!name.empty() && IsConfigNameTaken(rule->kind, table.field("N1").asInteger(), name)) {
      ctx_.messages.ShowMessageBox(kBadValue, rule->taken, rule->repeated, MessageLogging::NotLogged);
      refused = true;
    }
    if (refused)
      table.cancel();
    else
      post(table);
    reload();
  }
}

void ConfigTableEvents::RowHeightChange() {
  if (ctx_.state.BusyFlag) return;
  db::Dataset& t = ctx_.dm.CfgDwg1;
  {
    BusyScope busy(ctx_.state);
    // The loader multiplies N8 by 10, so 1.0 stands for a row of 10 mm, the height it also uses
    // for 0.
    if (t.field("N8").asFloat() == 0) t.field("N8").setAsFloat(1.0);
    post(t);
    reload();
  }
  ctx_.views.RegenerateProfileView(0, 0, 0);
}

void ConfigTableEvents::ColourChange(db::Dataset& table) {
  if (ctx_.state.BusyFlag) return;
  {
    BusyScope busy(ctx_.state);
    if (ctx_.settings)
      ctx_.settings->ShowLayerColourSwatch(static_cast<int>(table.field("N1").asInteger()),
                                           static_cast<int>(table.field("N10").asInteger()));
    post(table);
    reload();
  }
  if (ctx_.scales) ctx_.scales->RepaintProfileView(0);
  ctx_.views.RegeneratePlanView(static_cast<std::int32_t>(currentProject()), false);
}

// Serves the fields the loader reads as line weight, line type, font, text height, width factor
// and hatching. They show in both drawings, so plan and profile are regenerated, after the reload
// and the new pixel scale.
void ConfigTableEvents::DrawingPropertyChange(db::Dataset& table) {
  if (ctx_.state.BusyFlag) return;
  {
    BusyScope busy(ctx_.state);
    post(table);
    reload();
    if (ctx_.scales) ctx_.scales->UpdatePixelScale(PreviewWindow::Profile);
  }
  ctx_.views.RegeneratePlanView(std::nullopt, false);
  ctx_.views.RegenerateProfileView(0, 0, 0);
}

void ConfigTableEvents::RowCaptionChange() {
  if (ctx_.state.BusyFlag) return;
  {
    BusyScope busy(ctx_.state);
    post(ctx_.dm.CfgDwg1);
    reload();
  }
  ctx_.views.RegenerateProfileView(0, 0, 0);
}

// Throwing from the before-edit event keeps the row from entering edit state.
void ConfigTableEvents::CfgTxtBeforeEdit() {
  db::Dataset& t = ctx_.dm.CfgTxt;
  const std::int64_t kind = t.field("N1").asInteger();
  // The separator rows of the fittings and segments lists.
  if ((kind == 2 || kind == 3) && t.field("N40").asString() == "---") throw db::SilentAbort();
}

}  // namespace database
