/*
 * Joins the plan and profile editors to the application and lets the catalogue picks write into
 * the editors' entry grids. LinkPreviewEditors gives each view a context of module pointers and
 * callbacks, then registers one grid adapter that serves both views. The pointers are taken when
 * linking, while the callbacks look up forms and settings each time they run, so the application
 * and the forms must outlive the contexts. UnlinkPreviewEditors withdraws the adapter before
 * destroying it.
 */
#include "shell/ui/editor_links.h"

#include <QPointer>
#include <QSignalBlocker>

#include "shell/application.h"
#include "shell/ui/startup_windows.h"
#include "views/editor_model.h"
#include "views/ui/editor_panel.h"
#include "views/ui/plan_options_panel.h"

namespace shell {

namespace {

// Row 1 of the editors' grids as the picks fill it.
class EditorPickGrids : public CatalogueViewGrids {
 public:
  EditorPickGrids(views::TFormView& plan, views::TFormView& profile) : plan_(&plan), profile_(&profile) {}

  bool ImportDown(database::PreviewWindow) override { return false; }
  int EditorTableItem(database::PreviewWindow view) override {
    views::TFormView* v = of(view);
    // A view that is gone answers 0, the same as the first item.
    return v ? v->Editor().RGTabela->itemIndex() : 0;
  }
  void SetPickCell(database::PreviewWindow view, database::EditorGrid grid, int column,
                   const std::string& text) override {
    views::TFormView* v = of(view);
    // Texts for the import grid have no cell in these editors and are dropped.
    if (!v || grid == database::EditorGrid::Import) return;
    QTableWidget* g = grid == database::EditorGrid::RoutePoints ? v->Editor().SGrid1 : v->Editor().SGrid2;
    // A column outside the grid is ignored; with four columns, for example, 0 to 3 are accepted.
    if (column < 0 || column >= g->columnCount()) return;
    // The editor must already have put an item into this cell, as item() gives null for one never
    // set.
    g->item(0, column)->setText(QString::fromStdString(text));
  }
  // The cells keep the picked texts for the target as they change.
  void ApplyObjectTemplate(database::PreviewWindow) override {}

 private:
  // Any value other than Plan means the profile. The QPointers turn null when a view is destroyed,
  // so a late pick finds no view instead of a dangling pointer.
  views::TFormView* of(database::PreviewWindow view) {
    return view == database::PreviewWindow::Plan ? plan_.data() : profile_.data();
  }
  QPointer<views::TFormView> plan_, profile_;
};

}  // namespace

void LinkPreviewEditors(Application& app, StartupForms& forms) {
  views::TFormView* plan = forms.FormViewPlan.get();
  views::TFormView* profile = forms.FormViewProfil.get();
  // Both views are needed, because they share the point state and the adapter; with one missing,
  // nothing is linked.
  if (!plan || !profile) return;
  // One state for both editors, owned jointly by the two contexts, so it lives as long as either
  // of them.
  auto points = std::make_shared<views::editor::EditorPointState>();
  StartupForms* f = &forms;
  for (views::TFormView* view : {plan, profile}) {
    views::EditorContext ctx;
    ctx.points = points;
    // Plain pointers as they stand now: if a module is replaced later, the views must be linked
    // again.
    ctx.dm = app.dm.get();
    ctx.dp = app.dp.get();
    ctx.dmc = app.dmc.get();
    ctx.state = &app.state;
    ctx.drawingConfig = &app.drawingConfig;
    ctx.routeUpdate = &app.routeUpdate;
    ctx.messages = &app.boundMessages();
    ctx.hints = [&app] { return app.statusHint; };
    ctx.regeneration = &app.views;
    ctx.routeUpdater = [f]() -> database::RouteUpdate* {
      // Asked for at each use, so a main window made or closed after linking is noticed; null
      // without one.
      return f->FormMain ? f->FormMain->form().RouteUpdate() : nullptr;
    };
    const bool isPlan = view->IsPlan();
    ctx.openCatalogue = [&app, isPlan](views::EditorCatalogue catalogue, bool nodeItems, int x, int y,
                                        const std::string& caller) {
      (void)isPlan;
      if (!app.dm || !app.catalogueMenus) return;
      // Set before the menu opens, so the caller's name is already in place when an item is
      // picked.
      app.catalogPicks().MenuContext = caller;
      // Everything except Utilities and Elements opens the node menu.
      const CatalogueMenu menu = catalogue == views::EditorCatalogue::Utilities ? CatalogueMenu::Uzbrojenie
                                 : catalogue == views::EditorCatalogue::Elements ? CatalogueMenu::Elementy
                                                                                 : CatalogueMenu::Wezly;
      app.catalogueMenus->OpenCatalogueMenu(menu, nodeItems, x, y);
    };
    ctx.catalogueShortcut = [&app](views::EditorCatalogue catalogue, bool nodeItems, int column,
                                   const std::string& keyword, char key, const std::string& caller) {
      if (!app.dm) return false;
      CatalogPicks& picks = app.catalogPicks();
      picks.MenuContext = caller;
      const windows::CatalogKey k{key, true};
      switch (catalogue) {
        case views::EditorCatalogue::Utilities: return picks.UzbrojenieShortcut(column, keyword, k);
        case views::EditorCatalogue::Elements: return picks.ElementyShortcut(column, keyword, k);
        // Nodes leave the switch for the fittings shortcut below, the only one of the three that
        // also takes nodeItems.
        case views::EditorCatalogue::Nodes: break;
      }
      return picks.ArmaturaShortcut(column, nodeItems, keyword, k);
    };
    ctx.showRouteTerrainPoints = [f](bool on) {
      // An equal state returns early, so the click handler does not run for nothing.
      if (!f->FormTrasa || f->FormTrasa->CBTeren->isChecked() == on) return;
      f->FormTrasa->CBTeren->setChecked(on);
      // setChecked() does not emit clicked, so the handler is called by hand.
      f->FormTrasa->CBTerenClick();
    };
    ctx.setObjectsGroup = [f](int group) {
      // The number is cast unchecked, so the editor must pass a valid forms::ObjectGroup value.
      if (f->FormObiekty) f->FormObiekty->SelectGroup(static_cast<forms::ObjectGroup>(group));
    };
    ctx.switchPlanOptionOn = [f](const char* box) {
      views::PlanOptionsPanel* options = f->FormViewPlan ? f->FormViewPlan->PlanOptions() : nullptr;
      // False when the plan window or its options panel does not exist, otherwise what SwitchOn
      // answers.
      return options && options->SwitchOn(box);
    };
    view->SetEditorContext(std::move(ctx));
  }
  forms.EditorGrids = std::make_unique<EditorPickGrids>(*plan, *profile);
  // The picks get a plain pointer; `forms` keeps the ownership.
  if (app.dm) app.catalogPicks().SetViewGrids(forms.EditorGrids.get());
}

void UnlinkPreviewEditors(Application& app, StartupForms& forms) {
  // Withdrawn first, or the picks would be left with a pointer to a destroyed adapter.
  if (app.dm && forms.EditorGrids) app.catalogPicks().SetViewGrids(nullptr);
  forms.EditorGrids.reset();
}

}  // namespace shell
