/*
 * Takes the program from its first instruction to its exit and builds its windows on the way.
 * ProgramMain settles the data folder, keeps a second copy from working in it, shows the splash,
 * has CreateDataModulesAndForms make the modules and forms, and enters the event loop. The Create
 * functions hand each form callbacks that lead to the main window and the other forms; the Link,
 * Register and Plug functions enter the forms in the main window's and the application's tables.
 * The data modules come before the main window, and the main window before the sheets that plug
 * into it.
 */
#include "shell/ui/startup_windows.h"

#include <QApplication>
#include <algorithm>
#include <filesystem>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "database/tables_files.h"
#include "platform/db/trusted_file.h"
#include "platform/os/ready_line.h"
#include "platform/os/running_copy.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/file_dialogs.h"
#include "shell/application.h"
#include "shell/program_names.h"
#include "shell/startup.h"
#include "shell/ui/app_exception_window.h"
#include "shell/ui/editor_links.h"
#include "database/database_error.h"
#include "shell/ui/database_error_window.h"
#include "shell/ui/http_text_fetch.h"
#include "shell/ui/qt_notices.h"
#include "shell/ui/qt_open_file_dialog.h"
#include "shell/ui/qt_save_file_dialog.h"
#include "shell/ui/program_wiring.h"
#include "shell/ui/network_form_links.h"
#include "shell/ui/question_dialog.h"
#include "shell/ui/settings_sheets.h"
#include "shell/ui/sheet_entry_parts.h"
#include "settings/ui/drawing_options_form.h"
#include "shell/ui/sheet_windows.h"
#include "views/ui/plan_options_panel.h"
#include "views/ui/view_panes.h"

namespace shell {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Message boxes of the start-up: the warning is the program's own message
// dialog (not logged: the data folder is still in question); the refusal is a
// plain system box.
class StartupMessageBoxes : public StartupMessages {
 public:
  void ShowWarning(const std::string& caption, const std::string& line) override {
    QuestionDialog dialog(QuestionKind::Message, qs(caption), qs(line), QString());
    dialog.exec();
  }
  void ShowPlainMessage(const std::string& text, const std::string& caption) override {
    QMessageBox box(QMessageBox::NoIcon, qs(caption), qs(text), QMessageBox::Ok);
    // The refusal's caption says what to do ("Sprawdź lokalizację
    // programu."): the box is as wide as its title bar needs for the whole
    // caption beside the bar's icon and buttons, though its own line is
    // shorter. A message box sizes itself when shown; a strip across its
    // grid is what it keeps.
    const int width = QFontMetrics(QApplication::font()).horizontalAdvance(qs(caption)) + kPlainBoxTitleBarRoom;
    // The strip has height 0 and spans all columns in a new last row, so it widens the box and
    // leaves its text and button where they are. With a layout that is not a grid the box keeps
    // its own width.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
      grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                    grid->columnCount());
    box.exec();
  }
  void ShowMessage(const std::string& caption, const std::string& line1, const std::string& line2) override {
    QuestionDialog dialog(QuestionKind::Message, qs(caption), qs(line1), qs(line2));
    dialog.exec();
  }
};

// Why the working folder's lock could not be taken, naming what stands in
// its way and whose it is.
std::string lockRefusal(const osx::WorkingFolderLock& lock) {
  // lstat looks at the name itself and does not follow a link, so a symbolic link is reported with
  // its own owner and not with that of its target.
  struct stat st {};
  const bool there = ::lstat(lock.at().c_str(), &st) == 0;
  const std::string owner = there ? db::UserName(st.st_uid) : std::string("?");
  // The link is tested before the error code, so it is named as the obstacle whatever the code
  // says.
  if (there && S_ISLNK(st.st_mode))
    return "Pod nazwą " + lock.at() + " jest dowiązanie symboliczne (właściciel: " + owner + ").";
  // The codes are errno values. Those without a sentence of their own end in the system's text
  // from strerror.
  switch (lock.error()) {
    case EINVAL:
    case ENOTDIR:
      return "Pod nazwą " + lock.at() + " nie ma zwykłego pliku ani folderu, jakiego oczekiwano (właściciel: " + owner +
             ").";
    case EPERM:
      return "Plik należy do innego użytkownika (" + owner + "), a folder nie pozwala go zastąpić.";
    case EACCES:
    case EROFS:
      return "Folder " + lock.folder() + " nie pozwala utworzyć w nim pliku.";
    default:
      return "Błąd: " + std::string(std::strerror(lock.error()));
  }
}

// Creation of one form or data module, noted in the trace.
template <class Make>
void create(StartupForms& forms, const char* name, Make make) {
  // The name is noted after the creation has returned: a creation that throws leaves no entry, and
  // one nested in another is listed before the outer one.
  make();
  forms.creationTrace.emplace_back(name);
}

// Ties the progress strip to the creation trace, so that each painted step also leaves a "step"
// entry. It holds both objects by reference and must not outlive them.
class Splash {
 public:
  Splash(TFormLoad& window, StartupForms& forms) : window_(window), forms_(forms) {}
  void Step() {
    window_.DrawSplashProgress(SplashStepColour());
    forms_.creationTrace.emplace_back("step");
  }
  // One step before the creation and one after it: for "TDM" the trace reads "step", "TDM",
  // "step", and the strip grows by 22 columns.
  template <class Make>
  void Stepped(const char* name, Make make) {
    Step();
    create(forms_, name, make);
    Step();
  }

