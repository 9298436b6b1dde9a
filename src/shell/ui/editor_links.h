#pragma once
// The graphical editors of the preview windows joined to the application:
// their context (the data modules, the configuration, the hints, the route
// update, the catalogues and the data forms that follow the editor) and
// their entry grids as the catalogue picks fill them.

namespace shell {

class Application;
struct StartupForms;

void LinkPreviewEditors(Application& app, StartupForms& forms);
void UnlinkPreviewEditors(Application& app, StartupForms& forms);

}  // namespace shell
