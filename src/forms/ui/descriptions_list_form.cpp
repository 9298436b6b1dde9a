/*
 * Shows the vertical descriptions of a profile in a read-only grid over the Opisy data set, with a
 * filter, a group of value labels and three listing buttons. Showing the window empties the work
 * table and starts a short timer; the timer's handler rebuilds the descriptions, re-reads Opisy,
 * applies the filter and fills the labels. Later record changes reach the labels through a
 * listener on DSOpisy, which the destructor has to remove. The busy flag in the shared state keeps
 * the filter handler from acting while the form itself sets the filter control.
 */
#include "forms/ui/descriptions_list_form.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QShowEvent>
#include <QVBoxLayout>

#include "database/data_modules.h"
#include "forms/sheet_form_rules.h"
#include "forms/ui/help_callouts.h"
#include "forms/vertical_descriptions.h"
#include "platform/ui/event_guard.h"
#include "windows/window_context.h"
#include "platform/ui/widget_names.h"

namespace forms {

namespace {

using ui::u8;

using ui::named;

struct GridColumn {
  const char* field;
  const char* title;
  int width;
};
constexpr GridColumn kColumns[] = {{"N8", "[mb]", 60},   {"N11", "PZ", 80},      {"N12", "Odl", 50},
                                   {"N32", "Typ", 100},  {"N25", "Odstęp", 50},  {"N92", "Opis1", 350},
                                   {"N93", "Opis2", 270}};
// Zero-based index into kColumns: entry 3 is N32, the one column drawCell paints itself.
// Reordering the table means changing both indices.
constexpr int kTypeColumn = 3;
// Entry 5 is bound to N92 at first; BindDescriptionColumn rebinds it to suit the project's
// variant.
constexpr int kDescriptionColumn = 5;

// "Dane obiektu": caption, field, unit.
struct DataItem {
  const char* caption;
  const char* field;
  const char* unit;
};
// The order gives the place in the group, four items to a row, so these twelve fill three rows. An
// empty caption or unit gets no label.
constexpr DataItem kDataItems[] = {
    {"", "N32", ""},           {"", "N33", ""},           {"Oznaczenie:", "N36", ""}, {"mb:", "N8", ""},
    {"Rz. ter.:", "N18", ""},  {"Rz. sieci:", "N22", ""}, {"Rz. stropu:", "N80", ""}, {"Rz. osi:", "N78", ""},
    {"Rz. dna:", "N79", ""},   {"Szer.", "N85", "[m]"},   {"Wys.", "N86", "[m]"},     {"Odstęp:", "N25", "[m]"},
};

}  // namespace

TFormOpisy::TFormOpisy(windows::WindowContext& app, SheetHost& host, DescriptionsListLinks links, QWidget* parent)
    : QWidget(parent, Qt::Tool), app_(app), host_(host), links_(std::move(links)) {
  setObjectName(QStringLiteral("FormOpisy"));
  setAttribute(Qt::WA_DeleteOnClose);
  build();
  TimerOpisy = new QTimer(this);
  TimerOpisy->setObjectName(QStringLiteral("TimerOpisy"));
  TimerOpisy->setSingleShot(true);
  TimerOpisy->setInterval(100);
  connect(TimerOpisy, &QTimer::timeout, this, ui::Guarded([this](auto&&...) { TimerOpisyTimer(); }));
  // FormCreate: the filter's three items, "Całość" chosen.
  database::BusyScope busy(app_.state);
  // With the busy flag up, a click callback set off by this selection returns before it touches
  // the focus or the filter.
  RGOpis->setItemIndex(static_cast<int>(DescriptionFilter::All));
}

TFormOpisy::~TFormOpisy() {
  // The listener captures this and the data source belongs to app_.dm, so a listener left behind
  // would call a freed form. Zero means none was registered.
  if (listener_ != 0 && app_.dm) app_.dm->DSOpisy.removeListener(listener_);
  // Whoever reads the descriptions next reads all of them.
  if (app_.dm && app_.dm->Opisy.isOpen() && app_.dm->Opisy.filtered()) {
    app_.dm->Opisy.setFilter(std::string());
    app_.dm->Opisy.setFiltered(false);
  }
}

void TFormOpisy::build() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  outer->setSpacing(4);
  auto* top = new QHBoxLayout();
  RGOpis = new ui::RadioGroup("RGOpis", QString(), {u8("Całość"), u8("Uzbrojenie"), u8("Armatura")}, this, true);
  top->addWidget(RGOpis, 0, Qt::AlignTop);

