// The preview window's lifecycle, its left column, its side panels and
// docking, its menus and shortcuts.

#include <algorithm>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QWheelEvent>

#include "database/services/view_regeneration.h"
#include "forms/sheet_form_rules.h"
#include "forms/sheet_host.h"
#include "forms/ui/help_callouts.h"
#include "output/ui/generator_form.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/screen_fit.h"
#include "views/ui/editor_panel.h"
#include "windows/window_context.h"
#include "views/ui/plan_options_panel.h"
#include "views/ui/print_panel.h"
#include "views/ui/view_panes.h"
#include "views/ui/view_window.h"

#include <QPointer>
#include "views/view_help.h"
#include "views/view_settings.h"
#include "platform/ui/widget_names.h"

namespace views {

namespace {

using ui::u8;

// The cast relies on the view kinds and the sheet kinds sharing one numbering; the same number
// also indexes the sheet slots and is compared with the host's active sheet kind.
forms::SheetKind kindOf(std::uint8_t viewKind) { return static_cast<forms::SheetKind>(viewKind); }

// Group indexes of the side panels' buttons.
constexpr int kGroupDrawing = 1;
constexpr int kGroupEditor = 2;
constexpr int kGroupGenerator = 4;
constexpr int kGroupOptions = 5;
constexpr int kGroupTable = 7;
constexpr int kGroupPrint = 12;

}  // namespace

// --- Qt events onto the lifecycle ---------------------------------------------------

void TFormView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A spontaneous show comes from the window system, for example after a restore from the taskbar.
  // Only a show asked for by the program runs the whole FormShow, so a restore neither moves the
  // window nor regenerates the drawing.
  if (!event->spontaneous()) ui::RunGuarded([this] { FormShow(); });
}

void TFormView::closeEvent(QCloseEvent* event) {
  event->accept();
  // FormClose does the hiding and gives the slot back. A window already hidden has nothing to give
  // back, and closing_ stops a second close event that arrives while FormClose is still at work.
  if (isVisible() && !closing_) ui::RunGuarded([this] { FormClose(); });
}

void TFormView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Activation changes of a hidden window are dropped, so the hide in FormClose cannot bring the
  // host's active sheet number back to this view.
  if (event->type() != QEvent::ActivationChange || !isVisible()) return;
  if (isActiveWindow())
    ui::RunGuarded([this] { FormActivate(); });
  else
    ui::RunGuarded([this] { FormDeactivate(); });
}

// A wheel that no control of the window took (a list or a spin box scrolls
// itself) zooms the drawing.
void TFormView::wheelEvent(QWheelEvent* event) {
  // Accepted even when nothing zooms, so the event does not travel on to the parent widget.
  event->accept();
  const bool down = event->angleDelta().y() < 0;
  // A purely horizontal turn has a vertical delta of 0 and must not count as a step up.
  if (event->angleDelta().y() != 0) ui::RunGuarded([this, down] { FormMouseWheel(down); });
}

// Serves the widgets this window is installed on as a filter. Their wheel events are taken away,
// sideways ones included, so the watched widget does not scroll while the drawing zooms; other
// events pass to the base class.
bool TFormView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Wheel) return QWidget::eventFilter(watched, event);
  auto* wheel = static_cast<QWheelEvent*>(event);
  const bool down = wheel->angleDelta().y() < 0;
  if (wheel->angleDelta().y() != 0) ui::RunGuarded([this, down] { FormMouseWheel(down); });
  return true;
}

void TFormView::FormMouseWheel(bool down) {
  if (PaneShown()) panes_->WheelZoom(down);
}

void TFormView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The three helpers are used without a null test, so they must exist before the first resize
  // event arrives.
  ui::RunGuarded([this] {
    panes_->PanesResized();
    print_->PanelsResized();
    editor_->PaneResized();
  });
}

// --- lifecycle ------------------------------------------------------------------------

