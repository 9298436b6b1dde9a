/*
 * Turns the window's commands, mouse events and option controls into changes of one Viewport, and
 * draws both panes from it. Pan and zoom commands first copy the widgets' sizes into the viewport,
 * then change it and end in changed(), which asks for a repaint and redraws the print preview.
 * RequestRepaint merely starts a timer; TimerRefreshTick renders the panes into images that the
 * paint boxes keep. RenderPage draws the main pane's view on a page with settings read the same
 * way. A mouse press the editor does not take starts a window zoom or a drag, which move and
 * release then carry on.
 */
#include "views/ui/view_panes.h"

#include <QMouseEvent>
#include <algorithm>
#include <QWheelEvent>

#include "database/data_modules.h"
#include "database/option_bits.h"
#include "output/ui/generator_form.h"
#include "platform/ui/event_guard.h"
#include "views/ui/editor_panel.h"
#include "windows/screen_colours.h"
#include "windows/window_context.h"
#include "views/ui/painter_canvas.h"
#include "views/ui/print_panel.h"
#include "views/ui/view_window.h"

namespace views {

namespace {

QColor toQColor(Rgb c) { return QColor(c.red(), c.green(), c.blue()); }

PaneSize sizeOf(const QWidget* w, bool shown = true) {
  // A hidden widget keeps its old size, so a pane not shown is given the default PaneSize instead.
  if (!shown) return {};
  return {w->width(), w->height()};
}

}  // namespace

ViewPanes::ViewPanes(TFormView& window, windows::WindowContext& app) : w_(window), app_(app) {
  viewport_.ViewKind = window.ViewKind();
}

void ViewPanes::ConnectCommands() {
  TFormView& w = w_;
  auto act = [&w](QAction* a, std::function<void()> f) {
    // The window is the connection's context: Qt drops the connection when the window is
    // destroyed.
    QObject::connect(a, &QAction::triggered, &w, ui::Guarded([f = std::move(f)](auto&&...) { f(); }));
  };
  auto click = [&w](QToolButton* b, std::function<void()> f) {
    QObject::connect(b, &QToolButton::clicked, &w, ui::Guarded([f = std::move(f)](auto&&...) { f(); }));
  };
  act(w.Lewo1, [this] { Pan(-1, kPanDivisor, 0); });
  act(w.Prawo1, [this] { Pan(1, kPanDivisor, 0); });
  act(w.Gra1, [this] { Pan(0, kPanDivisor, 1); });
  act(w.D1, [this] { Pan(0, kPanDivisor, -1); });
  act(w.LD1, [this] { Pan(-1, kFinePanDivisor, 0); });
  act(w.PM1, [this] { Pan(1, kFinePanDivisor, 0); });
  act(w.GM1, [this] { Pan(0, kFinePanDivisor, 1); });
  act(w.DM1, [this] { Pan(0, kFinePanDivisor, -1); });
  act(w.PUp1, [this] { Zoom(kZoomInStep); });
  act(w.PDown1, [this] { Zoom(kZoomOutStep); });
  act(w.LPUp1, [this] { Zoom(kFineZoomInStep); });
  act(w.LPDown1, [this] { Zoom(kFineZoomOutStep); });
  act(w.Home1, [this] { ToLeftEdge(); });
  act(w.End1, [this] { ToRightEdge(); });
  act(w.ZoomAll1, [this] { ZoomAll(); });
  click(w.SpeedButton3, [this] { Pan(-1, kPanDivisor, 0); });
  click(w.SpeedButton4, [this] { Pan(1, kPanDivisor, 0); });
  click(w.SpeedButton1, [this] { Pan(0, kPanDivisor, 1); });
  click(w.SpeedButton2, [this] { Pan(0, kPanDivisor, -1); });
  click(w.BPageUp, [this] { Zoom(kZoomInStep); });
  click(w.BPageDn, [this] { Zoom(kZoomOutStep); });
  click(w.BBProfilAll, [this] { ZoomAll(); });

  // Owned by the window, which deletes it.
  PopupMenu1 = new QMenu(&w);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  auto popup = [this](const char* text, std::function<void()> f) {
    QAction* a = PopupMenu1->addAction(QString::fromUtf8(text));
    QObject::connect(a, &QAction::triggered, &w_, ui::Guarded([f = std::move(f)](auto&&...) { f(); }));
    return a;
  };
  popup("Całość            <Shift + Ctrl + Enter>", [this] { ZoomAll(); });
  // Just toggles CBZoom; press() reads it, and while it is checked a left drag marks the area to
  // zoom to without Ctrl.
  QAction* window = popup("Wskazanie obszaru  <Ctrl + M.Left>", [this] { w_.CBZoom->toggle(); });
  window->setObjectName(QStringLiteral("OknoMenu"));
  popup("Powiększenie           <Pg Up>", [this] { Zoom(kZoomInStep); });
  popup("Pomniejszenie          <Pg Dn>", [this] { Zoom(kZoomOutStep); });
  popup("Lewy brzeg profilu    <Home>", [this] { ToLeftEdge(); });
  popup("Prawy brzeg profilu   <End>", [this] { ToRightEdge(); });
  popup("Drukuj                       <Shift + Ctrl + P>", [this] { w_.Druk1->trigger(); });

  QObject::connect(w.Splitter1, &QSplitter::splitterMoved, &w, ui::Guarded([this](int, int) {
                     // The split pane keeps at least 100 pixels and continues the
                     // main pane downward.
                     LayOutPanes();
                     viewport_.ContinueSplitPane();
                     RequestRepaint();
                   }));
  const std::pair<PaintBox*, Pane> panes[] = {{w.PB01, Pane::Main}, {w.PB02, Pane::Split}};
  for (auto [box, pane] : panes) {
    // The captures copy `box` and `pane` under their own names, because a C++17 lambda cannot
    // capture structured bindings directly. Copies are needed: the handlers outlive the loop.
    box->paintRequested = [this, box = box] {
      // An exposed pane shows its picture; only a new size renders anew.
      if (box->Picture().size() != box->size()) RequestRepaint();
    };
    box->mousePressed = [this, pane = pane](QMouseEvent* e) { press(e, pane); };
    box->mouseMoved = [this, pane = pane](QMouseEvent* e) { move(e, pane); };
    box->mouseReleased = [this, pane = pane](QMouseEvent* e) { release(e, pane); };
    box->wheelTurned = [this](QWheelEvent* e) { wheel(e); };
    box->mouseDoubleClicked = [this, pane = pane](QMouseEvent* e) { w_.Editor().MouseDoubleClick(e, pane); };
  }
}

// The viewport holds its own copy of the panes' sizes, so this must run before a command computes
// with them.
void ViewPanes::LayOutPanes() {
  viewport_.SplitShown = w_.CBSplitter->isChecked();
  viewport_.SetPaneSizes(sizeOf(w_.PanelView), sizeOf(w_.PanelView1), sizeOf(w_.PanelView2, viewport_.SplitShown));
}

void ViewPanes::PanesResized() {
  if (!w_.isVisible()) return;
  LayOutPanes();
  RequestRepaint();
}

void ViewPanes::PlaceIfNeverPlaced() {
  // A scale of -1 marks a viewport never placed. Any other value means there is already a view,
  // which must not be reset.
  if (viewport_.PixelsPerUnit != -1.0) return;
  UpdateDrawingScale();
  ComputeExtents(true, true);
  viewport_.UpdatePixelScale();
  if (viewport_.PanelView1.usable()) viewport_.ZoomAll(w_.Store());
}

void ViewPanes::RequestRepaint() {
  if (!w_.isVisible()) return;
  // Without an open, non-empty project table the old pictures are cleared at once and no rendering
  // is scheduled.
  if (!app_.dm || !app_.dm->Projekty.isOpen() || app_.dm->Projekty.isEmpty()) {
    // Nothing to draw: the panes show their window colour.
    w_.PB01->SetPicture(QImage());
    w_.PB02->SetPicture(QImage());
    return;
  }
  // Starting a running timer begins its interval again, so a quick series of requests ends in one
  // rendering.
  w_.TimerRefresh->start();
}

void ViewPanes::TimerRefreshTick() {
  // Stopped first, so that one request gives one rendering even if the timer repeats.
  w_.TimerRefresh->stop();
  LayOutPanes();
  w_.PB01->SetPicture(renderPane(Pane::Main, w_.PB01->size()));
  if (w_.CBSplitter->isChecked()) w_.PB02->SetPicture(renderPane(Pane::Split, w_.PB02->size()));
}

QImage ViewPanes::renderPane(Pane pane, QSize size) const {
  if (size.isEmpty()) return {};
  const RenderSettings settings = Settings();
  QImage image(size, QImage::Format_RGB32);
  image.fill(toQColor(windows::WindowBackground(settings.window)));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  {
    // This canvas reuses the texts shaped in earlier repaints; the one in RenderPage is made
    // without that store.
    PainterCanvas canvas(painter, &textLayouts_);
    RenderView(w_.Store(), viewport_, pane, canvas, settings);
    // Drawn after the view, so the frame and the grid lie over it. RenderPage does not make this
    // call.
    DrawFrameAndGrid(w_.Store(), viewport_, pane, canvas, settings);
  }
  return image;
}

void ViewPanes::RenderPage(QPainter& painter, const PrintTarget& target, QSize page) const {
  RenderSettings settings = Settings();
  // Points to the caller's target, which must live as long as this call; the settings do not
  // outlive it.
  settings.print = &target;
  // Saved and restored so that the clip to the page does not stay on the caller's painter.
  painter.save();
  painter.setClipRect(QRect(QPoint(0, 0), page));
  {
    PainterCanvas canvas(painter);
    // A page shows the main pane's view whether or not the window is split.
    RenderView(w_.Store(), viewport_, Pane::Main, canvas, settings);
  }
  painter.restore();
}

RenderSettings ViewPanes::Settings() const {
  RenderSettings s;
  const database::DrawingConfig& config = app_.drawingConfig;
  // The layers, the text styles and the DXF data are passed as pointers to live objects, so the
  // settings are read anew for each drawing and should not be kept.
  s.layers = &config.layerTable;
  s.textStyles = &config.textStyleTable;
  namespace frame = database::option::distance_row;
  s.frameHeight = config.optionDistances[frame::kHeight];
  s.innerMargin = config.optionDistances[frame::kMargin];
  s.sheetWidth = config.optionDistances[frame::kSheetWidth];
  s.profileStartX = profileStartX;
  s.sheetBottomY = sheetBottomY;
  // An index outside 0 to 2, such as -1 for no choice, is brought into range before the cast.
  s.window = static_cast<windows::WindowColour>(std::clamp(w_.RGPaint->itemIndex(), 0, 2));
  s.fontFace = w_.CmBoxFont->currentText().toStdString();
  s.grid = w_.CBSiatka->isChecked();
  s.withConnections = w_.CBPZ->isChecked();
  s.variantRoute = !w_.IsPlan() && w_.CBTrasa->isChecked();
  // A callback that was not set counts as false.
  s.explicitProfileList = explicitProfileList && explicitProfileList();
  s.editorOn = w_.SBEdytor->isChecked();
  s.editorTableItem = std::max(0, w_.Editor().RGTabela->itemIndex());
  s.detailLevel = std::max(0, w_.CmBoxRysunek->currentIndex());
  s.routeScope = std::max(0, w_.RGTrasa->itemIndex());
  s.dxf = &w_.DxfData();
  // With the table missing, closed or empty the current project keeps its default; the profile
  // below is treated the same way.
  if (app_.dm && app_.dm->Projekty.isOpen() && !app_.dm->Projekty.isEmpty())
    s.currentProject = static_cast<std::int32_t>(app_.dm->Projekty.field("N0").asInteger());
  if (app_.dm && app_.dm->Profile.isOpen() && !app_.dm->Profile.isEmpty()) {
    db::Dataset& p = app_.dm->Profile;
    s.currentProfile = {static_cast<std::int32_t>(p.field("N1").asInteger()),
                        static_cast<std::int32_t>(p.field("N2").asInteger()),
                        static_cast<std::int32_t>(p.field("N3").asInteger())};
  }
  return s;
}

void ViewPanes::CBSplitterClick() {
  const bool on = w_.CBSplitter->isChecked();
  w_.PanelView2->setVisible(on);
  // Handle 1 is the bar between the two panes; Qt keeps handle 0 hidden.
  w_.Splitter1->handle(1)->setVisible(on);
  // The first showing splits the height in two, 601 into 301 and 300. Later ones leave the sizes
  // alone, so the user's own division is not overwritten.
  if (on && !splitInitialised_) {
    splitInitialised_ = true;
    const int half = w_.PanelView->height() / 2;
    w_.Splitter1->setSizes({w_.PanelView->height() - half, half});
  }
  LayOutPanes();
  // Needs the sizes just laid out, since the split pane begins where the main pane ends.
  if (on) viewport_.ContinueSplitPane();
  RequestRepaint();
}

void ViewPanes::UpdateDrawingScale(bool generator, int generatorScaleItem) {
  DrawingScaleInputs in;
  in.scaleListItem = w_.CmBoxSkalaX->currentIndex();
  in.generator = generator;
  in.generatorScaleItem = generatorScaleItem;
  // With ProjektyPom missing, closed or empty both denominators keep the defaults of the inputs.
  if (app_.dp && app_.dp->ProjektyPom.isOpen() && !app_.dp->ProjektyPom.isEmpty()) {
    in.horizontalDenominator = app_.dp->ProjektyPom.field("N15").asFloat();
    in.verticalDenominator = app_.dp->ProjektyPom.field("N16").asFloat();
  }
  viewport_.UpdateDrawingScale(in);
}

void ViewPanes::ComputeExtents(bool x, bool y) { viewport_.ComputeExtents(w_.Store(), x, y); }

void ViewPanes::changed(bool placementChanged) {
  // A new placement ends the window zoom mode, so the next left drag no longer marks an area.
  if (placementChanged) w_.CBZoom->setChecked(false);
  RequestRepaint();
  // The preview is drawn at once, while the panes wait for the timer.
  w_.Printing().RepaintPreview();
}

void ViewPanes::Pan(int dx, int divisor, int dy) {
  LayOutPanes();
  viewport_.PanView(false, dx, divisor, dy);
  // A pan passes false, so the window zoom mode stays on.
  changed(false);
}

void ViewPanes::Zoom(int step) {
  LayOutPanes();
  changed(viewport_.ZoomView(step));
}

void ViewPanes::ToLeftEdge() {
  LayOutPanes();
  changed(viewport_.ToLeftEdge());
}

void ViewPanes::ToRightEdge() {
  LayOutPanes();
  changed(viewport_.ToRightEdge());
}

void ViewPanes::ZoomAll() {
  LayOutPanes();
  // The editor's panel lies over the top of the main pane: the drawing is
  // fitted below it, where it can be seen and pointed at.
  const QWidget* editor = w_.Editor().EdycjaScroller;
  int covered = 0;
  // The editor's geometry is relative to its parent, so it can be compared with the pane only when
  // that parent is PanelView. bottom() is the last row inside, hence the + 1: an editor from y =
  // 0, 80 high, over a pane at y = 20 covers 79 + 1 - 20 = 60 pixels.
  if (editor && editor->isVisible() && editor->parentWidget() == w_.PanelView && w_.PanelView1->isVisible())
    covered = editor->geometry().bottom() + 1 - w_.PanelView1->mapTo(w_.PanelView, QPoint(0, 0)).y();
  // An editor that ends above the pane gives a negative number, which counts as nothing covered.
  viewport_.CoveredTop = std::max(0, covered);
  changed(viewport_.ZoomAll(w_.Store()));
}

// --- mouse ------------------------------------------------------------------------------

void ViewPanes::wheel(QWheelEvent* event) {
  const QPoint at = event->position().toPoint();
  // Stored before the zoom, since WheelZoom is given no position.
  viewport_.LastMouseX = at.x();
  viewport_.LastMouseY = at.y();
  WheelZoom(event->angleDelta().y() < 0);
}

void ViewPanes::WheelZoom(bool down) {
  LayOutPanes();
  changed(viewport_.ZoomView(down ? kWheelZoomOutStep : kWheelZoomInStep));
}

void ViewPanes::press(QMouseEvent* event, Pane pane) {
  if (event->button() == Qt::RightButton) {
    // While the editor is on the pane's popup menu is the editor's.
    (w_.Editor().On() ? w_.Editor().EditMenu : PopupMenu1)->popup(event->globalPosition().toPoint());
    return;
  }
  // The editor is asked first; a press it takes starts neither a zoom nor a drag.
  if (w_.Editor().MousePress(event, pane)) return;
  const bool middle = event->button() == Qt::MiddleButton;
  if (event->button() != Qt::LeftButton && !middle) return;
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  if (!ctrl && !w_.CBZoom->isChecked()) w_.Editor().MeasureFrom(event->position().toPoint(), pane);
  // The middle button does not mark an area, even with Ctrl or in zoom mode, and goes on to drag
  // the drawing.
  if (!middle && (w_.CBZoom->isChecked() || ctrl)) {
    zoomWindow_ = true;
    zoomFrom_ = event->position().toPoint();
    return;
  }
  // With the editor on the left button points: only the middle button and
  // Shift+left move the drawing.
  if (w_.Editor().On() && !middle && !shift) return;
  dragging_ = true;
  panStarting_ = true;
  // Shift with the left button moves the drawing pixel for pixel; otherwise 10 pixels of the mouse
  // move it by 50.
  panFactor_ = shift && !middle ? 1 : 5;
  dragFrom_ = event->position().toPoint();
}

void ViewPanes::move(QMouseEvent* event, Pane pane) {
  const QPoint at = event->position().toPoint();
  viewport_.LastMouseX = at.x();
  viewport_.LastMouseY = at.y();
  w_.ProfileTakesFocusFromMainWindow();
  // With no button held the editor's button follows the zoom mode again, which also turns it back
  // on after a drag has disabled it.
  if (event->buttons() == Qt::NoButton) w_.SBEdytor->setEnabled(!w_.CBZoom->isChecked());
  // The editor gets no moves during a drag, but the cursor's status below is updated either way.
  const bool editorTook = !dragging_ && w_.Editor().MouseMove(event, pane);
  w_.Editor().ShowCursorStatus(at, pane);
  if (editorTook || !dragging_) return;
  // The first move after the press only sets the starting point, so the drawing does not jump by
  // the distance between the two events.
  if (panStarting_) {
    panStarting_ = false;
    dragFrom_ = at;
    return;
  }
  // While the drawing moves the editor waits: its button is off and its
  // panel out of the way.
  w_.SBEdytor->setEnabled(false);
  if (w_.Editor().On()) w_.Editor().ShowPanel(false);
  // Both panes follow, so the split pane stays continuous.
  const QPoint d = (at - dragFrom_) * panFactor_;
  // Each move counts from the one before, so the same distance is not added twice.
  dragFrom_ = at;
  viewport_.ViewOriginX += d.x();
  viewport_.ViewOriginY += d.y();
  viewport_.SplitOriginY += d.y();
  RequestRepaint();
}

void ViewPanes::PreviewMouseMove(QMouseEvent* event, double toPane) {
  const QPointF at = event->position() * toPane;
  // The event is rebuilt with a position in pane pixels; the buttons, modifiers and global
  // position stay, so move() treats it like one from the main pane.
  QMouseEvent onPane(event->type(), at, event->globalPosition(), event->button(), event->buttons(),
                     event->modifiers());
  move(&onPane, Pane::Main);
}

void ViewPanes::release(QMouseEvent* event, Pane pane) {
  // The editor is offered the release only if neither a drag nor a window zoom is under way.
  if (!dragging_ && !zoomWindow_ && w_.Editor().MouseRelease(event, pane)) return;
  if (zoomWindow_ && event->button() == Qt::LeftButton) {
    zoomWindow_ = false;
    const QPoint to = event->position().toPoint();
    // Up to 4 pixels counts as a click and zooms nothing: from (10, 10) to (12, 12) is 4, to (13,
    // 12) is 5 and zooms.
    if ((to - zoomFrom_).manhattanLength() > 4) {
      LayOutPanes();
      changed(viewport_.ZoomToWindow(pane, {static_cast<long double>(zoomFrom_.x()), static_cast<long double>(zoomFrom_.y())},
                                     {static_cast<long double>(to.x()), static_cast<long double>(to.y())}));
    }
    return;
  }
  if (dragging_) {
    dragging_ = false;
    // Brings back the panel that move() put away during the drag.
    if (w_.Editor().On()) w_.Editor().ShowPanel(true);
    // During the drag only the panes were repainted; the preview catches up here.
    w_.Printing().RepaintPreview();
  }
}

}  // namespace views