 private:
  TFormLoad& window_;
  StartupForms& forms_;
};

// With PROFILE_DESIGNER_EXIT_WHEN_READY set in the environment the program
// writes the moment it is ready and the process's CPU time so far to its
// standard output ("ready at <CLOCK_MONOTONIC ns> cpu
// <CLOCK_PROCESS_CPUTIME_ID ns>") and ends: the start-up benchmark measures
// the start as the user waits for it with it. Ready is the first moment the
// user can act: the first tick's work done as always and what it left
// waiting taken by the event loop, or, where the start asks first (the open
// dialog of a data folder without a topic, a question), that window shown.
class ReadyReport : public QObject {
 public:
  // Puts itself around the timer's handler: the old handler moves into the new one, which runs it
  // first and then reports. The new handler keeps a pointer to this object, so the object has to
  // live as long as the timer can tick; ProgramMain holds it until after the event loop.
  explicit ReadyReport(ShellTimer& firstTimer) {
    firstTimer.OnTimer = [this, work = std::move(firstTimer.OnTimer)] {
      if (work) work();
      reportSoon();
    };
    qApp->installEventFilter(this);
  }

 protected:
  // Installed on the application object, the filter sees the events of its widgets. It catches a
  // modal window opened inside the first tick's work, where the report after that work would have
  // to wait until the window is closed. It returns false so that the events go on to their
  // receivers.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isModal())
      reportSoon();
    return false;
  }

 private:
  // Both the timer and the event filter can arrive here, and the flag lets the first one win. The
  // zero timer puts the report off until control is back in an event loop, which may be the loop
  // of the modal window just shown.
  void reportSoon() {
    if (reported_) return;
    reported_ = true;
    QTimer::singleShot(0, [] {
      // The line has to be written out by the time this call returns, because std::_Exit runs no
      // destructors and no exit handlers.
      osx::PrintReadyLine();
      // Out at once: a question of the start may hold a loop of its own.
      std::_Exit(0);
    });
  }
  bool reported_ = false;
};

std::unique_ptr<ReadyReport> ReportReadyWhenAsked(ShellTimer& firstTimer) {
  // Only the presence of the variable counts, so an empty value switches the report on as well.
  // Without it the result is null and the timer keeps its handler.
  if (std::getenv("PROFILE_DESIGNER_EXIT_WHEN_READY") == nullptr) return nullptr;
  return std::make_unique<ReadyReport>(firstTimer);
}

}  // namespace

// Makes the modules and forms in an order where each finds what it needs. The strip gets 15 steps,
// two for each of the seven Stepped creations and one between them, which paints 165 of its 217
// columns. The functions at the end connect the finished forms with each other.
void CreateDataModulesAndForms(Application& app, TFormLoad& splash, StartupForms& forms) {
  Splash progress(splash, forms);
  splash.ResetProgress();
  splash.Bevel1->setVisible(true);

  progress.Stepped("TDM", [&] { app.CreateMainDataModule(); });
  create(forms, "TDMT", [&] { app.CreateTemplateDataModule(); });

  splash.LabelBar->setVisible(true);
  progress.Step();
  splash.Label1->setVisible(true);
  splash.repaint();
  splash.Label2->setVisible(true);
  splash.repaint();
  // The event loop is not running yet at this point of the start, so events that have piled up are
  // handled here.
  QCoreApplication::processEvents();

  create(forms, "TDMC", [&] { app.CreateConfigDataModule(); });
  progress.Stepped("TDP", [&] { app.CreateAuxiliaryDataModule(); });

  create(forms, "TFormMain", [&] { forms.FormMain = std::make_unique<TFormMain>(app); });
  // The service takes ProfilePom from the auxiliary data module, so that module has to exist by
  // now. The wait notice is read from the application at each call, so a notice set later is found
  // too.
  forms.RouteChangeReport = std::make_unique<forms::RouteChangeReportService>(
      app.dp->ProfilePom, [&app] { return app.waitNotice; }, forms.FormMain->form().FormsPlug().routeChangeReport);

  // Label2 has been visible for some time but without text, so the program name first appears
  // here.
  splash.FillSplashTexts(qs(app.programName), qs(VersionTag()));
  splash.LabelWersja->setVisible(true);
  splash.repaint();

  progress.Stepped("TFormSiec", [&] { forms.FormSiec = CreateNetworkForm(app, *forms.FormMain); });
  create(forms, "TFormTrasa", [&] { forms.FormTrasa = CreateRouteForm(app, *forms.FormMain); });
  // The key handler works on the route form by reference and is therefore made after it.
  forms.RouteKeys = CreateRouteKeys(app, *forms.FormMain, *forms.FormTrasa);
  progress.Stepped("TFormOdcinki", [&] {
    forms.FormOdcinki = CreateSegmentsForm(app, *forms.FormMain);
  });
  create(forms, "TFormObiekty", [&] {
    forms.FormObiekty = std::make_unique<forms::TFormObiekty>(app.windowContext(), forms.FormMain->sheets());
    RegisterObjectsEntryPart(*forms.FormMain, *forms.FormObiekty);
  });
  progress.Stepped("TFormGeologia", [&] { forms.FormGeologia = CreateGeologyForm(app, *forms.FormMain); });
  create(forms, "FormViewPlan", [&] {
    forms.FormViewPlan = CreatePreviewWindow(app, *forms.FormMain, output::kPlanViewKind);
  });
  progress.Stepped("FormViewProfil", [&] {
    forms.FormViewProfil = CreatePreviewWindow(app, *forms.FormMain, output::kProfileViewKind);
  });
  create(forms, "TFormMenu", [&] { forms.FormMenu = std::make_unique<TFormMenu>(app, *forms.FormMain); });
  progress.Stepped("TFormGDR", [&] { forms.FormGDR = CreateGeneratorForm(app, forms); });
  // This runs once the previews, the menu and the generator form exist, because it passes pointers
  // to them to each other and skips those that are null.
  LinkPreviewWindows(app, forms);
  // Has to follow CreateRouteForm: that function assigns the plug's resetAfterProfileChange
  // outright, while registering the objects form wraps the handler it finds there.
  RegisterSheets(forms);
  CreateDemonstration(app, forms);
}