void TFormView::FormShow() {
  viewActive_ = true;
  // FormClose hid this panel. It is shown again before the steps below, since PaneShown reports
  // whether the drawing pane shows.
  PanelAll->show();
  FormShowPlacement();
  const bool plan = IsPlan();
  host_.SetGroupButton(kindOf(viewKind_), true, plan ? view_text::PlanOpenHint : view_text::ProfileOpenHint);
  setWindowTitle(u8(plan ? view_text::PlanCaption : view_text::ProfileCaption));
  if (plan) UpdateCoordinateLabels();
  LoadProjectSettings();
  panes_->LayOutPanes();
  if (RegenerationPending && regeneration_) {
    if (plan)
      regeneration_->RegeneratePlanView(std::nullopt, false);
    else
      regeneration_->RegenerateProfileView(0, 1, 1);
  }
  panes_->PlaceIfNeverPlaced();
  // The two click handlers are called directly to bring the side sections and the pane colour into
  // line with the buttons as they stand. RGPaintClick also stores the colour mode again, unless
  // the program is busy.
  SBKonfiguracjaClick();
  RGPaintClick();
  BPageUp->show();
  BPageDn->show();
  // A docked sheet or the generator may have left the keys off, so each show starts with them on.
  SetNavigationShortcuts(true);
  RepaintView();
}

// Places the window in one of two ways. With sheet docking equal to 1 it fills the second screen,
// or takes its slot when there is one screen or the other view is already visible. With another
// docking value it stays where it was and is only corrected.
void TFormView::FormShowPlacement() {
  const QList<QScreen*> screens = QGuiApplication::screens();
  const QScreen* first = QGuiApplication::primaryScreen();
  // Without a primary screen the sums go on with an assumed 1024 by 768.
  const QRect screen = first ? first->geometry() : QRect(0, 0, 1024, 768);
  if (host_.SheetDocking() == 1) {
    const bool otherShown = other_ && other_->isVisible();
    if (screens.size() > 1 && !otherShown) {
      setGeometry(screens.at(1)->geometry());
      return;
    }
    host_.PlaceSheetForm(kindOf(viewKind_));
    if (!isMaximized()) {
      // The slot value is used as the top of the window's outer frame, at the left edge of the
      // screen.
      ui::MoveFrame(*this, QPoint(0, host_.SheetSlots()[viewKind_]));
      const QMargins frame = ui::FrameMargins(*this);
      // resize sets the inner size, so the frame is taken off first: a screen 1920 wide and
      // borders of 8 on both sides give 1904.
      resize(screen.width() - frame.left() - frame.right(), height());
      // "R" on the button means the sheet is folded, so a docked sheet is unfolded on show. This
      // follows the move because SBTopClick works out the height from y().
      if (SBTop->text() == QStringLiteral("R")) SBTopClick();
      ui::KeepInsideAvailableScreen(*this, host_.SheetTop());
    }
    return;
  }
  // Kept where it was, but pulled back onto the screen.
  int left = x();
  int top = y();
  // On a single screen a corner outside it goes back to 0: a left of 2500 on a width of 1920
  // becomes 0. With more screens such a left can be a real place on a neighbouring one, so only a
  // negative top is corrected.
  if (screens.size() <= 1) {
    if (left < 0 || left > screen.width()) left = 0;
    if (top < 0 || top > screen.height()) top = 0;
  } else if (top < 0) {
    top = 0;
  }
  if (left != x() || top != y()) move(left, top);
  if (!isMaximized()) ui::KeepInsideAvailableScreen(*this, host_.SheetTop());
}

int TFormView::OwnHelpSheetNumber() const {
  // One generator form can serve either view or stand elsewhere, so it counts only while it is
  // shown and docked in this window's own PanelView.
  const bool generatorShown = generator_ && generator_->DockedIn() == PanelView && generator_->PanelShown();
  return ViewHelpSheetNumber(IsPlan(), generatorShown);
}

void TFormView::FormActivate() {
  host_.CloseDesktop();
  const std::int32_t own = viewKind_;
  // The previous sheet is noted before the active one is overwritten, and only when it differs.
  // Otherwise activating this view twice would record the view as its own predecessor, and
  // FormClose would hand the active place back to the window being closed.
  if (host_.ActiveSheetKind() != own) host_.SetPreviousSheetKind(host_.ActiveSheetKind());
  host_.SetActiveSheetKind(own);
  host_.SetSheetNumber(OwnHelpSheetNumber());
  host_.CloseAuxPanels();
  if (links_.SetObjectsFormView) links_.SetObjectsFormView(IsPlan() ? 0 : 1);
  if (PanelAll->isVisible()) RGPaint->setFocus();
}

