/*
 * Hands the auxiliary module's tables and the option flags to the label preparation, doing nothing
 * while dp is empty.
 */
#include "windows/window_context.h"

#include "computation/description_rows_cursor.h"

namespace windows {

void WindowContext::PrepareDescriptionLabels() const {
  if (!dp) return;
  computation::PrepareDescriptionLabels(descriptionVocabulary, dp->CfgTxtPom, dp->ProjektyPom,
                                        drawingConfig.optionFlags);
}

}  // namespace windows
