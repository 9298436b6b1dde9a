/*
 * Lays out a fixed-size report window by absolute coordinates, fills it from a report model and
 * manages its life. The constructor builds the labels, table cells and profile list, and
 * LoadReport refills the list when the report changes. Choosing a profile, by click or through
 * SelectProfile, ends in ShowRouteChangeSlot, which copies the model's texts into the labels. A
 * holder creates the window on request, shows or raises it, and keeps a guarded pointer because
 * the window deletes itself on closing. A service ties model and holder together and publishes the
 * model through a pointer of its caller.
 */
#include "forms/ui/route_change_report_form.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace forms {

namespace {

constexpr int kClientWidth = 416, kClientHeight = 412;
// The table: heads, two length rows and seven count rows between black bars.
constexpr int kTableTop = 68, kHeadBottom = 98, kLengthBottom = 146, kTableBottom = 300;
constexpr int kColumn1 = 170, kColumn2 = 292, kTableRight = 412;
// Seven rows of 20 start 4 below kLengthBottom: the first at 150, the last at 270, ending at 290,
// clear of the bar at 300.
constexpr int kRowHeight = 20;

// With w left at 0 no width is fixed and the label takes the size of its text when first shown.
// The parent owns it.
QLabel* label(QWidget* parent, const QString& text, int x, int y, int w = 0) {
  auto* l = new QLabel(text, parent);
  l->move(x, y);
  if (w > 0) l->setFixedWidth(w);
  return l;
}

}  // namespace

TFormAlert::TFormAlert(const RouteChangeReportModel& report, database::WaitNotice* wait, QWidget* parent)
    : QDialog(parent), report_(report), wait_(wait) {
  // Closing destroys the window, so a holder needs a QPointer, as RouteChangeReportWindows has.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromUtf8(report_text::Caption));
  setFixedSize(kClientWidth, kClientHeight);
  QFont f = font();
  f.setPixelSize(11);
  setFont(f);
  QFont tableFont = f;
  tableFont.setPixelSize(16);

  Title = label(this, QString::fromUtf8("Rezultat zmiany trasy w profilu:"), 8, 8);
  LabelProfil = label(this, QString(), 190, 8, 220);
  QFont bold = f;
  bold.setBold(true);
  LabelProfil->setFont(bold);
  Ocena1 = label(this, QString::fromUtf8("Liczba rekordów, których lokalizacja została przesunięta"), 8, 30);
  Ocena2 = label(this, QString::fromUtf8("do sąsiedniego odcinka (zaznaczone znakiem ? przed nazwą PZ)"), 8, 46);
  for (QLabel* l : {Ocena1, Ocena2}) l->setStyleSheet("color: #800000;");

  BBOK = new QPushButton(QString::fromUtf8("&Ok"), this);
  BBOK->setGeometry(8, kTableTop + 4, 75, 24);
  connect(BBOK, &QPushButton::clicked, this, &QWidget::close);

  auto cell = [&](const QString& text, int column, int y) {
    // A cell is 292 - 170 - 40 = 82 wide; the 40 leaves room for the unit after a length.
    QLabel* l = label(this, text, column + 6, y, kColumn2 - kColumn1 - 40);
    l->setFont(tableFont);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
  };
  Odc1 = label(this, "A-B", kColumn1 + 6, kTableTop + 6, kColumn2 - kColumn1 - 12);
  Odc2 = label(this, "B-C", kColumn2 + 6, kTableTop + 6, kTableRight - kColumn2 - 12);
  for (QLabel* l : {Odc1, Odc2}) {
    l->setFont(tableFont);
    l->setAlignment(Qt::AlignCenter);
  }
  const int len1 = kHeadBottom + 4, len2 = len1 + 22;
  Dlugosc1 = label(this, QString::fromUtf8("Poprzednia długość:"), 8, len1 + 3);
  Dlugosc2 = label(this, QString::fromUtf8(report_text::NewLengthInitial), 8, len2 + 3);
  DL1p = cell(QString(), kColumn1, len1);
  DL2p = cell(QString(), kColumn2, len1);
  DL1n = cell(QString(), kColumn1, len2);
  DL2n = cell(QString(), kColumn2, len2);
  const std::array<QLabel*, 4> values{DL1p, DL2p, DL1n, DL2n};
  for (std::size_t i = 0; i < 4; ++i) {
    // The order of values decides which unit belongs to which length, and RGProfilNrClick relies
    // on it for indexes 0 and 2. The widths are already fixed here, so the first unit lands at x
    // 176 + 82 + 4 = 262.
    Units[i] = label(this, "[m]", values[i]->x() + values[i]->width() + 4, values[i]->y() + 3);
  }

  const char* titles[7] = {"Punkty terenu", "Uzbrojenie terenu", "Armatura sieci", "Elementy",
                           "Bloki",         "Odwierty",          "Warstwy"};
  for (int k = 0; k < 7; ++k) {
    const int y = kLengthBottom + 4 + k * kRowHeight;
    RowTitles[static_cast<std::size_t>(k)] = label(this, QString::fromUtf8(titles[k]), 8, y + 3);
    FirstCounts[static_cast<std::size_t>(k)] = cell(QString(), kColumn1, y);
    SecondCounts[static_cast<std::size_t>(k)] = cell(QString(), kColumn2, y);
  }
  // Blocks are counted but not named.
  RowTitles[4]->hide();

  RGProfilNr = new QGroupBox(QString::fromUtf8("Profile, których długość odcinków uległa zmianie:"), this);
  RGProfilNr->setGeometry(8, kTableBottom + 12, kClientWidth - 16, kClientHeight - kTableBottom - 20);
  new QGridLayout(RGProfilNr);

  if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->geometry().width() - 400, 105);
  // Comes last because it needs RGProfilNr and its grid layout. No profile is selected until
  // showEvent.
  LoadReport();
}

