#pragma once
// The windows of the start-up: the data modules and forms created in their
// fixed order under the splash window, and the entry of the program.

#include <QColor>
#include <memory>
#include <string>
#include <vector>

#include "forms/ui/network_form.h"
#include "forms/ui/geology_form.h"
#include "forms/ui/route_form.h"
#include "forms/ui/objects_form.h"
#include "forms/ui/segments_form.h"
#include "forms/ui/route_change_report_form.h"
#include "forms/ui/route_form_keys.h"
#include "shell/ui/demo_windows.h"
#include "shell/ui/main_window.h"
#include "shell/ui/menu_form.h"
#include "shell/ui/notice_host.h"
#include "shell/catalog_picks.h"
#include "output/ui/generator_form.h"
#include "views/ui/file_drawing.h"
#include "views/ui/preview_views.h"
#include "views/ui/view_window.h"
#include "shell/startup.h"
#include "shell/ui/splash_window.h"
#include "shell/startup_messages.h"
#include "platform/os/running_copy.h"

namespace shell {

class Application;

using forms::TFormSiec;
using forms::TFormGeologia;
using forms::TFormTrasa;

// The forms created at start-up; they live until the program ends.
struct StartupForms {
  std::unique_ptr<TFormMain> FormMain;
  // The route-change report answers the route updates from the main
  // window's forms plug; its window is made when a report needs it.
  std::unique_ptr<forms::RouteChangeReportService> RouteChangeReport;
  std::unique_ptr<TFormSiec> FormSiec;
  std::unique_ptr<TFormTrasa> FormTrasa;
  // The route form's keys, Alt+X and coordinate paste.
  std::unique_ptr<forms::RouteFormKeys> RouteKeys;
  std::unique_ptr<forms::TFormOdcinki> FormOdcinki;
  std::unique_ptr<forms::TFormObiekty> FormObiekty;
  std::unique_ptr<TFormGeologia> FormGeologia;
  // The plan and the profile window, and what the rest of the program
  // reaches of them: their regeneration, their state after a topic change,
  // their stores and the settings the project file keeps.
  std::unique_ptr<views::PreviewViews> Previews;
  // The generators and windows as F4 and Ctrl+F4 write the drawing file.
  std::unique_ptr<views::FileDrawing> FileDrawing;
  std::unique_ptr<views::TFormView> FormViewPlan;
  std::unique_ptr<views::TFormView> FormViewProfil;
  // The views' editor grids as the catalogue picks fill them.
  std::unique_ptr<CatalogueViewGrids> EditorGrids;
  std::unique_ptr<TFormMenu> FormMenu;
  std::unique_ptr<output::TFormGDR> FormGDR;
  // The training demonstration over the windows above (goes first).
  std::unique_ptr<DemoWindows> Demo;

  // What was created, and each splash step ("step"), in order.
  std::vector<std::string> creationTrace;
};

// The colour of the splash progress strip.
inline QColor SplashStepColour() { return QColor(166, 202, 240); }

// Creates the data modules of the application object and the forms, in the
// start-up order, moving the splash's progress strip.
void CreateDataModulesAndForms(Application& app, TFormLoad& splash, StartupForms& forms);

// The data-entry forms made known to the main window's sheets under their
// numbers (the group buttons, the access rule and the data modules reach
// them there).
void RegisterSheets(StartupForms& forms);

// The demonstration made over the forms and connected to the instruction
// form whenever the menu form makes it.
void CreateDemonstration(Application& app, StartupForms& forms, TimerFactory* timers = nullptr);

// The route form over the application's tables, answering the route table
// events through the main window's forms plug and following its
// "Wsp. geodezyjne"; it takes itself out of the plug when it goes.
std::unique_ptr<TFormTrasa> CreateRouteForm(Application& app, TFormMain& main);
void UnplugRouteForm(TFormMain& main);
// The objects form's "Synchronizacja z trasą" offered while the route form
// shows.
void LinkRouteToObjectsForm(TFormTrasa& route, forms::TFormObiekty& objects);
// The route form's keys over the application's tables, with the main
// window's range, recomputations and route update.
std::unique_ptr<forms::RouteFormKeys> CreateRouteKeys(Application& app, TFormMain& main, TFormTrasa& form);
// The segments form over the application's tables, with the main window's
// recomputations, range and sheets; it answers the segment table events
// through the forms plug while it exists.
std::unique_ptr<forms::TFormOdcinki> CreateSegmentsForm(Application& app, TFormMain& main);
// The objects form answers the data modules through the forms plug (its
// switches, its sheet arrangement, its library) and forgets its remembered
// record when the user moves to another profile; the plug lets go of it
// when the form goes.
void PlugObjectsForm(SheetFormsPlug& plug, forms::TFormObiekty& form);

// The geology form over the application's tables; Ctrl+Tab reaches the
// main window's other sheets and previews through it.
std::unique_ptr<TFormGeologia> CreateGeologyForm(Application& app, TFormMain& main);

// A preview window (plan or profile) under the main window.
std::unique_ptr<views::TFormView> CreatePreviewWindow(Application& app, TFormMain& main, std::uint8_t kind);
// The generator settings form, docked into either window.
std::unique_ptr<output::TFormGDR> CreateGeneratorForm(Application& app, StartupForms& forms);
// The windows, the generator form and the previews made known to each
// other, to the main window and to the application's plug; undone by
// UnlinkPreviewWindows.
void LinkPreviewWindows(Application& app, StartupForms& forms);
void UnlinkPreviewWindows(Application& app, StartupForms& forms);

// The notices' knowledge of the sheets: a hint or a wait notice raised
// while a data sheet or a view is the active window stands on it, and in a
// view the hint stands in its drawing pane.
void BindNoticeSheets(NoticeHost& host, MainSheetWindows& sheets);

// Texts of a start that another copy of the same user keeps from running.
inline constexpr const char* kRunningCopyCaption = "Uwaga!";
inline constexpr const char* kRunningCopyUnchecked = "Nie można sprawdzić, czy program już działa: ";
inline constexpr const char* kRunningCopyWorking = "Program jest już uruchomiony i pracuje na tabelach roboczych:";

// The guards of a start that runs, held for the run: the running-copy
// socket (a later start brings this copy to the front through it) and the
// lock on the working folder.
struct RunningCopyGuard {
  std::unique_ptr<osx::RunningCopy> copy;
  std::unique_ptr<osx::WorkingFolderLock> lock;
  int exitCode = 0;  // of a start that ends
  bool runs() const { return lock != nullptr; }
};

// Whether this start runs beside the copies of the program already running
// on `dataFolder`. A copy found through the socket `serverName` is brought
// to the front and this start ends without a word. Otherwise the start runs
// only when it takes the working folder's lock: a copy of the user that
// holds it (one the socket could not find) ends this start with a message
// naming the working folder, and a lock that cannot be taken ends it with
// "Nie można sprawdzić, czy program już działa: " and the reason, since
// nothing would then keep a second copy off the working tables.
RunningCopyGuard GuardRunningCopy(const std::string& dataFolder, const QString& serverName,
                                  StartupMessages& messages);

// The boxes the start-up speaks through before the main window exists.
// A plain box leaves this much room in its width, beside its caption, for
// the title bar's icon and buttons.
inline constexpr int kPlainBoxTitleBarRoom = 120;
std::unique_ptr<StartupMessages> MakeStartupMessageBoxes();

// The program: returns the process's exit code.
int ProgramMain(int argc, char** argv);

}  // namespace shell
