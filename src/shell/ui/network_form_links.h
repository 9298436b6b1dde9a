#pragma once
// The network structure form's calls into the main window: the network
// kind, the recomputation and refresh after a change of profile, the first
// profile of an empty project, and the plan view: its editor switched off,
// its detail level, its drawing after a profile copy.

#include <memory>

#include "forms/ui/network_form.h"

namespace shell {

class Application;
class TFormMain;

forms::NetworkFormLinks NetworkFormLinksOf(Application& app, TFormMain& main);

// The network form over the application's tables, hosted by the main
// window's sheets.
std::unique_ptr<forms::TFormSiec> CreateNetworkForm(Application& app, TFormMain& main);

}  // namespace shell