// The demonstration is made even without a menu; then just the connection to the instruction form
// is left out.
void CreateDemonstration(Application& app, StartupForms& forms, TimerFactory* timers) {
  forms.Demo = std::make_unique<DemoWindows>(app, forms, timers);
  if (!forms.FormMenu) return;
  DemoWindows* demo = forms.Demo.get();
  // The instruction form may be made later or may exist already. The handler covers the first case
  // and the line after it the second. The handler keeps a plain pointer, so forms.Demo has to stay
  // in place while the menu can still make the form.
  forms.FormMenu->FormEdytorMade = [demo](TFormEdytor& form) { demo->ConnectInstructionForm(form); };
  if (TFormEdytor* made = forms.FormMenu->ExistingFormEdytor()) demo->ConnectInstructionForm(*made);
}

// Makes the route form and plugs it into the main window: its callbacks go into the links, its
// interfaces into the forms plug and its fields into the entry focus. UnplugRouteForm takes the
// plug and focus entries back, so anything added to them here needs a counterpart there.
std::unique_ptr<TFormTrasa> CreateRouteForm(Application& app, TFormMain& main) {
  forms::RouteFormLinks links;
  links.GeodeticXY = [&main] { return main.CBGeoXY->isChecked(); };
  links.SegmentsVisible = [&main] { return main.sheets().SheetShown(sheet::Segments); };
  links.SegmentsFirstPage = [&main] {
    return main.sheets().sheetForms().ActivePage(database::SheetForm::Segments) == 0;
  };
  // Callbacks that hold this pointer do nothing, or give a default, once the main window is
  // destroyed.
  QPointer<TFormMain> owner(&main);
  links.Unplug = [owner] {
    if (owner) UnplugRouteForm(*owner);
  };
  // A combo box without a selection has index -1, which max turns into 0; a plan view that is not
  // registered gives 0 as well.
  links.PlanDetailLevel = [owner] {
    const views::TFormView* plan = owner ? owner->sheets().PlanView() : nullptr;
    return plan ? std::max(0, plan->CmBoxRysunek->currentIndex()) : 0;
  };
  // Without a plan view the factor is 1.0, which leaves a scaled value unchanged.
  links.PlanScaleFactor = [owner] {
    views::TFormView* plan = owner ? owner->sheets().PlanView() : nullptr;
    return plan ? static_cast<double>(plan->Panes().viewport().ScaleFactor) : 1.0;
  };
  auto form = std::make_unique<TFormTrasa>(app.windowContext(), main.sheets(), links);
  TFormTrasa* route = form.get();
  SheetFormsPlug& plug = main.form().FormsPlug();
  // One form fills both entries, each through a different interface.
  plug.routeTable = route;
  plug.routeControls = route;
  // The plain pointer is valid until UnplugRouteForm clears this handler, which the form asks for
  // through its Unplug link.
  plug.resetAfterProfileChange = [route] { route->SetNewPointKind(1); };
  SheetEntryFocus& entry = main.sheets().entryFocus();
  // The three functions tell whether the form's entry flag is set, which field is selected, and
  // move the focus to field n.
  entry.SetPart(database::EntryTable::Trasa, {[route] { return route->EntryFlagSet(); },
                                              [route] { return route->SelectedFieldIndex(); },
                                              [route](int n) { route->FocusField(n); }});
  entry.planXY = [route] { return route->SwitchChecked(database::RouteSwitch::PlanXY); };
  // The X/Y columns follow the main window's switch while the form shows.
  QObject::connect(main.CBGeoXY, &QCheckBox::toggled, route, ui::Guarded([route](bool) {
                     if (route->isVisible()) route->ApplyGeodeticXY();
                   }));
  return form;
}

void LinkRouteToObjectsForm(TFormTrasa& route, forms::TFormObiekty& objects) {
  const QPointer<forms::TFormObiekty> alive(&objects);
  // Withdrawing the offer also clears the check mark, so the box cannot stay checked while it is
  // disabled. Offering it again enables the box but leaves it unchecked.
  route.Links().ObjectsRouteSync = [alive](bool offered) {
    if (!alive) return;
    alive->CBTrasa->setEnabled(offered);
    if (!offered) alive->CBTrasa->setChecked(false);
  };
}

