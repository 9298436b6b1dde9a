/*
 * Carries the common life of a data-entry tool window between the Qt events and the host, which
 * holds the group buttons, the slots and the active sheet kind. Showing takes a button and a
 * place, docks if asked to, then starts a one-shot timer whose tick re-attaches the registered
 * grids; closing gives the button and the place back. The caption of the expand button is the only
 * record of whether the sheet is expanded. Derived forms register their grids and fill in the
 * hooks, which these methods call at fixed points.
 */
#include "forms/ui/sheet_form_base.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>

#include "platform/db/dataset.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/screen_fit.h"

namespace forms {

namespace {
constexpr int kRefreshIntervalMs = 10;
}

SheetFormBase::SheetFormBase(SheetHost& host, SheetKind kind, const char* objectName, QWidget* parent)
    : QWidget(parent, Qt::Tool), host_(host), kind_(kind), pageChanges_(TraitsOf(kind).pageChangeLimit) {
  setObjectName(QLatin1String(objectName));
  setMinimumSize(kSheetWidth, kSheetMinimumHeight);
  setMaximumWidth(kSheetWidth);

  SBTop = new QToolButton(this);
  SBTop->setObjectName(QStringLiteral("SBTop"));
  SBTop->setText(QString::fromUtf8(kExpandCaption));
  SBTop->setToolTip(QString::fromUtf8(kExpandButtonHint));
  SBTop->setAutoRaise(true);
  connect(SBTop, &QToolButton::clicked, this, ui::Guarded([this](auto&&...) { SBTopClick(); }));

  RefreshTimer = new QTimer(this);
  RefreshTimer->setObjectName(QStringLiteral("RefreshTimer"));
  RefreshTimer->setInterval(kRefreshIntervalMs);
  RefreshTimer->setSingleShot(true);
  connect(RefreshTimer, &QTimer::timeout, this, ui::Guarded([this](auto&&...) { refreshTick(); }));

  // Centred on the screen at the sheets' top until docking or the user
  // moves it.
  resize(kSheetWidth, std::max<int>(kSheetMinimumHeight, host_.SheetHeight()));
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a screen the width falls back to the sheet's own, so the left edge comes out at 0. A
  // screen 1920 wide and a sheet 400 wide would give 760.
  const int screenWidth = screen ? screen->geometry().width() : kSheetWidth;
  move((screenWidth - kSheetWidth) / 2, host_.SheetTop());
  // Qt holds back the resize event of a hidden window until it is shown, so the button gets its
  // first position here.
  placeExpandButton();
}

SheetFormBase::~SheetFormBase() = default;

void SheetFormBase::FormShow() {
  const SheetKindTraits& traits = TraitsOf(kind_);
  host_.SetGroupButton(kind_, true, traits.openHint);
  setWindowTitle(QString::fromStdString(host_.BuildSheetCaption(traits.groupName)));
  host_.PlaceSheetForm(kind_);
  PrepareSheet();
  // Reset after PrepareSheet, so that a page change made while preparing does not count towards
  // the hint.
  pageChanges_.Reset();
  const DockingChoice docking = ChooseDocking(host_.SheetDocking(), host_.SheetExpansion(), Expanded());
  if (docking.dock) {
    ui::MoveFrame(*this, QPoint(host_.MainWindowLeft(), host_.SheetSlots()[SheetKindNumber(kind_)]));
    // SBTopClick takes its direction from the caption, so the caption is set first to make the
    // press end in the wanted size.
    SBTop->setText(QString::fromUtf8(docking.captionBeforePress));
    SBTopClick();
  }
  // The slots cascade downwards: a low slot must not put the sheet's rows
  // below the screen's edge.
  ui::KeepInsideAvailableScreen(*this, host_.SheetTop());
  RefreshTimer->start();
}

void SheetFormBase::FormActivate() {
  host_.CloseDesktop();
  if (host_.HelpOverlayExists()) host_.CloseOtherConfigForms(0);
  host_.CloseAuxPanels();
  FocusSheetGrid();
  const std::int32_t own = SheetKindNumber(kind_);
  // Activating the same sheet again must not record it as its own predecessor, or FormClose would
  // hand the active kind back to the sheet being closed.
  if (host_.ActiveSheetKind() != own) host_.SetPreviousSheetKind(host_.ActiveSheetKind());
  host_.SetActiveSheetKind(own);
  SetSheetNumber();
}

void SheetFormBase::FormDeactivate() {
  // Leaving the sheet drops the record being typed, except the one the
  // demonstration is typing: its windows come up over the sheet meanwhile.
  if (table_ && table_->isEditing() && !host_.DemoTyping()) table_->cancel();
  AfterDeactivate();
}

void SheetFormBase::FormClose() {
  host_.SetGroupButton(kind_, false, TraitsOf(kind_).closedHint);
  ReleaseSheetSlot(host_.SheetSlots(), host_.SheetTop(), kind_);
  // A tick still pending after a quick close would re-attach the grids of a hidden form.
  RefreshTimer->stop();
  hide();
  pageChanges_.Reset();
  const std::int32_t own = SheetKindNumber(kind_);
  // Another sheet may have become active in the meantime; its kind then stays.
  if (host_.ActiveSheetKind() == own) host_.SetActiveSheetKind(host_.PreviousSheetKind());
  host_.UpdateMainFormShade();
  AfterClose();
}

void SheetFormBase::FormResize() {
  const SheetSize kept = KeepSheetSize(width(), height());
  if (kept.width != width() || kept.height != height()) {
    // resize() on a visible window sends its resize event at once, and the flag keeps resizeEvent
    // from entering this method again. The button and the grids are placed once afterwards, from
    // the corrected size.
    resizing_ = true;
    resize(kept.width, kept.height);
    resizing_ = false;
  }
  placeExpandButton();
  FitGridsToHeight();
}

bool SheetFormBase::Expanded() const { return SBTop->text() == QString::fromUtf8(kCollapseCaption); }

void SheetFormBase::SBTopClick() {
  const bool readsExpand = SBTop->text() == QString::fromUtf8(kExpandCaption);
  const SheetSizeStep step =
      ToggleSheetSize(readsExpand, ScreenHeight(), pos().y(), host_.SheetHeight(), LeastExpandedHeight());
  // Height and caption come from the same step and are applied together; setting one alone would
  // turn the next press the wrong way.
  SBTop->setText(QString::fromUtf8(step.caption));
  resize(width(), step.height);
  FitGridsToHeight();
}

void SheetFormBase::PageControl1Change() {
  SetSheetNumber();
  PreparePage();
  host_.HideStatusHint();
  if (pageChanges_.Count()) {
    host_.ShowStatusHint(database::HintKind::Tip, kPageChangeHint);
    // The window takes the focus back from the hint; its own focused
    // control (the page's grid) keeps the keyboard.
    activateWindow();
  }
}

void SheetFormBase::SetSheetNumber() {
  const int number = ActivePageNumber();
  if (number > 0) host_.SetSheetNumber(number);
}

// The list keeps bare pointers and no method takes an entry out, so a registered grid must live as
// long as the form uses the list.
void SheetFormBase::RegisterGrid(QWidget* grid) { grids_.push_back({grid, {}}); }

void SheetFormBase::RegisterEditableGrid(QWidget* grid, std::function<void()> reattach) {
  grids_.push_back({grid, std::move(reattach)});
}

void SheetFormBase::RegisterEditableGrid(ui::DataGrid* grid) {
  RegisterEditableGrid(grid, [grid] {
    // The source is read at each refresh, not when the grid is registered, so a grid bound to
    // another source later is re-attached to that one. A grid without a source is left alone.
    db::DataSource* source = grid->dataSource();
    if (!source) return;
    grid->setDataSource(nullptr);
    grid->setDataSource(source);
  });
}

void SheetFormBase::RepaintGrids() {
  for (const RegisteredGrid& entry : grids_) {
    if (auto* dataGrid = qobject_cast<ui::DataGrid*>(entry.grid)) {
      dataGrid->repaintGrid();
    } else {
      entry.grid->update();
    }
  }
}

void SheetFormBase::FitGridsToHeight() {
  // A form 400 high gives grids of 350; below the margin the height stops at 0 instead of going
  // negative.
  const int gridHeight = std::max(0, height() - kGridHeightMargin);
  for (const RegisteredGrid& entry : grids_) entry.grid->setFixedHeight(gridHeight);
}

void SheetFormBase::NoteGridKey(int qtKey) { lastKeyWasDown_ = qtKey == Qt::Key_Down; }

HelpCallouts& SheetFormBase::Callouts() {
  // A shared set wins even if the form has already made its own, which happens only at the first
  // use without a shared one.
  if (sharedCallouts_) return *sharedCallouts_;
  if (!ownCallouts_) ownCallouts_ = std::make_unique<HelpCallouts>();
  return *ownCallouts_;
}

void SheetFormBase::SetupHelpOverlay() {
  HelpPage page;
  // The page is filled before anything is moved, so a refusal leaves the callouts and the title as
  // they were.
  if (!FillHelpPage(host_.SheetNumber(), page)) return;
  HelpCallouts& callouts = Callouts();
  callouts.AttachCallouts(this);
  host_.SetSheetTitle(page.title);
  callouts.PlaceCallouts(page.callouts);
}

int SheetFormBase::ScreenHeight() const {
  const QScreen* shown = screen();
  if (!shown) shown = QGuiApplication::primaryScreen();
  return shown ? shown->geometry().height() : 0;
}

void SheetFormBase::refreshTick() {
  RefreshTimer->stop();
  // The switch is set before the repaint, so that the cells are drawn with it.
  host_.SetShowAutoValues(true);
  host_.RepaintSheetGrids();
  for (const RegisteredGrid& entry : grids_) {
    if (entry.reattach) entry.reattach();
  }
  AfterRefresh();
}

void SheetFormBase::placeExpandButton() {
  // The caption changes the button's width, so it is measured again before its right edge is set 4
  // pixels inside the form: 60 wide on a form of 400, it lands at x 336. Raising it keeps it above
  // pages built later.
  SBTop->adjustSize();
  SBTop->move(width() - SBTop->width() - 4, 2);
  SBTop->raise();
}

void SheetFormBase::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous show events come from the window system, such as a restore after minimising, and
  // must not run the opening steps again.
  if (!event->spontaneous()) ui::RunGuarded([this] { FormShow(); });
}