void TFormView::FormDeactivate() {
  viewActive_ = false;
  // While the help overlay exists the docked panels stay open, so losing activation to it does not
  // close what it may be explaining. The two tests below follow the same rule.
  if (!host_.HelpOverlayExists() && SBOpcje->isChecked()) {
    SBOpcje->setChecked(false);
    // options_ is tested directly instead of calling PlanOptions(), which would make the panel
    // just to hide it.
    if (IsPlan() && options_) options_->PanelOpcje->hide();
    if (!IsPlan()) closeDockedSheet(database::SettingsSheet::DrawingOptions);
  }
  if (!host_.HelpOverlayExists() && SBTabela->isChecked()) {
    SBTabela->setChecked(false);
    closeDockedSheet(database::SettingsSheet::TableConfig);
  }
  if (!host_.HelpOverlayExists() && SBRysunek->isChecked()) {
    SBRysunek->setChecked(false);
    closeDockedSheet(database::SettingsSheet::DrawingConfig);
  }
  // Docking a sheet switched these keys off; with the sheets closed they belong to the drawing
  // again.
  SetNavigationShortcuts(true);
}

void TFormView::FormClose() {
  closing_ = true;
  PanelAll->hide();
  SBDrukuj->setChecked(false);
  print_->HidePanels();
  // The generator is closed only when it is docked here; one docked in the other view is left
  // alone.
  if (generator_ && generator_->DockedIn() == PanelView && generator_->PanelShown()) {
    generator_->FormClose();
    SBGenerator->setChecked(false);
  }
  // The main window's button and the slot of the kind are given back.
  const bool plan = IsPlan();
  host_.SetGroupButton(kindOf(viewKind_), false, plan ? view_text::PlanClosedHint : view_text::ProfileClosedHint);
  forms::ReleaseSheetSlot(host_.SheetSlots(), host_.SheetTop(), kindOf(viewKind_));
  hide();
  // Only a view that is still the active sheet hands the place back to the sheet noted by
  // FormActivate. If another sheet has become active meanwhile, its number stays.
  if (host_.ActiveSheetKind() == viewKind_) host_.SetActiveSheetKind(host_.PreviousSheetKind());
  host_.UpdateMainFormShade();
  closing_ = false;
}

// The button's text is the state itself: "R" while folded, offering to unfold, and "Z" while
// unfolded. Other methods compare that text, so changing the letters means changing them there
// too.
void TFormView::SBTopClick() {
  const QScreen* first = QGuiApplication::primaryScreen();
  const int screenHeight = first ? first->geometry().height() : 768;
  if (SBTop->text() == QStringLiteral("R")) {
    SBTop->setText(QStringLiteral("Z"));
    SBTop->setToolTip(u8("Zwiń"));
    // The heights are the window's outer ones, its frame's top to bottom.
    int h = screenHeight - y() - 25;
    const QList<QScreen*> screens = QGuiApplication::screens();
    QWidget* main = links_.MainWindow ? links_.MainWindow() : nullptr;
    // When the main window starts beyond the right edge of the first screen, the height is
    // measured on the second screen instead.
    if (screens.size() > 1 && main && main->x() > screens.at(0)->geometry().width())
      h = screens.at(1)->geometry().height() - y();
    const QMargins frame = ui::FrameMargins(*this);
    // The limit of 250 applies to the outer height, before the frame is taken off. On a screen
    // 1080 high with y at 100, h is 955, and a frame of 30 above and 8 below leaves an inner
    // height of 917.
    resize(width(), std::max(250, h) - frame.top() - frame.bottom());
  } else {
    SBTop->setText(QStringLiteral("R"));
    SBTop->setToolTip(u8("Rozwiń"));
    resize(width(), host_.SheetHeight());
  }
}

// --- left column and side panels ---------------------------------------------------------

void TFormView::SBKonfiguracjaClick() {
  // Each section follows its own button, so several can be open at once. The handler reads all
  // three states and can therefore be called at any time to refresh the column.
  PanelDane->setVisible(SBDane->isChecked());
  PanelKonfig->setVisible(SBKonfiguracja->isChecked());
  PanelZoom->setVisible(SBSterowanie->isChecked());
  // The side panels stand under the top strip's groups.
  const int sideTop = 2;
  // Only the height is set; the generator panel keeps the x it was given by SBGeneratorClick.
  if (generator_ && generator_->DockedIn() == PanelView) generator_->PanelGenerator->move(generator_->PanelGenerator->x(), sideTop);
  print_->PlacePanels(sideTop);
}