// Makes the segments form with callbacks into the main form. The recompute object is asked for at
// each call and may be null, in which case the request is dropped. The same holds for the sheets,
// which are read from the plug when needed and not copied here.
std::unique_ptr<forms::TFormOdcinki> CreateSegmentsForm(Application& app, TFormMain& main) {
  MainForm& form = main.form();
  forms::SegmentsFormLinks links;
  links.RecomputeAfterSettingChange = [&form] {
    if (MainFormRecompute* r = form.Recompute()) r->RecomputeAfterSettingChange();
  };
  links.RecomputeProfileAfterCopy = [&form] {
    if (MainFormRecompute* r = form.Recompute()) r->RecomputeProfileAfterCopy();
  };
  links.RangeAllClick = [&form] { form.RBProfileAllClick(); };
  links.Sheets = [&form] { return form.FormsPlug().sheets; };
  links.Plug = [&form](database::SegmentsFormControls* segments) { form.FormsPlug().segments = segments; };
  // The entry is cleared only while it still points to the form that asks, so a form on its way
  // out does not unplug another one that has taken its place.
  links.Unplug = [&form](database::SegmentsFormControls* segments) {
    if (form.FormsPlug().segments == segments) form.FormsPlug().segments = nullptr;
  };
  auto segments = std::make_unique<forms::TFormOdcinki>(main.sheets(), app.windowContext(), std::move(links));
  RegisterSegmentsEntryPart(main, *segments);
  const QPointer<forms::TFormOdcinki> alive(segments.get());
  // The guarded pointer covers a form already destroyed; a hidden form is not refreshed either.
  form.FormsPlug().showSegmentsConnection = [alive] {
    if (alive && alive->isVisible()) alive->ShowConnection();
  };
  return segments;
}

// The callbacks hold the main window by plain reference, so the returned object must not be used
// after that window is gone.
std::unique_ptr<forms::RouteFormKeys> CreateRouteKeys(Application& app, TFormMain& main, TFormTrasa& form) {
  forms::RouteKeyLinks links;
  links.GeodeticXY = [&main] { return main.CBGeoXY->isChecked(); };
  // "wszystkie" checked again recomputes every profile.
  links.RecomputeAllProfiles = [&main] { main.RBProfileAll->click(); };
  links.RecomputeProfileAfterCopy = [&main] {
    if (MainFormRecompute* r = main.form().Recompute()) r->RecomputeProfileAfterCopy();
  };
  links.RouteUpdate = [&main] { return main.form().RouteUpdate(); };
  return std::make_unique<forms::RouteFormKeys>(form, app.windowContext(), std::move(links));
}

// Makes the geology form, which reaches its neighbours only by their kind. sheetOf turns the kind
// into a sheet number, and the main window's sheet functions do the rest.
std::unique_ptr<TFormGeologia> CreateGeologyForm(Application& app, TFormMain& main) {
  using forms::GeologyNeighbour;
  // Being static, the function needs no capture, so the callbacks below can go on using it after
  // this function has returned.
  static const auto sheetOf = [](GeologyNeighbour w) -> std::int32_t {
    switch (w) {
      case GeologyNeighbour::Plan: return sheet::PlanView;
      case GeologyNeighbour::Profile: return sheet::ProfileView;
      case GeologyNeighbour::Network: return sheet::Network;
      case GeologyNeighbour::Route: return sheet::Route;
      case GeologyNeighbour::Segments: return sheet::Segments;
      case GeologyNeighbour::Objects: return sheet::Objects;
    }
    // Reached only by a value outside the six cases above.
    return 0;
  };
  forms::GeologyFormLinks links;
  QPointer<TFormMain> owner(&main);
  links.NeighbourVisible = [owner](GeologyNeighbour w) { return owner && owner->sheets().SheetShown(sheetOf(w)); };
  // Focusing is for a neighbour already there, while OpenObjectsForm asks for the objects sheet to
  // be shown.
  links.FocusNeighbour = [owner](GeologyNeighbour w) {
    if (owner) owner->sheets().FocusSheet(sheetOf(w));
  };
  links.OpenObjectsForm = [owner] {
    if (owner) owner->sheets().ShowSheet(sheet::Objects);
  };
  auto form = std::make_unique<TFormGeologia>(app.windowContext(), main.sheets(), links);
  RegisterGeologyEntryParts(main, *form);
  // Every header refresh loads the display options from the project's
  // option words; a form that is gone loads nothing.
  const QPointer<TFormGeologia> geology(form.get());
  main.form().FormsPlug().loadGeologyOptions = [geology] {
    if (geology) geology->LoadGeologyOptionControls();
  };
  return form;
}

// Undoes the entries CreateRouteForm made, so that neither the plug nor the entry focus keeps a
// pointer to a form that is going away. An empty part in the entry focus stands for a table
// without a form.
void UnplugRouteForm(TFormMain& main) {
  SheetFormsPlug& plug = main.form().FormsPlug();
  plug.routeTable = nullptr;
  plug.routeControls = nullptr;
  plug.resetAfterProfileChange = nullptr;
  main.sheets().entryFocus().SetPart(database::EntryTable::Trasa, {});
  main.sheets().entryFocus().planXY = nullptr;
}

