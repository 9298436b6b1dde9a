/*
 * Builds a dialog with two grids over the 28 drawing-configuration rows and rebinds the same grids
 * whenever the tab or the style choice changes. FormShow refreshes the tables, reloads the
 * configuration in memory, fills the route colour and swatches, then lets TabControl1Change apply
 * the page description. A new route colour, a Ctrl key copy and a restore of defaults write to
 * datasets inside a BusyScope and ask for a view redraw after it ends. The configuration must be
 * reloaded before the swatches are painted, because these read the array and not the dataset.
 */
#include "settings/ui/drawing_config_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "database/data_modules.h"
#include "database/drawing_config_dataset.h"
#include "database/drawing_config_loader.h"
#include "forms/sheet_form_rules.h"
#include "forms/sheet_host.h"
#include "database/tables_config.h"
#include "platform/ui/event_guard.h"
#include "windows/window_context.h"
#include "windows/screen_colours.h"
#include "platform/ui/widget_names.h"

namespace settings {

namespace {

using ui::u8;

using ui::named;

constexpr int kHeaderHeight = 22;
const int kColumnWidths[kGridColumns] = {104, 104, 48, 74};

// The row height grows with the font but never falls below 21: a font height of 13 gives max(21,
// 19) = 21, one of 18 gives 24.
int rowHeight(const QWidget& w) { return std::max(21, w.fontMetrics().height() + 6); }

}  // namespace

TFormDwg::TFormDwg(windows::WindowContext& app, forms::SheetHost& host, SettingsSheetLinks links, int& tab)
    : SettingsSheetForm(database::SettingsSheet::DrawingConfig, settings_sheet_type::DrawingConfig, "FormDwg", app,
                        host, std::move(links)),
      tab_(tab) {
  build();
  TimerRefresh = new QTimer(this);
  TimerRefresh->setSingleShot(true);
  TimerRefresh->setInterval(100);
  TimerRefresh->start();
}

TFormDwg::~TFormDwg() {
  // FormDestroy: the table of the profile-table rows shows those rows again.
  if (app_.dm && app_.dm->CfgDwg1.isOpen()) app_.dm->CfgDwg1.refresh();
}

// Fills app_.drawingConfig afresh from CfgDwgPom. With no data module or a closed table the old
// values stay.
void TFormDwg::reloadDrawingConfig() {
  if (!app_.dp || !app_.dp->CfgDwgPom.isOpen()) return;
  database::DatasetConfigCursor rows(app_.dp->CfgDwgPom);
  database::LoadDrawingConfig(rows, app_.drawingConfig);
}

// Builds a column of caption cells next to a grid whose rows must line up with them; the created
// grid comes back through the `grid` reference.
QGroupBox* TFormDwg::buildSide(QWidget* parent, int firstRow, ui::DataGrid*& grid, db::DataSource& source,
                               const char* gridName, const char* boxName) {
  auto* box = named(new QGroupBox(parent), boxName);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(4, 4, 4, 4);
  row->setSpacing(4);
  const int h = rowHeight(*this);
  auto* column = new QWidget(box);
  auto* cells = new QVBoxLayout(column);
  // The top margin stands in for the grid's header row, so the first caption starts level with the
  // first data row.
  cells->setContentsMargins(0, kHeaderHeight + 1, 0, 0);
  cells->setSpacing(0);
  for (int i = 0; i < kGridRows; ++i) {
    const int r = firstRow + i;
    auto* cell = new QWidget(column);
    auto* v = new QVBoxLayout(cell);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // Rows count from 1 and the arrays from 0, so the right side's first row, 15, lands in slot
    // 14. The reference lets the assignment below fill the member array.
    QLabel*& label = Captions[static_cast<std::size_t>(r - 1)];
    label = new QLabel(cell);
    label->setObjectName(QStringLiteral("LabelRow%1").arg(r));
    label->setFixedHeight(h - 4);
    QFrame*& swatch = Panels[static_cast<std::size_t>(r - 1)];
    swatch = new QFrame(cell);
    swatch->setObjectName(QStringLiteral("Panel%1").arg(r));
    swatch->setFixedHeight(3);
    swatch->setAutoFillBackground(true);
    v->addWidget(label);
    v->addWidget(swatch);
    v->addSpacing(1);
    // Label h - 4, swatch 3 and spacing 1 add up to h, the grid's row height; with h = 21 that is
    // 17 + 3 + 1.
    cell->setFixedHeight(h);
    cells->addWidget(cell);
  }
  cells->addStretch(1);
  column->setMinimumWidth(140);
  row->addWidget(column);

  grid = named(new ui::DataGrid(box), gridName);
  for (int c = 0; c < kGridColumns; ++c) {
    // N9 is a starting binding; TabControl1Change sets the field and title of each column for the
    // page.
    grid->addColumn("N9", QString(), kColumnWidths[c]);
    grid->setColumnWidth(c, kColumnWidths[c]);
  }
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setDefaultSectionSize(h);
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->horizontalHeader()->setFixedHeight(kHeaderHeight);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  int width = 2 * grid->frameWidth();
  for (int w : kColumnWidths) width += w;
  // The scroll bars are off, so the grid is sized to show all its rows: the columns add up to 330,
  // plus the frame on both sides.
  grid->setFixedSize(width, kHeaderHeight + kGridRows * h + 2 * grid->frameWidth());
  ui::DataGrid* g = grid;
  grid->onKeyDown = [this, g](QKeyEvent& e, bool& handled) { gridKey(*g, e, handled); };
  grid->setDataSource(&source);
  row->addWidget(grid);
  return box;
}

// Creates the widgets first and connects them last. `app_.dm` must exist, as both grids take their
// data sources from it.
void TFormDwg::build() {
  TabControl1 = named(new QFrame(this), "TabControl1");
  auto* body = new QVBoxLayout(TabControl1);
  body->setContentsMargins(2, 0, 2, 2);
  body->setSpacing(2);

  auto* top = new QHBoxLayout();
  Tabs = named(new QTabBar(TabControl1), "Tabs");
  for (const char* t : {"WARSTWY", "TEKSTY", "KRESKOWANIE"}) Tabs->addTab(u8(t));
  top->addWidget(Tabs);
  RGStyl = new ui::RadioGroup("RGStyl", QString(), {u8("Plan"), u8("Profil")}, TabControl1, true);
  top->addWidget(RGStyl);
  top->addStretch(1);
  body->addLayout(top);

  auto* sides = new QHBoxLayout();
  GroupBox1 = buildSide(TabControl1, 1, DBGrid1, app_.dm->DSCfgDwg1, "DBGrid1", "GroupBox1");
  GroupBox2 = buildSide(TabControl1, 15, DBGrid2, app_.dm->DSCfgDwg2, "DBGrid2", "GroupBox2");
  sides->addWidget(GroupBox1);
  sides->addWidget(GroupBox2);
  sides->addStretch(1);
  body->addLayout(sides);

  auto* colour = new QHBoxLayout();
  LabelNr1 = named(new QLabel(u8("Kolor trasy w planie sytuacyjnym:"), TabControl1), "LabelNr1");
  EditNr = named(new QLineEdit(TabControl1), "EditNr");
  EditNr->setFixedWidth(50);
  LabelNr2 = named(new QLabel(u8("(jeżeli 0 to obowiązuje kolor odcinka)"), TabControl1), "LabelNr2");
  colour->addWidget(LabelNr1);
  colour->addWidget(EditNr);
  colour->addWidget(LabelNr2);
  colour->addStretch(1);
  body->addLayout(colour);
  LabelNote1 = named(
      new QLabel(u8("* - podgląd  profilu nie uwzględnia wsp. szerokości dla tekstów poziomych"), TabControl1),
      "LabelNote1");
  LabelNote2 =
      named(new QLabel(u8("oraz indywidualnej wysokości dla tekstów pionowych"), TabControl1), "LabelNote2");
  body->addWidget(LabelNote1);
  body->addWidget(LabelNote2);

  auto* buttons = new QHBoxLayout();
  SBOdczyt1 = named(new QToolButton(TabControl1), "SBOdczyt1");
  SBOdczyt1->setText(u8("Przywróć ustawienia domyślne"));
  SBZapis1 = named(new QToolButton(TabControl1), "SBZapis1");
  SBZapis1->setText(u8("Zapisz jako domyślne"));
  SBClose = named(new QToolButton(TabControl1), "SBClose");
  SBClose->setText(u8("Zamknij"));
  buttons->addWidget(SBOdczyt1);
  buttons->addWidget(SBZapis1);
  buttons->addStretch(1);
  buttons->addWidget(SBClose);
  body->addLayout(buttons);
  body->addStretch(1);
  SetContent(TabControl1);

  // Connected after the tabs were added, since QTabBar reports a change when its first tab arrives
  // and TabControl1Change touches widgets that did not exist then.
  connect(Tabs, &QTabBar::currentChanged, this, ui::Guarded([this](int) { TabControl1Change(); }));
  RGStyl->clicked = [this](int) { ui::RunGuarded([this] { TabControl1Change(); }); };
  connect(SBClose, &QToolButton::clicked, this, ui::Guarded([this](auto&&...) { close(); }));
  connect(SBOdczyt1, &QToolButton::clicked, this, ui::Guarded([this](auto&&...) { SBOdczyt1Click(); }));
  connect(SBZapis1, &QToolButton::clicked, this, ui::Guarded([this](auto&&...) { SBZapis1Click(); }));
  connect(EditNr, &QLineEdit::textEdited, this, ui::Guarded([this](const QString&) { EditNrChange(); }));
  // TimerRefresh only stops itself.
}

TextStyleChoice TFormDwg::StyleChoice() const {
  return RGStyl->itemIndex() == 0 ? TextStyleChoice::Plan : TextStyleChoice::Profile;
}


void TFormDwg::FormShow() {
  database::TDM& dm = *app_.dm;
  setWindowTitle(QString::fromStdString(BuildConfigCaption("Konfiguracja rysunku")));
  SettingsSheetForm::FormShow();
  // The left table shows rows 1..14 while the tabs show.
  for (db::Dataset* t : {&dm.CfgDwg1, &dm.CfgDwg2})
    if (t->isOpen()) {
      t->setFiltered(true);
      t->refresh();
    }
  reloadDrawingConfig();
  LoadDrawingConfigPage();
  {
    database::BusyScope busy(app_.state);
    Tabs->setCurrentIndex(tab_ >= 0 && tab_ < kDrawingConfigTabCount ? tab_ : 0);
    RGStyl->setItemIndex(static_cast<int>(TextStyleChoice::Profile));
  }
  // Called outright because Qt sends no change signal when the index set is already the current
  // one.
  TabControl1Change();
}

void TFormDwg::ReloadControls() {
  setWindowTitle(QString::fromStdString(BuildConfigCaption("Konfiguracja rysunku")));
  LoadDrawingConfigPage();
}

forms::HelpPage TFormDwg::HelpPageOf() const {
  const DrawingConfigHelp help = DrawingConfigHelpOf(ActiveTab());
  forms::HelpPage page;
  page.title = help.title;
  for (std::size_t i = 0; i < help.callouts.size() && i < page.callouts.size(); ++i) {
    const DrawingConfigCallout& c = help.callouts[i];
    page.callouts[i] = {c.text, c.x, c.y, c.textY};
  }
  return page;
}

void TFormDwg::SelectTab(int tab) {
  if (tab < 0 || tab >= kDrawingConfigTabCount) return;
  Tabs->setCurrentIndex(tab);
  TabControl1Change();
}

// Rereads the configuration, so memory holds the table's state once the dialog is gone, and hands
// the current tab back through the caller's variable for the next opening.
void TFormDwg::FormClose() {
  reloadDrawingConfig();
  tab_ = Tabs->currentIndex();
  hide();
  if (app_.dm && app_.dm->CfgDwg1.isOpen()) app_.dm->CfgDwg1.refresh();
}

// Turns the page description for the current tab and style into column fields, titles, edit
// rights, captions and visibility. The grids keep their datasets; what changes is the field each
// column shows.
void TFormDwg::TabControl1Change() {
  const DrawingConfigTab tab = ActiveTab();
  const DrawingConfigPage page = DrawingConfigPageOf(tab, StyleChoice());
  host_.SetSheetNumber(page.sheetNumber);
  RGStyl->setVisible(page.styleChoiceShown);
  if (isVisible()) DBGrid1->setFocus();
  GroupBox1->setTitle(u8(page.leftGroup));
  GroupBox2->setTitle(u8(page.rightGroup));
  for (ui::DataGrid* g : {DBGrid1, DBGrid2}) {
    const bool right = g == DBGrid2;
    for (int c = 0; c < kGridColumns; ++c) {
      g->bindColumn(c, page.fields[static_cast<std::size_t>(c)]);
      g->setColumnTitle(c, u8(page.titles[static_cast<std::size_t>(c)]));
      // The left grid's columns stay editable on every page. On the right, a column the page does
      // not allow to be edited becomes read-only and yellow, and gridKey tests the same flag.
      const bool readOnly = right && !page.rightEditable[static_cast<std::size_t>(c)];
      g->setColumnReadOnly(c, readOnly);
      g->setColumnColors(c, readOnly ? QColor(Qt::yellow) : QColor());
    }
    g->refreshRows();
  }
  for (int i = 0; i < 2 * kGridRows; ++i) {
    Captions[static_cast<std::size_t>(i)]->setText(u8(page.captions[static_cast<std::size_t>(i)]));
    Captions[static_cast<std::size_t>(i)]->setEnabled(!page.grey[static_cast<std::size_t>(i)]);
    Panels[static_cast<std::size_t>(i)]->setVisible(page.routeColourShown);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{LabelNr1, EditNr, LabelNr2}) w->setVisible(page.routeColourShown);
  LabelNote1->setVisible(page.notesShown);
  LabelNote2->setVisible(page.notesShown);
}

// An absent project record shows as colour 0. The layer table is read from index 1, matching the
// row numbers, so row 28 uses entry 28.
void TFormDwg::LoadDrawingConfigPage() {
  database::BusyScope busy(app_.state);
  db::Dataset& p = app_.dm->Projekty;
  const std::int64_t stored = p.isOpen() && !p.isEmpty() ? p.field("N10").asInteger() : 0;
  EditNr->setText(QString::fromStdString(RouteColourText(stored)));
  for (int row = 1; row <= 2 * kGridRows; ++row)
    ShowLayerColourSwatch(row, app_.drawingConfig.layerTable[static_cast<std::size_t>(row)].colour);
}

void TFormDwg::ShowLayerColourSwatch(int row, int colour) {
  // Rows outside 1..28 are ignored, which keeps row - 1 inside Panels.
  if (row < 1 || row > 2 * kGridRows) return;
  const windows::Rgb rgb = windows::ColorIndexToRGB(colour, false, windows::WindowColour::White);
  QFrame* swatch = Panels[static_cast<std::size_t>(row - 1)];
  QPalette palette = swatch->palette();
  palette.setColor(QPalette::Window, QColor(rgb.red(), rgb.green(), rgb.blue()));
  swatch->setPalette(palette);
}

void TFormDwg::EditNrChange() {
  if (app_.state.BusyFlag) return;
  db::Dataset& p = app_.dm->Projekty;
  if (!p.isOpen() || p.isEmpty()) return;
  RouteColourEntry entry = EnterRouteColour(EditNr->text().toStdString());
  {
    database::BusyScope busy(app_.state);
    p.edit();
    p.field("N10").setAsInteger(entry.stored);
    p.post();
    if (app_.dp && app_.dp->ProjektyPom.isOpen()) app_.dp->ProjektyPom.refresh();
    // setText moves the cursor to the end, so the field is rewritten just when the entry rule
    // altered the text.
    if (entry.textChanged) EditNr->setText(QString::fromStdString(entry.shown));
  }
  app_.topicChanges.MarkTopicModified(true);
  app_.views.RegeneratePlanView(static_cast<std::int32_t>(p.field("N0").asInteger()), true);
}

// Handles Ctrl with Up, Down, PageUp or PageDown. A further modifier, such as Shift, makes the
// comparison fail and the key is left alone.
void TFormDwg::gridKey(ui::DataGrid& grid, QKeyEvent& event, bool& handled) {
  if (event.modifiers() != Qt::ControlModifier) return;
  CopyKey key;
  switch (event.key()) {
    case Qt::Key_Up: key = CopyKey::Up; break;
    case Qt::Key_Down: key = CopyKey::Down; break;
    case Qt::Key_PageUp: key = CopyKey::PageUp; break;
    case Qt::Key_PageDown: key = CopyKey::PageDown; break;
    default: return;
  }
  // Set before the checks below, so the four keys count as handled even on a read-only column.
  handled = true;
  const int column = grid.selectedColumn();
  db::Dataset* table = grid.dataset();
  // A column the user may not edit is not changed by a key either.
  if (!table || column < 0 || grid.columnReadOnly(column)) return;
  // An open editor may hold a value not yet in the table; committing it first lets the copy start
  // from what the user sees.
  if (grid.isEditorOpen()) grid.commitEditor();
  const std::string field = grid.columnField(column);
  std::function<bool()> confirm = [this, key] {
    return key == CopyKey::PageDown ? host_.ConfirmCopyDown() : host_.ConfirmCopyUp();
  };
  int changed = 0;
  {
    database::BusyScope busy(app_.state);
    changed = CopyDrawingConfigValue(*table, field, key, confirm);
  }
  if (changed == 0) return;
  app_.topicChanges.MarkTopicModified(true);
  app_.dm->CfgDwgAll.refresh();
  // The table was changed beneath the configuration in memory, so that is reloaded before the
  // swatches and views use it.
  reloadDrawingConfig();
  if (field == "N10") LoadDrawingConfigPage();
  grid.refreshRows();
  app_.views.RegeneratePlanView(std::nullopt, false);
  app_.views.RegenerateProfileView(0, 0, 0);
}

// Copies the active tab's settings from the defaults into the project when `restore` is true, and
// the other way when false. A refusal in ConfirmConfigDefaults ends it before anything is touched;
// an unset link means no question is asked.
void TFormDwg::copyDefaults(bool restore) {
  const DrawingConfigTab tab = ActiveTab();
  const std::string word = DrawingConfigTabWord(tab);
  if (links_.ConfirmConfigDefaults && !links_.ConfirmConfigDefaults(restore, word)) return;
  database::TDM& dm = *app_.dm;
  if (!app_.dp || dm.Projekty.isEmpty()) return;
  // The kind is chosen before the copy because CfgDwgAdm holds the defaults it works on; without a
  // link, kind 1 is used.
  app_.dp->SetDefaultsKind(links_.NetworkKind ? links_.NetworkKind() : 1);
  {
    database::BusyScope busy(app_.state);
    CopyDrawingConfigDefaults(app_.dp->CfgDwgAdm, dm.CfgDwgAll, dm.Projekty, tab,
                              restore ? ConfigDefaultsDirection::IntoProject : ConfigDefaultsDirection::IntoDefaults);
    if (restore && app_.dp->ProjektyPom.isOpen()) app_.dp->ProjektyPom.refresh();
  }
  // Saving writes into the defaults, so reload and redraw follow a restore alone. The grids'
  // tables come first, then memory, then the swatches that read it.
  if (restore) {
    for (db::Dataset* t : {&dm.CfgDwg1, &dm.CfgDwg2})
      if (t->isOpen()) t->refresh();
    reloadDrawingConfig();
    LoadDrawingConfigPage();
    app_.views.RegenerateProfileView(0, 0, 0);
    // The route colour and the layers are the plan's as well.
    app_.views.RegeneratePlanView(std::nullopt, false);
  }
  if (links_.ReportConfigDefaults) links_.ReportConfigDefaults(restore, word);
}

void TFormDwg::SBOdczyt1Click() { copyDefaults(true); }

void TFormDwg::SBZapis1Click() { copyDefaults(false); }

}  // namespace settings