// Closes the side panels of all groups except the given one and opens nothing itself; the caller
// opens its own panel afterwards. A number no group has closes them all, which is how Escape uses
// it with 0.
void TFormView::ShowSidePanel(int groupIndex) {
  // Unchecking is enough here, because the editor button is connected through toggled, and that
  // signal also comes from setChecked.
  if (SBEdytor->isChecked() && groupIndex != kGroupEditor) SBEdytor->setChecked(false);
  if (SBGenerator->isChecked() && groupIndex != kGroupGenerator) {
    // This button and those below are connected through clicked, which setChecked does not emit.
    // Their panels therefore have to be closed by hand next to the unchecking.
    SBGenerator->setChecked(false);
    if (generator_ && generator_->DockedIn() == PanelView) generator_->FormClose();
  }
  if (SBOpcje->isChecked() && groupIndex != kGroupOptions) {
    SBOpcje->setChecked(false);
    if (options_) options_->PanelOpcje->hide();
    if (!IsPlan()) closeDockedSheet(database::SettingsSheet::DrawingOptions);
  }
  if (SBDrukuj->isChecked() && groupIndex != kGroupPrint) {
    SBDrukuj->setChecked(false);
    print_->HidePanels();
  }
  if (SBTabela->isChecked() && groupIndex != kGroupTable) {
    SBTabela->setChecked(false);
    closeDockedSheet(database::SettingsSheet::TableConfig);
  }
  if (SBRysunek->isChecked() && groupIndex != kGroupDrawing) {
    SBRysunek->setChecked(false);
    closeDockedSheet(database::SettingsSheet::DrawingConfig);
  }
}

// The result tells the caller whether there was a sheet to close, which toggleDockedSheet and
// SBOpcjeClick use to decide between closing and opening.
bool TFormView::closeDockedSheet(database::SettingsSheet sheet) {
  if (!links_.SettingsSheetExists || !links_.SettingsSheetExists(sheet)) return false;
  if (links_.CloseSettingsSheet) links_.CloseSettingsSheet(sheet);
  return true;
}

void TFormView::dockSettingsSheet(database::SettingsSheet sheet, QToolButton* button) {
  if (!links_.DockSettingsSheet) return;
  button->setChecked(true);
  // The sheet keeps the callback for as long as it is open. Both pointers turn null if the window
  // or the button is destroyed first, and the callback tests them before use.
  QPointer<TFormView> self(this);
  QPointer<QToolButton> pressed(button);
  links_.DockSettingsSheet(sheet, PanelView, QPoint(PanelST->x(), 0), [self, pressed] {
    if (pressed) pressed->setChecked(false);
    if (!self) return;
    if (self->RGPaint->isVisible()) self->RGPaint->setFocus();
    self->SetNavigationShortcuts(true);
    // The sheet had put its own help number up; the window in use is this
    // one again, so F1 explains it and brings up no closed sheet.
    if (self->isActiveWindow()) self->host_.SetSheetNumber(self->OwnHelpSheetNumber());
  });
  // Off while the sheet is docked, so that its fields receive the arrows, Home, End and the page
  // keys. This stands after the docking because the callback of a sheet closed during it would
  // switch the keys on again.
  SetNavigationShortcuts(false);
}

void TFormView::SBTabelaClick() { toggleDockedSheet(database::SettingsSheet::TableConfig, SBTabela, kGroupTable); }

void TFormView::SBRysunekClick() {
  toggleDockedSheet(database::SettingsSheet::DrawingConfig, SBRysunek, kGroupDrawing);
}

void TFormView::toggleDockedSheet(database::SettingsSheet sheet, QToolButton* button, int groupIndex) {
  if (SBEdytor->isChecked()) SBEdytor->setChecked(false);
  // The sheet's existence decides, not the button: a checkable button has already changed its
  // state by the time clicked arrives. The editor is switched off above in either case.
  if (closeDockedSheet(sheet)) {
    button->setChecked(false);
    return;
  }
  ShowSidePanel(groupIndex);
  dockSettingsSheet(sheet, button);
}

