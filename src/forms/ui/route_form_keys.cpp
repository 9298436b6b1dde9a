/*
 * Turns key presses in the route form's grids into calls of the shared route key dispatch and
 * carries out on the form what that dispatch asks for. It also runs the coordinate paste field,
 * from switching it on to applying the pasted text. Each key builds its state afresh from the
 * form's controls, while the tables and program state come from the window context. The
 * constructor hooks into the form and the destructor unhooks, so the form must outlive this
 * object.
 */
#include "forms/ui/route_form_keys.h"

#include <QApplication>

#include <QSignalBlocker>

#include "database/data_modules.h"
#include "forms/route_view.h"
#include "forms/ui/route_form.h"
#include "platform/db/silent_abort.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/event_guard.h"
#include "windows/window_context.h"

namespace forms {

// Modifiers are filled in for every key, but a key outside the switch and A to Z leaves the key
// code at its default.
RouteKeyPress RouteKeyPressOf(const QKeyEvent& event) {
  RouteKeyPress p;
  const Qt::KeyboardModifiers m = event.modifiers();
  p.ctrl = m.testFlag(Qt::ControlModifier);
  p.alt = m.testFlag(Qt::AltModifier);
  p.shift = m.testFlag(Qt::ShiftModifier);
  const int key = event.key();
  switch (key) {
    case Qt::Key_Insert: p.key = RouteKeyCode::Insert; break;
    case Qt::Key_Up: p.key = RouteKeyCode::Up; break;
    case Qt::Key_Down: p.key = RouteKeyCode::Down; break;
    case Qt::Key_PageUp: p.key = RouteKeyCode::PageUp; break;
    case Qt::Key_PageDown: p.key = RouteKeyCode::PageDown; break;
    case Qt::Key_Left: p.key = RouteKeyCode::Left; break;
    case Qt::Key_Right: p.key = RouteKeyCode::Right; break;
    // Qt reports the main Enter key and the keypad one as different codes; both must act alike.
    case Qt::Key_Return:
    case Qt::Key_Enter: p.key = RouteKeyCode::Enter; break;
    default:
      if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        p.key = RouteKeyCode::Letter;
        // Qt's letter codes are consecutive, so Key_C gives 'A' + 2 = 'C'. The letter is a capital
        // whether or not Shift is held.
        p.letter = static_cast<char>('A' + (key - Qt::Key_A));
      }
      break;
  }
  return p;
}

RouteFormKeys::RouteFormKeys(TFormTrasa& form, windows::WindowContext& app, RouteKeyLinks links)
    : form_(form), app_(app), links_(std::move(links)) {
  form_.RouteKeys = [this](ui::DataGrid& grid, QKeyEvent& e, bool& handled) { KeyDown(grid, e, handled); };
  // The form is the context object, so Qt would not drop these when this object goes. The handles
  // are kept for the destructor, since the lambdas capture this.
  connections_ = {
      QObject::connect(form_.MenuXY1, &QAction::triggered, &form_, ui::Guarded([this](bool) { MenuXY1Click(); })),
      QObject::connect(form_.CBEditXY, &QCheckBox::clicked, &form_, ui::Guarded([this](bool) { CBEditXYClick(); })),
      QObject::connect(form_.EditXY, &QLineEdit::textChanged, &form_,
                       ui::Guarded([this](const QString&) { EditXYChange(); })),
      QObject::connect(form_.EditXY, &QLineEdit::editingFinished, &form_, ui::Guarded([this] { EditXYExit(); })),
      // Left untouched the field sends no editingFinished: the focus
      // leaving it hides it all the same, so it covers no row's cells.
      QObject::connect(qApp, &QApplication::focusChanged, &form_, ui::Guarded([this](QWidget* old, QWidget*) {
                         if (old && old == form_.EditXY) EditXYExit();
                       })),
  };
}

RouteFormKeys::~RouteFormKeys() {
  for (const QMetaObject::Connection& c : connections_) QObject::disconnect(c);
  form_.RouteKeys = nullptr;
}

RouteFormData RouteFormKeys::data() {
  database::TDM& dm = *app_.dm;
  return {dm.Trasa,       dm.Profile, dm.Projekty, *app_.dp, app_.state, app_.routeUpdate, app_.computationStatus,
          app_.messages, app_.drawingConfig};
}

// Without a selected field the key stays unhandled. Otherwise handled is only ever raised, so a
// true set earlier by the caller survives.
void RouteFormKeys::KeyDown(ui::DataGrid& grid, QKeyEvent& event, bool& handled) {
  const db::Field* field = grid.selectedField();
  if (!field) return;
  // The form's base keeps the Down flag itself.
  bool down = form_.LastKeyWasDown();
  RouteKeyFormState state{{}, RouteEditCodeOf(field->name()), down};
  state.switches.page = form_.RouteFormPage();
  state.switches.terrainShown = form_.CBTeren->isChecked();
  state.switches.planXY = form_.CBPlanXY->isChecked();
  // An unset link counts as switched off.
  state.switches.geodeticXY = links_.GeodeticXY && links_.GeodeticXY();
  state.switches.pointKind = form_.NewPointKind();
  const RouteKeyResult r = DispatchRouteKey(data(), *this, state, RouteKeyPressOf(event));
  if (r.swallowed) handled = true;
}

