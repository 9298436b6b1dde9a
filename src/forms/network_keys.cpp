/*
 * Maps one key press, together with the grid's state, to a decision that the caller carries out.
 * Alt+Enter is tested first, then the page changes, then the value keys, and the first match
 * returns.
 */
#include "forms/network_keys.h"

namespace forms {
namespace {

namespace pf = profile_field;

// The numbers and names that identify a profile are never copied nor
// switched to automatic.
bool identifying(int field) {
  return field == pf::Profil || field == pf::ID || field == pf::Nr || field == pf::Pkt;
}

}  // namespace

NetworkKeyDecision DecideNetworkKey(const NetworkKeyInput& in) {
  NetworkKeyDecision d;
  const bool laterPage = in.page != NetworkPage::Structure;
  if (in.key == NetworkKey::Down) {
    d.downFlag = true;
    d.swallowWithoutNextProfile = laterPage && in.hasProfiles;
  }
  if (in.alt && in.key == NetworkKey::Enter) {
    d.action = NetworkKeyAction::ToggleAutoAdvance;
    return d;
  }
  // While the table is being edited, Ctrl+Left and Ctrl+Right fall through to the switch below,
  // match no case there and leave the key to the grid.
  if (in.ctrl && !in.tableEditing) {
    const auto go = [&d](NetworkPage page) {
      d.action = NetworkKeyAction::GoToPage;
      d.page = page;
      return d;
    };
    if (in.key == NetworkKey::Right && in.field == pf::Opis1) return go(NetworkPage::Outlets);
    if (in.key == NetworkKey::Right && in.field == pf::Opis2) return go(NetworkPage::Parameters);
    if (in.key == NetworkKey::Left && in.field == pf::Ozn1) return go(NetworkPage::Structure);
    if (in.key == NetworkKey::Left && in.field == pf::Mb) return go(NetworkPage::Outlets);
  }
  // Ctrl+Down reaches this point with downFlag set and perhaps swallowWithoutNextProfile too, so
  // one decision can hold both that condition and a copy action.
  if (!in.ctrl || !laterPage || in.kolektorEmpty || in.field < 0 || identifying(in.field)) return d;
  switch (in.key) {
    case NetworkKey::Enter: d.action = NetworkKeyAction::ToggleAutoValue; break;
    case NetworkKey::Down: d.action = NetworkKeyAction::CopyValue, d.copy = NetworkCopy::Next; break;
    case NetworkKey::Up: d.action = NetworkKeyAction::CopyValue, d.copy = NetworkCopy::Previous; break;
    case NetworkKey::PageDown: d.action = NetworkKeyAction::CopyValue, d.copy = NetworkCopy::RunDown; break;
    case NetworkKey::PageUp: d.action = NetworkKeyAction::CopyValue, d.copy = NetworkCopy::RunUp; break;
    default: break;
  }
  return d;
}

}  // namespace forms