  GBDane = named(new QGroupBox(u8("Dane obiektu"), this), "GBDane");
  auto* data = new QGridLayout(GBDane);
  data->setContentsMargins(6, 4, 6, 4);
  data->setHorizontalSpacing(6);
  data->setVerticalSpacing(2);
  int i = 0;
  for (const DataItem& item : kDataItems) {
    // Each item takes three grid columns: caption, value, unit. Item 5, for example, lands in row
    // 1 with its caption in column 3, value in 4 and unit in 5.
    const int row = i / 4, col = (i % 4) * 3;
    if (*item.caption) data->addWidget(new QLabel(u8(item.caption), GBDane), row, col, Qt::AlignRight);
    auto* value = new QLabel(GBDane);
    value->setObjectName(QStringLiteral("Label") + QLatin1String(item.field));
    value->setMinimumWidth(item.field == std::string("N32") || item.field == std::string("N33") ? 110 : 70);
    data->addWidget(value, row, col + 1);
    if (*item.unit) data->addWidget(new QLabel(u8(item.unit), GBDane), row, col + 2);
    Values[item.field] = value;
    ++i;
  }
  top->addWidget(GBDane, 1);

  auto* buttons = new QVBoxLayout();
  const char* hint = "Shift + Ctrl + P lub T";
  BBDrukuj = named(new QToolButton(this), "BBDrukuj");
  BBDrukuj->setText(u8("Drukowanie"));
  BBGDR = named(new QToolButton(this), "BBGDR");
  BBGDR->setText(u8("GDR"));
  BBTXT = named(new QToolButton(this), "BBTXT");
  BBTXT->setText(u8("TXT"));
  int kind = 0;
  for (QToolButton* b : {BBDrukuj, BBGDR, BBTXT}) {
    b->setToolTip(u8(hint));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(90);
    b->setEnabled(static_cast<bool>(links_.listings));
    // kind is captured by value, so each button keeps its own number: 0 for BBDrukuj, 1 for BBGDR,
    // 2 for BBTXT. The order of the list above is therefore fixed.
    connect(b, &QToolButton::clicked, this, ui::Guarded([this, kind](auto&&...) {
              if (links_.listings) links_.listings(kind);
            }));
    buttons->addWidget(b);
    ++kind;
  }
  buttons->addStretch(1);
  top->addLayout(buttons);
  outer->addLayout(top);

  DBGrid1 = named(new ui::DataGrid(this), "DBGrid1");
  for (const GridColumn& c : kColumns) {
    const int col = DBGrid1->addColumn(c.field, u8(c.title), c.width);
    DBGrid1->setColumnWidth(col, c.width);
    DBGrid1->setColumnColors(col, QColor(Qt::yellow));
    DBGrid1->setColumnDisplayText(col, [](db::Field& f) { return QString::fromStdString(DescriptionListText(f)); });
  }
  DBGrid1->setGridReadOnly(true);
  QPalette silver = DBGrid1->palette();
  silver.setColor(QPalette::Base, QColor(192, 192, 192));
  DBGrid1->setPalette(silver);
  DBGrid1->onDrawColumnCell = [this](QPainter& p, const QRect& r, int column, const ui::DrawCellState& s) {
    drawCell(p, r, column, s);
  };
  DBGrid1->setDataSource(&app_.dm->DSOpisy);
  outer->addWidget(DBGrid1, 1);
  listener_ = app_.dm->DSOpisy.addListener({[this](db::Field*) { ShowCurrentRecord(); }, nullptr, nullptr});

