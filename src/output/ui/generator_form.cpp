/*
 * Builds and runs the panel in which the user picks the drawing format and its options, and keeps
 * it in step with the stored configuration. The constructor creates the controls and then connects
 * them; DockInto moves the panel and the profile list into a view, and FormShow then loads the
 * stored values and refreshes the controls that depend on the format. User edits are saved at
 * once, and Settings() combines the saved values with the choices held in the controls. The
 * callbacks in links_ tell the rest of the program to regenerate or generate drawings, and each is
 * tested first because it may be unset.
 */
#include "output/ui/generator_form.h"

#include <QEvent>
#include <algorithm>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "database/data_modules.h"
#include "database/main_window_state.h"
#include "database/tables_config.h"
#include "output/cad_text.h"
#include "output/drawing_file.h"
#include "output/driver/generator_settings_read.h"
#include "output/generator_panel.h"
#include "platform/db/silent_abort.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/widget_names.h"

namespace output {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }
using ui::u8;

using ui::named;

// Plain text format keeps a folder or name with angle brackets from being taken for rich text.
QLabel* label(QWidget* parent, const char* name, const char* text = "") {
  auto* l = named(new QLabel(u8(text), parent), name);
  l->setTextFormat(Qt::PlainText);
  return l;
}

QCheckBox* check(QWidget* parent, const char* name, const char* text) {
  return named(new QCheckBox(u8(text), parent), name);
}

QToolButton* button(QWidget* parent, const char* name, const char* text) {
  auto* b = named(new QToolButton(parent), name);
  b->setText(u8(text));
  return b;
}

}  // namespace

// The handlers need the widgets that build() creates. Connecting them afterwards also means that
// the defaults set in build() cannot reach the stored configuration.
TFormGDR::TFormGDR(GeneratorFormContext context, GeneratorFormLinks links)
    : ctx_(std::move(context)), links_(std::move(links)) {
  setObjectName(QStringLiteral("FormGDR"));
  setWindowTitle(u8(gdr_text::Caption));
  build();
  connectHandlers();
}

TFormGDR::~TFormGDR() {
  // The panel and the list may sit in a window that outlives this form.
  delete LBoxProfil;
  delete PanelGenerator;
}

