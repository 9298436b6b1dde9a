/*
 * Connects the table events of the data modules with the main window, the forms, the previews and
 * the computations for as long as the binding lives. The constructor builds the event objects on
 * shared contexts, binds their handlers, and then chains its own handlers behind them to notice
 * added and deleted rows. Those handlers raise summaryStale_, and the summary is refreshed at once
 * or, during bulk work, when the busy state ends. The host methods pass requests from the events
 * on to the main form. The destructor releases everything in the reverse order of binding.
 */
#include "shell/table_events_binding.h"

#include <chrono>
#include <thread>

#include "shell/application.h"
#include "shell/main_form.h"

namespace shell {

namespace {
// The auto-advance switches; without the configuration module nothing
// advances.
const database::ConfigSettings* configSettings(Application& app) { return app.dmc ? &app.dmc->settings() : nullptr; }
}  // namespace

// Members are built in the order the class declares them, and many contexts here hold references
// to earlier members: forms_ needs nodeNames_, routeUpdate_ needs routeSide_ and relocation_,
// routeEvents_ needs routeUpdate_ and routeComputation_. Keep that order when adding a member. The
// wait notice and the status hint are dereferenced, so both must exist; only the configuration
// module may be absent.
TableEventsBinding::TableEventsBinding(Application& app, MainForm& form, computation::FileComputationSet& computation,
                                       const SheetFormsPlug& forms)
    : app_(app),
      form_(form),
      nodeNames_(app.dp->TrasaPlan2, app.routeUpdate, app.boundMessages()),
      forms_(forms, nodeNames_),
      sets_{*app.dm, *app.dp, *app.dmt, app.state, app.drawingConfig, *app.statusHint, form, computation.computation},
      computation_({computation::ProfileConnectionsContext{{app.dm->Projekty, app.dm->Profile}, *app.dp, app.state, app.boundMessages(),
                                                           *app.waitNotice},
                    app.drawingConfig, app.descriptionVocabulary, computation.analysis}),
      events_({*app.dm, *app.dp, app.state, app.boundMessages(), *app.waitNotice, *app.statusHint, views_, forms_,
               *this, app.topicChanges, *this, computation_, sets_, app.drawingConfig, &forms_, configSettings(app)}),
      relocation_(*app.dp, app.routeUpdate, app.boundMessages(), forms_,
                  {*app.dp, app.descriptionVocabulary, app.drawingConfig, app.profileComputation}),
      routeUpdate_({computation::FileComputationContext{*app.dp, app.state, app.boundMessages(), app.drawingConfig,
                                                         app.descriptionVocabulary, app.profileComputation,
                                                         app.topicFile.openedFileVersion},
                    app.dm->Trasa, app.dm->Profile, app.routeUpdate, *app.waitNotice, forms_, routeSide_,
                    relocation_, forms_},
                   app.dm->Wykopy,
                   computation::RouteUpdateForms{*app.waitNotice, *app.statusHint, forms_, forms_, views_,
                                                 forms_, forms_, app.computationStatus, routeSide_,
                                                 [&form] { form.RefreshTopicSummary(); }}),
      routeComputation_({*app.dp, app.boundMessages(), app.drawingConfig, app.descriptionVocabulary,
                         computation.computation, relocation_, app.routeUpdate, app.state, forms_, app.waitNotice}),
      routeEvents_({*app.dm, *app.dp, app.state, app.routeUpdate, app.boundMessages(), *app.waitNotice,
                    *app.statusHint, views_, app.topicChanges, forms_, forms_, forms_, forms_,
                    forms_, forms_, app.computationStatus, *this, routeUpdate_, routeComputation_, &forms_, configSettings(app)}),
      objectComputation_({*app.dp, app.descriptionVocabulary, app.drawingConfig, app.profileComputation}),
      objectEvents_({*app.dm, *app.dp, app.state, *app.statusHint, views_, app.topicChanges, forms_, forms_, *this,
                     forms_, objectComputation_, app.drawingConfig, &forms_, configSettings(app)}),
      configEvents_({*app.dm, app.state, app.boundMessages(), app.topicChanges, views_,
                     [&form] { form.LoadDrawingConfig(); }, form.SettingsSheets, &views_}) {
  events_.bind();
  routeEvents_.bind();
  objectEvents_.bind();
  configEvents_.bind();
  entryRules_ = database::BindEntryRules(*app.dm);
  // Rows added or removed anywhere change the counts the desktop and the
  // sheets' captions show; rows posted under the busy flag count once the
  // bulk work ends.
  database::TDM& dm = *app.dm;
  for (db::Dataset* t : {&dm.Projekty, &dm.Profile, &dm.Trasa, &dm.Wykopy, &dm.Obiekty, &dm.Odwierty, &dm.Warstwy}) {
    summary_.chain(t->beforePost, [this](db::Dataset& ds) {
      // Whether a post adds a row can be seen only before it, while the dataset is still in the
      // Insert state. An edit of an existing row leaves the counts as they are.
      if (ds.state() == db::DatasetState::Insert) summaryStale_ = true;
    });
    // Runs after every post but returns at once unless an insert or a delete has marked the counts
    // stale.
    summary_.chain(t->afterPost, [this] { RefreshStaleSummary(); });
    summary_.chain(t->afterDelete, [this] {
      summaryStale_ = true;
      RefreshStaleSummary();
    });
  }
  app.state.WhenNoLongerBusy = [this] {
    try {
      RefreshStaleSummary();
    } catch (const std::exception&) {
      // The end of a busy scope is no place to report: the counts stay stale
      // and the next row change tries again.
      summaryStale_ = true;
    }
  };
}

TableEventsBinding::~TableEventsBinding() {
  // The hook captures this object, so it goes first; afterwards the end of a busy scope can no
  // longer reach a binding that is being taken down.
  app_.state.WhenNoLongerBusy = nullptr;
  summary_.restore();
  entryRules_.reset();
  configEvents_.unbind();
  objectEvents_.unbind();
  routeEvents_.unbind();
  events_.unbind();
}

// While the busy flag is up the mark is kept, and WhenNoLongerBusy comes back for it. The mark is
// cleared before the refresh, which is why the hook raises it again when the refresh throws.
void TableEventsBinding::RefreshStaleSummary() {
  if (!summaryStale_ || app_.state.BusyFlag) return;
  summaryStale_ = false;
  form_.RefreshTopicSummary();
}

void TableEventsBinding::RouteUpdateSide::MarkComputationPending() { binding.app_.computationStatus.MarkPending(); }

void TableEventsBinding::ApplyProjectChange() { form_.ProjectChanged(); }

void TableEventsBinding::RecomputeAfterSettingChange() {
  // The form may have no recomputation object; the setting change then triggers nothing here.
  if (MainFormRecompute* r = form_.Recompute()) r->RecomputeAfterSettingChange();
}

void TableEventsBinding::ReapplyCatalogCards() {
  // The mark is set before the recomputation starts, so that the recomputation can already see it.
  app_.form.CatalogueCardsPending = 1;
  RecomputeAfterSettingChange();
}

// Leaves the mark only; unlike ReapplyCatalogCards it starts no recomputation.
void TableEventsBinding::SetCatalogueCardsPending() { app_.form.CatalogueCardsPending = 1; }

void TableEventsBinding::ApplyRouteModel() { form_.ApplyRouteModelSwitch(); }

void TableEventsBinding::ShowProfileConnection() { form_.ShowCurrentProfileConnection(); }

std::string TableEventsBinding::SymbolFolder() { return app_.runFolders.Symbol; }

// The hint stays readable before the redraw or recomputation takes over the
// window.
void TableEventsBinding::PauseAfterHint(int milliseconds) {
  // Blocks the calling thread, so no event of that thread is handled until the time is over.
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Asks for the current profile only, where RecomputeAfterSettingChange uses the general request.
void TableEventsBinding::RecomputeProfileAfterParamChange() {
  if (MainFormRecompute* r = form_.Recompute()) r->RecomputeCurrentProfile();
}

}  // namespace shell