void TFormAlert::LoadReport() {
  // Read before the buttons are deleted and restored by index at the end. If the new list is too
  // short for that index, no button is checked and the table keeps its texts.
  const int selected = SelectedProfile();
  auto* grid = static_cast<QGridLayout*>(RGProfilNr->layout());
  for (QRadioButton* b : ProfileButtons) delete b;
  ProfileButtons.clear();
  const std::vector<std::string>& entries = report_.ProfileEntries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    auto* b = new QRadioButton(QString::fromStdString(entries[i]), RGProfilNr);
    // Five buttons to a row: entry 7 goes to row 1, column 2.
    grid->addWidget(b, static_cast<int>(i / 5), static_cast<int>(i % 5));
    connect(b, &QRadioButton::clicked, this, [this] { RGProfilNrClick(); });
    ProfileButtons.push_back(b);
  }
  Dlugosc2->setText(QString::fromStdString(report_.NewLengthCaption()));
  if (selected >= 0 && selected < static_cast<int>(ProfileButtons.size())) SelectProfile(selected);
}

int TFormAlert::SelectedProfile() const {
  for (std::size_t i = 0; i < ProfileButtons.size(); ++i)
    if (ProfileButtons[i]->isChecked()) return static_cast<int>(i);
  return -1;
}

void TFormAlert::SelectProfile(int n) {
  if (n < 0 || n >= static_cast<int>(ProfileButtons.size())) return;
  // setChecked does not emit clicked, so the handler is called by hand.
  ProfileButtons[static_cast<std::size_t>(n)]->setChecked(true);
  RGProfilNrClick();
}

void TFormAlert::RGProfilNrClick() {
  const int n = SelectedProfile();
  // Only the edited profile shows the segment before the moved point.
  const bool first = n == 0;
  for (QWidget* w : {static_cast<QWidget*>(Odc1), static_cast<QWidget*>(DL1p), static_cast<QWidget*>(DL1n),
                     static_cast<QWidget*>(Units[0]), static_cast<QWidget*>(Units[2])})
    w->setVisible(first);
  ShowRouteChangeSlot(n);
}

void TFormAlert::ShowRouteChangeSlot(int n) {
  const RouteChangeSlotTexts t = report_.ShowRouteChangeSlot(n);
  auto set = [](QLabel* l, const std::string& s) { l->setText(QString::fromStdString(s)); };
  set(LabelProfil, t.profileLabel);
  set(Odc1, t.firstSegment);
  set(Odc2, t.secondSegment);
  set(DL1p, t.firstOld);
  set(DL2p, t.secondOld);
  set(DL1n, t.firstNew);
  set(DL2n, t.secondNew);
  for (std::size_t k = 0; k < 7; ++k) {
    set(FirstCounts[k], t.counts[0][k]);
    set(SecondCounts[k], t.counts[1][k]);
  }
}

void TFormAlert::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (wait_) wait_->CloseWaitNotice();
  // A show event starts at the first profile again; with an empty list the call does nothing.
  SelectProfile(0);
}

void TFormAlert::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter p(this);
  p.setPen(QPen(Qt::black, 3));
  for (int y : {kTableTop, kHeadBottom, kLengthBottom, kTableBottom}) p.drawLine(kColumn1, y, kTableRight, y);
  p.drawLine(8, kLengthBottom, kColumn1, kLengthBottom);
  p.drawLine(8, kTableBottom, kColumn1, kTableBottom);
  for (int x : {kColumn1, kColumn2, kTableRight}) p.drawLine(x, kTableTop, x, kTableBottom);
}

// The window has no parent, so it is deleted here. If it has already deleted itself the QPointer
// is null and delete does nothing.
RouteChangeReportWindows::~RouteChangeReportWindows() { delete window_.data(); }

void RouteChangeReportWindows::CreateWindow() {
  if (window_) return;
  // The notice is asked for now and kept by the window for its whole life. The window stays hidden
  // until PresentWindow.
  window_ = new TFormAlert(report_, wait_ ? wait_() : nullptr);
  if (WindowMade) WindowMade(window_.data());
}

void RouteChangeReportWindows::ReportChanged() {
  // Without a window nothing is lost: the next one loads the report in its constructor.
  if (window_) window_->LoadReport();
}

void RouteChangeReportWindows::PresentWindow() {
  if (!window_) return;
  // A visible window is only raised, so it gets no new show event and the chosen profile stays.
  if (window_->isVisible()) {
    window_->raise();
    window_->activateWindow();
  } else {
    window_->show();
  }
  window_->update();
}

void RouteChangeReportWindows::CloseReport() {
  if (window_) window_->close();
}

void RouteChangeReportWindows::BringToFrontIfVisible() {
  if (window_ && window_->isVisible()) window_->raise();
}

RouteChangeReportService::RouteChangeReportService(db::Dataset& workProfile, WaitNoticeSource wait,
                                                   database::RouteChangeReport*& slot)
    : report_(workProfile), windows_(report_, std::move(wait)), slot_(slot) {
  report_.SetWindow(&windows_);
  slot_ = &report_;
}

RouteChangeReportService::~RouteChangeReportService() {
  // The slot is cleared only while it still points to this report, so a pointer set by someone
  // else survives. The members go after this body in reverse order, windows_ before report_, so
  // the window is deleted while the model it refers to still lives.
  if (slot_ == &report_) slot_ = nullptr;
  report_.SetWindow(nullptr);
}

}  // namespace forms