  RGOpis->clicked = [this](int) { ui::Guarded([this] { RGOpisClick(); })(); };
  resize(1040, 420);
}

void TFormOpisy::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous show events come from the window system, as when a minimized window is restored;
  // they must not empty the table and start another rebuild.
  if (!event->spontaneous()) ui::Guarded([this] { FormShow(); })();
}

void TFormOpisy::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Qt sends ActivationChange on losing activation too; isActiveWindow picks out the gain.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) ui::Guarded([this] { FormActivate(); })();
}

void TFormOpisy::closeEvent(QCloseEvent* event) {
  // closing_ keeps the clean-up from running a second time, for instance when FormClose was called
  // before the close event arrived.
  if (!closing_) ui::Guarded([this] { FormClose(); })();
  event->accept();
}

void TFormOpisy::FormShow() {
  setWindowTitle(QString::fromStdString(host_.BuildSheetCaption("OPISY PIONOWE")));
  move(host_.MainWindowLeft(), 125);
  // The list shows what the rebuild writes, nothing of an earlier profile.
  if (app_.dp && app_.dp->OpisyPom.isOpen()) {
    database::BusyScope busy(app_.state);
    app_.dp->OpisyPom.emptyTable(db::TableContents::Rebuilt);
  }
  if (app_.dm->Opisy.isOpen()) app_.dm->Opisy.refresh();
  // The rebuild runs from the event loop about 100 ms later, when the show event has been dealt
  // with.
  TimerOpisy->start();
}

void TFormOpisy::TimerOpisyTimer() {
  TimerOpisy->stop();
  if (app_.dp && app_.dp->OpisyPom.isOpen()) {
    // The work tables are first placed on the project and profile, and the labels prepared,
    // because the rebuild is handed *app_.dp as it stands and the angle label from the vocabulary.
    app_.dp->LocateWorkProject();
    app_.dp->LocateWorkProfile();
    app_.PrepareDescriptionLabels();
    RebuildVerticalDescriptions(
        {*app_.dp, app_.drawingConfig.optionFlags, app_.descriptionVocabulary.labels().angle});
  }
  if (app_.waitNotice) app_.waitNotice->CloseWaitNotice();
  if (app_.dm->Opisy.isOpen()) app_.dm->Opisy.refresh();
  RGOpisClick();
  host_.BindDescriptionFields();
  ShowCurrentRecord();
}

void TFormOpisy::BindDescriptionColumn() {
  db::Dataset& p = app_.dm->Projekty;
  const long long wersja = p.isOpen() && !p.isEmpty() ? p.field("N4").asInteger() : 0;
  DBGrid1->bindColumn(kDescriptionColumn, DescriptionColumnField(wersja));
  DBGrid1->refreshRows();
}

void TFormOpisy::RGOpisClick() {
  if (app_.state.BusyFlag) return;
  DBGrid1->setFocus();
  db::Dataset& t = app_.dm->Opisy;
  if (t.isOpen()) {
    const std::string filter = DescriptionFilterText(Filter());
    t.setFilter(filter);
    // An empty filter text switches filtering off instead of filtering by nothing.
    t.setFiltered(!filter.empty());
  }
  host_.RefreshSheetCaptions();
}

void TFormOpisy::FormActivate() {
  if (host_.HelpOverlayExists()) host_.CloseOtherConfigForms(kDescriptionsListSheetKind);
  // Coming back to a list that is already the active sheet must not record 15 as the previous
  // kind, or FormClose would restore the list's own kind.
  if (host_.ActiveSheetKind() != kDescriptionsListSheetKind) host_.SetPreviousSheetKind(host_.ActiveSheetKind());
  host_.SetActiveSheetKind(kDescriptionsListSheetKind);
  host_.SetSheetNumber(23);
}