void TFormGDR::build() {
  PanelGenerator = named(new QFrame(this), "PanelGenerator");
  PanelGenerator->setFrameShape(QFrame::Panel);
  PanelGenerator->setFrameShadow(QFrame::Raised);
  PanelGenerator->setAutoFillBackground(true);
  auto* grid = new QGridLayout(PanelGenerator);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setSpacing(3);

  // The item order must match DrawingFormat: the index is cast to that type, saved as the setting,
  // and compared with 3 and 5 in LblPathClick. Reordering the items would change the meaning of
  // saved values.
  DBFormat = new ui::RadioGroup("DBFormat", u8("Format pliku:"),
                                {"SCR-1", "SCR-2", "SCR-3", "MST", "DXF", "CDL"}, PanelGenerator);
  // Item 1 is read as version B in ShowCadLabel, and any other index as version A.
  RGWersja = new ui::RadioGroup("RGWersja", u8("Wersja"), {"A", "B"}, PanelGenerator);
  LabelCAD = label(PanelGenerator, "LabelCAD");
  grid->addWidget(DBFormat, 0, 0, 3, 1);
  grid->addWidget(RGWersja, 0, 1, 2, 1);
  grid->addWidget(LabelCAD, 2, 1);

  auto* fileBox = named(new QGroupBox(u8("Plik rysunku"), PanelGenerator), "GBPlik");
  auto* fileGrid = new QGridLayout(fileBox);
  fileGrid->setContentsMargins(4, 2, 4, 2);
  Edit1 = named(new QLineEdit(QStringLiteral("Rysunek"), fileBox), "Edit1");
  LblPath = label(fileBox, "LblPath");
  LblPath->setWordWrap(true);
  LblPath->setMaximumWidth(260);
  SBPath = button(fileBox, "SBPath", "Lokalizacja");
  SBRysuj = button(fileBox, "SBRysuj", "< F4 >");
  fileGrid->addWidget(Edit1, 0, 0);
  fileGrid->addWidget(SBRysuj, 0, 1);
  fileGrid->addWidget(LblPath, 1, 0);
  fileGrid->addWidget(SBPath, 1, 1);
  grid->addWidget(fileBox, 0, 2, 1, 2);

  auto* script = named(new QGroupBox(u8("Plik skryptowy"), PanelGenerator), "GBSkrypt");
  auto* scriptGrid = new QGridLayout(script);
  scriptGrid->setContentsMargins(4, 2, 4, 2);
  LabelStart = label(script, "LabelStart", "Startowe polecenia pliku skryptowego:");
  CBErase = check(script, "CBErase", "_erase _all");
  CBUCSWorld = check(script, "CBUCSWorld", "_UCS _World");
  LabelLT = label(script, "LabelLT", "LTscale");
  EditLTscale = named(new QLineEdit(script), "EditLTscale");
  EditLTscale->setMaximumWidth(60);
  LabelLTNote = label(script, "LabelLTNote", "(wartość większa od zera)");
  LabelEnd = label(script, "LabelEnd", "Końcowe polecenia pliku skryptowego:");
  LabelOS = label(script, "LabelOS", "OSMode:");
  EditOSMOde = named(new QLineEdit(script), "EditOSMOde");
  EditOSMOde->setMaximumWidth(60);
  LabelOSNote = label(script, "LabelOSNote", "(wartość całkowita)");
  CBWersjaPL = check(script, "CBWersjaPL", "2011, 2012PL");
  scriptGrid->addWidget(LabelStart, 0, 0, 1, 3);
  scriptGrid->addWidget(CBErase, 1, 0);
  scriptGrid->addWidget(CBUCSWorld, 1, 1);
  scriptGrid->addWidget(CBWersjaPL, 1, 2);
  scriptGrid->addWidget(LabelLT, 2, 0);
  scriptGrid->addWidget(EditLTscale, 2, 1);
  scriptGrid->addWidget(LabelLTNote, 2, 2);
  scriptGrid->addWidget(LabelEnd, 3, 0, 1, 3);
  scriptGrid->addWidget(LabelOS, 4, 0);
  scriptGrid->addWidget(EditOSMOde, 4, 1);
  scriptGrid->addWidget(LabelOSNote, 4, 2);
  grid->addWidget(script, 1, 2, 2, 2);

  // "kreskowane" has to stay the last item, because DBFormatChange takes it away with
  // removeLastItem and adds it back at the end.
  DBRodzKresk = new ui::RadioGroup("DBRodzKresk", u8("Przekroje"), {u8("puste"), u8("wypełnione"), u8("kreskowane")},
                                   PanelGenerator);
  DBSkalaKresk = new ui::RadioGroup("DBSkalaKresk", u8("Gęstość kresk."), {u8("mała"), u8("średnia"), u8("duża")},
                                    PanelGenerator);
  DBWarstwyKresk = new ui::RadioGroup("DBWarstwyKresk", u8("Warstwa kresk."),
                                      {u8("przy obiekcie"), u8("warstwa \"0\"")}, PanelGenerator);
  grid->addWidget(DBRodzKresk, 0, 4, 2, 1);
  grid->addWidget(DBSkalaKresk, 0, 5, 2, 1);
  grid->addWidget(DBWarstwyKresk, 2, 4, 1, 2);

  auto* options = named(new QGroupBox(u8("Opcje"), PanelGenerator), "GBOpcje");
  auto* optionsBox = new QVBoxLayout(options);
  optionsBox->setContentsMargins(4, 2, 4, 2);
  DBCBKolor = check(options, "DBCBKolor", "Jeden kolor");
  DBCBFonty = check(options, "DBCBFonty", "Brak polskich liter");
  CBNazwaProjektu = check(options, "CBNazwaProjektu", "Dane projektu (pod nagłówkiem tabeli)");
  CBUzbrojenie = check(options, "CBUzbrojenie", "dołącz uzbrojenie terenu");
  CBox3D = check(options, "CBox3D", "Trasa sieci w 3D");
  for (QWidget* w : std::initializer_list<QWidget*>{DBCBKolor, DBCBFonty, CBNazwaProjektu, CBUzbrojenie, CBox3D})
    optionsBox->addWidget(w);
  grid->addWidget(options, 0, 6, 3, 1);

  GBFragment = named(new QGroupBox(u8("Indywidualny wybór profili"), PanelGenerator), "GBFragment");
  auto* fragment = new QHBoxLayout(GBFragment);
  fragment->setContentsMargins(4, 2, 4, 2);
  CBLpProfil1 = check(GBFragment, "CBLpProfil1", "Dokładnie:");
  DBEdit1 = named(new QLineEdit(GBFragment), "DBEdit1");
  DBEdit1->setToolTip(u8("Numery profili lub zakresy oddzielone przecinkami (max. 6 przecinków)"));
  // The limit belongs here because DBEdit1Enter writes the typed list to the project without
  // checking its length.
  DBEdit1->setMaxLength(static_cast<int>(kProfileListWidth));
  SBLBox1 = button(GBFragment, "SBLBox1", gdr_text::ListButton);
  // SBLBox1Click reads the pressed state to decide between showing and hiding the list.
  SBLBox1->setCheckable(true);
  fragment->addWidget(CBLpProfil1);
  fragment->addWidget(DBEdit1, 1);
  fragment->addWidget(SBLBox1);
  grid->addWidget(GBFragment, 3, 0, 1, 4);

  PanelPlan = named(new QFrame(PanelGenerator), "PanelPlan");
  auto* plan = new QHBoxLayout(PanelPlan);
  plan->setContentsMargins(0, 0, 0, 0);
  // The items follow the order of PlanScale, as the index is cast to it in PanelChoices and
  // RGSkalaClick.
  RGSkala = new ui::RadioGroup("RGSkala", u8("Skala rysunku"), {"1 : 1000", "1 : 1", u8("wg ustawień")}, PanelPlan);
  auto* captions = new QVBoxLayout;
  LabelSkala = label(PanelPlan, "LabelSkala");
  LabelOpis = label(PanelPlan, "LabelOpis", "(dostosowanie do wydruku wg aktualnej skali podglądu)");
  LabelOpis->setWordWrap(true);
  captions->addWidget(LabelSkala);
  captions->addWidget(LabelOpis);
  plan->addWidget(RGSkala);
  plan->addLayout(captions, 1);
  grid->addWidget(PanelPlan, 3, 4, 1, 3);

  // Nothing in the panel changes its size when the format does: the CAD
  // program's name has the room of the longest one, the sections keep the
  // room of their three items when "kreskowane" goes, and the folder shows
  // in two lines (whole in its tooltip). The controls then stay where they
  // are, and a click lands where it was aimed.
  int cadWidth = 0;
  // Measures the label of all twelve pairs of format and version to find the widest.
  for (int format = 0; format <= 5; ++format)
    for (FormatVersion version : {FormatVersion::A, FormatVersion::B}) {
      GeneratorSettings s;
      s.format = static_cast<DrawingFormat>(format);
      s.version = version;
      cadWidth = std::max(cadWidth, LabelCAD->fontMetrics().horizontalAdvance(qs(cadProgramLabel(s))));
    }
  // A widest label of 100 pixels with no margin gives a width of 104.
  LabelCAD->setFixedWidth(cadWidth + 2 * LabelCAD->margin() + 4);
  // The size must be taken while all three items are present, thus before DBFormatChange can
  // remove the last one.
  DBRodzKresk->setMinimumSize(DBRodzKresk->sizeHint());
  DBRodzKresk->layout()->setAlignment(Qt::AlignTop);
  LblPath->setFixedWidth(260);
  // Two text lines and 2 pixels more: a line spacing of 15 gives 32.
  LblPath->setFixedHeight(2 * LblPath->fontMetrics().lineSpacing() + 2);
  LblPath->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Every caption whole: the panel is never made smaller than its layout
  // needs.
  grid->setSizeConstraint(QLayout::SetMinimumSize);

  // These defaults stay in place when the configuration is not open, since loadStoredControls then
  // returns without touching the controls.
  RGSkala->setItemIndex(0);
  RGWersja->setItemIndex(0);
  DBFormat->setItemIndex(0);
  DBRodzKresk->setItemIndex(0);
  DBSkalaKresk->setItemIndex(0);
  DBWarstwyKresk->setItemIndex(0);
  CBErase->setChecked(true);
  CBUCSWorld->setChecked(true);
  EditLTscale->setText(QStringLiteral("2"));
  EditOSMOde->setText(QStringLiteral("16383"));
  // Matches the unchecked CBLpProfil1; CBLpProfil1Click switches both controls on and off from
  // then on.
  DBEdit1->setEnabled(false);
  SBLBox1->setEnabled(false);
  PanelGenerator->adjustSize();
  PanelGenerator->hide();

  // The list is a sibling of the panel, not its child, so that it can lie beside it. It therefore
  // has to be moved, hidden and deleted separately. The fixed-width font keeps the columns of its
  // rows aligned.
  LBoxProfil = named(new QListWidget(this), "LBoxProfil");
  LBoxProfil->setFont(QFont(QStringLiteral("Monospace")));
  LBoxProfil->hide();
}