// Makes the plan or the profile preview, depending on kind; both get the same links. Each link
// tests the main window first and falls back to false, null, 1 or no action when it is gone.
std::unique_ptr<views::TFormView> CreatePreviewWindow(Application& app, TFormMain& main, std::uint8_t kind) {
  views::ViewWindowLinks links;
  QPointer<TFormMain> owner(&main);
  links.GeodeticXY = [owner] { return owner && owner->CBGeoXY->isChecked(); };
  // Sheets are opened by clicking the main window's own buttons, so the click handlers run as they
  // do for the user. The desktop has a separate button and is handled first; a number without a
  // group button does nothing.
  links.OpenSheet = [owner](int type) {
    if (!owner) return;
    if (type == sheet::Desktop) {
      owner->SBPulpit->click();
    } else if (QToolButton* button = owner->sheets().groupButton(type)) {
      button->click();
    }
  };
  links.MainWindow = [owner]() -> QWidget* { return owner.data(); };
  links.ConfirmConfigDefaults = [owner](bool take, const std::string& section) {
    return owner && owner->sheets().commands().ConfirmConfigDefaults(take, section);
  };
  links.ReportConfigDefaults = [owner](bool taken, const std::string& section) {
    if (owner) owner->sheets().commands().ReportConfigDefaults(taken, section);
  };
  // Turns the list index into a number counted from 1: index 2 gives 3. No selection (-1) is
  // raised to 0 and gives 1, the same as a missing main window.
  links.NetworkKind = [owner] { return owner ? std::max(owner->NetworkKindIndex(), 0) + 1 : 1; };
  links.DockSettingsSheet = [owner](database::SettingsSheet sheet, QWidget* host, QPoint at,
                                    std::function<void()> closed) {
    if (owner) owner->sheets().settingsSheets().DockSheet(sheet, host, at, std::move(closed));
  };
  links.SettingsSheetExists = [owner](database::SettingsSheet sheet) {
    return owner && owner->sheets().settingsSheets().SettingsSheetExists(sheet);
  };
  links.SetOptionsFormPrecision = [owner, &app](int item) {
    if (!owner) return;
    // The cast gives null when the sheet has not been made or is of another type, and the setting
    // is then left alone.
    auto* form = dynamic_cast<settings::TFormOpcje*>(
        owner->sheets().settingsSheets().form(database::SettingsSheet::DrawingOptions));
    if (!form) return;
    // The scope is opened before the item is set, so that it covers whatever the change sets off.
    database::BusyScope hold(app.state);
    if (ui::RadioGroup* g = form->group("RGDec")) g->setItemIndex(item);
  };
  links.CloseSettingsSheet = [owner](database::SettingsSheet sheet) {
    if (owner) owner->sheets().settingsSheets().CloseSettingsSheet(sheet);
  };
  links.DescriptionsListExists = [owner] { return owner && owner->sheets().DescriptionsList() != nullptr; };
  return std::make_unique<views::TFormView>(kind, app.windowContext(), main.sheets(), std::move(links));
}

// Makes the generator form over the data modules. The context takes their plain pointers now, so
// they have to exist already and outlive the form. The other forms are looked up in StartupForms
// at the moment of each call, so they may be missing or be made later.
std::unique_ptr<output::TFormGDR> CreateGeneratorForm(Application& app, StartupForms& forms) {
  output::GeneratorFormContext ctx;
  ctx.dm = app.dm.get();
  ctx.dp = app.dp.get();
  ctx.dmc = app.dmc.get();
  ctx.state = &app.state;
  ctx.messages = &app.boundMessages();
  ctx.hints = [&app] { return app.statusHint; };
  output::GeneratorFormLinks links;
  links.RegeneratePlan = [&app] {
    // The plan is regenerated only with an open, non-empty project table, because the number
    // passed on is read from its current record.
    if (app.dm && app.dm->Projekty.isOpen() && !app.dm->Projekty.isEmpty())
      app.views.RegeneratePlanView(static_cast<std::int32_t>(app.dm->Projekty.field("N0").asInteger()), false);
  };
  links.RegenerateProfile = [&app] { app.views.RegenerateProfileView(0, 0, 0); };
  // The callbacks keep this address, so the structure must not move while the form lives.
  StartupForms* f = &forms;
  // "< F4 >": the profile's drawing file when the panel sits in the profile
  // window, else the plan's.
  links.Generate = [f](bool profile) {
    if (!f->FormMain) return;
    if (profile)
      f->FormMain->F41Click();
    else
      f->FormMain->CF41Click();
  };
  // Without the plan window the scale item is 4, and without the profile window the scope item is
  // 0.
  links.PlanScaleItem = [f] { return f->FormViewPlan ? f->FormViewPlan->CmBoxSkalaX->currentIndex() : 4; };
  links.ProfileScopeItem = [f] { return f->FormViewProfil ? f->FormViewProfil->RGTrasa->itemIndex() : 0; };
  links.ProfileSwitchChanged = [f] {
    if (f->FormViewProfil) f->FormViewProfil->CBTrasaClick();
  };
  links.OpenFolderSettings = [f] {
    if (f->FormMenu) f->FormMenu->Path1->trigger();
  };
  // When the panel leaves its holder, the view whose PanelView held it gets its generator button
  // released, so the button does not stay down without a panel.
  links.Undocked = [f](QWidget* holder) {
    for (views::TFormView* view : {f->FormViewPlan.get(), f->FormViewProfil.get()})
      if (view && view->PanelView == holder) view->SBGenerator->setChecked(false);
  };
  return std::make_unique<output::TFormGDR>(std::move(ctx), std::move(links));
}