void TFormOpisy::SetupHelpOverlay(HelpCallouts& callouts) {
  callouts_ = &callouts;
  callouts.AttachCallouts(this);
  host_.SetSheetTitle("Zestawienie opisów");
  const ListCallout list = DescriptionsListCallout(DBGrid1->y(), DBGrid1->rowCount(), height());
  std::array<HelpCallout, kHelpCalloutCount> texts{};
  texts[0] = {"Filtr opisów", 120, 30, 60};
  texts[1] = {"Dane bieżącego obiektu", 700, 80, 60};
  texts[2] = {"Wykaz pionowych opisów nad tabelą profilu", 200, list.targetY, list.labelY};
  callouts.PlaceCallouts(texts);
}

void TFormOpisy::FormClose() {
  closing_ = true;
  // The callouts may have moved to another form since; they are detached only while still on this
  // one.
  if (callouts_ && callouts_->attachedTo() == this) callouts_->AttachCallouts(nullptr);
  callouts_ = nullptr;
  TimerOpisy->stop();
  hide();
  // The kind is restored only if this list is still the active sheet, so a form activated in the
  // meantime keeps its own.
  if (host_.ActiveSheetKind() == kDescriptionsListSheetKind) host_.SetActiveSheetKind(host_.PreviousSheetKind());
  if (links_.closed) links_.closed();
}

void TFormOpisy::ShowCurrentRecord() {
  db::Dataset& t = app_.dm->Opisy;
  const bool any = t.isOpen() && !t.isEmpty();
  for (auto& [field, label] : Values)
    label->setText(any ? QString::fromStdString(DescriptionListText(t.field(field))) : QString());
}

// Reads the record Opisy stands on, so the answer holds for a painted row only while that row is
// current, as drawCell assumes.
bool TFormOpisy::CurrentRowCollides() {
  db::Dataset& t = app_.dm->Opisy;
  db::Dataset& profile = app_.dm->Profile;
  db::Dataset& project = app_.dm->Projekty;
  CrossingCollisionInput in;
  in.axis = t.field("N78").asFloat();
  in.height = t.field("N86").asFloat();
  in.pipeOuter = t.field("N20").asFloat();
  in.pipeLevel = t.field("N22").asFloat();
  const bool profileHas = profile.isOpen() && !profile.isEmpty() && !profile.field("N22").isNull();
  const bool projectOpen = project.isOpen() && !project.isEmpty();
  // The profile's N22 wins when it is set, then the project's, then 0. The value is taken in
  // thousandths: 150 becomes 0.15.
  in.allowance = (profileHas ? profile.field("N22").asFloat() : projectOpen ? project.field("N22").asFloat() : 0) / 1000;
  in.axisLevels = projectOpen && project.field("N13").asInteger() > 0;
  return CrossingCollides(in);
}

void TFormOpisy::drawCell(QPainter& painter, const QRect& rect, int column, const ui::DrawCellState& state) {
  db::Dataset& t = app_.dm->Opisy;
  if (column != kTypeColumn || !IsPaintedCrossing(t.field("N9").asString())) return;
  // A focused cell passes false without running the collision test, so the focus colours take
  // precedence over the red.
  const TypeCellLook look = TypeCellLookOf(state.focused, state.formActive, !state.focused && CurrentRowCollides());
  QColor back(Qt::yellow), text(Qt::black);
  switch (look) {
    case TypeCellLook::Focused: back = QColor(0, 0, 128), text = Qt::white; break;
    case TypeCellLook::FocusedInactive: back = QColor(128, 128, 128), text = Qt::white; break;
    case TypeCellLook::Collision: back = Qt::red, text = Qt::yellow; break;
    case TypeCellLook::Clear: break;
  }
  painter.fillRect(rect, back);
  painter.setPen(text);
  painter.drawText(rect.adjusted(5, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                   QString::fromStdString(t.field("N32").asString()));
}

}  // namespace forms