void RouteFormKeys::MenuXY1Click() {
  if (!form_.CBPlanXY->isChecked()) return;
  const CoordinateImportStep step =
      CoordinateImportKey(form_.CBEditXY->isChecked(), form_.RouteModelItem() > 0, form_.NewPointKind());
  if (step.switchOn) {
    // setChecked emits no clicked signal, so the handler is called by hand. This press ends here
    // without opening the paste field.
    form_.CBEditXY->setChecked(true);
    CBEditXYClick();
    return;
  }
  // The old hint goes first; the other way round the new one would be taken down at once.
  if (step.hideHint) form_.Host().HideStatusHint();
  if (step.showField) form_.ShowCoordinateImport(true);
  if (!step.hint.empty()) form_.Host().ShowStatusHint(database::HintKind::Suggestion, step.hint);
}

void RouteFormKeys::CBEditXYClick() {
  if (!form_.CBEditXY->isChecked()) {
    db::Dataset& t = app_.dm->Trasa;
    // Only a row still being inserted is dropped; an edit of an existing row is left alone.
    if (t.state() == db::DatasetState::Insert) t.cancel();
    return;
  }
  const CoordinateImportStep step = CoordinateImportSwitchedOn(form_.CBTeren->isChecked(), form_.NewPointKind());
  if (step.checkTerrain) {
    form_.CBTeren->setChecked(true);
    form_.CBTerenClick();
  }
  form_.Host().ShowStatusHint(database::HintKind::Suggestion, step.hint);
}

void RouteFormKeys::hidePasteField() {
  // Without the blocker, clear() would run EditXYChange, which would take the emptied text for a
  // paste and report it to the form.
  const QSignalBlocker quiet(form_.EditXY);
  form_.EditXY->clear();
  form_.ShowCoordinateImport(false);
}

// Runs on the first change of the text, so the whole line has to arrive in one paste. While
// BusyFlag is set the text is neither read nor cleared.
void RouteFormKeys::EditXYChange() {
  if (app_.state.BusyFlag) return;
  // Runs on leaving the scope, also when the text is unusable or applying it throws, so the field
  // never stays open over the grid. The text has been read by then. A destructor is noexcept by
  // default, so these steps must let no exception out.
  struct Always {
    RouteFormKeys& keys;
    ~Always() {
      keys.form_.PrepareActiveSheet();
      keys.hidePasteField();
      keys.form_.CoordinatesPasted();
    }
  } always{*this};
  const PastedXY xy = ParsePastedCoordinates(form_.EditXY->text().toStdString());
  database::RouteUpdate* update = links_.RouteUpdate ? links_.RouteUpdate() : nullptr;
  if (xy.usable() && update) ApplyPastedCoordinates(data(), *update, form_.NewPointKind(), xy);
}

void RouteFormKeys::EditXYExit() {
  // One exit can arrive twice, through editingFinished and focusChanged; the second finds the
  // field hidden and does nothing.
  if (form_.EditXY->isVisible()) hidePasteField();
}

void RouteFormKeys::MarkAutoValues() { form_.MarkAutoValues(); }

void RouteFormKeys::SelectPage(database::RoutePage page) {
  // Every page value other than Nodes leads to the first tab.
  form_.PageControl1->setCurrentIndex(page == database::RoutePage::Nodes ? 1 : 0);
}

void RouteFormKeys::PrepareActiveSheet() { form_.PrepareActiveSheet(); }
void RouteFormKeys::RefreshHelpOverlay() { form_.SetupRouteHelp(); }

// The dispatch has just named the focused field in the edit code: it is the
// column the shortcut works on.
bool RouteFormKeys::CatalogueShortcut(char letter, const std::string& computedType) {
  windows::CataloguePicks& picks = app_.cataloguePicks;
  picks.SetMenuContext(windows::menu_context::Route);
  return picks.ArmaturaShortcut(app_.routeUpdate.EditCode, true, computedType, {letter, true});
}

void RouteFormKeys::ToggleAutoAdvance() { form_.Host().ToggleAutoAdvance(SheetKind::Route); }
bool RouteFormKeys::ConfirmCopyDown() { return form_.Host().ConfirmCopyDown(); }
bool RouteFormKeys::ConfirmCopyUp() { return form_.Host().ConfirmCopyUp(); }

void RouteFormKeys::RecomputeAllProfiles() {
  // An unset link makes the request do nothing, here and in the recompute after a copy.
  if (links_.RecomputeAllProfiles) links_.RecomputeAllProfiles();
}
void RouteFormKeys::RecomputeProfileAfterCopy() {
  if (links_.RecomputeProfileAfterCopy) links_.RecomputeProfileAfterCopy();
}

}  // namespace forms