// Without a state object the form counts as not busy.
bool TFormGDR::busy() const { return ctx_.state && ctx_.state->BusyFlag; }

// Just the first letter of the family is used, so "R" and 4 address the setting R4. Each call
// posts at once. With the configuration closed the change stays in the control and is not saved.
void TFormGDR::storeInteger(const char* family, int number, int value) {
  if (!ctx_.dmc || !ctx_.dmc->Config.isOpen()) return;
  database::ConfigSettings& config = ctx_.dmc->settings();
  config.setInteger(database::ConfigInt{family[0], number}, value);
  config.post();
}

// Qt sends clicked and textEdited for user actions alone, not for setChecked or setText. That is
// why loading stored values into the check boxes and edit fields does not write them back, and why
// code that changes them must call a handler itself when it needs the effect.
void TFormGDR::connectHandlers() {
  DBFormat->clicked = ui::Guarded([this](int item) {
    // The format is saved before the dependent controls are refreshed, as DBFormatChange may save
    // a corrected section mode as well.
    storeInteger("R", 1, item);
    DBFormatChange();
  });
  RGWersja->clicked = ui::Guarded([this](int) { RGWersjaClick(); });
  DBRodzKresk->clicked = ui::Guarded([this](int item) { storeInteger("R", 4, item); });
  DBSkalaKresk->clicked = ui::Guarded([this](int item) { storeInteger("R", 6, item); });
  DBWarstwyKresk->clicked = ui::Guarded([this](int item) { storeInteger("R", 5, item); });
  RGSkala->clicked = ui::Guarded([this](int) { RGSkalaClick(); });
  connect(DBCBKolor, &QCheckBox::clicked, this, ui::Guarded([this](bool on) { storeInteger("C", 8, on ? 1 : 0); }));
  connect(DBCBFonty, &QCheckBox::clicked, this, ui::Guarded([this](bool on) { storeInteger("C", 9, on ? 1 : 0); }));
  connect(CBErase, &QCheckBox::clicked, this, ui::Guarded([this](bool on) {
            storeInteger("G", 5, on ? 1 : 0);
            // The warning appears just when erasing is switched off. The hints member is a
            // function that may be unset or may return null, so both are tested.
            if (!on && ctx_.hints)
              if (database::StatusHint* h = ctx_.hints()) h->ShowStatusHint(database::HintKind::Warning, gdr_text::EraseWarning);
          }));
  connect(CBUCSWorld, &QCheckBox::clicked, this, ui::Guarded([this](bool on) { storeInteger("G", 6, on ? 1 : 0); }));
  connect(CBWersjaPL, &QCheckBox::clicked, this, ui::Guarded([this](bool on) { storeInteger("G", 9, on ? 1 : 0); }));
  connect(CBNazwaProjektu, &QCheckBox::clicked, this, ui::Guarded([this](bool on) {
            // Saved before the callback, so that a listener that reads the settings again finds
            // the new value.
            storeInteger("G", 10, on ? 1 : 0);
            if (links_.ProfileSwitchChanged) links_.ProfileSwitchChanged();
          }));
  connect(EditLTscale, &QLineEdit::textEdited, this, ui::Guarded([this](const QString& text) {
            // The setting holds an integer, so the text is converted for storage. The field keeps
            // what was typed, and PanelChoices passes that text on. The same goes for the snap
            // mode below.
            storeInteger("G", 7, StoredLinetypeScale(text.toStdString()));
          }));
  connect(EditOSMOde, &QLineEdit::textEdited, this, ui::Guarded([this](const QString& text) {
            storeInteger("G", 8, StoredSnapMode(text.toStdString()));
          }));
  connect(Edit1, &QLineEdit::textEdited, this, ui::Guarded([this](const QString&) { Edit1Change(); }));
  Edit1->installEventFilter(this);
  connect(CBLpProfil1, &QCheckBox::clicked, this, ui::Guarded([this](bool) { CBLpProfil1Click(); }));
  // The list of profiles is saved on Enter and not at each keystroke, because every save also
  // regenerates the views.
  connect(DBEdit1, &QLineEdit::returnPressed, this, ui::Guarded([this] { DBEdit1Enter(); }));
  connect(SBLBox1, &QToolButton::clicked, this, ui::Guarded([this](bool) { SBLBox1Click(); }));
  connect(LBoxProfil, &QListWidget::itemClicked, this,
          ui::Guarded([this](QListWidgetItem* item) { LBoxProfilClick(LBoxProfil->row(item)); }));
  connect(SBRysuj, &QToolButton::clicked, this, ui::Guarded([this](bool) {
            // The flag tells the generator which of the two views the panel is docked in.
            if (links_.Generate) links_.Generate(dockedInProfile_);
          }));
  connect(SBPath, &QToolButton::clicked, this, ui::Guarded([this](bool) {
            // The folder may have changed in the settings, so the label is read again after the
            // callback.
            if (links_.OpenFolderSettings) links_.OpenFolderSettings();
            LblPathClick();
          }));
}

