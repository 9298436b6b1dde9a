/*
 * Settles one key press by testing it in a fixed order: refusals for Insert and Down, catalogue
 * shortcuts, page changes, then the value keys. The first rule that settles the key returns, so
 * moving a test changes which one wins. State is left for others on the way: downKey is set before
 * a refusal can return, while EditCode is stored after the Insert and Down refusals and keeps its
 * old value when one of them applies.
 */
#include "forms/route_keys.h"

#include "forms/route_copy.h"

namespace forms {

namespace f = route_field;
using database::RoutePage;

int LastCourseColumnField(const RouteFormSwitches& s) {
  if (!s.planXY) return f::OPZ;
  return s.geodeticXY ? f::X : f::Y;
}

namespace {

// Whether the user's route row is the last record of the whole route,
// terrain points included.
bool onLastRecord(const RouteFormData& d) {
  // Moves the TrasaAll cursor: it is sought to the row's N10 number and stepped on once, and
  // reaching the end means that nothing follows.
  db::Dataset& all = d.dp.TrasaAll;
  d.dp.SeekRouteRecordByNr(static_cast<std::int32_t>(d.trasa.field("N10").asInteger()));
  if (all.eof()) return false;
  all.next();
  return all.eof();
}

bool isCopyKey(RouteKeyCode k) {
  return k == RouteKeyCode::Up || k == RouteKeyCode::Down || k == RouteKeyCode::PageUp ||
         k == RouteKeyCode::PageDown;
}

CopyKey copyKeyOf(RouteKeyCode k) {
  switch (k) {
    case RouteKeyCode::Up: return CopyKey::Up;
    case RouteKeyCode::PageUp: return CopyKey::PageUp;
    case RouteKeyCode::PageDown: return CopyKey::PageDown;
    // The caller tests isCopyKey first, so Down is the one key that gets here.
    default: return CopyKey::Down;
  }
}

}  // namespace

RouteKeyResult DispatchRouteKey(const RouteFormData& d, RouteKeyHost& host, RouteKeyFormState& form,
                                const RouteKeyPress& press) {
  db::Dataset& t = d.trasa;
  const RouteFormSwitches& sw = form.switches;
  RouteKeyResult result;
  if (d.profile.isEditing()) d.profile.post();

  if (press.key == RouteKeyCode::Insert) {
    // Nothing goes in before the route's first point.
    d.dp.LocateWorkProject();
    d.dp.LocateWorkProfile();
    d.dp.LocateRouteNodeByMb(t.field("N8").asFloat());
    db::Dataset& pom = d.dp.TrasaPom;
    pom.prior();
    if (pom.bof()) return {true, false};
  }

  if (press.key == RouteKeyCode::Down) {
    form.downKey = true;
    // On the last record Ctrl+Down is refused on each page; a plain Down is refused when the page
    // is not PRZEBIEG and the row is a node.
    if (!t.isEmpty() && onLastRecord(d) &&
        (press.ctrl || (sw.page != RoutePage::Course && !IsTerrainPoint(t))))
      return {true, false};
  } else {
    form.downKey = false;
  }

  const int n = form.focusedField;
  d.route.EditCode = n;

  if (sw.page == RoutePage::Nodes && (n == f::Typ || n == f::Rodz) && press.ctrlAlone() &&
      press.key == RouteKeyCode::Letter &&
      host.CatalogueShortcut(press.letter, t.field(RouteKeyFieldName(f::TypAuto)).asString()))
    return {true, false};

  // While the row is being edited, Ctrl+Left and Ctrl+Right change no page and are not swallowed.
  if (!t.isEditing()) {
    host.MarkAutoValues();
    if (press.ctrlAlone() && (press.key == RouteKeyCode::Right || press.key == RouteKeyCode::Left)) {
      if (press.key == RouteKeyCode::Right && sw.page == RoutePage::Course && n == LastCourseColumnField(sw)) {
        host.SelectPage(RoutePage::Nodes);
        result.pageChanged = true;
      } else if (press.key == RouteKeyCode::Left && sw.page == RoutePage::Nodes && n == f::Typ) {
        host.SelectPage(RoutePage::Course);
        result.pageChanged = true;
      }
      host.PrepareActiveSheet();
      host.RefreshHelpOverlay();
      // The grid the key came from is no longer the active one.
      if (result.pageChanged) result.swallowed = true;
    }
  }

  d.window.ViewRegenerationHeld = 0;

  if (press.ctrlAlone()) {
    if (n == f::Pkt && !sw.terrainShown && (press.key == RouteKeyCode::Up || press.key == RouteKeyCode::Down)) {
      StepPointName(d, press.key == RouteKeyCode::Down);
      return {true, result.pageChanged};
    }
    // Fields numbered below RC1 skip both the toggle and the copy, and the key is not swallowed.
    if (n >= f::RC1) {
      if (press.key == RouteKeyCode::Enter) {
        ToggleRouteAutoValue(d, n);
        return {true, result.pageChanged};
      }
      if (isCopyKey(press.key)) {
        CopyRouteValue(d, host, n, copyKeyOf(press.key));
        return {true, result.pageChanged};
      }
    }
  }

  if (press.altAlone() && press.key == RouteKeyCode::Enter) {
    host.ToggleAutoAdvance();
    return {true, result.pageChanged};
  }
  return result;
}

}  // namespace forms
