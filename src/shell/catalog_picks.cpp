#include "shell/catalog_picks.h"

#include <initializer_list>
#include <string_view>
#include <utility>

#include "database/data_modules.h"
#include "database/main_window_state.h"
#include "database/services/message_service.h"

namespace shell {
namespace {

using database::EditorGrid;

constexpr const char* kId = "N9";
constexpr const char* kTyp = "N32";
constexpr const char* kRodz = "N33";
constexpr const char* kDn = "N34";
constexpr const char* kMat = "N36";
constexpr const char* kElementTyp = "N67";
constexpr const char* kElementRodz = "N68";

// Import grid columns, route-point grid (row 1) and object grid (row 1).
namespace col {
constexpr int ImportKind = 6, ImportSubtype = 7, ImportDiameter = 11;
constexpr int PointKind = 6, PointSubtype = 7, PointDiameter = 8;
constexpr int ObjectKind = 4, ObjectSubtype = 5, ObjectDiameter = 9;
}  // namespace col

void edit(db::Dataset& t) {
  if (!t.isEditing()) t.edit();
}

void setText(db::Dataset& t, const char* field, const std::string& text) { t.field(field).setAsString(text); }

bool isCable(Catalog c, int kind, int subtype) {
  return c == Catalog::Uzbrojenie && kind == catalog_kind::Kabel && subtype >= 2 && subtype <= 4;
}
bool isLift(Catalog c, int kind) { return c == Catalog::Armatura && kind == catalog_kind::Lift; }

std::string tailOf(const std::string& id) {
  if (id == "uzbr") return " należy do tabeli UZBROJENIE";
  if (id == "arm") return " należy do tabeli ARMATURA";
  if (id == "elem") return " należy do tabeli ELEMENTY";
  return " nie należy do żadnej tabeli";
}

// key → (kind, subtype)
struct KeyPick {
  char key;
  int kind, subtype;
};
// keyword → kind with key → subtype
struct KeywordKeys {
  std::initializer_list<const char*> keywords;
  int kind;
  std::initializer_list<std::pair<char, int>> keys;
};

template <class Table>
const KeyPick* findKey(const Table& table, char key) {
  for (const KeyPick& k : table)
    if (k.key == key) return &k;
  return nullptr;
}

template <class Table>
bool subtypeOf(const Table& table, const std::string& keyword, char key, int& kind, int& subtype) {
  for (const KeywordKeys& row : table) {
    bool match = false;
    for (const char* w : row.keywords) match = match || keyword == w;
    if (!match) continue;
    for (auto [k, s] : row.keys)
      if (k == key) {
        kind = row.kind;
        subtype = s;
        return true;
      }
    return false;
  }
  return false;
}

const KeyPick kUzbrKinds[] = {{'A', 18, 0}, {'C', 10, 0}, {'D', 9, 0},  {'E', 7, 0},  {'F', 15, 0}, {'G', 6, 0},
                              {'I', 16, 0}, {'K', 1, 0},  {'L', 8, 0},  {'N', 12, 0}, {'O', 4, 0},  {'R', 13, 0},
                              {'S', 3, 0},  {'T', 11, 0}, {'U', 2, 0},  {'W', 5, 0},  {'Y', 17, 0}, {'Z', 14, 0}};

const KeywordKeys kUzbrSubtypes[] = {
    {{"KAN."}, 1, {{'S', 1}, {'D', 2}, {'O', 3}, {'N', 4}, {'T', 5}}},
    {{"RUR."}, 2, {{'T', 1}, {'P', 2}}},
    {{"S.CIEPLNA"}, 3, {{'J', 1}, {'D', 2}}},
    {{"OBUDOWA"}, 4, {{'P', 1}, {'O', 2}}},
    {{"WOD."}, 5, {{'M', 1}, {'P', 2}, {'D', 3}, {'Z', 4}, {'W', 5}}},
    {{"GAZ."}, 6, {{'N', 1}, {'S', 2}, {'W', 3}}},
    {{"KABEL"}, 7, {{'E', 1}, {'N', 2}, {'S', 3}, {'W', 4}, {'T', 5}}},
    {{"LINIA"}, 8, {{'E', 1}, {'T', 2}, {'N', 3}}},
    {{"DROGA"}, 9, {{'A', 1}, {'T', 2}, {'G', 3}}},
    {{"CHODNIK"}, 10, {{'A', 1}, {'T', 2}, {'G', 3}}},
    {{"WLACZENIE"}, 16, {{'K', 1}, {'W', 2}, {'P', 3}, {'Y', 4}, {'O', 5}}},
    {{"PRZYLACZE"}, 17, {{'K', 1}, {'W', 2}, {'C', 3}, {'G', 4}, {'E', 5}}},
};

// Node kinds come first and only where nodes are edited.
const KeyPick kArmNodeKinds[] = {{'K', 2, 0}, {'O', 4, 1}, {'P', 10, 0}, {'S', 1, 0},
                                 {'U', 20, 0}, {'W', 5, 1}, {'Z', 3, 0}};
const KeyPick kArmKinds[] = {{'A', 6, 2},  {'B', 7, 0},  {'C', 9, 0},  {'D', 19, 0}, {'E', 16, 0},
                             {'F', 30, 0}, {'G', 29, 1}, {'I', 18, 0}, {'J', 17, 0}, {'L', 14, 0},
                             {'M', 12, 1}, {'N', 11, 1}, {'R', 8, 0},  {'T', 15, 0}, {'Y', 13, 0}};

const KeywordKeys kArmSubtypes[] = {
    {{"BS-1000"}, 21, {{'A', 0}, {'B', 1}, {'C', 2}}},
    {{"BS-1200"}, 22, {{'1', 0}, {'2', 1}, {'3', 2}, {'4', 3}}},
    {{"BS-1500"}, 23, {{'1', 0}, {'2', 1}, {'3', 2}, {'4', 3}}},
    {{"STUDNIA"}, 1, {{'T', 1}, {'S', 2}, {'P', 3}, {'K', 4}, {'O', 5}, {'W', 6}, {'A', 7}, {'M', 8}}},
    {{"KOMORA"}, 2, {{'Z', 1}, {'P', 2}, {'C', 3}}},
    {{"ZBIORNIK"}, 3, {{'P', 1}}},
    {{"OSADNIK"}, 4, {{'N', 1}, {'Z', 2}}},
    {{"WPUST"}, 5, {{'U', 1}, {'K', 2}, {'A', 3}}},
    {{"ARMATURA"}, 6, {{'P', 1}, {'Z', 2}, {'W', 3}, {'O', 4}, {'D', 5}}},
    {{"WYLOT", "ROW", "WLOT"}, 28, {{'L', 1}, {'P', 2}}},
    {{"BUDYNEK"}, 7, {{'L', 1}, {'P', 2}, {'S', 3}, {'C', 4}, {'G', 5}}},
    {{"RYNNA"}, 8, {{'P', 1}}},
    {{"ZLACZKA"}, 9, {{'P', 1}, {'R', 2}, {'K', 3}, {'O', 4}, {'L', 5}}},
    {{"PODPORA"}, 10, {{'P', 1}, {'S', 2}}},
    {{"SKRZYNKA"}, 11, {{'U', 1}, {'P', 2}, {'N', 3}, {'S', 4}, {'W', 5}}},
    {{"KOLUMNA"}, 12, {{'W', 1}}},
    {{"HYDRANT"}, 13, {{'N', 1}, {'P', 2}, {'B', 3}, {'Z', 4}}},
    {{"LUK"}, 14, {{'G', 1}, {'S', 2}}},
    {{"TROJNIK"}, 15, {{'R', 1}, {'D', 2}, {'S', 3}}},
    {{"ZASLEPKA"}, 16, {{'P', 1}, {'K', 2}, {'Z', 3}}},
    {{"OBEJMA"}, 17, {{'Z', 1}, {'N', 2}}},
    {{"ZNACZNIK"}, 18, {{'S', 1}, {'T', 2}}},
};

const KeyPick kElemKinds[] = {{'B', 4, 1}, {'C', 5, 1}, {'F', 6, 1},  {'K', 10, 1},
                              {'L', 11, 1}, {'P', 3, 1}, {'R', 1, 1}, {'S', 2, 1}};

const KeywordKeys kElemSubtypes[] = {
    {{"RURA"}, 1, {{'O', 1}, {'P', 2}, {'S', 3}, {'D', 4}, {'C', 5}, {'A', 6}}},
    {{"SACZEK"}, 2, {{'L', 1}}},
    {{"PODSYPKA"}, 3, {{'P', 1}, {'Z', 2}}},
    {{"OBSYPKA"}, 4, {{'P', 1}, {'Z', 2}}},
    {{"TLUCZEN"}, 5, {{'C', 1}}},
    {{"FUNDAMENT"}, 6, {{'B', 1}}},
    {{"BLOK"}, 11, {{'O', 1}}},
    {{"ODNOSNIK"}, 7, {{'N', 1}, {'Z', 2}}},
    {{"WYMIAR"}, 8, {{'N', 1}, {'Z', 2}}},
    {{"TEKST"}, 9, {{'N', 1}, {'Z', 2}}},
    {{"WEKTOR"}, 10, {{'N', 1}, {'Z', 2}}},
};

}  // namespace

std::int32_t CatalogPicks::optionWord22() const {
  return ctx_.drawingConfig ? ctx_.drawingConfig->optionFlags[22] : 0;
}

database::PreviewWindow CatalogPicks::viewOfContext() const {
  return MenuContext == menu_context::Plan ? database::PreviewWindow::Plan : database::PreviewWindow::Profile;
}

bool CatalogPicks::askCatalogueChange(Catalog catalog) {
  db::Dataset& o = ctx_.dm.Obiekty;
  const std::string id = o.field(kId).asString();
  if (id == CatalogIdentifier(catalog)) return true;
  const std::string line1 = "Obiekt: " + o.field(kTyp).asString() + " " + o.field(kRodz).asString() + tailOf(id);
  const std::string line2 = std::string("Czy zamienić go na obiekt należący do tabeli ") + CatalogName(catalog) + "?";
  return ctx_.messages.AskYesNo(pick_text::Caption, line1, line2) != database::DialogAnswer::No;
}

// A cable's voltage class goes to its material, a lift's height to its
// diameter; everything else is the subtype.
void CatalogPicks::writeObjectSubtype(Catalog catalog, int kind, const std::string& text) {
  db::Dataset& o = ctx_.dm.Obiekty;
  const bool cable = catalog == Catalog::Uzbrojenie && kind == catalog_kind::Kabel && (text == "NN" || text == "SN" || text == "WN");
  if (cable || isLift(catalog, kind)) {
    {
      database::BusyScope busy(ctx_.state);
      setText(o, kRodz, "");
    }
    setText(o, cable ? kMat : kDn, text);
    return;
  }
  setText(o, kRodz, text);
}

void CatalogPicks::writeRouteSubtype(int kind, const std::string& text) {
  db::Dataset& t = ctx_.dm.Trasa;
  if (kind == catalog_kind::Lift) {
    {
      database::BusyScope busy(ctx_.state);
      setText(t, kRodz, "");
    }
    setText(t, kDn, text);
    return;
  }
  setText(t, kRodz, text);
}

void CatalogPicks::pick(Catalog catalog, int kind, int subtype) {
  const CatalogEntry& e = CatalogRow(catalog, kind);
  const std::string& text = CatalogSubtype(catalog, kind, subtype);
  const std::string& ctxName = MenuContext;
  if (ctxName == menu_context::Objects) {
    if (!askCatalogueChange(catalog)) return;
    db::Dataset& o = ctx_.dm.Obiekty;
    edit(o);
    {
      database::BusyScope busy(ctx_.state);
      setText(o, kId, CatalogIdentifier(catalog));
      setText(o, kTyp, e.Typ);
    }
    // Only the cable classes go elsewhere; an index names them here.
    if (isCable(catalog, kind, subtype) || isLift(catalog, kind))
      writeObjectSubtype(catalog, kind, text);
    else
      setText(o, kRodz, text);
    return;
  }
  if (ctxName == menu_context::Elements) {
    if (catalog != Catalog::Elementy) return;
    db::Dataset& o = ctx_.dm.Obiekty;
    edit(o);
    {
      database::BusyScope busy(ctx_.state);
      setText(o, kElementTyp, e.Typ);
    }
    setText(o, kElementRodz, text);
    return;
  }
  if (ctxName == menu_context::Route) {
    if (catalog != Catalog::Armatura) return;
    db::Dataset& t = ctx_.dm.Trasa;
    edit(t);
    {
      database::BusyScope busy(ctx_.state);
      setText(t, kTyp, e.Typ);
      if (!e.Dn.empty()) setText(t, kDn, e.Dn);
    }
    writeRouteSubtype(kind, text);
    return;
  }
  if (ctxName == menu_context::Project) {
    if (catalog != Catalog::Armatura) return;
    db::Dataset& p = ctx_.dm.Projekty;
    edit(p);
    setText(p, kTyp, e.Typ);
    return;
  }
  if ((ctxName == menu_context::Plan || ctxName == menu_context::Profile) && ctx_.views) {
    CatalogueViewGrids& v = *ctx_.views;
    const database::PreviewWindow view = viewOfContext();
    auto fillRow = [&](EditorGrid grid, int kindCol, int subtypeCol, int dnCol) {
      v.SetPickCell(view, grid, kindCol, e.Typ);
      v.SetPickCell(view, grid, subtypeCol, text);
      if (!e.Dn.empty()) v.SetPickCell(view, grid, dnCol, e.Dn);
    };
    if (catalog != Catalog::Elementy && v.ImportDown(view)) {
      fillRow(EditorGrid::Import, col::ImportKind, col::ImportSubtype, col::ImportDiameter);
    } else if (catalog == Catalog::Armatura && v.EditorTableItem(view) == 0) {
      fillRow(EditorGrid::RoutePoints, col::PointKind, col::PointSubtype, col::PointDiameter);
    } else {
      fillRow(EditorGrid::Objects, col::ObjectKind, col::ObjectSubtype, col::ObjectDiameter);
      v.ApplyObjectTemplate(view);
    }
  }
}

void CatalogPicks::PickUzbrojenieRodz(int kind, int subtype) {
  const std::string& text = CatalogSubtype(Catalog::Uzbrojenie, kind, subtype);
  if (MenuContext == menu_context::Objects) {
    edit(ctx_.dm.Obiekty);
    writeObjectSubtype(Catalog::Uzbrojenie, kind, text);
  } else if ((MenuContext == menu_context::Plan || MenuContext == menu_context::Profile) && ctx_.views) {
    const database::PreviewWindow view = viewOfContext();
    if (ctx_.views->ImportDown(view)) {
      ctx_.views->SetPickCell(view, EditorGrid::Import, col::ImportSubtype, text);
    } else {
      ctx_.views->SetPickCell(view, EditorGrid::Objects, col::ObjectSubtype, text);
      ctx_.views->ApplyObjectTemplate(view);
    }
  }
}

void CatalogPicks::PickArmaturaRodz(int kind, int subtype) {
  const std::string& text = CatalogSubtype(Catalog::Armatura, kind, subtype);
  if (MenuContext == menu_context::Objects) {
    edit(ctx_.dm.Obiekty);
    writeObjectSubtype(Catalog::Armatura, kind, text);
  } else if (MenuContext == menu_context::Route) {
    edit(ctx_.dm.Trasa);
    writeRouteSubtype(kind, text);
  } else if ((MenuContext == menu_context::Plan || MenuContext == menu_context::Profile) && ctx_.views) {
    const database::PreviewWindow view = viewOfContext();
    if (ctx_.views->ImportDown(view)) {
      ctx_.views->SetPickCell(view, EditorGrid::Import, col::ImportSubtype, text);
    } else if (ctx_.views->EditorTableItem(view) != 0) {
      ctx_.views->SetPickCell(view, EditorGrid::Objects, col::ObjectSubtype, text);
      ctx_.views->ApplyObjectTemplate(view);
    } else {
      ctx_.views->SetPickCell(view, EditorGrid::RoutePoints, col::PointSubtype, text);
    }
  }
}

void CatalogPicks::PickElementRodz(int kind, int subtype) {
  const std::string& text = CatalogSubtype(Catalog::Elementy, kind, subtype);
  auto writeIfDifferent = [&](const char* field) {
    db::Dataset& o = ctx_.dm.Obiekty;
    if (o.field(field).asString() == text) return;
    edit(o);
    setText(o, field, text);
  };
  if (MenuContext == menu_context::Objects) {
    writeIfDifferent(kRodz);
  } else if (MenuContext == menu_context::Elements) {
    writeIfDifferent(kElementRodz);
  } else if ((MenuContext == menu_context::Plan || MenuContext == menu_context::Profile) && ctx_.views) {
    const database::PreviewWindow view = viewOfContext();
    ctx_.views->SetPickCell(view, EditorGrid::Objects, col::ObjectSubtype, text);
    ctx_.views->ApplyObjectTemplate(view);
  }
}

bool CatalogPicks::UzbrojenieShortcut(int column, const std::string& keyword, CatalogKey key) {
  if (!key.ctrlAlone) return false;
  if (column == catalog_column::Kind) {
    if (const KeyPick* k = findKey(kUzbrKinds, key.key)) {
      PickUzbrojenie(k->kind, k->subtype);
      return true;
    }
  } else if (column == catalog_column::Subtype) {
    int kind = 0, subtype = 0;
    if (subtypeOf(kUzbrSubtypes, keyword, key.key, kind, subtype)) {
      PickUzbrojenieRodz(kind, subtype);
      return true;
    }
  }
  return false;
}

bool CatalogPicks::ArmaturaShortcut(int column, bool node, const std::string& keyword, CatalogKey key) {
  if (!key.ctrlAlone) return false;
  if (column == catalog_column::Kind) {
    const KeyPick* k = node ? findKey(kArmNodeKinds, key.key) : nullptr;
    if (!k) k = findKey(kArmKinds, key.key);
    if (k) {
      PickArmatura(k->kind, k->subtype);
      return true;
    }
  } else if (column == catalog_column::Subtype) {
    int kind = 0, subtype = 0;
    if (subtypeOf(kArmSubtypes, keyword, key.key, kind, subtype)) {
      PickArmaturaRodz(kind, subtype);
      return true;
    }
  }
  return false;
}

bool CatalogPicks::ElementyShortcut(int column, const std::string& keyword, CatalogKey key) {
  if (!key.ctrlAlone) return false;
  if (column == catalog_column::Kind || column == catalog_column::ElementKind) {
    const std::int32_t word = optionWord22();
    int kind = 0, subtype = 0;
    if (const KeyPick* k = findKey(kElemKinds, key.key)) {
      kind = k->kind;
      subtype = k->subtype;
    } else if (key.key == 'O' || key.key == 'W') {
      kind = key.key == 'O' ? 7 : 8;
      subtype = (word & 1) ? 1 : 2;
    } else if (key.key == 'T') {
      kind = 9;
      subtype = (word & 2) ? 1 : 2;
    } else {
      return false;
    }
    PickElement(kind, subtype);
    return true;
  }
  if (column == catalog_column::Subtype || column == catalog_column::ElementSubtype) {
    int kind = 0, subtype = 0;
    if (subtypeOf(kElemSubtypes, keyword, key.key, kind, subtype)) {
      PickElementRodz(kind, subtype);
      return true;
    }
  }
  return false;
}

}  // namespace shell
