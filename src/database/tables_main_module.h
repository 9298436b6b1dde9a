#pragma once
// The main data module TDM: the cursors over the project tables of the
// working folder that the forms edit, their data sources, field components,
// links and filters, and the group operations (open, close, post, rewind,
// refresh, regenerate) over them.
//
// Field components are reached by the name the forms know: table component
// + role ("ProjektyMb" is "N8" of Projekty, "TrasaPkt" is "N11" of Trasa).

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/main_window_state.h"
#include "database/tables_display.h"
#include "database/tables_layout.h"
#include "database/tables_working.h"
#include "platform/db/dataset.h"
#include "platform/db/session.h"

namespace database {

class TDMC;

// The table components of TDM as the Part lists them.
struct ComponentSpec {
  std::string_view name;        // "Trasa"
  std::string_view file;        // "Baza3.db"
  Layout layout;
  std::string_view master;      // data source of the master, "" for none
  std::string_view masterFields;
  std::string_view filter;      // text filter, "" for none
  enum class Declared : std::uint8_t { All, CommonBlock, CommonAndDescriptions } declared;
};
const std::vector<ComponentSpec>& mainModuleComponents();

class TDM {
 public:
  // Without a session the module works on the Paradox files on disk.
  explicit TDM(std::shared_ptr<db::Session> session = {});
  ~TDM();
  TDM(const TDM&) = delete;
  TDM& operator=(const TDM&) = delete;

  // The application object hands these over once it has them: calculated
  // fields are skipped while BusyFlag is set.
  void bind(MainWindowState* state) { state_ = state; }

  db::Session& session() { return *session_; }
  const std::shared_ptr<db::Session>& sharedSession() const { return session_; }

 private:
  std::shared_ptr<db::Session> session_;  // first: the cursors below use it

 public:
  db::Dataset Projekty, Profile, Trasa, Wykopy, Obiekty, Odwierty, Warstwy, Opisy;
  db::Dataset CfgDwg1, CfgDwg2, CfgDwgAll, CfgTxt, TableDest, Table32, TableVer;
  db::DataSource DSProjekty, DSProfile, DSTrasa, DSObiekty, DSCfgTxt, DSCfgDwg1, DSCfgDwg2, DSWarstwy,
      DSOdwierty, DSWykopy, DSOpisy;

  // A table component by name ("Wykopy"); null when there is none.
  db::Dataset* component(std::string_view name);
  // A field component ("ProjektyMb"); throws std::out_of_range for a name
  // that is no field component of the module (a field the component does
  // not declare included).
  db::Field& fieldComponent(std::string_view name);
  // Its display format and alignment.
  FieldDisplay display(std::string_view fieldComponentName);

  // The module's creation: display settings and the decimal separator probe.
  void DMCreate();

  // Working folder: data folder + "ROBOCZY" (in one of another owner a
  // folder of this user's own in it, see userWorkingFolderOf), created when
  // missing; every table component is bound to it and the links between
  // the profile table and its route and object tables are declared.
  void SetProjectTablesFolder(const std::filesystem::path& dataFolder);
  const std::filesystem::path& workingFolder() const { return workingFolder_; }

  // True when the working folder holds every table file of the topic list
  // and no copy into it was left unfinished: only then may the start-up
  // connect the tables left by the previous run instead of regenerating them.
  bool WorkingTablesComplete() const;

  void OpenProjectTables();
  void CloseProjectTables();
  void PostProjectTables();
  void RewindProjectTables();
  void RefreshProjectTables();

  // Regenerates the working tables from the template folder: closes every
  // table of both modules, copies the topic list, empties the tables and
  // reopens them. `config` tells whether the configuration table is open.
  void RegenerateWorkingTables(TableCopyContext& ctx, const std::filesystem::path& templateFolder,
                               bool configOpen);

 private:
  struct Resolved {
    db::Dataset* dataset;
    std::string fieldName;
    const ComponentSpec* spec;
    const FieldSpec* field;
  };
  Resolved resolve(std::string_view fieldComponentName);
  void declareCalculatedFields(db::Dataset& route);
  void calculateRouteFields(db::Dataset& route);

  MainWindowState* state_ = nullptr;
  std::filesystem::path workingFolder_;
};

// The empty working tables of a topic, in the order regeneration empties them.
const std::vector<std::string_view>& regenerationEmptyOrder();

}  // namespace database
