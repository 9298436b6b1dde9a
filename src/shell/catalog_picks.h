#pragma once
// A pick from an object-kind catalogue (a menu item or a Ctrl+letter in a
// kind or subtype column) writes the kind and subtype into whatever the
// calling form named in MenuContext: the current object, its additional
// element, the current route point, the project, or the editor grids of a
// view.

#include <cstdint>
#include <string>

#include "database/drawing_config.h"
#include "database/services/preview_view_services.h"
#include "shell/object_catalogs.h"
#include "windows/catalogue_picks.h"

namespace database {
class TDM;
class MessageService;
struct MainWindowState;
}  // namespace database

namespace shell {

namespace menu_context = windows::menu_context;
namespace catalog_column = windows::catalog_column;
using windows::CatalogKey;
using windows::CatalogueMenu;

// The editor grids of the plan and profile views as the picks fill them.
class CatalogueViewGrids {
 public:
  virtual ~CatalogueViewGrids() = default;
  virtual bool ImportDown(database::PreviewWindow view) = 0;
  // "&Przebieg" 0, "Tere&n dod." 1, "&Uzbrojenie" 2, "&Armatura" 3,
  // "&Elementy" 4.
  virtual int EditorTableItem(database::PreviewWindow view) = 0;
  // One cell: of the import grid's current row, of row 1 of the others.
  virtual void SetPickCell(database::PreviewWindow view, database::EditorGrid grid, int column,
                           const std::string& text) = 0;
  // Row 1 of the object grid becomes the template of the next object.
  virtual void ApplyObjectTemplate(database::PreviewWindow view) = 0;
};

struct CatalogPickContext {
  database::TDM& dm;
  database::MainWindowState& state;
  database::MessageService& messages;
  // Null while the views have no editor grids.
  CatalogueViewGrids* views = nullptr;
  // The project's option words: word 22 says whether references (bit
  // value 1) and texts (bit value 2) are drawn vertically.
  const database::DrawingConfig* drawingConfig = nullptr;
};

class CatalogPicks {
 public:
  explicit CatalogPicks(CatalogPickContext ctx) : ctx_(ctx) {}
  // The editor grids of the preview windows, once they exist (null when
  // they go).
  void SetViewGrids(CatalogueViewGrids* views) { ctx_.views = views; }

  // Set by the form that opens a menu or calls a shortcut; a pick acts on
  // the context set last.
  std::string MenuContext;

  // Whole picks: kind and subtype.
  void PickUzbrojenie(int kind, int subtype) { pick(Catalog::Uzbrojenie, kind, subtype); }
  void PickArmatura(int kind, int subtype) { pick(Catalog::Armatura, kind, subtype); }
  void PickElement(int kind, int subtype) { pick(Catalog::Elementy, kind, subtype); }
  void pick(Catalog catalog, int kind, int subtype);

  // Subtype-only picks.
  void PickUzbrojenieRodz(int kind, int subtype);
  void PickArmaturaRodz(int kind, int subtype);
  void PickElementRodz(int kind, int subtype);

  // The shortcuts; true when the key picked something. `keyword` is the
  // row's kind as an upper-case keyword ("KAN.", "STUDNIA", "RURA").
  bool UzbrojenieShortcut(int column, const std::string& keyword, CatalogKey key);
  bool ArmaturaShortcut(int column, bool node, const std::string& keyword, CatalogKey key);
  bool ElementyShortcut(int column, const std::string& keyword, CatalogKey key);

 private:
  bool askCatalogueChange(Catalog catalog);
  void writeObjectSubtype(Catalog catalog, int kind, const std::string& text);
  void writeRouteSubtype(int kind, const std::string& text);
  std::int32_t optionWord22() const;
  database::PreviewWindow viewOfContext() const;

  CatalogPickContext ctx_;
};

// The three catalogue menus as the forms open them: `nodeSubmenus` enables
// the node kinds of WezlyMenu (route points) or disables them (objects).
class CatalogueMenus {
 public:
  virtual ~CatalogueMenus() = default;
  virtual void OpenCatalogueMenu(CatalogueMenu menu, bool nodeSubmenus, int x, int y) = 0;
};

namespace pick_text {
inline constexpr const char* Caption = "Uwaga!";
}

}  // namespace shell