bool TFormGDR::eventFilter(QObject* watched, QEvent* event) {
  // Delete in the file name is swallowed: the name is only typed over.
  if (watched == Edit1 && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete)
    return true;
  return QWidget::eventFilter(watched, event);
}

// Call it before FormShow: Qt hides a widget that moves to another parent, and FormShow shows the
// panel again. The flag set here also decides which controls DBFormatChange enables. The size is
// adjusted last because the plan section appears just outside the profile view.
void TFormGDR::DockInto(QWidget* viewPanel, bool profileView) {
  dockedInProfile_ = profileView;
  PanelGenerator->setParent(viewPanel);
  LBoxProfil->setParent(viewPanel);
  PanelPlan->setVisible(!profileView);
  PanelGenerator->adjustSize();
}

// Null means that the panel still sits in the form itself and no view holds it.
QWidget* TFormGDR::DockedIn() const {
  QWidget* parent = PanelGenerator->parentWidget();
  return parent == this ? nullptr : parent;
}

// A setting without a value counts as item 0. The version and the script commands are not loaded
// here; they come in through PresetGeneratorSettings.
void TFormGDR::loadStoredControls() {
  if (!ctx_.dmc || !ctx_.dmc->Config.isOpen()) return;
  const database::ConfigSettings& c = ctx_.dmc->settings();
  namespace cfg = database::cfg;
  DBFormat->setItemIndex(c.integerOr(cfg::OutputFormat, 0));
  DBRodzKresk->setItemIndex(c.integerOr(cfg::OutputCrossSections, 0));
  DBSkalaKresk->setItemIndex(c.integerOr(cfg::OutputHatchDensity, 0));
  DBWarstwyKresk->setItemIndex(c.integerOr(cfg::OutputHatchLayer, 0));
  DBCBKolor->setChecked(c.isOn(cfg::OutputOneColour));
  DBCBFonty->setChecked(c.isOn(cfg::OutputNoPolishLetters));
}

