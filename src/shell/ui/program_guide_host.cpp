/*
 * Carries out the program guide's requests on the real windows. A button click in the guide window
 * goes to ProgramGuide, which calls back through the ProgramGuideWindows interface implemented
 * here. The calls end in the main window, its sheets or the database tables. The guide window may
 * be missing at any call, so methods that use it test window_ first, and sheet methods do nothing
 * when their sheet is absent or hidden.
 */
#include "shell/ui/program_guide_host.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTabWidget>

#include "database/main_window_state.h"
#include "forms/ui/network_form.h"
#include "forms/ui/objects_form.h"
#include "forms/ui/sheet_form_base.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/data_grid.h"
#include "shell/application.h"
#include "shell/program_names.h"
#include "shell/sheet_commands.h"
#include "shell/ui/main_window.h"
#include "shell/ui/program_guide_window.h"
#include "shell/help/help_overlay.h"
#include "shell/ui/settings_sheets.h"
#include "shell/ui/sheet_help.h"
#include "shell/ui/sheet_windows.h"

namespace shell {

// The base class is private, so the conversion to ProgramGuideWindows has to be made here, inside
// the class; make_unique could not do it.
ProgramGuideHost::ProgramGuideHost(Application& app, TFormMain& main, MainSheetWindows& sheets)
    : app_(app),
      main_(main),
      sheets_(sheets),
      guide_(std::make_unique<ProgramGuide>(app.form, static_cast<ProgramGuideWindows&>(*this), app.boundMessages())) {}

// The window goes before the members, so guide_ still exists while the window's callbacks can
// refer to it. If the main window has already freed it, the QPointer is null and the delete does
// nothing.
ProgramGuideHost::~ProgramGuideHost() { delete window_.data(); }

TFormHelp* ProgramGuideHost::window() const { return window_.data(); }

void ProgramGuideHost::Close() {
  if (!window_) return;
  // The window frees itself once its events are through; from now on it
  // counts as gone, so the next Ctrl+F1 makes a fresh one.
  TFormHelp* closing = window_;
  window_ = nullptr;
  // Sends the close event, which runs the closed callback from CreateGuide; a nested Close() then
  // returns at its first line.
  closing->close();
}

bool ProgramGuideHost::GuideExists() { return window_ != nullptr; }

// Expects that no window exists: window_ is overwritten untested, so GuideExists has to be asked
// first.
void ProgramGuideHost::CreateGuide() {
  window_ = new TFormHelp(&main_);
  window_->LabelProgram->setText(QString::fromStdString(app_.programTitle + " " + VersionTag()));
  window_->clicked = [this](GuideButton button) { guide_->ButtonClick(button); };
  window_->closed = [this] {
    // The main window comes to the front; the window frees itself.
    main_.raise();
    main_.activateWindow();
  };
}

bool ProgramGuideHost::GuideShown() { return window_ && window_->isVisible(); }

void ProgramGuideHost::ShowGuide() {
  if (!window_) return;
  window_->setWindowTitle(QString::fromStdString(sheets_.commands().BuildSheetCaption("PLAN PROJEKTU")));
  sheets_.CloseOtherConfigForms(0);
  main_.form().HideStartupStatus();
  const QRect mainFrame = main_.frameGeometry();
  // Centred on the main window's frame and placed just under its bar. With a frame at left 100,
  // 1200 wide, and a guide 700 wide, x is 100 + 500 / 2 = 350.
  window_->move(mainFrame.left() + (mainFrame.width() - window_->width()) / 2,
                mainFrame.top() + app_.form.BarHeight - 1);
  window_->show();
  window_->raise();
}

void ProgramGuideHost::RepaintGuide() {
  if (window_) window_->repaint();
}

// Events keep running during the wait, so the user can close the guide meanwhile; what follows
// must test the window again. Zero or less returns at once.
void ProgramGuideHost::Pause(int milliseconds) {
  if (pause) {
    pause(milliseconds);
    return;
  }
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool ProgramGuideHost::KeyboardPageShown() { return window_ && window_->PageControlKey->isVisible(); }

void ProgramGuideHost::ShowKeyboardPage(bool shown, int height, const std::string& hint) {
  if (!window_) return;
  // setChecked does not emit clicked, so this cannot start another round through the guide.
  window_->SBKey->setChecked(shown);
  window_->SBKey->setToolTip(QString::fromStdString(hint));
  if (shown) {
    window_->PageControlKey->resize(window_->PageControlKey->width(), height);
    window_->PageControlKey->show();
    window_->PageControlKey->raise();
  } else {
    window_->PageControlKey->hide();
  }
}

void ProgramGuideHost::OpenDesktop() { main_.form().OpenDesktop(); }

void ProgramGuideHost::FocusMainWindow() {
  main_.raise();
  main_.activateWindow();
}

void ProgramGuideHost::RepaintMainWindow() { main_.repaint(); }

// Commands of the popup menus go out through menuCommand and are dropped while it is unset. The
// buttons are clicked as the user would click them, so a disabled one does nothing.
void ProgramGuideHost::RunCommand(GuideCommand command) {
  switch (command) {
    case GuideCommand::WorkstationConfiguration:
    case GuideCommand::DrawingConfiguration:
    case GuideCommand::DrawingOptions:
    case GuideCommand::TableConfiguration:
    case GuideCommand::F2:
    case GuideCommand::F3:
      if (menuCommand) menuCommand(command);
      break;
    case GuideCommand::AddProject: main_.SBDodaj->click(); break;
    case GuideCommand::F1: sheets_.help().Toggle(); break;
    case GuideCommand::F4: main_.F41Click(); break;
    case GuideCommand::F5:
    case GuideCommand::F6:
    case GuideCommand::F7:
    case GuideCommand::F8:
      // The distance from F5 is the navigator button's number: F5 gives 0, F8 gives 3. Both enums
      // must keep these four in the same unbroken order.
      main_.form().ProfileKey(static_cast<NavigatorButton>(static_cast<int>(command) -
                                                           static_cast<int>(GuideCommand::F5)));
      main_.RefreshDesktop();
      break;
    case GuideCommand::F11: sheets_.commands().ExpandActiveSheet(); break;
    case GuideCommand::Desktop: main_.SBPulpit->click(); break;
  }
}

void ProgramGuideHost::ShowOrFocusSheet(std::int32_t type) {
  if (sheets_.SheetShown(type)) {
    sheets_.FocusSheet(type);
    return;
  }
  // Opened as its main-window button opens it.
  if (QToolButton* button = sheets_.groupButton(type)) button->click();
}

void ProgramGuideHost::SelectSheetPage(std::int32_t type, int page) {
  if (type >= sheet::Network && type <= sheet::Geology) {
    QWidget* w = sheets_.sheetWindow(type);
    if (!w || !w->isVisible()) return;
    if (auto* objects = dynamic_cast<forms::TFormObiekty*>(w)) {
      // Selecting the tab that is already current signals no change, so its handler is called
      // directly to bring the page up to date.
      if (objects->TabControl1->currentIndex() != page)
        objects->TabControl1->setCurrentIndex(page);
      else
        objects->TabControl1Change();
      return;
    }
    if (auto* pages = w->findChild<QTabWidget*>(QStringLiteral("PageControl1"))) pages->setCurrentIndex(page);
    return;
  }
  // Indexed by the distance from DrawingConfiguration, so the order here must follow the
  // settings_sheet numbers. Types outside both ranges are ignored.
  const database::SettingsSheet sheets[] = {database::SettingsSheet::DrawingConfig,
                                            database::SettingsSheet::DrawingOptions,
                                            database::SettingsSheet::TableConfig};
  if (type >= settings_sheet::DrawingConfiguration && type <= settings_sheet::TableConfiguration)
    sheets_.settingsSheets().SelectPage(sheets[type - settings_sheet::DrawingConfiguration], page);
}

void ProgramGuideHost::SelectObjectGroup(int group) {
  if (auto* objects = dynamic_cast<forms::TFormObiekty*>(sheets_.sheetWindow(sheet::Objects));
      objects && objects->isVisible())
    objects->SelectGroup(static_cast<forms::ObjectGroup>(group));
}

void ProgramGuideHost::FocusNetworkGrid() {
  if (auto* network = dynamic_cast<forms::TFormSiec*>(sheets_.sheetWindow(sheet::Network));
      network && network->isVisible())
    network->FocusSheetGrid();
}

int ProgramGuideHost::RouteRowCount() {
  if (!app_.dm || !app_.dm->Trasa.isOpen()) return 0;
  return app_.dm->Trasa.recordCount();
}

// The tables are tested inside the lambda because it may run later, when they could have been
// closed.
void ProgramGuideHost::AppendProfileRow() {
  auto append = [this] {
    if (!app_.dm || !app_.dm->Profile.isOpen()) return;
    database::BusyScope busy(app_.state);
    app_.dm->Profile.append();
  };
  // A network sheet that has just opened re-reads its grids once: a new
  // row nobody typed into would go with that, so it comes after it.
  auto* network = dynamic_cast<forms::SheetFormBase*>(sheets_.sheetWindow(sheet::Network));
  // The connection fires once. Qt runs slots in the order of connection, so the row comes after
  // the handlers connected earlier; if the sheet is destroyed first, no row is added.
  if (network && network->RefreshTimer->isActive())
    QObject::connect(
        network->RefreshTimer, &QTimer::timeout, network, [append] { ui::RunGuarded(append); }, Qt::SingleShotConnection);
  else
    append();
}

}  // namespace shell
