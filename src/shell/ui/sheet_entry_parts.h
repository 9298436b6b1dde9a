#pragma once
// The segments, objects and geology sheets' parts of the grids' auto-advance
// (SheetEntryFocus): from its making until it goes, each sheet answers for
// its table (the geology sheet for two) with its entry flag (the last key
// of its grid was Down), the field selected in the table's grid and the
// move of the cursor to a field's column there.

namespace forms {
class TFormGeologia;
class TFormObiekty;
class TFormOdcinki;
}  // namespace forms

namespace shell {

class TFormMain;

void RegisterSegmentsEntryPart(TFormMain& main, forms::TFormOdcinki& segments);
void RegisterObjectsEntryPart(TFormMain& main, forms::TFormObiekty& objects);
void RegisterGeologyEntryParts(TFormMain& main, forms::TFormGeologia& geology);

}  // namespace shell