void TFormView::SBOpcjeClick() {
  if (!IsPlan()) {
    if (closeDockedSheet(database::SettingsSheet::DrawingOptions)) {
      SBOpcje->setChecked(false);
      return;
    }
    ShowSidePanel(kGroupOptions);
    dockSettingsSheet(database::SettingsSheet::DrawingOptions, SBOpcje);
    return;
  }
  // The plan has a panel of its own instead of a sheet, so here the button's new state decides:
  // released hides the panel, pressed shows it.
  if (!SBOpcje->isChecked()) {
    if (options_) options_->PanelOpcje->hide();
    return;
  }
  // The first press makes the panel.
  PlanOptionsPanel* options = PlanOptions();
  if (!options) return;
  ShowSidePanel(kGroupOptions);
  SBOpcje->setChecked(true);
  // The controls are filled before the size is adjusted, and the panel is raised last so that it
  // stands above its neighbours in PanelView.
  options->LoadPlanOptionControls();
  options->PanelOpcje->adjustSize();
  options->PanelOpcje->move(2, 2);
  options->PanelOpcje->show();
  options->PanelOpcje->raise();
}

void TFormView::SBGeneratorClick() {
  if (!generator_) return;
  // The form may still be docked in the other view; it is closed there before it can be docked
  // here.
  if (generator_->DockedIn() && generator_->DockedIn() != PanelView && generator_->PanelShown())
    generator_->FormClose();
  if (SBGenerator->isChecked()) {
    ShowSidePanel(kGroupGenerator);
    if (!(generator_->DockedIn() == PanelView && generator_->PanelShown())) {
      generator_->DockInto(PanelView, !IsPlan());
      // Run again because it sets the panel's height under the top strip, which a newly docked
      // panel has not yet been given.
      SBKonfiguracjaClick();
      QFrame* panel = generator_->PanelGenerator;
      // The size is settled first, since the left position below is computed from the panel's
      // width.
      panel->adjustSize();
      const int listWidth = 180;
      panel->move(GeneratorPanelLeft(0, PanelView->width(), panel->width(), listWidth), 2);
      generator_->FormShow();
      SetNavigationShortcuts(false);
      host_.SetSheetNumber(22);
    }
  } else {
    generator_->FormClose();
    SetNavigationShortcuts(true);
    // The generator has just been closed, so the view's own help number is asked for with false.
    host_.SetSheetNumber(ViewHelpSheetNumber(IsPlan(), false));
  }
}

void TFormView::SBRedrawClick() {
  if (regeneration_) {
    if (IsPlan())
      regeneration_->RegeneratePlanView(std::nullopt, true);
    else
      regeneration_->RegenerateProfileView(0, 1, 1);
  }
  print_->RepaintPreview();
  RGPaint->setFocus();
}

void TFormView::RGPaintClick() {
  // A change made by the program while it is busy must not be stored as if the user had chosen it.
  if (busy()) return;
  // With no item selected the index is negative and counts as the first colour.
  const int item = std::max(0, RGPaint->itemIndex());
  if (app_.dmc && app_.dmc->Config.isOpen()) {
    database::BusyScope hold(app_.state);
    database::ConfigSettings& config = app_.dmc->settings();
    // The plan and the profile keep their colour under separate keys, unlike the font, which they
    // share.
    config.setInteger(IsPlan() ? database::cfg::PlanPaintMode : database::cfg::ProfilePaintMode, item);
    config.post();
  }
  applyWindowColour();
}

