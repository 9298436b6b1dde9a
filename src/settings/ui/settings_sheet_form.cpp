/*
 * Frames a settings page and runs its life as a window: placed, sized, activated and closed
 * through the sheet host. A derived class builds its page and hands it to SetContent; the window's
 * show event then runs FormShow, and its activation runs FormActivate. DockInto moves the main
 * panel into another window instead and calls those two steps itself. Closing runs the derived
 * FormClose first, then lets go of the help callouts and gives the former sheet kind back.
 */
#include "settings/ui/settings_sheet_form.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "database/tables_config.h"
#include "forms/sheet_form_rules.h"
#include "forms/ui/help_callouts.h"
#include "forms/sheet_host.h"
#include "platform/ui/event_guard.h"
#include "windows/window_context.h"

namespace settings {

namespace {
// The widest page as designed, and the scroll bar beside it.
constexpr int kContentWidth = 794;
}  // namespace

SettingsSheetForm::SettingsSheetForm(database::SettingsSheet sheet, int sheetType, const char* name,
                                     windows::WindowContext& app, forms::SheetHost& host, SettingsSheetLinks links)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      app_(app),
      host_(host),
      links_(std::move(links)),
      sheet_(sheet),
      sheetType_(sheetType) {
  setObjectName(QLatin1String(name));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* top = new QHBoxLayout;
  top->setContentsMargins(2, 1, 2, 1);
  top->addStretch();
  SBTop = new QToolButton(this);
  SBTop->setObjectName(QStringLiteral("SBTop"));
  SBTop->setText(QString::fromUtf8(forms::kExpandCaption));
  SBTop->setToolTip(QString::fromUtf8(forms::kExpandButtonHint));
  top->addWidget(SBTop);
  layout->addLayout(top);
  Scroller = new QScrollArea(this);
  Scroller->setObjectName(QStringLiteral("Scroller"));
  Scroller->setWidgetResizable(true);
  Scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Scroller->setFrameShape(QFrame::NoFrame);
  layout->addWidget(Scroller, 1);
  connect(SBTop, &QToolButton::clicked, this, ui::Guarded([this](auto&&...) { SBTopClick(); }));
  // Centred horizontally until it is shown at the main window's edge.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().left() + (screen->geometry().width() - kContentWidth) / 2, y());
  // The scroller is still empty here; the collapsed height doesn't look at its content, so this
  // can run before SetContent.
  applySize(false);
}

SettingsSheetForm::~SettingsSheetForm() {
  // A docked panel belongs to the preview window's panel: it goes with us.
  if (dockedIn_) delete dockedPanel_.data();
}

// Does nothing unless there is both a panel and a host. The panel becomes the host's child while
// this object still handles its controls. Both are kept in QPointers, which turn null if the host
// is destroyed first and takes the panel with it.
void SettingsSheetForm::DockInto(QWidget* host, const QPoint& at) {
  QWidget* panel = MainPanel();
  if (!panel || !host) return;
  if (Scroller->widget() == panel) Scroller->takeWidget();
  panel->setParent(host);
  panel->move(at);
  panel->resize(panel->sizeHint());
  dockedIn_ = host;
  dockedPanel_ = panel;
  // The sheet's own window stays hidden, so no show or activation event would run these two steps.
  ui::RunGuarded([this] {
    FormShow();
    FormActivate();
  });
  panel->show();
  panel->raise();
}

QToolButton* NamedToolButton(QWidget* parent, const char* name, const char* text) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QLatin1String(name));
  b->setText(QString::fromUtf8(text));
  return b;
}

SettingsSheetForm::TwoPages SettingsSheetForm::MakeTwoPages(const char* firstCaption, const char* secondCaption) {
  TwoPages pages{new QTabWidget, new QWidget, new QWidget};
  pages.control->setObjectName(QStringLiteral("PageControl1"));
  pages.first->setObjectName(QStringLiteral("TabSheet1"));
  pages.second->setObjectName(QStringLiteral("TabSheet2"));
  pages.control->addTab(pages.first, QString::fromUtf8(firstCaption));
  pages.control->addTab(pages.second, QString::fromUtf8(secondCaption));
  return pages;
}

void SettingsSheetForm::SetContent(QWidget* content) {
  Scroller->setWidget(content);
  const int scrollBar = Scroller->verticalScrollBar()->sizeHint().width();
  // A page 700 wide with a 16 pixel scroll bar gives 794 + 16 + 2 = 812.
  setFixedWidth(std::max(kContentWidth, content->sizeHint().width()) + scrollBar + 2);
}

