#pragma once
// The generator settings form TFormGDR ("Ustawienia generatora rysunku").
// It is made once at start-up and never shows as a window of its own: its
// panel `PanelGenerator` and the profile list `LBoxProfil` are docked into
// the plan or the profile window by that window's "Generator" button, and
// Show/Close are raised around the docking. The stored settings go to
// "CONFIG.DB" at once; the output reads them through Settings().

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <functional>
#include <utility>

#include "database/services/drawing_output_services.h"
#include "database/services/message_service.h"
#include "database/services/status_hint.h"
#include "output/driver/generator_settings_read.h"
#include "output/generator_settings.h"
#include "platform/ui/radio_group.h"

namespace database {
class TDM;
class TDP;
class TDMC;
struct MainWindowState;
}  // namespace database

namespace output {

// Texts of the form.
namespace gdr_text {
inline constexpr const char* Caption = "Ustawienia generatora rysunku";
inline constexpr const char* EraseWarning =
    "Wyłączenie tej opcji powoduje zachowanie bieżącego rysunku np. mapy (ale również poprzedniej wersji planu "
    "lub profilu).";
inline constexpr const char* RangeHint =
    "Możliwe jest stosowanie znaku  \"-\"  do określenia zakresu profili  (np. 37-42,54-58,67-91).";
inline constexpr const char* ListWait = "Proszę czekać ...";
inline constexpr const char* ListCaption = "Lista profili:";
inline constexpr const char* ListButton = "Lista profili ...";
inline constexpr const char* TooLongCaption = "Uwaga!";
inline constexpr const char* TooLong1 = "Pole numerów profili jest łańcuchem tekstu";
inline constexpr const char* TooLong2 = "o długości 50 znaków - kolejne wartości są pomijane.";
inline constexpr const char* RepeatCaption = "Uwaga !";
inline constexpr const char* Repeat1 = "Wybrany numer: ";
inline constexpr const char* Repeat2 = "jest już unieszczony na liście profili.";
}  // namespace gdr_text

// What the form reads and writes besides its own controls.
struct GeneratorFormContext {
  database::TDM* dm = nullptr;    // the projects table (N38)
  database::TDP* dp = nullptr;    // the work profile cursors of the list
  database::TDMC* dmc = nullptr;  // "CONFIG.DB"
  database::MainWindowState* state = nullptr;
  database::MessageService* messages = nullptr;
  std::function<database::StatusHint*()> hints;
};

// What the form asks of the windows it is docked in and of the main window.
struct GeneratorFormLinks {
  // The current project's plan (not forced) and the profile view.
  std::function<void()> RegeneratePlan;
  std::function<void()> RegenerateProfile;
  // The plan window's scale item ("1 : 100" .. "1 : 10000" as 0..7).
  std::function<int()> PlanScaleItem;
  // The profile window's "Profil", "Odgał.", "Projekt".
  std::function<int()> ProfileScopeItem;
  // F4 in the profile window (true), Ctrl+F4 otherwise.
  std::function<void(bool profile)> Generate;
  // "Ścieżki dostępu ..." of the popup-menu form.
  std::function<void()> OpenFolderSettings;
  // The profile window's "Trasa:" handler (the project data under the
  // table's header changed).
  std::function<void()> ProfileSwitchChanged;
  // The panel left a window: its "Generator" button is released.
  std::function<void(QWidget* holder)> Undocked;
};

class TFormGDR : public QWidget, public database::GeneratorSettingsForm, public GeneratorPanelState {
 public:
  TFormGDR(GeneratorFormContext context, GeneratorFormLinks links);
  ~TFormGDR() override;

  GeneratorFormLinks& Links() { return links_; }

  // The panel and the list re-parented into `viewPanel` (a window's drawing
  // panel); `profileView` says which window it is.
  void DockInto(QWidget* viewPanel, bool profileView);
  // The window whose drawing panel holds the panel, or null.
  QWidget* DockedIn() const;
  bool DockedInProfile() const { return dockedInProfile_; }
  bool PanelShown() const { return PanelGenerator->isVisible(); }

  // FormShow and FormClose as the docking raises them.
  void FormShow();
  void FormClose();

  // The settings of CAD output: what "CONFIG.DB" keeps and what the panel
  // shows now (file name, explicit list, scale choice, utilities, 3D).
  GeneratorSettings Settings() const;
  // What the panel holds that "CONFIG.DB" does not, or holds as typed.
  GeneratorPanelChoices PanelChoices() const;
  // --- GeneratorPanelState (what a drawing file run reads) ---------------------
  GeneratorPanelChoices PanelChoices() override { return std::as_const(*this).PanelChoices(); }

  // --- database::GeneratorSettingsForm ---------------------------------------
  void PresetGeneratorSettings(const database::GeneratorPresets& presets) override;
  int DrawingScaleItem() override { return RGSkala->itemIndex(); }
  void SetDrawingScaleItem(int item) override;
  void ShowOutputFolder() override { LblPathClick(); }
  std::string SymbolFileExt() override;

  // --- handlers ----------------------------------------------------------------
  void ShowCadLabel();
  void DBFormatChange();
  void RGWersjaClick();
  void Edit1Change();
  void LblPathClick();
  void CBLpProfil1Click();
  void SBLBox1Click();
  void FillProfileList();
  void LBoxProfilClick(int row);
  void RGSkalaClick();
  // The explicit list typed into DBEdit1, stored and regenerated on Enter.
  void DBEdit1Enter();

  // --- components ----------------------------------------------------------------
  QFrame* PanelGenerator;
  QListWidget* LBoxProfil;
  QFrame* PanelPlan;
  ui::RadioGroup *DBFormat, *RGWersja, *DBRodzKresk, *DBSkalaKresk, *DBWarstwyKresk, *RGSkala;
  QLabel *LabelCAD, *LblPath, *LabelSkala, *LabelOpis;
  QLabel *LabelStart, *LabelEnd, *LabelLT, *LabelLTNote, *LabelOS, *LabelOSNote;
  QLineEdit *Edit1, *EditLTscale, *EditOSMOde, *DBEdit1;
  QToolButton *SBPath, *SBLBox1, *SBRysuj;
  QCheckBox *CBErase, *CBUCSWorld, *CBWersjaPL, *CBNazwaProjektu, *DBCBKolor, *DBCBFonty, *CBLpProfil1,
      *CBUzbrojenie, *CBox3D;
  QGroupBox* GBFragment;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  void connectHandlers();
  // Loads the data-aware controls from "CONFIG.DB".
  void loadStoredControls();
  void storeInteger(const char* family, int number, int value);
  bool busy() const;
  void regenerateBoth();
  std::string projectList() const;

  GeneratorFormContext ctx_;
  GeneratorFormLinks links_;
  bool dockedInProfile_ = false;
};

}  // namespace output
