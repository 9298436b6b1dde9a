#pragma once
// The object-kind catalogues as the data-entry forms reach them: a menu
// opened over a form, or a Ctrl+letter in a kind or subtype column. The pick
// writes into whatever the form named as the menu context; the shell keeps
// the catalogues and their menus and implements this.

#include <string>

namespace windows {

// Where a pick writes: the current object, its additional element, the
// current route point, the project, or the editor grids of a view.
namespace menu_context {
inline constexpr const char* Objects = "Obiekty";
inline constexpr const char* Elements = "Elementy";
inline constexpr const char* Route = "Trasa";
inline constexpr const char* Project = "Projekt";
inline constexpr const char* Plan = "Plan";
inline constexpr const char* Profile = "Profil";
}  // namespace menu_context

// The Ctrl+letter keys: the key as an upper-case letter or digit, and
// whether Ctrl alone was held.
struct CatalogKey {
  char key = 0;
  bool ctrlAlone = false;
};

// Column codes of the shortcuts: the focused column's field number.
namespace catalog_column {
inline constexpr int Kind = 32;
inline constexpr int Subtype = 33;
inline constexpr int ElementKind = 67;
inline constexpr int ElementSubtype = 68;
}  // namespace catalog_column

// The three catalogue menus: `nodeSubmenus` enables the node kinds of the
// nodes menu (route points) or disables them (objects).
enum class CatalogueMenu { Uzbrojenie, Wezly, Elementy };

class CataloguePicks {
 public:
  virtual ~CataloguePicks() = default;
  // Whether the menus exist (they come with the popup-menu form).
  virtual bool MenusAvailable() = 0;
  // Set by the form that opens a menu or calls a shortcut; a pick acts on
  // the context set last.
  virtual void SetMenuContext(const char* context) = 0;
  virtual void OpenCatalogueMenu(CatalogueMenu menu, bool nodeSubmenus, int x, int y) = 0;
  // The shortcuts; true when the key picked something. `keyword` is the
  // row's kind as an upper-case keyword ("KAN.", "STUDNIA", "RURA").
  virtual bool UzbrojenieShortcut(int column, const std::string& keyword, CatalogKey key) = 0;
  virtual bool ArmaturaShortcut(int column, bool node, const std::string& keyword, CatalogKey key) = 0;
  virtual bool ElementyShortcut(int column, const std::string& keyword, CatalogKey key) = 0;
};

}  // namespace windows
