#include "shell/ui/sheet_help.h"

#include <QApplication>

#include "forms/ui/help_callouts.h"
#include "forms/ui/sheet_form_base.h"
#include "shell/main_form_state.h"
#include "shell/ui/main_window.h"
#include "shell/ui/settings_sheets.h"
#include "shell/ui/sheet_windows.h"
#include "views/ui/view_window.h"

namespace shell {

namespace {

struct MainHelpSheet {
  const char* title;
  int x[7], markerY[7], textY[7];
  const char* texts[7];
};

const MainHelpSheet kMainHelp[] = {
    {"Pasek narzędzi",
     {10, 270, 990, 0, 540, 800, 770},
     {15, 40, 40, 0, 45, 45, 15},
     {70, 220, 170, 0, 120, 70, 220},
     {"Pasek menu", "Formularze danych projektowych", "Formularze okien podglądu", "",
      "Przełącznik zakresu obliczeń", "Aktualny stan obliczeń", "Parametry globalne projektu"}},
    {"Pulpit programu",
     {50, 350, 450, 500, 100, 600, 760},
     {40, 150, 420, 140, 180, 140, 140},
     {60, 170, 370, 190, 240, 120, 160},
     {"Przycisk dostępu do pulpitu", "Tabela projektów", "Parametry edytora", "Nawigator projektów",
      "Informacja o zawartości bieżącego projektu", "", "Nawigator profili"}},
    {"Parametry edytora",
     {210, 340, 570, 770, 300, 320, 620},
     {330, 330, 330, 330, 480, 400, 440},
     {250, 250, 290, 250, 450, 380, 400},
     {"Spadek sieci", "Projektowana rzędna sieci", "Metoda określania zagłębień", "Kierunek projektowania sieci",
      "Metoda wprowadzania trasy", "Domyślny kierunek projektowania profilu", "Opcje opisowe"}},
};

}  // namespace

bool MainWindowHelpPage(int sheetNumber, forms::HelpPage& page) {
  if (sheetNumber < 1 || sheetNumber > 3) return false;
  const MainHelpSheet& s = kMainHelp[sheetNumber - 1];
  page.title = s.title;
  for (int i = 0; i < forms::kHelpCalloutCount; ++i)
    page.callouts[static_cast<std::size_t>(i)] = {s.texts[i], s.x[i], s.markerY[i], s.textY[i]};
  return true;
}

int SheetOfHelpNumber(int n) {
  if (n >= 5 && n <= 7) return sheet::Network;
  if (n >= 8 && n <= 11) return sheet::Route;
  if (n >= 12 && n <= 14) return sheet::Segments;
  if (n >= 15 && n <= 17) return sheet::Objects;
  if (n >= 18 && n <= 19) return sheet::Geology;
  return 0;
}

SheetHelpOverlay::SheetHelpOverlay(TFormMain& main, MainSheetWindows& sheets)
    : main_(main), sheets_(sheets), callouts_(std::make_unique<forms::HelpCallouts>()) {}

SheetHelpOverlay::~SheetHelpOverlay() { callouts_->AttachCallouts(nullptr); }

void SheetHelpOverlay::Toggle() {
  if (on_) {
    on_ = false;
    callouts_->AttachCallouts(nullptr);
    main_.NrArkusza->hide();
    return;
  }
  main_.CBGeoXY->hide();
  sheets_.CloseAuxPanels();
  on_ = true;
  main_.NrArkusza->show();
  show();
}

void SheetHelpOverlay::SheetNumberChanged() {
  if (on_) show();
}

void SheetHelpOverlay::show() {
  // The sheets write the number while they explain themselves.
  if (showing_) return;
  showing_ = true;
  const int number = main_.NrArkusza->value();
  if (number >= 1 && number <= 3) {
    setupMainWindow();
  } else if (number >= 20 && number <= 22) {
    // 20 the plan, 21 the profile, 22 the window holding the generator
    // panel (the active one).
    const std::int32_t type = number == 20                             ? sheet::PlanView
                              : number == 21                           ? sheet::ProfileView
                              : sheets_.ActiveSheetKind() == sheet::PlanView ? sheet::PlanView
                                                                             : sheet::ProfileView;
    if (auto* view = dynamic_cast<views::TFormView*>(sheets_.sheetWindow(type)); view && view->isVisible())
      view->SetupHelpOverlay(*callouts_);
  } else if (number == 23) {
    if (forms::TFormOpisy* list = sheets_.DescriptionsList(); list && list->isVisible())
      list->SetupHelpOverlay(*callouts_);
  } else if (number >= 24 && number <= 26) {
    // 24..26 the drawing configuration's tabs.
    if (settings::SettingsSheetForm* form = sheets_.settingsSheets().form(database::SettingsSheet::DrawingConfig);
        form && form->isVisible())
      form->SetupHelpOverlay(*callouts_);
  } else if (number >= 27 && number <= 30) {
    // 27, 28 the drawing options' pages, 29, 30 the table configuration's.
    const auto sheet = number <= 28 ? database::SettingsSheet::DrawingOptions : database::SettingsSheet::TableConfig;
    if (settings::SettingsSheetForm* form = sheets_.settingsSheets().form(sheet); form && form->isVisible())
      form->SetupHelpOverlay(*callouts_);
  } else if (const int type = SheetOfHelpNumber(number)) {
    if (auto* form = dynamic_cast<forms::SheetFormBase*>(sheets_.sheetWindow(type)); form && form->isVisible()) {
      form->SetHelpCallouts(callouts_.get());
      form->SetupHelpOverlay();
    }
  }
  showing_ = false;
}

void SheetHelpOverlay::setupMainWindow() {
  if (!main_.isActiveWindow()) return;
  forms::HelpPage page;
  if (!MainWindowHelpPage(main_.NrArkusza->value(), page)) return;
  callouts_->AttachCallouts(main_.centralWidget());
  main_.LabelArkusz->setText(QString::fromStdString(page.title));
  main_.LabelArkusz->repaint();
  callouts_->PlaceCallouts(page.callouts);
}

}  // namespace shell
