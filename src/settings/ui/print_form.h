#pragma once
// TFormPrint "Ustawienia drukowania": the dialog from which the listings are
// produced. It keeps its settings in "CONFIG.DB" (A1..A4, A7, B1..B5,
// D1..D4, D8, D9) and the explicit profile list in the current project's
// "N37", chooses the output (printer, CAD file, text file), the range of
// profiles and the listings, runs one output and closes. What it needs of
// the application comes in PrintFormContext, which the shell fills.

#include <QCheckBox>
#include <QDialog>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "database/main_window_state.h"
#include "database/services/message_service.h"
#include "database/services/status_hint.h"
#include "database/services/wait_notice.h"
#include "database/tables_config.h"
#include "output/drawing_output.h"
#include "output/output_services.h"
#include "platform/ui/radio_group.h"
#include "settings/listing_pages.h"
#include "settings/listings_dialog.h"

namespace database {
class TDP;
}
namespace forms {
class HelpCallouts;
}

namespace settings {

struct PrintFormContext {
  database::ConfigSettings& config;
  // The user's project table: "N9" names the file, "N37" holds the list.
  db::Dataset& projects;
  database::TDP& work;
  database::MainWindowState& state;
  database::MessageService& messages;
  database::WaitNotice& waitNotice;
  database::StatusHint& statusHint;
  output::DrawingOutput& drawingOutput;
  output::DxfSaveDialog& saveDialog;
  ListingFormsState& forms;
  // The generator settings of a CAD listing (format, version, folders).
  std::function<output::GeneratorSettings()> generatorSettings;
  // The folder of text files (Path7).
  std::function<std::string()> textFolder;
  std::function<ListingHeaderTexts()> headerTexts;
  // The main window's "Wsp. geodezyjne".
  std::function<bool()> geodeticAxes;
  // After a run: the main window's connection texts of the current profile
  // rebuilt and the window repainted.
  std::function<void()> afterRun;
  // Asks for the printer (the print dialog); false when cancelled. Tests
  // point the printer at a PDF file instead.
  std::function<bool(QPrinter&)> choosePrinter;
  // Places the dialog as it shows, once it has the height of what it shows.
  std::function<void(QDialog&)> placeDialog = {};
};

class TFormPrint : public QDialog {
 public:
  TFormPrint(PrintFormContext ctx, QWidget* parent = nullptr);
  ~TFormPrint() override;

  // The output kind the command presets (0 printer, 1 CAD file, 2 text).
  void SetMode(int mode) { mode_ = mode; }
  int Mode() const { return mode_; }

  void FormShow();
  void FormActivate();
  void RGZapisClick();
  void DBCBFormatTxtClick();
  void RGZakres2Click();
  void CBLpProfil2Click();
  void SBLBox2Click();
  void LBoxProfilClick(int row);
  void RGZawartoscClick();
  void CBAllClick();
  void GroupBoxClick(int group);
  void BBFontyClick();
  void BBOKClick();
  void BBCancelClick();
  // Runs one output (kind 0, 1 or 2) of the group (-1 all, 0..3, 8).
  bool RunListingOutput(int kind, int group);
  // After a project change: the pick list hidden, its toggle released, the
  // file name from the project.
  void ResetForProject(const std::string& fileName);
  // The help overlay's callouts moved onto the main panel (help sheet 4).
  void SetupHelpOverlay(forms::HelpCallouts& callouts);

  std::array<std::uint32_t, kListingDialogGroups> BoxMasks() const;

  QWidget* PanelAll;
  QWidget *PanelTop, *PanelControl;
  ui::RadioGroup* RGZapis;
  QLineEdit* FileEdit;
  QGroupBox *GBOpcjePrint, *GBOpcjeTxt, *GBZakres;
  QCheckBox *DBCBNgPrint, *DBCBSiatkaPrint, *DBCBProfilePrint;
  ui::RadioGroup* DBRadioOdstep;
  QPushButton* BBFonty;
  QCheckBox *DBCBNgTxt, *DBCBSiatkaTxt, *DBCBFormatTxt, *DBCBPlansza;
  ui::RadioGroup* DBRadioOgranicznik;
  ui::RadioGroup* DBRadioAUTO;
  ui::RadioGroup* RGZakres2;
  QCheckBox* CBLpProfil2;
  QLineEdit* DBEdit2;
  QToolButton* SBLBox2;
  QListWidget* LBoxProfil;
  ui::RadioGroup* RGZawartosc;
  QCheckBox* CBAll;
  std::array<QGroupBox*, kListingDialogGroups> GroupBoxes{};
  std::array<std::vector<QCheckBox*>, kListingDialogGroups> Boxes;
  QPushButton *BBOK, *BBCancel, *BBClose;
  QFont font;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void storeInt(database::ConfigInt field, int value);
  int configInt(database::ConfigInt field) const;
  void bindCheck(QCheckBox* box, database::ConfigInt field);
  void bindRadio(ui::RadioGroup* group, database::ConfigInt field);
  void loadControls();
  void fillPickList();
  int contentGroup() const { return RGZawartosc->itemIndex(); }

  PrintFormContext ctx_;
  int mode_ = 0;
  QPrinter* activePrinter_ = nullptr;
  ListingPrinter* activeListingPrinter_ = nullptr;
  std::vector<std::pair<QCheckBox*, database::ConfigInt>> checks_;
  std::vector<std::pair<ui::RadioGroup*, database::ConfigInt>> radios_;
};

}  // namespace settings