void SheetFormBase::closeEvent(QCloseEvent* event) {
  event->accept();
  // FormClose hides the form itself, so closing a hidden form does not release its slot a second
  // time.
  if (isVisible()) ui::RunGuarded([this] { FormClose(); });
}

void SheetFormBase::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || !isVisible()) return;
  if (isActiveWindow()) {
    // The sheet the user works in stands above the other windows of the
    // program (a report opened over it, another sheet).
    raise();
    ui::RunGuarded([this] { FormActivate(); });
  } else {
    ui::RunGuarded([this] { FormDeactivate(); });
  }
}

void SheetFormBase::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!resizing_) ui::RunGuarded([this] { FormResize(); });
}

void SheetFormBase::BuildPages() {
  if (pagesBuilt_) return;
  // Set before the hook runs, so that a size query or BuildLateControls during the building
  // returns at once instead of recursing.
  pagesBuilt_ = true;
  BuildLatePages();
}

// The pages are built here rather than in showEvent: Qt sizes the window
// before it sends the show event.
void SheetFormBase::setVisible(bool visible) {
  if (visible) BuildPages();
  QWidget::setVisible(visible);
}

// The window's size follows from every page.
QSize SheetFormBase::sizeHint() const {
  // Building changes the object inside a const query, hence the cast. Without it the size would be
  // computed from pages that have no controls yet.
  const_cast<SheetFormBase*>(this)->BuildPages();
  return QWidget::sizeHint();
}

QSize SheetFormBase::minimumSizeHint() const {
  const_cast<SheetFormBase*>(this)->BuildPages();
  return QWidget::minimumSizeHint();
}

}  // namespace forms