void TFormGDR::FormShow() {
  // The stored format must be in the control before DBFormatChange below, which derives the
  // enabled controls, the CAD label and the folder from it.
  loadStoredControls();
  PanelGenerator->show();
  PanelGenerator->raise();
  if (ctx_.dmc && ctx_.dmc->Config.isOpen()) {
    const std::string name = ctx_.dmc->settings().text(database::cfg::DrawingFileName);
    // An empty stored name leaves the text of the field alone, at first the default "Rysunek".
    if (!name.empty()) Edit1->setText(qs(name));
  }
  DBEdit1->setText(qs(projectList()));
  DBFormatChange();
  RGSkalaClick();
}

void TFormGDR::FormClose() {
  // The holder is looked up before the callback, which may move the panel. It is null when the
  // panel was not docked.
  QWidget* holder = DockedIn();
  if (links_.Undocked) links_.Undocked(holder);
  PanelGenerator->hide();
  LBoxProfil->hide();
  SBLBox1->setChecked(false);
  if (CBLpProfil1->isChecked()) {
    // setChecked does not send clicked, so the handler is called directly to disable the list
    // controls and regenerate both views without the profile selection.
    CBLpProfil1->setChecked(false);
    CBLpProfil1Click();
  }
}

// Collects the choices that ReadGeneratorSettings takes from the panel. The two script values go
// along as typed text, unconverted.
GeneratorPanelChoices TFormGDR::PanelChoices() const {
  GeneratorPanelChoices c;
  c.exactProfiles = CBLpProfil1->isChecked();
  const int scale = RGSkala->itemIndex();
  // With no item selected the index is -1, and the scale falls back to 1 : 1000.
  c.planScale = scale >= 0 && scale <= 2 ? static_cast<PlanScale>(scale) : PlanScale::Scale1000;
  c.includeUtilities = CBUzbrojenie->isChecked();
  c.route3d = CBox3D->isChecked();
  c.linetypeScale = EditLTscale->text().toStdString();
  c.snapMode = EditOSMOde->text().toStdString();
  return c;
}

