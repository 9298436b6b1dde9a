/*
 * Builds the two-page table configuration sheet and ties its controls to the stored drawing
 * configuration. Loading goes from app_.drawingConfig to the controls under a BusyScope, and
 * handlers that test BusyFlag return early meanwhile. A user's change goes the other way: row
 * boxes and captions through TableRowStore, the content options as one snapshot from Controls() to
 * TableContentChanged. Box names are the keys that join the builders, the loader and the handlers,
 * so both pages must be built before the signals are connected. Copying defaults works on the
 * section of the page in front.
 */
#include "settings/ui/table_config_form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "database/data_modules.h"
#include "database/drawing_config_dataset.h"
#include "database/drawing_config_loader.h"
#include "database/number_text.h"
#include "forms/sheet_host.h"
#include "platform/db/value_compare.h"
#include "platform/text/typed_characters.h"
#include "platform/ui/event_guard.h"
#include "settings/help_pages.h"
#include "settings/option_store.h"
#include "settings/ui/option_change_host.h"
#include "windows/window_context.h"
#include "platform/ui/widget_names.h"

namespace settings {

namespace {

using ui::u8;

// The position in this list is the combo box index that Controls() passes on, with 0 for "Auto",
// so the order is part of the stored meaning.
const char* const kRounding[] = {"Auto (.1 lub .5)", "do 5 cm", "do 10 cm", "do 20 cm",
                                 "do 25 cm",         "do 50 cm", "do 1 m"};

// Seven captions per group are needed: the page builder numbers the boxes by running through them.
struct RowGroup {
  const char* title;
  const char* captions[7];
};
// Position gives the table row: group g, caption i is row 7 * g + i + 1. "Spadki, długości" (g 2,
// i 0) is row 15 and "Hektometry" (g 3, i 6) is row 28. The "---" entries hold the places of rows
// 19 and 20; dropping them would shift the rows after them.
const RowGroup kRowGroups[] = {
    {"Rzędne",
     {"Teren projektowany", "Teren Istniejący", "Powierzchnia sieci", "Strop sieci", "Oś sieci", "Dno sieci",
      "Dno wykopu"}},
    {"Zagłębienia", {"Naziom", "Obsypka", "Strop sieci", "Oś sieci", "Dno sieci", "Podsypka", "Dno wykopu"}},
    {"Sieć, trasa",
     {"Spadki, długości", "Średnica, materiał", "Kąty poziome", "Kąty pionowe", "---", "---", "Opis wykopu"}},
    {"Współrzędne, odległości",
     {"Podpory przesuwne", "Podpory stałe", "Współrzędna X", "Współrzędna Y", "Odcinki", "Odległości",
      "Hektometry"}},
};

// Eight items for the name rows 3 to 10, so an item's index is its row less 3.
const char* const kDataItems[] = {"teren proj.", "teren istn.", "rzędne sieci", "rzędna wykopu",
                                  "zagł. sieci", "zagł. wykopu", "wsp. X, Y",   "odległości"};
// The index is the group number used in the box names and in the second dimension of the
// additional options; the two constants below point into this list.
const char* const kObjectGroups[] = {"Punkty dodatkowe", "Uzbr. podziemne", "Uzbr. nadziemne",
                                     "Skrzyżowania",     "Armatura",        "Rury ochronne"};

constexpr int kCrossingGroup = 3;  // "Skrzyżowania": hidden, its boxes disabled
constexpr int kOverheadGroup = 2;  // "Uzbr. nadziemne": no depths

// The group is counted from 0 but named from 1: row 3, group 0 is "CB301" and row 10, group 5 is
// "CB1006". Rows start at 3, which keeps these names apart from "CB101" to "CB110", "CB201" and
// "CB202" in the same map.
std::string additionalName(int row, int group) {
  return "CB" + std::to_string(row) + "0" + std::to_string(group + 1);
}

}  // namespace

// `page` is kept by reference and written back on closing, so the caller's variable must outlive
// the sheet. The connections come after both builders because they walk the finished check box
// map.
TFormTab::TFormTab(windows::WindowContext& app, forms::SheetHost& host, SettingsSheetLinks links, int& page)
    : SettingsSheetForm(database::SettingsSheet::TableConfig, settings_sheet_type::TableConfig, "FormTab", app, host,
                        std::move(links)),
      page_(page) {
  const TwoPages pages = MakeTwoPages(tab_text::TablePage, tab_text::ContentPage);
  PageControl1 = pages.control;
  TabSheet1 = pages.first;
  TabSheet2 = pages.second;
  buildTablePage();
  buildContentPage();
  SetContent(PageControl1);
  connectControls();
  // FormCreate.
  PageControl1->setCurrentIndex(0);
  LabelUwaga->hide();
  CBTabGrid->hide();
  BoxSkrzyzowania->hide();
  // The boxes of the hidden group still exist and stay in the map: Controls() and the loader go
  // through all six groups.
  for (int row = 3; row <= 10; ++row) check(additionalName(row, kCrossingGroup))->setEnabled(false);
}

TFormTab::~TFormTab() = default;

// Returns null for a name no builder registered. Callers use the result without a test, so each
// name in TableContentBits() needs a box made by one of the two builders.
QCheckBox* TFormTab::check(const std::string& name) const {
  const auto it = checks_.find(name);
  return it == checks_.end() ? nullptr : it->second;
}

// Lays out the captions and row grids on the left, the 28 row boxes on the right and the buttons
// below. Both grids are made at once over the same data source; applyGridLayout later decides
// which one shows.
void TFormTab::buildTablePage() {
  auto* page = new QVBoxLayout(TabSheet1);
  page->setContentsMargins(4, 4, 4, 4);
  auto* columns = new QHBoxLayout;
  page->addLayout(columns);

  auto* left = new QVBoxLayout;
  auto* level = new QHBoxLayout;
  CBPoziom = new QCheckBox(u8("Dodatkowy opis PP"), TabSheet1);
  CBPoziom->setObjectName(QStringLiteral("CBPoziom"));
  level->addWidget(CBPoziom);
  level->addWidget(new QLabel(u8("(przy każdym profilu)"), TabSheet1));
  LabelPoziom = new QLabel(TabSheet1);
  LabelPoziom->setObjectName(QStringLiteral("LabelPoziom"));
  level->addWidget(LabelPoziom);
  level->addStretch();
  left->addLayout(level);
  auto* texts = new QHBoxLayout;
  Edit1 = new QLineEdit(TabSheet1);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit2 = new QLineEdit(TabSheet1);
  Edit2->setObjectName(QStringLiteral("Edit2"));
  texts->addWidget(Edit1);
  texts->addWidget(Edit2);
  texts->addStretch();
  left->addLayout(texts);
  CBTabGrid = new QCheckBox(u8("Opis dwuwierszowy"), TabSheet1);
  CBTabGrid->setObjectName(QStringLiteral("CBTabGrid"));
  left->addWidget(CBTabGrid);
  auto* heightNote = new QHBoxLayout;
  heightNote->addStretch();
  heightNote->addWidget(new QLabel(u8("Wys."), TabSheet1));
  heightNote->addWidget(new QLabel(u8("[cm]"), TabSheet1));
  left->addLayout(heightNote);
  DBGrid1 = new ui::DataGrid(TabSheet1);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  DBGrid2 = new ui::DataGrid(TabSheet1);
  DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
  // Without the data module the grids stay empty but still exist, so later calls on them need no
  // test.
  if (app_.dm) {
    DBGrid1->setDataSource(&app_.dm->DSCfgDwg1);
    DBGrid1->addColumn("N39", u8("Nazwa wiersza"), 300);
    DBGrid1->addColumn("N8", u8("Wys."), 50, Qt::AlignRight);
    DBGrid2->setDataSource(&app_.dm->DSCfgDwg1);
    DBGrid2->addColumn("N39", u8("Nazwa wiersza"), 150);
    DBGrid2->addColumn("N40", u8("Nazwa wiersza (2)"), 150);
    DBGrid2->addColumn("N8", u8("Wys."), 50, Qt::AlignRight);
  }
  for (ui::DataGrid* g : {DBGrid1, DBGrid2}) {
    g->setMinimumHeight(150);
    left->addWidget(g, 1);
  }
  columns->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  auto* groups = new QGridLayout;
  // Runs on across the four groups, from 1 to 28. It starts at 1 because row 0 of the table is the
  // header, shown by the caption fields and CBPoziom.
  int row = 1;
  for (int g = 0; g < 4; ++g) {
    auto* box = new QGroupBox(u8(kRowGroups[g].title), TabSheet1);
    auto* l = new QVBoxLayout(box);
    l->setSpacing(1);
    for (const char* caption : kRowGroups[g].captions) {
      auto* c = new QCheckBox(u8(caption), box);
      c->setObjectName(QStringLiteral("CheckBox%1").arg(row));
      RowCheck[row] = c;
      l->addWidget(c);
      ++row;
    }
    // Two by two: group 2 lands in grid row 1, column 0.
    groups->addWidget(box, g / 2, g % 2);
  }
  right->addLayout(groups);
  LabelUwaga = new QLabel(u8("Uwaga: Nazwy wierszy nie uwzględniają danych ze słownika"), TabSheet1);
  LabelUwaga->setObjectName(QStringLiteral("LabelUwaga"));
  right->addWidget(LabelUwaga);
  for (auto [name, text] : {std::pair{"CBLiniaPP", "Pogrubiona linia PP"},
                            std::pair{"CBZmianaPP", "Opis zmiany poziomu na linii PP"},
                            std::pair{"CBNrProfilu", "Nr profilu"}}) {
    auto* c = new QCheckBox(u8(text), TabSheet1);
    c->setObjectName(QLatin1String(name));
    // These three boxes stand on the table page but go into the map with the content options, so a
    // click on them ends in contentChanged and not in rowChanged.
    checks_[name] = c;
    right->addWidget(c);
  }
  right->addStretch();
  columns->addLayout(right);

  auto* buttons = new QHBoxLayout;
  SpeedButton1 = NamedToolButton(TabSheet1, "SpeedButton1", "Przywróć ustawienia domyślne");
  SBClose1 = NamedToolButton(TabSheet1, "SBClose1", "Zamknij");
  SpeedButton2 = NamedToolButton(TabSheet1, "SpeedButton2", "Zapisz jako domyślne");
  buttons->addWidget(SpeedButton1);
  buttons->addStretch();
  buttons->addWidget(SBClose1);
  buttons->addStretch();
  buttons->addWidget(SpeedButton2);
  page->addLayout(buttons);
}

// Each box made here is entered in checks_ under its object name, which is how loading, reading
// and the click handlers find it.
void TFormTab::buildContentPage() {
  auto addCheck = [this](QWidget* parent, QLayout* layout, const std::string& name, const char* text) {
    auto* c = new QCheckBox(u8(text), parent);
    c->setObjectName(QString::fromStdString(name));
    checks_[name] = c;
    // The boxes of the "Wartości" grid pass no layout, as they need a row and column; they are
    // placed by the caller from the returned pointer.
    if (layout) layout->addWidget(c);
    return c;
  };
  auto rounding = [](QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    for (const char* item : kRounding) c->addItem(u8(item));
    return c;
  };
  auto* page = new QVBoxLayout(TabSheet2);
  page->setContentsMargins(4, 4, 4, 4);
  auto* top = new QHBoxLayout;
  page->addLayout(top);

  auto* units = new QGroupBox(u8("Jednostki, symbole"), TabSheet2);
  auto* u = new QVBoxLayout(units);
  addCheck(units, u, "CB101", "Spadki w promilach");
  addCheck(units, u, "CBLiniaSP", "Pogrubiona linia spadku");
  addCheck(units, u, "CB110", "Rzędne w milimetrach");
  addCheck(units, u, "CB105", "zmiana symbolu hektometru");
  u->addStretch();
  top->addWidget(units);

  auto* values = new QGroupBox(u8("Wartości"), TabSheet2);
  auto* v = new QGridLayout(values);
  v->setVerticalSpacing(1);
  v->addWidget(addCheck(values, nullptr, "CB103", "Odległości do hektometrów"), 0, 0, 1, 2);
  v->addWidget(addCheck(values, nullptr, "CB102", "Zmiana hektometrów na kilometry"), 1, 0, 1, 2);
  v->addWidget(addCheck(values, nullptr, "CBSpadkiPZ", "Spadki między punktami trasy"), 2, 0, 1, 2);
  v->addWidget(addCheck(values, nullptr, "CBZRTi", "Dodatkowo zagłębienie do RTi"), 3, 0, 1, 2);
  v->addWidget(new QLabel(u8("Zaokrąglanie:"), values), 0, 2);
  v->addWidget(addCheck(values, nullptr, "CB104", "odległości"), 1, 2);
  CBox1 = rounding(values, "CBox1");
  v->addWidget(CBox1, 1, 3);
  v->addWidget(addCheck(values, nullptr, "CB106", "współrzędnych"), 2, 2);
  CBox2 = rounding(values, "CBox2");
  v->addWidget(CBox2, 2, 3);
  v->addWidget(new QLabel(u8("(Auto - w zależności od skali rysunku)"), values), 3, 2, 1, 2);
  v->addWidget(addCheck(values, nullptr, "CB108", "spadków"), 4, 2);
  v->addWidget(addCheck(values, nullptr, "CB109", "kątów"), 4, 3);
  top->addWidget(values, 1);

  auto* control = new QGroupBox(u8("Kontrola"), TabSheet2);
  auto* k = new QVBoxLayout(control);
  addCheck(control, k, "CB107", "Czytelność");
  k->addWidget(new QLabel(u8("danych"), control));
  k->addWidget(new QLabel(u8("dodatkowych"), control));
  addCheck(control, k, "CB201", "odległości");
  addCheck(control, k, "CB202", "spadki wyliczone");
  k->addStretch();
  top->addWidget(control);

  auto* additional = new QGroupBox(u8("Dane dodatkowe"), TabSheet2);
  auto* a = new QHBoxLayout(additional);
  for (int g = 0; g < 6; ++g) {
    auto* box = new QGroupBox(u8(kObjectGroups[g]), additional);
    box->setObjectName(QStringLiteral("GroupBoxDane%1").arg(g + 1));
    auto* l = new QVBoxLayout(box);
    l->setSpacing(1);
    for (int row = 3; row <= 10; ++row) {
      QCheckBox* c = addCheck(box, l, additionalName(row, g), kDataItems[row - 3]);
      // Rows 7 and 8 are items 4 and 5, "zagł. sieci" and "zagł. wykopu", the two depths.
      if (g == kOverheadGroup && (row == 7 || row == 8)) c->setEnabled(false);
    }
    if (g == kCrossingGroup) BoxSkrzyzowania = box;
    a->addWidget(box);
  }
  page->addWidget(additional);

  auto* buttons = new QHBoxLayout;
  SpeedButton3 = NamedToolButton(TabSheet2, "SpeedButton3", "Przywróć ustawienia domyślne");
  SBClose = NamedToolButton(TabSheet2, "SBClose", "Zamknij");
  SpeedButton4 = NamedToolButton(TabSheet2, "SpeedButton4", "Zapisz jako domyślne");
  buttons->addWidget(SpeedButton3);
  buttons->addStretch();
  buttons->addWidget(SBClose);
  buttons->addStretch();
  buttons->addWidget(SpeedButton4);
  page->addLayout(buttons);
}

// Check boxes and combo boxes are connected through `clicked` and `activated`, which Qt sends for
// the user's actions and not for setChecked or setCurrentIndex. The line edits use `textChanged`,
// which setText sends too, so their handler depends on BusyFlag to ignore loading.
void TFormTab::connectControls() {
  for (int row = 1; row <= 28; ++row)
    connect(RowCheck[row], &QCheckBox::clicked, this, ui::Guarded([this, row](bool) { rowChanged(row); }));
  // The name is copied into the handler, which outlives the loop.
  for (auto& [name, c] : checks_)
    connect(c, &QCheckBox::clicked, this, ui::Guarded([this, name = name](bool) { contentChanged(name); }));
  connect(CBox1, &QComboBox::activated, this, ui::Guarded([this](int) { contentChanged("CBox1"); }));
  connect(CBox2, &QComboBox::activated, this, ui::Guarded([this](int) { contentChanged("CBox2"); }));
  connect(CBPoziom, &QCheckBox::clicked, this, ui::Guarded([this](bool checked) {
            if (app_.state.BusyFlag || !app_.dm) return;
            {
              // The inner block ends the hold before the profile view is regenerated; the other
              // handlers here that redraw keep the same order.
              database::BusyScope hold(app_.state);
              TableRowStore(*app_.dm, app_.drawingConfig)
                  .SetComparisonDescriptionShown(SheetOptionHost::CurrentProject(app_), checked);
            }
            app_.views.RegenerateProfileView(0, 0, 0);
          }));
  auto caption = [this](QLineEdit* e, bool second) {
    connect(e, &QLineEdit::textChanged, this, ui::Guarded([this, e, second](const QString& text) {
              if (app_.state.BusyFlag || !app_.dm) return;
              // Held for the whole handler, so that the setText in the catch block, which sends
              // textChanged again, does not store the text a second time.
              database::BusyScope hold(app_.state);
              try {
                TableRowStore(*app_.dm, app_.drawingConfig)
                    .SetComparisonDescription(SheetOptionHost::CurrentProject(app_), second, text.toStdString());
              } catch (const db::ConversionError&) {
                // The refused text leaves the field as it was stored.
                const database::TableRow& header = app_.drawingConfig.tableRowTable[0];
                const std::string& stored = second ? header.caption2 : header.caption1;
                e->setText(QString::fromStdString(text::withShownDiameterSign(stored)));
                // Thrown on so that the guard around the handler still gets the error after the
                // field is put back.
                throw;
              }
            }));
  };
  caption(Edit1, false);
  caption(Edit2, true);
  connect(CBTabGrid, &QCheckBox::clicked, this, ui::Guarded([this](bool checked) {
            // With no current project nothing is stored or redrawn, but the layout below still
            // follows the box.
            if (!app_.state.BusyFlag && app_.dm && app_.dm->Projekty.isOpen() && !app_.dm->Projekty.isEmpty()) {
              {
                database::BusyScope hold(app_.state);
                db::Dataset& p = app_.dm->Projekty;
                // A record already being edited is used as it is; post() then stores those pending
                // changes along with this one.
                if (!p.isEditing()) p.edit();
                p.field("N17").setAsInteger(checked ? 1 : 0);
                p.post();
              }
              app_.views.RegenerateProfileView(0, 0, 0);
            }
            applyGridLayout(checked);
          }));
  // Both pages have their own button; closeEvent guards the steps that follow.
  for (QToolButton* b : {SBClose1, SBClose}) connect(b, &QToolButton::clicked, this, [this] { close(); });
  for (QToolButton* b : {SpeedButton1, SpeedButton3})
    connect(b, &QToolButton::clicked, this, ui::Guarded([this](bool) { restoreDefaults(); }));
  for (QToolButton* b : {SpeedButton2, SpeedButton4})
    connect(b, &QToolButton::clicked, this, ui::Guarded([this](bool) { saveDefaults(); }));
  connect(PageControl1, &QTabWidget::currentChanged, this, ui::Guarded([this](int) { setSheetNumber(); }));
}

// Takes a snapshot of the content options from both pages. The row boxes are not in it; they are
// stored one at a time by rowChanged.
TableContentControls TFormTab::Controls() const {
  TableContentControls c;
  for (const auto& b : TableContentBits()) c.*b.checked = check(b.name)->isChecked();
  // Row 7, group 4 is box "CB705" and goes to additional[4][4].
  for (int row = 3; row <= 10; ++row)
    for (int g = 0; g < 6; ++g) c.additional[row - 3][g] = check(additionalName(row, g))->isChecked();
  c.CBox1 = CBox1->currentIndex();
  c.CBox2 = CBox2->currentIndex();
  return c;
}

// Enables or disables only; the values of the disabled controls stay and are still read by
// Controls().
void TFormTab::applyStates(const TableContentStates& s) {
  CBox1->setEnabled(s.CBox1);
  CBox2->setEnabled(s.CBox2);
  check("CB106")->setEnabled(s.CB106);
}

// One caption field takes 408 pixels, the width of the two 204 pixel fields it stands for. Exactly
// one of the grids is visible in either layout.
void TFormTab::applyGridLayout(bool twoLines) {
  Edit1->setFixedWidth(twoLines ? 204 : 408);
  Edit2->setFixedWidth(204);
  Edit2->setVisible(twoLines);
  DBGrid1->setVisible(!twoLines);
  DBGrid2->setVisible(twoLines);
}

// Fills the controls from the configuration in memory, not from the tables, so after a change in
// the tables ReloadDrawingConfig has to run first. The hold keeps the caption fields from writing
// back what is just being loaded.
void TFormTab::LoadTableConfigPage() {
  database::BusyScope hold(app_.state);
  const database::TableRowTable& rows = app_.drawingConfig.tableRowTable;
  Edit1->setText(QString::fromStdString(text::withShownDiameterSign(rows[0].caption1)));
  Edit2->setText(QString::fromStdString(text::withShownDiameterSign(rows[0].caption2)));
  CBPoziom->setChecked(rows[0].shown == 1);
  // Rounding values outside the steps show "Auto".
  TableContentControls c = UnpackTableContent(app_.drawingConfig);
  CBox1->setCurrentIndex(c.CBox1 > 0 ? c.CBox1 : 0);
  CBox2->setCurrentIndex(c.CBox2 > 0 ? c.CBox2 : 0);
  // Box number and table index are the same; index 0, the header, was handled above.
  for (int row = 1; row <= 28; ++row) RowCheck[row]->setChecked(rows[static_cast<std::size_t>(row)].shown == 1);
  for (const auto& b : TableContentBits()) check(b.name)->setChecked(c.*b.checked);
  for (int row = 3; row <= 10; ++row)
    for (int g = 0; g < 6; ++g) check(additionalName(row, g))->setChecked(c.additional[row - 3][g]);
  // Must follow the loading of all boxes, as the states are worked out from what the controls now
  // show.
  applyStates(TableContentStatesOf(Controls()));
  // With the profile table closed or empty the label is cleared, so no level of an earlier profile
  // stays behind.
  db::Dataset* profile = app_.dm && app_.dm->Profile.isOpen() && !app_.dm->Profile.isEmpty() ? &app_.dm->Profile : nullptr;
  LabelPoziom->setText(profile ? QString::fromStdString(database::FloatToFixed8(profile->field("N18").asFloat(),
                                                                                 database::Decimals(2)) +
                                                        " m n.p.m.")
                               : QString());
}

// Renews the title and the values only; page, size and position stay as the user has them.
void TFormTab::ReloadControls() {
  setWindowTitle(QString::fromStdString(BuildConfigCaption(tab_text::Title)));
  LoadTableConfigPage();
}

forms::HelpPage TFormTab::HelpPageOf() const { return TableConfigHelpPage(PageControl1->currentIndex()); }

// Row numbers outside 1 to 28 are ignored. Since setChecked sends no `clicked`, the change is
// stored by calling the handler directly.
void TFormTab::SetRowCheck(int row, bool checked) {
  if (row < 1 || row > 28) return;
  RowCheck[row]->setChecked(checked);
  rowChanged(row);
}

// The host lives only for this call. Its applyTableStates callback lets the change rules enable or
// disable controls on this sheet. The control's name tells them which option changed, while the
// snapshot carries all of them.
void TFormTab::contentChanged(const std::string& control) {
  SheetOptionHost host(app_, host_, links_);
  host.applyTableStates = [this](const TableContentStates& s) { applyStates(s); };
  TableContentChanged(host, Controls(), control);
}

// Stores the box's present state for the current project, then refreshes both grids, so the hidden
// one is up to date when the layout switches.
void TFormTab::rowChanged(int row) {
  if (app_.state.BusyFlag || !app_.dm) return;
  {
    database::BusyScope hold(app_.state);
    TableRowStore(*app_.dm, app_.drawingConfig)
        .SetTableRowShown(SheetOptionHost::CurrentProject(app_), row, RowCheck[row]->isChecked());
  }
  DBGrid1->refreshRows();
  DBGrid2->refreshRows();
  app_.views.RegenerateProfileView(0, 0, 0);
}

// Copies the defaults over the project's rows, for the section of the page in front only. Nothing
// is touched if the host can't be reached or the user declines.
void TFormTab::restoreDefaults() {
  SheetDefaultsHost host(app_, links_, nullptr);
  if (!host.Reachable()) return;
  const std::string section(PageControl1->currentIndex() == 1 ? table_section::Content : table_section::Table);
  if (!host.ConfirmConfigDefaults(true, section)) return;
  {
    database::BusyScope hold(app_.state);
    app_.dm->CfgDwgAll.refresh();
    CopyTableDefaults(host.DefaultRows(), host.ProjectRows(), true, section);
    if (app_.dm->CfgDwg1.isOpen()) app_.dm->CfgDwg1.refresh();
    // The copy changed the tables, so the configuration in memory is read again before the
    // controls are loaded from it and the profile is redrawn.
    host.ReloadDrawingConfig();
  }
  LoadTableConfigPage();
  DBGrid1->refreshRows();
  DBGrid2->refreshRows();
  app_.views.RegenerateProfileView(0, 0, 0);
  host.ReportConfigDefaults(true, section);
}

// The same copy in the other direction. The project's own settings don't change, so no reload or
// redraw follows.
void TFormTab::saveDefaults() {
  SheetDefaultsHost host(app_, links_, nullptr);
  if (!host.Reachable()) return;
  const std::string section(PageControl1->currentIndex() == 1 ? table_section::Content : table_section::Table);
  if (!host.ConfirmConfigDefaults(false, section)) return;
  {
    database::BusyScope hold(app_.state);
    CopyTableDefaults(host.DefaultRows(), host.ProjectRows(), false, section);
  }
  host.ReportConfigDefaults(false, section);
}

void TFormTab::setSheetNumber() { host_.SetSheetNumber(PageControl1->currentIndex() == 1 ? 30 : 29); }

// Runs on showing and on docking. The values are loaded before the base class step, which places
// the window and makes the panel visible.
void TFormTab::FormShow() {
  if (app_.dm)
    for (db::Dataset* view : {&app_.dm->CfgDwg1, &app_.dm->CfgDwg2})
      if (view->isOpen()) view->setFiltered(true);
  setWindowTitle(QString::fromStdString(BuildConfigCaption(tab_text::Title)));
  {
    // The layout is set from the stored flag before the captions are loaded; unlike a click on the
    // box, this writes nothing to the project.
    database::BusyScope hold(app_.state);
    const bool twoLines = app_.dm && TableRowStore::TwoLineCaptions(*app_.dm);
    CBTabGrid->setChecked(twoLines);
    applyGridLayout(twoLines);
  }
  LoadTableConfigPage();
  if (app_.dm && app_.dm->CfgDwg1.isOpen()) app_.dm->CfgDwg1.first();
  // Only page 1 needs a switch, because the constructor left page 0 in front.
  if (page_ == 1) PageControl1->setCurrentIndex(1);
  SettingsSheetForm::FormShow();
  // Called directly because currentChanged comes only when the page changes, and a sheet opening
  // on page 0 would send none.
  setSheetNumber();
}

// Runs first in closeEvent, while the controls still exist. The page in front goes into the
// caller's variable, from which the next sheet given the same variable opens.
void TFormTab::FormClose() {
  if (app_.dm && app_.dp && app_.dp->CfgDwgPom.isOpen()) {
    SheetDefaultsHost(app_, links_, nullptr).ReloadDrawingConfig();
  }
  page_ = PageControl1->currentIndex() == 1 ? 1 : 0;
}

}  // namespace settings
