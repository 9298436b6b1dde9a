#pragma once
// The diagnostic pass after every open and append: drawing configuration
// restored where a project lacks it, the start of every route checked, and
// the fields a project file does not hold rebuilt for every profile,
// ending with a recomputation of every profile read.

#include <cstdint>

#include "database/drawing_config.h"
#include "database/project_file_format.h"
#include "database/services/file_diagnostics_services.h"
#include "database/services/message_service.h"
#include "database/services/project_file_window.h"
#include "database/services/wait_notice.h"

namespace database {

struct FileDiagnosticsContext {
  ProjectFileContext& file;
  MessageService& messages;
  WaitNotice& wait;
  ProjectFileWindow& window;
  FileDiagnosticsWindow& range;
  FileDiagnosticsComputation& computation;
  // Filled with the defaults of a project's network kind when its rows are
  // restored.
  DrawingConfig& drawingConfig;
};

// Projects before position `first` in project order are left alone (an
// append passes the number of projects the topic had before).
void DiagnoseProjectFile(FileDiagnosticsContext& ctx, int first);

// The work profile's route (TrasaPom) starts consistently: at most one
// record, or the second record's chainage equals its segment length
// recomputed from the coordinates (both scaled to whole numbers). TrasaPom
// stays on the second record.
bool CheckRouteStart(TDP& dp, FileDiagnosticsComputation& computation);

// SK1..SK5 from the "|"-parts of N39 and SK6..SK10 from those of N40 of the
// route record, when its N31 is not empty; an empty part leaves its field.
// A record in browse state is posted; one already being edited is left in
// its edit for the caller to post.
void RebuildSkFields(db::Dataset& route);

namespace diagnostics_text {
inline constexpr const char* Heading = "Diagnostyka poprawności pliku";
inline constexpr const char* MandatoryStatus = "obowiązkowe";
}  // namespace diagnostics_text

}  // namespace database