// With the configuration closed the caller gets default settings, and the choices in the panel are
// left out too.
GeneratorSettings TFormGDR::Settings() const {
  GeneratorSettings s;
  if (ctx_.dmc && ctx_.dmc->Config.isOpen()) s = ReadGeneratorSettings(ctx_.dmc->settings(), PanelChoices(), {});
  return s;
}

// Fills the controls without saving: setChecked and setText do not start the handlers. The CAD
// label is not refreshed here but at the next ShowCadLabel, which FormShow reaches through
// DBFormatChange.
void TFormGDR::PresetGeneratorSettings(const database::GeneratorPresets& p) {
  RGWersja->setItemIndex(p.formatVersionItem);
  CBErase->setChecked(p.eraseAll);
  CBUCSWorld->setChecked(p.worldUcs);
  EditLTscale->setText(qs(p.linetypeScale));
  EditOSMOde->setText(qs(p.snapMode));
  CBWersjaPL->setChecked(p.polishVersion);
  CBNazwaProjektu->setChecked(p.projectName);
}

// Calls the handler itself so that the scale captions follow the new item.
void TFormGDR::SetDrawingScaleItem(int item) {
  RGSkala->setItemIndex(item);
  RGSkalaClick();
}

// The control decides just whether a format is chosen at all; the extension follows from
// Settings(), and so from the saved format.
std::string TFormGDR::SymbolFileExt() {
  if (DBFormat->itemIndex() < 0) return "";
  return GetSymbolFileExt(Settings());
}

// Works from the two controls alone, so the label is right even when the configuration is closed.
// An index outside 0 to 5 is shown as Scr1.
void TFormGDR::ShowCadLabel() {
  GeneratorSettings s;
  const int format = DBFormat->itemIndex();
  s.format = format >= 0 && format <= 5 ? static_cast<DrawingFormat>(format) : DrawingFormat::Scr1;
  s.version = RGWersja->itemIndex() == 1 ? FormatVersion::B : FormatVersion::A;
  LabelCAD->setText(qs(cadProgramLabel(s)));
}

// Brings everything that depends on the format up to date. It may run repeatedly for the same
// format, as FormShow calls it as well as the click.
void TFormGDR::DBFormatChange() {
  ShowCadLabel();
  const int item = DBFormat->itemIndex();
  const DrawingFormat format = item >= 0 && item <= 5 ? static_cast<DrawingFormat>(item) : DrawingFormat::Scr1;
  // The states depend on the view as well as the format, so dockedInProfile_ must already be set.
  const FormatControls c = FormatControlStates(format, dockedInProfile_);
  DBRodzKresk->setEnabled(c.sectionMode);
  DBSkalaKresk->setEnabled(c.hatchDensity);
  DBWarstwyKresk->setEnabled(c.hatchLayer);
  RGWersja->setEnabled(c.version);
  for (QWidget* w : std::initializer_list<QWidget*>{CBErase, CBUCSWorld, EditLTscale, EditOSMOde, LabelStart, LabelEnd,
                                                    LabelLT, LabelLTNote, LabelOS, LabelOSNote})
    w->setEnabled(c.scriptCommands);
  // Testing for two or three items keeps a repeated call from adding the hatched item twice or
  // removing one of the other two.
  if (c.hatchedItem && DBRodzKresk->count() == 2) DBRodzKresk->addItem(u8("kreskowane"));
  if (!c.hatchedItem && DBRodzKresk->count() == 3) {
    DBRodzKresk->removeLastItem();
    // The stored mode is read before it is overwritten below. A stored 2 becomes
    // SectionMode::Filled and item 1 is selected; otherwise a lost selection goes to item 0. Going
    // back to a format with hatching offers the item again but does not select it.
    const bool hatchedStored = ctx_.dmc && ctx_.dmc->Config.isOpen() &&
                               ctx_.dmc->settings().integerOr(database::cfg::OutputCrossSections, 0) == 2;
    if (hatchedStored) storeInteger("R", 4, static_cast<int>(SectionMode::Filled));
    if (hatchedStored || DBRodzKresk->itemIndex() < 0) DBRodzKresk->setItemIndex(hatchedStored ? 1 : 0);
  }
  // The folder shown differs by format, so it is refreshed with it.
  LblPathClick();
}

void TFormGDR::RGWersjaClick() {
  ShowCadLabel();
  storeInteger("R", 2, RGWersja->itemIndex());
}

