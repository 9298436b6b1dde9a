/*
 * Creates the print settings dialog when it is first needed, runs it modally and answers its
 * questions about the open sheets. makeForm() is the one place that builds it, handing over
 * callbacks that read folders, date and main window state when the dialog asks. The help path
 * borrows the dialog's panel for the main window instead of showing the dialog, and Close()
 * returns the panel and deletes the dialog, after which the next request builds a new one.
 */
#include "shell/ui/listings_window.h"

#include <QApplication>
#include <QDate>
#include <QPrintDialog>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

#include "database/services/settings_sheet_services.h"
#include "forms/ui/help_callouts.h"
#include "forms/ui/objects_form.h"
#include "output/driver/generator_settings_read.h"
#include "platform/ui/screen_fit.h"
#include "shell/application.h"
#include "shell/main_form_state.h"
#include "shell/ui/main_window.h"
#include "shell/ui/sheet_help.h"
#include "shell/ui/sheet_windows.h"

namespace shell {
namespace {

// 0 stands for no sheet; FormVisible and FormActive answer false for it without asking the sheet
// windows.
std::int32_t sheetOf(int group) {
  switch (group) {
    case 0: return sheet::Network;
    case 1: return sheet::Route;
    case 2: return sheet::Segments;
    case 3: return sheet::Objects;
    default: return 0;
  }
}

}  // namespace

MainListings::MainListings(Application& app, TFormMain& main, MainSheetWindows& sheets)
    : app_(app), main_(main), sheets_(sheets), saveDialog_(&main) {}

// The dialog is a child of the main window but its callbacks use this object, so it must not
// outlive it. If the main window has already destroyed it, the QPointer is null and the delete
// does nothing.
MainListings::~MainListings() { delete form_.data(); }

settings::TFormPrint* MainListings::makeForm() {
  if (form_) return form_;
  // These tests come before the context below dereferences the same pointers. A refusal is not
  // remembered, so a later call tries again.
  if (!app_.dmc || !app_.dm || !app_.dp || !app_.dmc->Config.isOpen()) return nullptr;
  if (app_.waitNotice == nullptr || app_.statusHint == nullptr) return nullptr;
  // The callbacks capture these by reference, so they see the state at the time of the call, not
  // at the time the dialog was made.
  Application& app = app_;
  TFormMain& main = main_;
  settings::PrintFormContext ctx{
      app.dmc->settings(),
      app.dm->Projekty,
      *app.dp,
      app.state,
      app.boundMessages(),
      *app.waitNotice,
      *app.statusHint,
      app.drawingOutput,
      saveDialog_,
      *this,
      [&app] {
        const RunFolders& f = app.runFolders;
        return output::ReadGeneratorSettings(app.dmc->settings(), output::GeneratorPanelChoices{},
                                             {f.Drawing, f.Script, f.Mst, f.Cdl, f.Symbol});
      },
      [&app] { return app.runFolders.TextFile; },
      [&app] {
        const QDate today = QDate::currentDate();
        return settings::ListingHeaderTexts{{}, {}, app.topicFile.currentPath, today.year(), today.month(),
                                            today.day()};
      },
      [&main] { return main.CBGeoXY->isChecked(); },
      [&main] { main.RefreshDesktop(); },
      [&main](QPrinter& printer) {
        QPrintDialog dialog(&printer, &main);
        return dialog.exec() == QDialog::Accepted;
      },
      [this](QDialog& dialog) { place(dialog); }};
  form_ = new settings::TFormPrint(std::move(ctx), &main_);
  return form_;
}

void MainListings::ShowListings(database::ListingMode mode) {
  if (sheets_.SheetShown(sheet::PlanView)) sheets_.CloseSheet(sheet::PlanView);
  if (sheets_.SheetShown(sheet::ProfileView)) sheets_.CloseSheet(sheet::ProfileView);
  settings::TFormPrint* form = makeForm();
  if (!form) return;
  form->SetMode(static_cast<int>(mode));
  // Taken before exec(), because the dialog itself becomes the active window once it is up.
  // place() needs it during exec() and does nothing when it is null.
  anchor_ = main_.isActiveWindow() ? &main_ : QApplication::activeWindow();
  form->exec();
  anchor_ = nullptr;
}

// Centred across the main window under its bar when that is the active
// window, else centred on the active window; placed once the dialog has
// the height of what it shows, and kept on the screen below the main bar,
// however short the window it is centred on.
void MainListings::place(QDialog& dialog) {
  QWidget* anchor = anchor_;
  if (anchor == nullptr) return;
  const QRect a = anchor->frameGeometry();
  // The frame is added because the anchor is measured with its frame too. For an anchor at x 100
  // that is 1000 wide, a dialog 600 wide with its frame goes to 100 + 400 / 2 = 300.
  const QSize outer = dialog.size().grownBy(ui::FrameMargins(dialog));
  const int x = a.x() + (a.width() - outer.width()) / 2;
  const int y = anchor == &main_ ? a.y() + sheets_.SheetTop() : a.y() + (a.height() - outer.height()) / 2;
  ui::MoveFrame(dialog, QPoint(x, y));
  ui::KeepInsideAvailableScreen(dialog, main_.frameGeometry().top() + sheets_.SheetTop());
}

void MainListings::ResetListingsForProject(const std::string& fileName) {
  if (form_) form_->ResetForProject(fileName);
}

void MainListings::PrepareListingsDialog() { makeForm(); }

void MainListings::SetupHelpOverlay() {
  if (form_) form_->SetupHelpOverlay(sheets_.help().callouts());
}

void MainListings::Close() {
  if (!form_) return;
  // The borrowed panel goes back to the dialog first, so that it is deleted with it and does not
  // stay on the main window.
  if (explainedPanel_) explainedPanel_->setParent(form_);
  explainedPanel_ = nullptr;
  form_->close();
  delete form_.data();
}

void MainListings::ExplainOnMainWindow(forms::HelpCallouts& callouts, int top) {
  settings::TFormPrint* form = makeForm();
  if (!form) return;
  // The dialog is not executed here, so its show and activate steps are called directly before the
  // panel is taken out of it.
  form->FormShow();
  form->FormActivate();
  QWidget* panel = form->PanelAll;
  panel->setParent(main_.centralWidget());
  panel->move(0, top);
  // setParent hides a widget, so the panel has to be shown again.
  panel->show();
  panel->raise();
  explainedPanel_ = panel;
  form->SetupHelpOverlay(callouts);
}

bool MainListings::FormVisible(int group) {
  const std::int32_t type = sheetOf(group);
  return type != 0 && sheets_.SheetShown(type);
}

bool MainListings::FormActive(int group) {
  const std::int32_t type = sheetOf(group);
  return type != 0 && sheets_.SheetIsActiveWindow(type);
}

// Pages count from 1, so the third tab, index 2, gives 3. A sheet without either tab control
// counts as page 1, and 0 means that the sheet has no window.
int MainListings::FormPage(int group) {
  QWidget* w = sheets_.sheetWindow(sheetOf(group));
  if (!w) return 0;
  if (auto* tabs = w->findChild<QTabBar*>(QStringLiteral("TabControl1"))) return tabs->currentIndex() + 1;
  if (auto* pages = w->findChild<QTabWidget*>(QStringLiteral("PageControl1"))) return pages->currentIndex() + 1;
  return 1;
}

bool MainListings::ObjectsFiltered() {
  // dynamic_cast of a null pointer is null, so one test covers both a missing window and one of
  // another type.
  auto* objects = dynamic_cast<forms::TFormObiekty*>(sheets_.sheetWindow(sheet::Objects));
  return objects != nullptr && objects->FilterObjects();
}

int MainListings::ObjectsScope() {
  auto* objects = dynamic_cast<forms::TFormObiekty*>(sheets_.sheetWindow(sheet::Objects));
  return objects != nullptr ? objects->ObjectRange() : -1;
}

bool MainListings::DescriptionsListExists() { return sheets_.DescriptionsList() != nullptr; }

bool MainListings::DescriptionsListActive() {
  forms::TFormOpisy* list = sheets_.DescriptionsList();
  return list != nullptr && list->isActiveWindow();
}

}  // namespace shell
