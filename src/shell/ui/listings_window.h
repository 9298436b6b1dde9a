#pragma once
// The listings as the main window reaches them: the printing, CAD-listing
// and text-listing commands (Ctrl+Shift+P, the CAD listing, Ctrl+Shift+T)
// open the dialog "Ustawienia drukowania" with their output kind; the
// dialog learns about the data forms and the descriptions list through this
// object, and the help overlay lays sheet 4 over the dialog's panel.

#include <QPointer>
#include <memory>
#include <string>

#include "database/services/settings_sheet_services.h"
#include "settings/listings_dialog.h"
#include "settings/ui/print_form.h"
#include "shell/ui/qt_dxf_save_dialog.h"

namespace forms {
class HelpCallouts;
}

namespace shell {

class Application;
class MainSheetWindows;
class TFormMain;

class MainListings : public database::ListingsForm, public settings::ListingFormsState {
 public:
  MainListings(Application& app, TFormMain& main, MainSheetWindows& sheets);
  ~MainListings() override;

  // --- ListingsForm --------------------------------------------------------------
  // The command of output kind 0, 1 or 2: the previews close, the dialog is
  // made on first use and shown modally.
  void ShowListings(database::ListingMode mode) override;
  void ResetListingsForProject(const std::string& fileName) override;
  void PrepareListingsDialog() override;
  void SetupHelpOverlay() override;

  // --- help sheet 4 ------------------------------------------------------------------
  bool Exists() const { return form_ != nullptr; }
  void Close();
  // The dialog's panel laid on the main window under the bar with the
  // callouts over it.
  void ExplainOnMainWindow(forms::HelpCallouts& callouts, int top);

  // --- ListingFormsState ---------------------------------------------------------------
  bool FormVisible(int group) override;
  bool FormActive(int group) override;
  int FormPage(int group) override;
  bool ObjectsFiltered() override;
  int ObjectsScope() override;
  bool DescriptionsListExists() override;
  bool DescriptionsListActive() override;

  settings::TFormPrint* form() { return form_; }

 private:
  settings::TFormPrint* makeForm();
  void place(QDialog& dialog);

  Application& app_;
  TFormMain& main_;
  MainSheetWindows& sheets_;
  QtDxfSaveDialog saveDialog_;
  QPointer<settings::TFormPrint> form_;
  QPointer<QWidget> explainedPanel_;
  // The window active when the dialog was asked for, while it shows.
  QPointer<QWidget> anchor_;
};

}  // namespace shell