// Runs at every user edit, so the stored name follows the field keystroke by keystroke. A refused
// name is replaced in the field by the last stored one.
void TFormGDR::Edit1Change() {
  if (busy() || !ctx_.dmc || !ctx_.dmc->Config.isOpen()) return;
  database::BusyScope hold(*ctx_.state);
  database::ConfigSettings& config = ctx_.dmc->settings();
  const std::string typed = Edit1->text().toStdString();
  if (!IsDrawingFileNameSetting(typed)) {
    // A folder in the name would put the drawing outside the format's
    // folder: the stored name stays.
    Edit1->setText(qs(config.text(database::cfg::DrawingFileName)));
    if (ctx_.messages)
      ctx_.messages->ShowMessageBox(drawing_file_text::BadNameCaption, drawing_file_text::BadName1(OneLineText(typed)),
                                    drawing_file_text::BadName2, database::MessageLogging::NotLogged);
    return;
  }
  config.setText(database::cfg::DrawingFileName, typed);
  config.post();
}

void TFormGDR::LblPathClick() {
  if (!ctx_.dmc || !ctx_.dmc->Config.isOpen()) return;
  const database::ConfigSettings& c = ctx_.dmc->settings();
  // Item 3 is MST and item 5 is CDL. The others, DXF included, share the script folder.
  switch (DBFormat->itemIndex()) {
    case 3: LblPath->setText(qs(c.text(database::cfg::MstFolder))); break;
    case 5: LblPath->setText(qs(c.text(database::cfg::CdlFolder))); break;
    default: LblPath->setText(qs(c.text(database::cfg::ScriptFolder))); break;
  }
  LblPath->setToolTip(LblPath->text());
}

void TFormGDR::regenerateBoth() {
  if (links_.RegeneratePlan) links_.RegeneratePlan();
  if (links_.RegenerateProfile) links_.RegenerateProfile();
}

// The list of chosen profiles belongs to the project and sits in its field N38. Without an open
// project record the list is empty.
std::string TFormGDR::projectList() const {
  if (!ctx_.dm || !ctx_.dm->Projekty.isOpen() || ctx_.dm->Projekty.isEmpty()) return "";
  return ctx_.dm->Projekty.field("N38").asString();
}

// Also called from FormClose, so it works from the state of the check box and not from a click
// argument.
void TFormGDR::CBLpProfil1Click() {
  const bool on = CBLpProfil1->isChecked();
  DBEdit1->setEnabled(on);
  SBLBox1->setEnabled(on);
  DBEdit1->setStyleSheet(on ? QStringLiteral("background: white") : QStringLiteral("background: silver"));
  // The button is released along with hiding the list; otherwise it would stay pressed with no
  // list on show.
  if (!on) {
    SBLBox1->setChecked(false);
    LBoxProfil->hide();
  }
  // Both views are drawn again because the check box decides whether the profile selection
  // applies.
  regenerateBoth();
}

void TFormGDR::DBEdit1Enter() {
  if (ctx_.dm && ctx_.dm->Projekty.isOpen() && !ctx_.dm->Projekty.isEmpty()) {
    const std::string typed = DBEdit1->text().toStdString();
    db::Dataset& p = ctx_.dm->Projekty;
    // The record is edited just when the text differs, which spares a needless write. The views
    // are regenerated in either case.
    if (p.field("N38").asString() != typed) {
      p.edit();
      p.field("N38").setAsString(typed);
      p.post();
    }
  }
  regenerateBoth();
}

void TFormGDR::SBLBox1Click() {
  if (!SBLBox1->isChecked()) {
    LBoxProfil->hide();
    return;
  }
  if (ctx_.hints)
    if (database::StatusHint* h = ctx_.hints()) h->ShowStatusHint(database::HintKind::Suggestion, gdr_text::RangeHint);
  // The list is filled at each opening, so it shows the profiles as they are now and not as they
  // were when the form was built.
  LBoxProfil->setVisible(CBLpProfil1->isChecked());
  FillProfileList();
}