void TFormView::applyWindowColour() {
  const int item = std::max(0, RGPaint->itemIndex());
  const std::uint32_t rgb = PaneColour(item);
  // The colour is packed as red, green, blue from the high byte down: 0x102030 gives 16, 32 and
  // 48.
  const QColor background((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  for (PaintBox* pane : {PB01, PB02}) pane->SetBackground(background);
  // The cursor depends on the editor button as well as the colour, so the method has to run again
  // when either changes.
  const PaneCursor cursor = PaneCursorFor(SBEdytor->isChecked(), item);
  const Qt::CursorShape shape = cursor == PaneCursor::Hand    ? Qt::PointingHandCursor
                                : cursor == PaneCursor::Arrow ? Qt::ArrowCursor
                                                              : Qt::CrossCursor;
  for (PaintBox* pane : {PB01, PB02}) pane->setCursor(shape);
  RepaintView();
}

void TFormView::ApplyStartupSettings() {
  if (!app_.dmc || !app_.dmc->Config.isOpen()) return;
  const database::ConfigSettings& config = app_.dmc->settings();
  // A face this system lacks (or none kept) leaves the window's own.
  const int face = CmBoxFont->findText(QString::fromStdString(config.text(database::cfg::ViewFontName)));
  if (face >= 0) {
    // currentTextChanged also fires for changes made by code; without the blocker this would run
    // CmBoxFontChange and store the value just read.
    const QSignalBlocker quiet(CmBoxFont);
    CmBoxFont->setCurrentIndex(face);
  }
  const int colour = config.integerOr(IsPlan() ? database::cfg::PlanPaintMode : database::cfg::ProfilePaintMode, 0);
  // A kept number outside the three colours is pulled to the nearest one: 7 becomes 2 and -1
  // becomes 0.
  RGPaint->setItemIndex(std::clamp(colour, 0, 2));
  applyWindowColour();
}

void TFormView::CmBoxFontChange() {
  if (busy()) return;
  const std::string face = CmBoxFont->currentText().toStdString();
  if (app_.dmc && app_.dmc->Config.isOpen()) {
    database::BusyScope hold(app_.state);
    database::ConfigSettings& config = app_.dmc->settings();
    config.setText(database::cfg::ViewFontName, face);
    config.post();
  }
  if (other_) {
    // Setting the other window's list fires its own CmBoxFontChange. The hold is meant for the
    // busy test at its top, so that it does not store the font and pass it back here.
    database::BusyScope hold(app_.state);
    other_->CmBoxFont->setCurrentText(CmBoxFont->currentText());
    other_->RepaintView();
  }
  RepaintView();
}

void TFormView::SetupHelpOverlay(forms::HelpCallouts& callouts) {
  const bool generatorShown = generator_ && generator_->DockedIn() == PanelView && generator_->PanelShown();
  // The callouts are placed in this window's coordinates, so the docked panel's corner is
  // translated from its own. Without a docked generator the point stays at 0, 0.
  const QPoint panel = generatorShown ? generator_->PanelGenerator->mapTo(this, QPoint(0, 0)) : QPoint();
  const ViewHelp help = ViewHelpPage(IsPlan(), generatorShown, panel.x(), panel.y());
  std::array<forms::HelpCallout, forms::kHelpCalloutCount> page;
  // The help page must supply at least kHelpCalloutCount entries, since that many are read.
  for (std::size_t i = 0; i < page.size(); ++i)
    page[i] = {help.callouts[i].text, help.callouts[i].x, help.callouts[i].targetY, help.callouts[i].labelY};
  callouts.AttachCallouts(this);
  host_.SetSheetTitle(help.title);
  callouts.PlaceCallouts(page);
}

void TFormView::SetStatusLine(const std::string& text) {
  const std::string caption = host_.BuildSheetCaption(IsPlan() ? view_text::PlanSheetName : view_text::ProfileSheetName);
  // An empty caption leaves the title as it is, such as the one set by FormShow.
  if (!caption.empty()) setWindowTitle(QString::fromStdString(caption));
  STView1->setText(QString::fromStdString(text));
}

void TFormView::UpdateCoordinateLabels() {
  // Geodetic axes swap the two names, so only the letters change places; the labels themselves
  // stay where they are.
  const bool geodetic = links_.GeodeticXY && links_.GeodeticXY();
  LabelX->setText(geodetic ? QStringLiteral("Y =") : QStringLiteral("X ="));
  LabelY->setText(geodetic ? QStringLiteral("X =") : QStringLiteral("Y ="));
}

// --- menus and shortcuts -----------------------------------------------------------------

void TFormView::buildMenus() {
  // The entries stand in no visible menu, so adding them to the window is what makes their keys
  // work. The window context lets them act wherever the focus is inside it.
  auto entry = [this](const char* name, const char* text) {
    auto* a = new QAction(u8(text), this);
    a->setObjectName(QLatin1String(name));
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);
    return a;
  };
  // The entries from here to ZoomAll1 get no key yet; SetPanShortcuts and SetNavigationShortcuts
  // give and take them. The four with a key set below keep it even while a sheet is docked.
  Lewo1 = entry("Lewo1", "Lewo");
  Prawo1 = entry("Prawo1", "Prawo");
  Gra1 = entry("Gra1", "Góra");
  D1 = entry("D1", "Dół");
  LD1 = entry("LD1", "LM");
  PM1 = entry("PM1", "PM");
  GM1 = entry("GM1", "GM");
  DM1 = entry("DM1", "DM");
  Home1 = entry("Home1", "Home");
  End1 = entry("End1", "End");
  PDown1 = entry("PDown1", "PgDn");
  PUp1 = entry("PUp1", "PgUp");
  LPDown1 = entry("LPDown1", "Ctrl+PgDn");
  LPUp1 = entry("LPUp1", "Ctrl+PgUp");
  ZoomAll1 = entry("ZoomAll1", "Całość");
  Druk1 = entry("Druk1", "Drukuj");
  Druk1->setShortcut(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_P));
  Redraw1 = entry("Redraw1", "Odśwież");
  Redraw1->setShortcut(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_R));
  Generator1 = entry("Generator1", "Generator");
  Generator1->setShortcut(QKeySequence(Qt::Key_F4));
  Escape1 = entry("Escape1", "Escape");
  Escape1->setShortcut(QKeySequence(Qt::Key_Escape));
}