// Connects the two previews with each other, the menu, the generator form, the application's view
// hooks and the main form. Without both windows and the main data module it does nothing at all.
// Each pointer it leaves in the application or the main form has to be taken back in
// UnlinkPreviewWindows.
void LinkPreviewWindows(Application& app, StartupForms& forms) {
  views::TFormView* plan = forms.FormViewPlan.get();
  views::TFormView* profile = forms.FormViewProfil.get();
  if (!plan || !profile) return;
  if (!app.dm) return;
  forms.Previews = std::make_unique<views::PreviewViews>(app.windowContext(), *plan, *profile);
  plan->SetOtherView(profile);
  profile->SetOtherView(plan);
  StartupForms* f = &forms;
  if (forms.FormMenu) forms.FormMenu->SetRestorePointViews(plan, profile);
  for (views::TFormView* view : {plan, profile}) {
    view->SetGeneratorForm(forms.FormGDR.get());
    view->SetRegeneration(&app.views);
    // The command goes through the menu's action, so an action that has been disabled there does
    // nothing here either. Any number besides 0 and 1 ends at Dalej1.
    view->Links().RestorePoint = [f](int action) {
      if (!f->FormMenu) return;
      QAction* item = action == 0   ? f->FormMenu->Zapiszpunktprzywracania1
                      : action == 1 ? f->FormMenu->Cofnij1
                                    : f->FormMenu->Dalej1;
      item->trigger();
    };
    view->Panes().explicitProfileList = [f] { return f->FormGDR && f->FormGDR->CBLpProfil1->isChecked(); };
  }
  // The objects sheet's placement columns follow the view last activated.
  const QPointer<forms::TFormObiekty> objects(forms.FormObiekty.get());
  for (views::TFormView* view : {plan, profile})
    view->Links().SetObjectsFormView = [objects](int item) {
      if (objects) objects->SetView(item == 0 ? forms::DescriptionView::Plan : forms::DescriptionView::Profile);
    };
  // The settings are fetched at each call, so the previews get the form's present state, or
  // default settings without a form.
  forms.Previews->SetGeneratorSettings([f] {
    return f->FormGDR ? f->FormGDR->Settings() : output::GeneratorSettings{};
  });
  QPointer<TFormMain> owner(forms.FormMain.get());
  forms.Previews->SetGeodeticXY([owner] { return owner && owner->CBGeoXY->isChecked(); });
  // "Wsp. geodezyjne": the plan's coordinate labels swap and both previews
  // draw again.
  if (forms.FormMain)
    QObject::connect(forms.FormMain->CBGeoXY, &QCheckBox::toggled, plan, ui::Guarded([&app, plan](bool) {
                       // While the program is busy the switch changes without a redraw. Otherwise
                       // the labels are swapped first, and just for a visible plan window, and
                       // then both views are regenerated.
                       if (app.state.BusyFlag) return;
                       if (plan->isVisible()) plan->UpdateCoordinateLabels();
                       app.views.RegenerateProfileView(0, 0, 0);
                       app.views.RegeneratePlanView(std::nullopt, false);
                     }));
  // One object serves five hooks. The application does not own it, so all five have to be cleared
  // before the previews are destroyed.
  app.views.regeneration = forms.Previews.get();
  app.views.afterTopicChange = forms.Previews.get();
  app.views.storeLayers = forms.Previews.get();
  app.views.profileChange = forms.Previews.get();
  app.views.scales = forms.Previews.get();
  // File drawing is set up only when the auxiliary data module exists. The application then holds
  // two plain pointers, one to the object and one to the generators inside it.
  if (app.dp) {
    forms.FileDrawing = std::make_unique<views::FileDrawing>(
        app.windowContext(), *plan, *profile, [owner] { return owner && owner->CBGeoXY->isChecked(); });
    app.drawingGenerators = &forms.FileDrawing->generators();
    app.drawingRunViews = forms.FileDrawing.get();
  }
  // F4 in either window: the plan's or the profile's drawing file.
  for (views::TFormView* view : {plan, profile})
    view->Links().GenerateDrawingFile = [owner](bool isPlan) {
      if (!owner) return;
      if (isPlan)
        owner->CF41Click();
      else
        owner->F41Click();
    };
  if (forms.FormMain) {
    MainForm& main = forms.FormMain->form();
    // From here on the main form works with the previews' settings in place of the ones it holds
    // itself.
    main.ViewSettings = &forms.Previews->FileSettings();
    main.ViewRange = forms.Previews.get();
    const QPointer<views::TFormView> planAlive(plan);
    main.LoadPlanOptions = [planAlive] {
      // A panel still to be made loads the options when it is made.
      if (views::PlanOptionsPanel* options = planAlive ? planAlive->PlanOptionsMade() : nullptr)
        options->LoadPlanOptionControls();
    };
    const QPointer<views::TFormView> profileAlive(profile);
    main.ShowProfileViewSwitches = [profileAlive] {
      if (profileAlive) profileAlive->LoadProjectSettings();
    };
    main.ApplyViewStartupSettings = [planAlive, profileAlive] {
      for (views::TFormView* view : {planAlive.data(), profileAlive.data()})
        if (view) view->ApplyStartupSettings();
    };
    if (forms.FormGDR) {
      main.Generator = forms.FormGDR.get();
      main.GeneratorPanel = forms.FormGDR.get();
    }
    MainSheetWindows& sheets = forms.FormMain->sheets();
    sheets.RegisterSheet(sheet::PlanView, plan);
    sheets.RegisterSheet(sheet::ProfileView, profile);
  }
  // The editors are linked last, over windows that are fully connected, and are unlinked first on
  // the way back.
  LinkPreviewEditors(app, forms);
}