void TFormGDR::FillProfileList() {
  // A project record still being edited is saved before the scope of the profiles is changed
  // below.
  if (ctx_.dm && ctx_.dm->Projekty.isOpen() && ctx_.dm->Projekty.isEditing()) ctx_.dm->Projekty.post();
  SBLBox1->setText(u8(gdr_text::ListWait));
  // repaint draws the waiting caption immediately. A normal update would wait for the event loop,
  // which does not run again until the list is filled.
  SBLBox1->repaint();
  const int width = 180;
  // The list sits against the right edge of the panel at the same height: a panel at x 10 that is
  // 600 wide puts it at 610. The coordinates fit because DockInto gives both the same parent.
  LBoxProfil->setGeometry(PanelGenerator->x() + PanelGenerator->width(), PanelGenerator->y(), width,
                          PanelGenerator->height());
  LBoxProfil->raise();
  LBoxProfil->clear();
  if (ctx_.dp && ctx_.dm && ctx_.dm->Profile.isOpen() && !ctx_.dm->Profile.isEmpty()) {
    database::TDP& dp = *ctx_.dp;
    dp.LocateWorkProject();
    // The numbers of the current profile are read before the scope is changed.
    const auto collector = static_cast<std::int32_t>(ctx_.dm->Profile.field("N1").asInteger());
    const auto profile = static_cast<std::int32_t>(ctx_.dm->Profile.field("N2").asInteger());
    // Item 0 passes both numbers of the current record, item 1 passes 0 for the profile, and any
    // other item passes 0 for both. Without the callback item 0 applies.
    switch (links_.ProfileScopeItem ? links_.ProfileScopeItem() : 0) {
      case 0: dp.SetProfileScope(collector, profile, true); break;
      case 1: dp.SetProfileScope(collector, 0, true); break;
      default: dp.SetProfileScope(0, 0, false); break;
    }
    db::Dataset& scoped = dp.ProfileSpr;
    for (scoped.first(); !scoped.eof(); scoped.next())
      LBoxProfil->addItem(qs(ProfileListItem(static_cast<std::int32_t>(scoped.field("N4").asInteger()),
                                             scoped.field("N9").asString())));
    // The scope was set just to fill the list, so it is put back to its unrestricted arguments
    // once the rows have been read.
    dp.SetProfileScope(0, 0, false);
  }
  // Stands outside the condition, so the waiting caption also goes away when there were no
  // profiles to list.
  SBLBox1->setText(u8(gdr_text::ListCaption));
}

void TFormGDR::LBoxProfilClick(int row) {
  // A negative row means the item is no longer in the list, and item(row) below would then give a
  // null pointer.
  if (!ctx_.dm || !ctx_.dm->Projekty.isOpen() || ctx_.dm->Projekty.isEmpty() || row < 0) return;
  db::Dataset& p = ctx_.dm->Projekty;
  // A pending edit is saved first, so that the list read from N38 is the stored one and the edit
  // below starts afresh.
  if (p.isEditing()) p.post();
  // The number is taken back out of the row's text, so ProfileNumberOfItem has to understand the
  // layout that ProfileListItem produces.
  const std::string number = ProfileNumberOfItem(LBoxProfil->item(row)->text().toStdString());
  const ProfileListChange change = AppendProfileNumber(p.field("N38").asString(), number);
  // The first two outcomes show a message and return before the record is put into edit state, so
  // the stored list stays as it was.
  switch (change.outcome) {
    case ProfileListOutcome::TooLong:
      if (ctx_.messages)
        ctx_.messages->ShowMessageBox(gdr_text::TooLongCaption, gdr_text::TooLong1, gdr_text::TooLong2,
                                      database::MessageLogging::Logged);
      return;
    case ProfileListOutcome::AlreadyListed:
      if (ctx_.messages)
        ctx_.messages->ShowMessageBox(gdr_text::RepeatCaption, gdr_text::Repeat1 + number, gdr_text::Repeat2,
                                      database::MessageLogging::NotLogged);
      return;
    case ProfileListOutcome::Appended: break;
  }
  p.edit();
  p.field("N38").setAsString(change.list);
  p.post();
  // The field is set from the same string that was stored, so a later Enter finds no difference
  // and writes nothing.
  DBEdit1->setText(qs(change.list));
  // The second dataset is refreshed after the post, so that it can pick up the new list before the
  // views are regenerated.
  if (ctx_.dp && ctx_.dp->ProjektyPom.isOpen()) ctx_.dp->ProjektyPom.refresh();
  regenerateBoth();
}

void TFormGDR::RGSkalaClick() {
  // Without the callback, item 4 stands in for the scale item of the view.
  const int viewItem = links_.PlanScaleItem ? links_.PlanScaleItem() : 4;
  // No valid selection counts as the scale of the view here, so the caption then follows viewItem.
  const int choice = RGSkala->itemIndex();
  const ScaleCaption c =
      PlanScaleCaption(viewItem, choice >= 0 && choice <= 2 ? static_cast<PlanScale>(choice) : PlanScale::FromView);
  LabelSkala->setText(qs(c.text));
  LabelOpis->setVisible(c.noteVisible);
}

}  // namespace output
