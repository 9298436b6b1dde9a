/*
 * Shows the findings of the project check in three grids and runs the check only when they are out
 * of date. ReportStale drives this: it starts at 1, its address is given to the application's
 * topicChanges, and FormActivate fills the grids and clears it. FormActivate is reached both from
 * the window's activation event and from OpenOrRefresh. Showing the window also places it under
 * the main window's bar.
 */
#include "shell/ui/project_check_window.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <initializer_list>
#include <utility>

#include "platform/ui/event_guard.h"
#include "platform/ui/screen_fit.h"
#include "shell/application.h"
#include "shell/project_check.h"

namespace shell {

namespace {

struct Column {
  const char* heading;
  int width;
};

// Adds one page with a read-only grid, its columns in the order of the list. The single blank row
// stands until the first fill() sets the real count.
QTableWidget* grid(QTabWidget* pages, const char* name, const char* page, std::initializer_list<Column> columns) {
  auto* g = new QTableWidget(pages);
  g->setObjectName(QLatin1String(name));
  g->setColumnCount(static_cast<int>(columns.size()));
  g->setRowCount(1);
  int c = 0;
  for (const Column& col : columns) {
    g->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(col.heading)));
    g->setColumnWidth(c, col.width);
    ++c;
  }
  g->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  g->verticalHeader()->setVisible(false);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  pages->addTab(g, QString::fromUtf8(page));
  return g;
}

// Cells go to columns by their index; a cell beyond the last column is dropped, and a short row
// leaves the rest empty.
void fill(QTableWidget* g, const std::vector<ProjectCheckReport::Row>& rows) {
  g->clearContents();
  // clearContents() leaves spans in place, and one from the previous report would cover cells of
  // the new one.
  g->clearSpans();
  g->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const ProjectCheckReport::Row& row = rows[r];
    for (int c = 0; c < static_cast<int>(row.size()) && c < g->columnCount(); ++c)
      g->setItem(r, c, new QTableWidgetItem(QString::fromStdString(row[c])));
    // The closing sentence of a grid without findings stands alone in its
    // row: it is shown over the empty description column and the value
    // columns, which one value column alone cannot hold.
    bool alone = row.size() > 2 && !row[2].empty();
    for (std::size_t c = 0; c < row.size() && alone; ++c)
      if (c != 2 && !row[c].empty()) alone = false;
    // In a five-column grid the row {"", "", "text"} gets its text in column 1 as well, spanning
    // columns 1 to 4, which hides the copy in column 2. The three-column grid of names keeps the
    // text in column 2.
    if (alone && g->columnCount() > 3) {
      g->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(row[2])));
      g->setSpan(r, 1, 1, g->columnCount() - 1);
    }
  }
}

}  // namespace

TFormRaport::TFormRaport(Application& app, QWidget& mainWindow)
    : QWidget(&mainWindow, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                               Qt::WindowCloseButtonHint),
      app_(app),
      main_(mainWindow) {
  setObjectName(QStringLiteral("FormRaport"));
  setWindowTitle(QStringLiteral("Kontrola tematu"));
  resize(792, 329);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  PanelAll = new QWidget(this);
  PanelAll->setObjectName(QStringLiteral("PanelAll"));
  layout->addWidget(PanelAll);
  auto* inner = new QVBoxLayout(PanelAll);
  inner->setContentsMargins(0, 0, 0, 0);
  PageControl1 = new QTabWidget(PanelAll);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 100px; height: 20px; }"));
  inner->addWidget(PageControl1);
  SGrid1 = grid(PageControl1, "SGrid1", "Punkty trasy",
                {{" Punkt", 64}, {" Pierwsze wystąpienie nazwy punktu:", 350}, {" Powtórzenie nazwy punktu:", 330}});
  SGrid2 = grid(PageControl1, "SGrid2", "Spadki",
                {{" Punkt", 64}, {" Przekroczony spadek min/max:", 429}, {" spadek", 89}, {" min", 83}, {" max", 83}});
  SGrid3 = grid(PageControl1, "SGrid3", "Zagłębienie",
                {{" Punkt", 64}, {" Przekroczone zagłębienie min/max:", 429}, {" Zagł.", 90}, {" min", 82}, {" max", 83}});
  PageControl1->setCurrentIndex(0);
  ReportStale = 1;
  // The address is registered, not the value, so the destructor must withdraw it before the field
  // disappears.
  app_.topicChanges.SetReportStaleMark(&ReportStale);
}

TFormRaport::~TFormRaport() { app_.topicChanges.SetReportStaleMark(nullptr); }

// The direct call is needed because a window that is already active gets no new activation event.
// If an activation does follow a completed check, ReportStale is 0 and FormActivate returns at
// once.
void TFormRaport::OpenOrRefresh() {
  FormActivate();
  if (isVisible()) {
    raise();
    activateWindow();
  } else {
    show();
  }
}

void TFormRaport::FormActivate() {
  if (!ReportStale) return;
  // The mark stays set here, so a later activation tries again.
  if (!app_.dp || !app_.waitNotice) return;
  const ProjectCheckReport report = AnalyseProjectForReport({*app_.dp, app_.state, *app_.waitNotice});
  fill(SGrid1, report.names);
  fill(SGrid2, report.slopes);
  fill(SGrid3, report.depths);
  // Cleared last: if the check or a fill throws, the content still counts as stale.
  ReportStale = 0;
}

void TFormRaport::FormShow() {
  // The report's frame, its title bar included, stands under the main
  // window's bar: a plain move of a window not yet framed would put its
  // client area there and the window manager's title bar over the bar's
  // second row.
  const QRect m = main_.frameGeometry();
  // With the main frame at (40, 100) and a BarHeight of 60, the report's frame goes to (40, 160).
  ui::MoveFrame(*this, QPoint(m.left(), m.top() + app_.form.BarHeight));
}

// Placement happens at each show, so a report that was moved and hidden comes back under the bar.
void TFormRaport::showEvent(QShowEvent* e) {
  ui::RunGuarded([this] { FormShow(); });
  QWidget::showEvent(e);
}

void TFormRaport::keyPressEvent(QKeyEvent* e) {
  // A report to read: Esc puts it away as its close control does.
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

bool TFormRaport::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) ui::RunGuarded([this] { FormActivate(); });
  return QWidget::event(e);
}

}  // namespace shell
