/*
 * Ties three data sheets to the main window's entry focus. Each Register function packs lambdas
 * holding a plain pointer to the sheet into a part, and one helper stores that part under its
 * table and clears it when the sheet is destroyed. The plain pointers are valid only because of
 * that clearing, so a new sheet has to go through the same helper.
 */
#include "shell/ui/sheet_entry_parts.h"

#include <QPointer>
#include <algorithm>

#include "forms/ui/geology_form.h"
#include "forms/ui/objects_form.h"
#include "forms/ui/segments_form.h"
#include "shell/ui/main_window.h"
#include "shell/ui/sheet_windows.h"

namespace shell {

namespace {

using database::EntryTable;

// The part answers while the sheet lives; the sheet gone, the table has no
// part again.
void registerPartWhileSheetLives(TFormMain& main, EntryTable table, QObject& sheet, SheetEntryFocus::Part part) {
  main.sheets().entryFocus().SetPart(table, std::move(part));
  const QPointer<TFormMain> owner(&main);
  // QObject emits destroyed from its own destructor, when the form's members are already gone, so
  // the handler captures the table key and a guarded owner, not the sheet.
  QObject::connect(&sheet, &QObject::destroyed, [owner, table] {
    if (owner) owner->sheets().entryFocus().SetPart(table, {});
  });
}

}  // namespace

void RegisterSegmentsEntryPart(TFormMain& main, forms::TFormOdcinki& segments) {
  forms::TFormOdcinki* f = &segments;
  registerPartWhileSheetLives(main, EntryTable::Wykopy, segments,
                              {[f] { return f->LastKeyWasDown(); }, [f] { return f->FocusedField(); },
                               [f](int n) { f->FocusField(n); }});
}

void RegisterObjectsEntryPart(TFormMain& main, forms::TFormObiekty& objects) {
  forms::TFormObiekty* f = &objects;
  // A negative selection is reported as field 0: -1 becomes 0, 3 stays 3.
  registerPartWhileSheetLives(main, EntryTable::Obiekty, objects,
                              {[f] { return f->LastKeyWasDown(); }, [f] { return std::max(0, f->SelectedFieldNumber()); },
                               [f](int n) { f->FocusField(n); }});
}

void RegisterGeologyEntryParts(TFormMain& main, forms::TFormGeologia& geology) {
  using forms::GeologyGrid;
  forms::TFormGeologia* f = &geology;
  for (const auto& [table, grid] : {std::pair{EntryTable::Odwierty, GeologyGrid::Boreholes},
                                    std::pair{EntryTable::Warstwy, GeologyGrid::Layers}}) {
    // A copy: Clang before version 16 refuses to capture a structured binding.
    const GeologyGrid g = grid;
    registerPartWhileSheetLives(main, table, geology,
                                {[f] { return f->LastKeyWasDown(); }, [f, g] { return f->SelectedFieldIndex(g); },
                                 [f, g](int n) { f->FocusField(g, n); }});
  }
}

}  // namespace shell