// Takes back the pointers LinkPreviewWindows left behind. In ProgramMain the forms are destroyed
// before the application object and the main form's hooks point into the previews, so this runs
// after the event loop and before either goes away.
void UnlinkPreviewWindows(Application& app, StartupForms& forms) {
  UnlinkPreviewEditors(app, forms);
  // The application lets go of the file drawing before the object itself is deleted in the next
  // line.
  app.ResetDrawingFileBinding();
  forms.FileDrawing.reset();
  app.views.regeneration = nullptr;
  app.views.afterTopicChange = nullptr;
  app.views.storeLayers = nullptr;
  app.views.profileChange = nullptr;
  app.views.scales = nullptr;

  if (forms.FormMain) {
    MainForm& main = forms.FormMain->form();
    // The settings and both generator entries return to objects the main form holds itself, so
    // they do not become null as the range and the handlers do.
    main.ViewSettings = main.HeldViews();
    main.ViewRange = nullptr;
    main.LoadPlanOptions = nullptr;
    main.ShowProfileViewSwitches = nullptr;
    main.ApplyViewStartupSettings = nullptr;
    main.Generator = main.HeldGenerator();
    main.GeneratorPanel = main.HeldGeneratorPanel();
    forms.FormMain->sheets().RegisterSheet(sheet::PlanView, nullptr);
    forms.FormMain->sheets().RegisterSheet(sheet::ProfileView, nullptr);
  }
}

// Enters the five data sheets under their numbers and connects those that work together. The main
// window and the objects form must exist, because both are dereferenced without a test. The two
// previews are registered in LinkPreviewWindows.
void RegisterSheets(StartupForms& forms) {
  MainSheetWindows& sheets = forms.FormMain->sheets();
  sheets.RegisterSheet(sheet::Network, forms.FormSiec.get());
  sheets.RegisterSheet(sheet::Route, forms.FormTrasa.get());
  sheets.RegisterSheet(sheet::Segments, forms.FormOdcinki.get());
  sheets.RegisterSheet(sheet::Objects, forms.FormObiekty.get());
  if (forms.FormTrasa && forms.FormObiekty) LinkRouteToObjectsForm(*forms.FormTrasa, *forms.FormObiekty);
  PlugObjectsForm(forms.FormMain->form().FormsPlug(), *forms.FormObiekty);
  sheets.RegisterSheet(sheet::Geology, forms.FormGeologia.get());
  // Every header refresh loads the segments sheet's options from the
  // project's option words; a sheet that is gone loads nothing.
  SheetFormsPlug& plug = forms.FormMain->form().FormsPlug();
  const QPointer<forms::TFormOdcinki> segments(forms.FormOdcinki.get());
  plug.loadSegmentOptions = [segments] {
    if (segments) segments->LoadSegmentOptionControls();
  };
  if (forms.RouteChangeReport)
    forms.RouteChangeReport->Windows().WindowMade = [windows = &sheets](QWidget* w) {
      windows->RegisterRouteChangeReport(w);
    };
}

// Plugs the objects form into the main form and arranges for its entry to be cleared when the form
// is destroyed. It is meant to be called once per form, since each call wraps the profile change
// handler another time.
void PlugObjectsForm(SheetFormsPlug& plug, forms::TFormObiekty& form) {
  plug.objects = &form;
  const QPointer<forms::TFormObiekty> alive(&form);
  // The handler already in place is copied into the new one and runs first, so the route form's
  // reset is kept and the objects form's is added to it.
  plug.resetAfterProfileChange = [before = plug.resetAfterProfileChange, alive] {
    if (before) before();
    if (alive) alive->ForgetRememberedRecord();
  };
  plug.resetObjectsPages = [alive] {
    if (alive) alive->ResetPages();
  };
  // The interface pointer is taken while the form is whole. QObject sends destroyed from its own
  // destructor, when the derived parts are already gone, so the handler merely compares this
  // address and does not use the form. The plug is held by reference and has to outlive the form.
  database::ObjectsFormControls* controls = &form;
  QObject::connect(&form, &QObject::destroyed, [&plug, controls] {
    if (plug.objects == controls) plug.objects = nullptr;
  });
}

// Tells the notices which windows are sheets and which pane of a preview is its drawing. The
// windows are looked up at each call, so sheets registered later are found as well.
void BindNoticeSheets(NoticeHost& host, MainSheetWindows& sheets) {
  MainSheetWindows* windows = &sheets;
  host.isSheet = [windows](const QWidget* w) {
    // A null widget is turned away first, or it would equal the empty entry of a sheet that is not
    // registered.
    if (!w) return false;
    for (std::int32_t type : {sheet::Network, sheet::Route, sheet::Segments, sheet::Objects, sheet::Geology,
                              sheet::PlanView, sheet::ProfileView})
      if (windows->sheetWindow(type) == w) return true;
    return false;
  };
  host.drawingPane = [windows](const QWidget* w) -> QWidget* {
    if (!w) return nullptr;
    // Only the two previews have a drawing pane; a data sheet or any other window gives null.
    for (views::TFormView* view : {windows->PlanView(), windows->ProfileView()})
      if (view && view == w) return view->PanelView;
    return nullptr;
  };
}

