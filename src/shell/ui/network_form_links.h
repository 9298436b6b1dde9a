#pragma once
// The network structure form's calls into the main window: the network
// kind, the recomputation and refresh after a change of profile, the first
// profile of an empty project. The previews are not built: their calls
// (plan regeneration, the plan editor, its detail level) do nothing.

#include "forms/ui/network_form.h"

namespace shell {

class TFormMain;

forms::NetworkFormLinks NetworkFormLinksOf(TFormMain& main);

}  // namespace shell
