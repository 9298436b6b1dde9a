/*
 * Builds the plan's option panel and keeps its controls in step with the current project's drawing
 * configuration. A click packs the controls into one option word, stores it for the project,
 * reloads the controls from the configuration and asks for a new plan drawing; the precision group
 * takes a path of its own. The tables PlanPointBits and PlanObjectBits tie control names to bits
 * and drive wiring, packing and loading alike. BusyFlag guards the storing paths, and loading and
 * storing run inside a BusyScope.
 */
#include "views/ui/plan_options_panel.h"

#include <algorithm>
#include <string_view>

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "database/data_modules.h"
#include "database/drawing_config_dataset.h"
#include "forms/segment_options.h"
#include "platform/ui/event_guard.h"
#include "windows/option_defaults.h"
#include "windows/window_context.h"
#include "views/plan_options.h"
#include "platform/ui/widget_names.h"

namespace views {

namespace {

using ui::u8;

// The plan section of the defaults: the rows of the kind the main window
// names and the current project's rows, the plan's controls reloaded and the
// plan drawn again after a restore.
class PlanDefaults : public windows::OptionDefaultsHost {
 public:
  PlanDefaults(PlanOptionsPanel& panel, windows::WindowContext& app) : panel_(panel), app_(app) {}

  // With no confirmDefaults callback set, the answer is yes and the restore or save goes ahead
  // unasked.
  bool ConfirmConfigDefaults(bool take, const std::string& section) override {
    return !panel_.confirmDefaults || panel_.confirmDefaults(take, section);
  }
  void ReportConfigDefaults(bool taken, const std::string& section) override {
    if (panel_.reportDefaults) panel_.reportDefaults(taken, section);
  }
  db::Dataset& DefaultRows() override {
    // The kind is set before the rows are handed out, so that they belong to the network in use;
    // without a networkKind callback it is 1.
    app_.dp->SetDefaultsKind(panel_.networkKind ? panel_.networkKind() : 1);
    return app_.dp->CfgDwgAdm;
  }
  db::Dataset& ProjectRows() override { return app_.dm->CfgDwgAll; }
  // The work project is located before the rows are read. If CfgDwgPom is closed, the
  // configuration in memory stays as it was.
  void ReloadDrawingConfig() override {
    app_.dp->LocateWorkProject();
    if (!app_.dp->CfgDwgPom.isOpen()) return;
    database::DatasetConfigCursor rows(app_.dp->CfgDwgPom);
    database::LoadDrawingConfig(rows, app_.drawingConfig);
  }
  void LoadSectionControls(std::string_view) override { panel_.LoadPlanOptionControls(); }
  void RegenerateAfterRestore(std::string_view) override {
    if (panel_.regeneratePlan) panel_.regeneratePlan();
  }