void TFormView::SetPanShortcuts(bool on) {
  const std::pair<QAction*, QKeySequence> keys[] = {
      {Lewo1, QKeySequence(Qt::Key_Left)},
      {Prawo1, QKeySequence(Qt::Key_Right)},
      {Gra1, QKeySequence(Qt::Key_Up)},
      {D1, QKeySequence(Qt::Key_Down)},
      {LD1, QKeySequence(Qt::CTRL | Qt::Key_Left)},
      {PM1, QKeySequence(Qt::CTRL | Qt::Key_Right)},
      {GM1, QKeySequence(Qt::CTRL | Qt::Key_Up)},
      {DM1, QKeySequence(Qt::CTRL | Qt::Key_Down)},
  };
  // An empty sequence removes the key from the action, and the key press then reaches the control
  // with the focus.
  for (const auto& [action, key] : keys) action->setShortcut(on ? key : QKeySequence());
}

// Covers the pan keys too, so a caller that wants the arrows off while the rest stays on must call
// SetPanShortcuts(false) after this one.
void TFormView::SetNavigationShortcuts(bool on) {
  SetPanShortcuts(on);
  const std::pair<QAction*, QKeySequence> keys[] = {
      {Home1, QKeySequence(Qt::Key_Home)},
      {End1, QKeySequence(Qt::Key_End)},
      {PDown1, QKeySequence(Qt::Key_PageDown)},
      {PUp1, QKeySequence(Qt::Key_PageUp)},
      {LPDown1, QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
      {LPUp1, QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
      {ZoomAll1, QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Return)},
  };
  for (const auto& [action, key] : keys) action->setShortcut(on ? key : QKeySequence());
}

// Connects the controls to their handlers. The widgets, the actions and panes_ must have been made
// by then, while the links are tested only when a button is used.
void TFormView::connectHandlers() {
  auto click = [this](QToolButton* b, auto f) {
    // The argument pack swallows the checked flag that clicked sends, so handlers without
    // parameters can be connected.
    connect(b, &QToolButton::clicked, this, ui::Guarded([this, f](auto&&...) { (this->*f)(); }));
  };
  auto act = [this](QAction* a, std::function<void()> f) {
    connect(a, &QAction::triggered, this, ui::Guarded([f = std::move(f)](auto&&...) { f(); }));
  };
  for (QToolButton* b : {SBDane, SBKonfiguracja, SBSterowanie}) click(b, &TFormView::SBKonfiguracjaClick);
  click(SBTop, &TFormView::SBTopClick);
  click(SBGenerator, &TFormView::SBGeneratorClick);
  click(SBRedraw, &TFormView::SBRedrawClick);
  click(SBDrukuj, &TFormView::SBDrukujClick);
  click(SBOpcje, &TFormView::SBOpcjeClick);
  click(SBTabela, &TFormView::SBTabelaClick);
  click(SBRysunek, &TFormView::SBRysunekClick);
  // Pressed, released by a click or by another side panel: the editor on or
  // off.
  connect(SBEdytor, &QToolButton::toggled, this, ui::Guarded([this](bool) { editor_->SBEdytorClick(); }));
  PB01->overlay = [this](QPainter& painter) { editor_->PaintOverlay(painter, Pane::Main); };
  PB02->overlay = [this](QPainter& painter) { editor_->PaintOverlay(painter, Pane::Split); };
  RGPaint->clicked = ui::Guarded([this](int) { RGPaintClick(); });
  connect(CmBoxFont, &QComboBox::currentTextChanged, this, ui::Guarded([this](const QString&) { CmBoxFontChange(); }));
  const std::pair<QToolButton*, int> data[] = {{SpeedButton5, 1}, {SpeedButton6, 2}, {SpeedButton7, 3},
                                               {SpeedButton8, 4}, {SpeedButton9, 5}, {SpeedButton10, 6}};
  for (auto [b, sheet] : data)
    connect(b, &QToolButton::clicked, this, ui::Guarded([this, sheet = sheet](auto&&...) {
              if (links_.OpenSheet) links_.OpenSheet(sheet);
            }));
  const std::pair<QToolButton*, int> restore[] = {{SBPunktPrzywr, 0}, {SBCofnij, 1}, {SBDalej, 2}};
  for (auto [b, action] : restore)
    connect(b, &QToolButton::clicked, this, ui::Guarded([this, action = action](auto&&...) {
              if (links_.RestorePoint) links_.RestorePoint(action);
            }));
  act(Generator1, [this] {
    if (links_.GenerateDrawingFile) links_.GenerateDrawingFile(IsPlan());
  });
  act(Druk1, [this] {
    // The shortcut does not touch the button, so its state is turned by hand and the handler
    // called after it, in the order a real click would follow.
    SBDrukuj->setChecked(!SBDrukuj->isChecked());
    SBDrukujClick();
  });
  // The shortcut runs the handler of the route and boundary choices, not SBRedrawClick, which the
  // button uses.
  act(Redraw1, [this] { RGTrasaClick(); });
  act(Escape1, [this] { ShowSidePanel(0); });
  connect(TimerRefresh, &QTimer::timeout, this, ui::Guarded([this](auto&&...) { panes_->TimerRefreshTick(); }));
  connect(CBSplitter, &QCheckBox::clicked, this, ui::Guarded([this](bool) { panes_->CBSplitterClick(); }));
  panes_->ConnectCommands();

  // The settings strip.
  connect(CmBoxSkalaX, &QComboBox::activated, this, ui::Guarded([this](int) { CmBoxSkalaXChange(); }));
  // activated comes only from a choice by the user, so filling or setting these lists from code
  // does not run the handlers.
  connect(CmBoxRysunek, &QComboBox::activated, this, ui::Guarded([this](int) { CmBoxRysunekChange(); }));
  connect(SkalaY, &QLineEdit::returnPressed, this, ui::Guarded([this] { SkalaYEnter(); }));
  RGTrasa->clicked = ui::Guarded([this](int) { RGTrasaClick(); });
  RGGranica->clicked = ui::Guarded([this](int) { RGTrasaClick(); });
  for (QCheckBox* b : {CBTrasa, CBBiezacy})
    connect(b, &QCheckBox::clicked, this, ui::Guarded([this](bool) { CBTrasaClick(); }));
  connect(CBPZ, &QCheckBox::clicked, this, ui::Guarded([this](bool) { CBPZClick(); }));
  for (QComboBox* c : {static_cast<QComboBox*>(CmBoxPZ1), static_cast<QComboBox*>(CmBoxPZ2)})
    connect(c, &QComboBox::activated, this, ui::Guarded([this](int) { CmBoxPZChange(); }));
  // The range lists are filled each time they are about to drop down, so they show the current
  // content without being refreshed elsewhere.
  CmBoxPZ1->droppingDown = [this] { FillRangeList(true); };
  CmBoxPZ2->droppingDown = [this] { FillRangeList(false); };
  for (QSpinBox* s : {SNrKol, SNrRow})
    connect(s, &QSpinBox::valueChanged, this, ui::Guarded([this, s](int) { SNrChange(s); }));
  // cellChanged is also emitted when code writes a cell, so filling the grid reaches this handler
  // unless the signals are held back.
  connect(DBGrid3, &QTableWidget::cellChanged, this, ui::Guarded([this](int, int column) { ProfileValueEdited(column); }));
  connect(CB1101, &QCheckBox::clicked, this, ui::Guarded([this](bool) { CB1101Click(); }));
  connect(CBInfo, &QCheckBox::clicked, this, ui::Guarded([this](bool) { CBInfoClick(); }));
  // These two only change what is painted over the existing drawing, so a repaint is enough and
  // nothing is generated again.
  for (QCheckBox* b : {CBSiatka, CBPomiar})
    connect(b, &QCheckBox::clicked, this, ui::Guarded([this](bool) { RepaintView(); }));
}

}  // namespace views