std::unique_ptr<StartupMessages> MakeStartupMessageBoxes() { return std::make_unique<StartupMessageBoxes>(); }

// Decides in two stages whether this start may go on. First the copies find each other by server
// name: a secondary one asks the running copy to come to the front and gives up. Any other start
// must then take the lock on the working folder, which also stops a copy the first stage did not
// notice. The guard keeps both objects, since letting go of the lock would open the folder to
// another start.
RunningCopyGuard GuardRunningCopy(const std::string& dataFolder, const QString& serverName,
                                  StartupMessages& messages) {
  RunningCopyGuard guard;
  guard.copy = std::make_unique<osx::RunningCopy>(serverName);
  const osx::RunningCopy::Role role = guard.copy->Acquire();
  if (role == osx::RunningCopy::Role::Secondary) {
    guard.copy->SendToRunningCopy(osx::kBringToFrontMessage);
    return guard;
  }
  // The folder this user's copy will work in (his own inside a working
  // folder of another owner).
  auto lock = std::make_unique<osx::WorkingFolderLock>(database::userWorkingFolderOf(dataFolder).string());
  switch (lock->Acquire()) {
    case osx::WorkingFolderLock::State::Held:
      // Later starts are kept off by the lock; only bringing this copy to
      // the front is lost.
      if (role == osx::RunningCopy::Role::Alone)
        std::fprintf(stderr, "%s%s\n", kRunningCopyUnchecked, serverName.toLocal8Bit().constData());
      // Only a held lock moves into the guard. In the other two cases the lock object is destroyed
      // on return.
      guard.lock = std::move(lock);
      break;
    case osx::WorkingFolderLock::State::HeldByAnotherCopy:
      messages.ShowMessage(kRunningCopyCaption, kRunningCopyWorking, lock->folder());
      break;
    case osx::WorkingFolderLock::State::Unchecked:
      messages.ShowMessage(kRunningCopyCaption, kRunningCopyUnchecked + lock->file(), lockRefusal(*lock));
      // A lock that could not be checked ends the start with code 1, whereas a folder in use by
      // another copy keeps the guard's default exit code.
      guard.exitCode = 1;
      break;
  }
  return guard;
}

// Runs the whole program and returns its exit code. The order of the local objects matters, since
// they are destroyed in reverse: the forms go first, then the guard with the folder's lock, then
// the application object. The lock is thus still held while the forms are torn down.
int ProgramMain(int argc, char** argv) {
  ui::GuardedApplication qtApp(argc, argv);
  // Qt's own dialogs (file choice, standard buttons) speak the program's language.
  QTranslator qtTexts;
  // Qt does not take ownership of an installed translator, so it is a local object that lives
  // beyond the event loop.
  ui::InstallPolishQtTexts(qtApp, qtTexts);
  Application app;
  const std::unique_ptr<StartupMessages> boxes = MakeStartupMessageBoxes();
  StartupMessages& messages = *boxes;

  const std::string programFolder =
      ProgramFolderOf(QCoreApplication::applicationFilePath().toStdString());
  std::string dataFolder;
  // Without a usable data folder the program ends here, before the lock is tried and before a
  // window is made.
  if (!CheckDataFolder(programFolder, dataFolder, messages)) return 1;

  RunningCopyGuard guard = GuardRunningCopy(dataFolder, osx::RunningCopyServerName(dataFolder), messages);
  if (!guard.runs()) return guard.exitCode;

  // The splash frees itself when it closes.
  QPointer<TFormLoad> splash = TFormLoad::CreateForStartup();
  splash->Label2->clear();
  // No event loop runs yet, so the window is painted explicitly after it is shown.
  splash->show();
  splash->repaint();

  StartupForms forms;
  CreateDataModulesAndForms(app, *splash, forms);
  // The data folder once more, as the splash step before the loop.
  dataFolder = FindDataFolder(programFolder, messages);
  app.folders = CreateRestorePointFolders(dataFolder);
  // The window is closed here but deleted later, once the event loop runs, because a widget that
  // deletes itself on closing does so through a deferred event.
  splash->close();

  TFormMain& mainWindow = *forms.FormMain;
  // The arguments are passed on without the program's name: with argc 3 the list has two entries.
  // The min keeps the range valid for argc 0, where it is empty.
  ProgramWiring wiring(app, forms, dataFolder, std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
  // Registered once the main window exists, since the handler holds a reference to it. Messages
  // other than the one that brings the window to the front are ignored.
  guard.copy->OnMessage(ui::Guarded([&mainWindow](int message) {
    if (message == osx::kBringToFrontMessage) mainWindow.BringToFront();
  }));
  // Set up before the window is shown and the loop starts, so that the timer's work is already
  // wrapped and modal windows are watched from then on.
  const auto readyReport = ReportReadyWhenAsked(mainWindow.form().Timer1);
  mainWindow.show();
  const int exitCode = qtApp.exec();
  // Has to come before the return, while both the application object and the forms still exist.
  UnlinkPreviewWindows(app, forms);
  return exitCode;
}

}  // namespace shell