 private:
  PlanOptionsPanel& panel_;
  windows::WindowContext& app_;
};

}  // namespace

// The frame is sized after build(), when its layout has contents to measure, and stays hidden
// until somebody shows it.
PlanOptionsPanel::PlanOptionsPanel(QWidget* parent, windows::WindowContext& app) : app_(app) {
  PanelOpcje = new QFrame(parent);
  PanelOpcje->setObjectName(QStringLiteral("PanelOpcje"));
  PanelOpcje->setFrameShape(QFrame::Panel);
  PanelOpcje->setFrameShadow(QFrame::Raised);
  PanelOpcje->setAutoFillBackground(true);
  build();
  PanelOpcje->adjustSize();
  PanelOpcje->hide();
}

// Controls are created first and wired last, because the wiring looks them up by name. The names
// given here have to match those in the bit tables: a bit whose control is not found gets no
// handler and is packed as 0.
void PlanOptionsPanel::build() {
  auto* grid = new QGridLayout(PanelOpcje);
  grid->setContentsMargins(4, 2, 4, 2);
  grid->setSpacing(2);
  // The box is also entered in checks_ under its name, which is how check() finds it later.
  auto addCheck = [this](QWidget* parent, QLayout* layout, const char* name, const char* text) {
    auto* c = new QCheckBox(u8(text), parent);
    c->setObjectName(QLatin1String(name));
    checks_[name] = c;
    layout->addWidget(c);
    return c;
  };
  auto addGroup = [this](QWidget* parent, QLayout* layout, const char* name, const char* title, QStringList items) {
    auto* g = new ui::RadioGroup(name, u8(title), items, parent, true);
    // An item is selected from the start, so the index is valid before the first load.
    g->setItemIndex(0);
    groups_[name] = g;
    layout->addWidget(g);
    return g;
  };
  auto box = [this](const char* title) {
    auto* g = new QGroupBox(u8(title), PanelOpcje);
    auto* l = new QVBoxLayout(g);
    l->setContentsMargins(3, 1, 3, 1);
    l->setSpacing(0);
    return std::pair<QGroupBox*, QVBoxLayout*>(g, l);
  };

  auto [nodes, n] = box("Węzły");
  addCheck(nodes, n, "CBoxPZ1", "Nazwa punktu");
  addCheck(nodes, n, "CBoxPZ2", "Rzędne");
  addCheck(nodes, n, "CBoxOpisRz", "z opisem");
  addCheck(nodes, n, "CBOpisUpperPZ", "tylko dla PZ z dużą literą");
  addCheck(nodes, n, "CBZg", "z zagłębieniem");
  addGroup(nodes, n, "RGTeren", "Studnia", {u8("teren"), u8("właz")});
  addCheck(nodes, n, "CBoxPZ3", "Współrzędne");
  RGDec = addGroup(nodes, n, "RGDec", "Precyzja", {"2", "3", "4"});
  RGKatOdn = addGroup(nodes, n, "RGKatOdn", "Kąt", {u8("0°"), u8("90°"), u8("180°"), u8("270°")});
  grid->addWidget(nodes, 0, 0);

  auto [segments, s] = box("Odcinki");
  addCheck(segments, s, "CBoxPZ4", "Odcinki");
  s->addWidget(new QLabel(u8("Jeżeli na sieci wystąpi:"), segments));
  addGroup(segments, s, "RGOdc", "", {u8("wymiar /"), u8("spadek, L= /")});
  RGShortL = addGroup(segments, s, "RGShortL", "krótki odcinek", {u8("tylko L="), u8("wymiar / L="), u8("pełny opis")});
  addGroup(segments, s, "RGWymiar", "Wymiar", {u8("średnica"), u8("materiał")});
  addGroup(segments, s, "RGShortSp", "stały spadek", {u8("wymiar / L="), u8("pełny opis")});
  addGroup(segments, s, "RGShortDn", "stały wymiar", {u8("spadek, L="), u8("pełny opis")});
  addCheck(segments, s, "CBL", "długość  - L -");
  grid->addWidget(segments, 0, 1);

  auto [objects, o] = box("Obiekty");
  addCheck(objects, o, "CBoxObiekt1", "Uzbrojenie");
  addGroup(objects, o, "RGOznUzbr", "", {u8("Typ, Rodz"), u8("Ozn")});
  addCheck(objects, o, "CBoxObiekt2", "Armatura");
  addGroup(objects, o, "RGOznArm", "", {u8("Typ, Rodz"), u8("Ozn")});
  addCheck(objects, o, "CBoxObiekt3", "Rury ochronne");
  addGroup(objects, o, "RGOznRury", "", {u8("Typ, Rodz"), u8("wg profilu")});
  addGroup(objects, o, "RGKatOpisuRury", "Połozenie", {u8("wzdłuż sieci"), u8("wg opisu węzła")});
  addCheck(objects, o, "CBSzerRur", "min. szer. 1mm");
  addCheck(objects, o, "CBoxOdwierty", "Odwierty");
  addCheck(objects, o, "CBoxWarstwy", "Warstwy");
  auto* note = new QLabel(u8("(Generator rysunku obsługuje Uzbrojenie po włączeniu dodatkowej opcji)"), objects);
  note->setWordWrap(true);
  o->addWidget(note);
  grid->addWidget(objects, 0, 2);

  auto [others, r] = box("Inne");
  addCheck(others, r, "CBRzednaDna", "rzędna dna osadnika");
  addCheck(others, r, "CBKsztaltki", "Kształtki - symbol kwadratowy");
  addCheck(others, r, "CBWlacz", "rzędne włączeń");
  addCheck(others, r, "CBoxTeren", "Rzędne dodatkowych punktów terenu");
  addCheck(others, r, "CBoxOpisTeren", "z opisem");
  addCheck(others, r, "CBPrzylacze", "W przyłączu jednoodcinkowym:  tylko L =");
  addCheck(others, r, "CBOznProf", "Ozn profilu");
  addCheck(others, r, "CBoxStrzalka", "Ozn kierunku");
  SBDefaultIn = new QToolButton(others);
  SBDefaultIn->setObjectName(QStringLiteral("SBDefaultIn"));
  SBDefaultIn->setText(u8("Przywróć ustwienia domyślne"));
  SBDefaultOut = new QToolButton(others);
  SBDefaultOut->setObjectName(QStringLiteral("SBDefaultOut"));
  SBDefaultOut->setText(u8("Zapisz jako domyślne"));
  SBClose = new QToolButton(others);
  SBClose->setObjectName(QStringLiteral("SBClose"));
  SBClose->setText(u8("Zamknij"));
  for (QWidget* w : std::initializer_list<QWidget*>{SBDefaultIn, SBDefaultOut, SBClose}) r->addWidget(w);
  grid->addWidget(others, 0, 3);

  // Each bit's control is either a check box or a radio group, and a click on it stores the whole
  // points row. QCheckBox emits clicked for the user's clicks but not for setChecked, so loading
  // the boxes does not store them again. PanelOpcje as context object ends the connections when
  // the panel is destroyed.
  for (const PlanOptionBit& b : PlanPointBits()) {
    if (QCheckBox* c = check(b.control))
      QObject::connect(c, &QCheckBox::clicked, PanelOpcje, ui::Guarded([this](bool) { store(kPlanPointsRow); }));
    else if (ui::RadioGroup* g = group(b.control))
      g->clicked = ui::Guarded([this](int) { store(kPlanPointsRow); });
  }
  // The short segment choice is packed apart from the single bits, through ShortSegmentBits, but
  // it lives in the points word and so stores the same row.
  RGShortL->clicked = ui::Guarded([this](int) { store(kPlanPointsRow); });
  for (const PlanOptionBit& b : PlanObjectBits()) {
    if (QCheckBox* c = check(b.control))
      QObject::connect(c, &QCheckBox::clicked, PanelOpcje, ui::Guarded([this](bool) { store(kPlanObjectsRow); }));
    else if (ui::RadioGroup* g = group(b.control))
      g->clicked = ui::Guarded([this](int) { store(kPlanObjectsRow); });
  }
  // The label angle has a row to itself, holding the item index instead of packed bits.
  RGKatOdn->clicked = ui::Guarded([this](int) { store(kPlanLabelAngleRow); });
  RGDec->clicked = ui::Guarded([this](int item) { RGDecClick(item); });
  QObject::connect(SBDefaultIn, &QToolButton::clicked, PanelOpcje, ui::Guarded([this](bool) { RestoreDefaults(); }));
  QObject::connect(SBDefaultOut, &QToolButton::clicked, PanelOpcje, ui::Guarded([this](bool) { SaveDefaults(); }));
  QObject::connect(SBClose, &QToolButton::clicked, PanelOpcje, ui::Guarded([this](bool) {
                     PanelOpcje->hide();
                     if (closed) closed();
                   }));
}

// Stores the precision as the row's value, not among its flags, and as the item index: choosing
// "3" stores "1". It does nothing while busy or without a current project. Unlike store(), it also
// has the profile drawn again.
void PlanOptionsPanel::RGDecClick(int item) {
  if (app_.state.BusyFlag || !app_.dm || !app_.dm->Projekty.isOpen() || app_.dm->Projekty.isEmpty()) return;
  if (precisionChosen) precisionChosen(item);
  const auto project = static_cast<std::int32_t>(app_.dm->Projekty.field("N0").asInteger());
  {
    // The inner block ends the hold before the drawings are regenerated, so the callbacks run
    // without it.
    database::BusyScope hold(app_.state);
    forms::StoreOptionValue(app_.dm->CfgDwgAll, app_.drawingConfig, project, kPlanPointsRow, std::to_string(item));
  }
  if (regeneratePlan) regeneratePlan();
  if (regenerateProfile) regenerateProfile();
}

// PlanDefaults uses dm and dp without testing them, so this check has to pass before one is
// created. It also requires a current project and both the project's and the default rows to be
// open.
bool PlanOptionsPanel::defaultsReachable() const {
  return !app_.state.BusyFlag && app_.dm && app_.dp && app_.dm->Projekty.isOpen() && !app_.dm->Projekty.isEmpty() &&
         app_.dm->CfgDwgAll.isOpen() && app_.dp->CfgDwgAdm.isOpen();
}

// The host lives on the stack for this one call; it supplies the questions, the datasets and the
// reload steps that the shared restore routine asks for.
void PlanOptionsPanel::RestoreDefaults() {
  if (!defaultsReachable()) return;
  PlanDefaults host(*this, app_);
  windows::RestoreDefaultOptions(host, windows::section::Plan, {windows::kPlanRows});
}

// Uses the same host and the same plan rows as the restore, so what is saved here is what a
// restore covers.
void PlanOptionsPanel::SaveDefaults() {
  if (!defaultsReachable()) return;
  PlanDefaults host(*this, app_);
  windows::SaveDefaultOptions(host, windows::section::Plan, {windows::kPlanRows});
}

// Returns null for a name that is not a check box. Callers holding a name from the bit tables rely
// on this to tell a check box from a radio group.
QCheckBox* PlanOptionsPanel::check(const char* name) const {
  const auto it = checks_.find(name);
  return it == checks_.end() ? nullptr : it->second;
}

ui::RadioGroup* PlanOptionsPanel::group(const char* name) const {
  const auto it = groups_.find(name);
  return it == groups_.end() ? nullptr : it->second;
}

// Gives one bit per control: a box gives its tick, and a two-item group gives true for its second
// item, index 1. A name found in neither map gives false.
bool PlanOptionsPanel::checkedOrItem1(const char* name) const {
  if (QCheckBox* c = check(name)) return c->isChecked();
  if (ui::RadioGroup* g = group(name)) return g->itemIndex() == 1;
  return false;
}

// The word is built from zero and not from the stored one, so it reflects the panel alone. The
// short segment group has three items, too many for one bit, and its bits are added at the end.
std::int32_t PlanOptionsPanel::PackPointsWord() const {
  std::int32_t word = 0;
  for (const PlanOptionBit& b : PlanPointBits()) word = WithBit(word, b.bit, checkedOrItem1(b.control));
  return word | ShortSegmentBits(RGShortL->itemIndex());
}

std::int32_t PlanOptionsPanel::PackObjectsWord() const {
  std::int32_t word = 0;
  for (const PlanOptionBit& b : PlanObjectBits()) word = WithBit(word, b.bit, checkedOrItem1(b.control));
  return word;
}

// Any row other than points or objects is taken as the label angle row, where 180° is stored as
// index 2. Nothing happens while busy or without a current project.
void PlanOptionsPanel::store(int row) {
  if (app_.state.BusyFlag || !app_.dm || !app_.dm->Projekty.isOpen() || app_.dm->Projekty.isEmpty()) return;
  const auto project = static_cast<std::int32_t>(app_.dm->Projekty.field("N0").asInteger());
  const std::int32_t word = row == kPlanPointsRow     ? PackPointsWord()
                            : row == kPlanObjectsRow ? PackObjectsWord()
                                                     : std::max(0, RGKatOdn->itemIndex());
  {
    // The hold covers only the write; the reload takes its own, and the plan is regenerated after
    // both have ended.
    database::BusyScope hold(app_.state);
    forms::StoreOptionFlags(app_.dm->CfgDwgAll, app_.drawingConfig, project, row, word);
  }
  // Reading the controls back from the configuration also updates which of them are enabled after
  // the change.
  LoadPlanOptionControls();
  if (regeneratePlan) regeneratePlan();
}

// Ticks an option from code as if the user had clicked it. The result is false if the name is no
// check box of the panel, the program is busy, the option is already on or neither table lists it.
bool PlanOptionsPanel::SwitchOn(const char* name) {
  QCheckBox* c = check(name);
  if (!c || app_.state.BusyFlag) return false;
  // Loading first matters because store() packs every control of the row: the neighbouring bits
  // must show the configuration, or they would be changed along with this one.
  LoadPlanOptionControls();
  if (c->isChecked()) return false;
  const auto inRow = [name](const auto& bits) {
    return std::any_of(bits.begin(), bits.end(), [name](const PlanOptionBit& b) { return std::string_view(b.control) == name; });
  };
  // The table that lists the control decides which row is written, with the points table searched
  // first.
  const int row = inRow(PlanPointBits()) ? kPlanPointsRow : inRow(PlanObjectBits()) ? kPlanObjectsRow : -1;
  if (row < 0) return false;
  c->setChecked(true);
  // setChecked does not emit clicked, so the store has to be called directly.
  store(row);
  return true;
}

// Fills the controls from the configuration in memory, without reading the database. The hold
// lasts until the end, so a handler set off by these changes would return at its BusyFlag check.
void PlanOptionsPanel::LoadPlanOptionControls() {
  database::BusyScope hold(app_.state);
  const auto& flags = app_.drawingConfig.optionFlags;
  const std::int32_t points = flags[kPlanPointsRow];
  const std::int32_t objects = flags[kPlanObjectsRow];
  // The value is rounded and clamped to the three items: 1 selects "3", and 7 falls back to the
  // last item, "4".
  RGDec->setItemIndex(std::clamp(static_cast<int>(std::lround(app_.drawingConfig.optionValues[kPlanPointsRow])), 0, 2));
  RGKatOdn->setItemIndex(std::clamp(flags[kPlanLabelAngleRow], 0, 3));
  // This is the reverse of checkedOrItem1, so loading a word and packing it again gives the same
  // bits for the controls present.
  auto set = [this](const PlanOptionBit& b, std::int32_t word) {
    if (QCheckBox* c = check(b.control)) c->setChecked(BitSet(word, b.bit));
    if (ui::RadioGroup* g = group(b.control)) g->setItemIndex(BitSet(word, b.bit) ? 1 : 0);
  };
  for (const PlanOptionBit& b : PlanPointBits()) set(b, points);
  for (const PlanOptionBit& b : PlanObjectBits()) set(b, objects);
  RGShortL->setItemIndex(ShortSegmentItem(points));
  // Has to come last, because it works from the controls and not from the configuration.
  applyStates();
}

// Packs the words from the controls again and enables the dependent ones by the result. Only the
// enabled state changes: a disabled control keeps its setting and still adds its bit to the stored
// word.
void PlanOptionsPanel::applyStates() {
  const PlanOptionStates s = PlanOptionStatesOf(PackPointsWord(), PackObjectsWord());
  // The lookups here are used without a null test, so each name listed must be one that build()
  // creates, and of the matching kind.
  for (const char* name : {"CBoxOpisRz", "CBOpisUpperPZ", "CBZg"}) check(name)->setEnabled(s.levelDetails);
  group("RGTeren")->setEnabled(s.levelDetails);
  RGDec->setEnabled(s.precision);
  for (const char* name : {"RGOdc", "RGWymiar", "RGShortSp", "RGShortDn"}) group(name)->setEnabled(s.segmentDetails);
  RGShortL->setEnabled(s.segmentDetails);
  check("CBL")->setEnabled(s.segmentDetails);
  check("CBoxOpisTeren")->setEnabled(s.terrainText);
  group("RGOznUzbr")->setEnabled(s.utilityMark);
  group("RGOznArm")->setEnabled(s.fittingMark);
  group("RGOznRury")->setEnabled(s.pipeMark);
}

}  // namespace views