bool SettingsSheetForm::MainPanelShown() const {
  const QWidget* panel = MainPanel();
  return panel != nullptr && panel->isVisible();
}

bool SettingsSheetForm::Expanded() const { return expanded_; }

void SettingsSheetForm::applySize(bool expanded) {
  expanded_ = expanded;
  SBTop->setText(QString::fromUtf8(expanded ? forms::kCollapseCaption : forms::kExpandCaption));
  int height = settings_sheet_size::Collapsed;
  if (expanded) {
    // Our pages, in the platform's fonts, may need more than the designed
    // 480 pixels: expanded, the whole page shows when the screen has room.
    height = settings_sheet_size::Expanded;
    if (const QWidget* content = Scroller->widget()) {
      // With the window at y 95 and a whole page of 728, a screen ending at 1079 leaves room for
      // 984 and the height is 728; one ending at 599 leaves 504, so it is 504; one ending at 500
      // leaves 405, and 480 stands.
      const int whole = content->sizeHint().height() + SBTop->sizeHint().height() + 4;
      const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
      const int room = screen ? screen->availableGeometry().bottom() - y() : whole;
      height = std::max(height, std::min(whole, room));
    }
  }
  setFixedHeight(height);
}

void SettingsSheetForm::SBTopClick() { applySize(!expanded_); }

std::string SettingsSheetForm::BuildConfigCaption(const std::string& title) const {
  // With the project table closed or empty there is no current record to read, so the title stands
  // alone.
  if (!app_.dm || !app_.dm->Projekty.isOpen() || app_.dm->Projekty.isEmpty()) return title;
  db::Dataset& p = app_.dm->Projekty;
  return title + ",   Projekt: " + std::to_string(p.field("N0").asInteger()) + "  " + p.field("N9").asString();
}

void SettingsSheetForm::FormShow() {
  if (links_.MainWindowTopLeft) {
    const QPoint corner = links_.MainWindowTopLeft();
    move(corner.x(), corner.y() + settings_sheet_size::TopOffset);
  }
  if (QWidget* panel = MainPanel()) panel->setVisible(true);
  const bool expand = app_.dmc && app_.dmc->Config.isOpen() &&
                      app_.dmc->settings().integerOr(database::cfg::ConfigFormSize, 0) == 1;
  // SBTopClick only toggles, so it is called just when the stored setting differs from the present
  // state.
  if (expand != expanded_) SBTopClick();
}

void SettingsSheetForm::FormActivate() {
  host_.CloseOtherConfigForms(sheetType_);
  // A second activation of the same sheet must not record its own kind as the previous one, or
  // closing would give back the sheet being closed.
  if (host_.ActiveSheetKind() != sheetType_) host_.SetPreviousSheetKind(host_.ActiveSheetKind());
  host_.SetActiveSheetKind(sheetType_);
}

void SettingsSheetForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous events come from the window system, such as a restore after minimizing; they must
  // not move or resize the window again.
  if (event->spontaneous()) return;
  ui::RunGuarded([this] { FormShow(); });
}

void SettingsSheetForm::SetupHelpOverlay(forms::HelpCallouts& callouts) {
  QWidget* panel = MainPanel();
  if (!panel) return;
  const forms::HelpPage page = HelpPageOf();
  callouts_ = &callouts;
  callouts.AttachCallouts(panel);
  host_.SetSheetTitle(page.title);
  callouts.PlaceCallouts(page.callouts);
}

void SettingsSheetForm::detachHelp() {
  // Another sheet may have taken the callouts since, so they are detached only while they still
  // sit on this panel.
  if (callouts_ && MainPanel() && callouts_->attachedTo() == MainPanel()) callouts_->AttachCallouts(nullptr);
  callouts_ = nullptr;
}

void SettingsSheetForm::closeEvent(QCloseEvent* event) {
  ui::RunGuarded([this] { FormClose(); });
  detachHelp();
  // Set before onClosed runs, so the callback already sees the sheet as closed.
  closed_ = true;
  // Docked, the sheet's own window never showed: its panel goes from the
  // preview window now, the sheet once the event loop is back.
  if (dockedPanel_) dockedPanel_->hide();
  if (dockedIn_) deleteLater();
  if (onClosed) ui::RunGuarded([this] { onClosed(); });
  // If another sheet has become the active one meanwhile, its kind is left alone.
  if (host_.ActiveSheetKind() == sheetType_) host_.SetActiveSheetKind(host_.PreviousSheetKind());
  event->accept();
}

void SettingsSheetForm::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The event comes both on gaining and on losing activation; only the gain counts.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) ui::RunGuarded([this] { FormActivate(); });
}

}  // namespace settings
