#pragma once
// The help overlay's pages of the drawing options dialog (page "RYSUNEK",
// "OPISY") and of the table configuration ("TABELA PROJEKTU",
// "ZAWARTOŚĆ"): the sheet title and the seven callouts placed over the
// page control. A callout with an empty text is not shown; a negative x puts
// the text left of its marker.

#include "forms/sheet_form_rules.h"

namespace settings {

// `page`: 0 or 1, the page control's active page.
forms::HelpPage DrawingOptionsHelpPage(int page);
forms::HelpPage TableConfigHelpPage(int page);

}  // namespace settings
