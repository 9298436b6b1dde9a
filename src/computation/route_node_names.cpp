/*
 * Tests a node name by walking the project's nodes until the same N11 turns up. Each refusal shows
 * its own message, and the walk leaves the cursor where it stopped.
 */
#include "computation/route_node_names.h"

#include "database/work_cursors.h"

namespace computation {

bool RouteNodeNames::CheckNodeNameUnique(const std::string& name) {
  if (name.empty()) {
    messages_.ShowMessageBox("Nieodpowiednia wartość!", "Wymagana jest niepowtarzalna nazwa punktu węzłowego",
                             "we wszystkich profilach aktualnego projektu", database::MessageLogging::NotLogged);
    return false;
  }
  // Compared before the walk, which would otherwise meet the edited node's own stored record and
  // refuse it.
  if (name == state_.snapshot[1].Pkt) return true;
  for (nodes_.first(); !nodes_.eof(); nodes_.next()) {
    if (nodes_.field("N11").asString() != name) continue;
    messages_.ShowMessageBox("Nieodpowiednia wartość!", "Powtórzenie nazwy punktu węzłowego w ramach jednego projektu",
                             "Podany punkt " + name + " jest już określony w profilu: " +
                                 database::ProfileLabelOf(nodes_),
                             database::MessageLogging::NotLogged);
    return false;
  }
  return true;
}

}  // namespace computation
