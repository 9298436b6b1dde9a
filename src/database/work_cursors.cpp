/*
 * Builds a set of cursors over one session, ties them together as masters and details, filters
 * them, and opens, closes, refreshes or detaches them in groups. Two data sources carry the links:
 * a move of ProjektyPom passes through DSProjektyPom to ProfilePom, and from there through
 * DSProfilePom to the route, terrain, segment and object cursors. Folders have to be set before
 * the cursors are opened. The segment cursors also depend on TrasaPom, because their record filter
 * reads the last node from it.
 */
#include "database/work_cursors.h"

#include <initializer_list>

#include "database/tables_files.h"
#include "platform/db/engine_error.h"

namespace database {

namespace {

std::string fileName(std::string_view name) { return std::string(name); }

// Table files of a module whose tables are not connected yet.
class UnconnectedTableFiles : public db::TableFileProvider {
 public:
  // An empty folder gives the bare name, so the path never gains a leading slash: "" and "a" give
  // "a", while "d" and "a" give "d/a".
  std::string resolvePath(const std::string& folder, const std::string& name) override {
    return folder.empty() ? name : folder + "/" + name;
  }
  db::OpenedTableFile open(const std::string&) override { throw db::EngineError(db::msg::OpenFailed); }
  std::unique_ptr<db::TableFile> create(const std::string&, const db::TableSchema&) override {
    throw db::EngineError(db::msg::OpenFailed);
  }
};

}  // namespace

TDP::TDP() : TDP(std::make_shared<db::Session>(std::make_shared<UnconnectedTableFiles>())) {}

// Non-owning: the aliasing constructor with an empty owner.
TDP::TDP(db::Session& session) : TDP(std::shared_ptr<db::Session>(std::shared_ptr<void>(), &session)) {}

// Members are initialised in the order of their declaration, so session_ is set before the first
// cursor dereferences it. Nine cursors share the route file; what sets them apart is the links and
// filters given in the body.
TDP::TDP(std::shared_ptr<db::Session> sessionPtr)
    : session_(std::move(sessionPtr)),
      ProjektyPom(*session_, {}, fileName(files::Projects)),
      ProfilePom(*session_, {}, fileName(files::Profiles)),
      ProfileSpr(*session_, {}, fileName(files::Profiles)),
      TrasaPom(*session_, {}, fileName(files::Route)),
      TrasaSpr(*session_, {}, fileName(files::Route)),
      TrasaPlan2(*session_, {}, fileName(files::Route)),
      TrasaAll(*session_, {}, fileName(files::Route)),
      TerenSpr(*session_, {}, fileName(files::Route)),
      TerenOdl(*session_, {}, fileName(files::Route)),
      TerenPom(*session_, {}, fileName(files::Route)),
      WykopyAll(*session_, {}, fileName(files::Route)),
      WykopyPom(*session_, {}, fileName(files::Route)),
      ObiektyPom(*session_, {}, fileName(files::Objects)),
      ObiektyOdl(*session_, {}, fileName(files::Objects)),
      OdwiertyPom(*session_, {}, fileName(files::Objects)),
      WarstwyPom(*session_, {}, fileName(files::Objects)),
      OpisyPom(*session_, {}, fileName(files::VerticalDescriptions)),
      CfgDwgPom(*session_, {}, fileName(files::DrawingConfig)),
      CfgTxtPom(*session_, {}, fileName(files::DescriptionConfig)),
      CfgDwgAdm(*session_, {}, fileName(files::DrawingDefaults)),
      DSProjektyPom(ProjektyPom),
      DSProfilePom(ProfilePom) {
  ProfilePom.setMasterSource(&DSProjektyPom, "N0");
  ProfileSpr.setMasterSource(&DSProjektyPom, "N0");
  CfgDwgPom.setMasterSource(&DSProjektyPom, "N0");
  CfgTxtPom.setMasterSource(&DSProjektyPom, "N0");
  // Linked by N0 alone, so it spans the nodes of all profiles of the project, while the cursors in
  // the loop below are held to one profile by the four key fields.
  TrasaPlan2.setMasterSource(&DSProfilePom, "N0");
  for (db::Dataset* ds : {&TrasaPom, &TrasaSpr, &TrasaAll, &TerenSpr, &TerenOdl, &TerenPom, &WykopyAll, &WykopyPom,
                          &ObiektyPom, &ObiektyOdl, &OdwiertyPom, &WarstwyPom})
    ds->setMasterSource(&DSProfilePom, kProfileKeyFields);

  for (db::Dataset* ds : {&TrasaPom, &TrasaSpr, &TrasaPlan2}) ds->setFilter(std::string(kNodeFilter));
  for (db::Dataset* ds : {&TerenOdl, &TerenPom}) ds->setFilter(std::string(kTerrainPointFilter));
  OdwiertyPom.setFilter("N9 = 'odwiert'");
  WarstwyPom.setFilter("N9 = 'warstwa'");
  WykopyAll.setFilter("N8 > 0");
  // The handler captures this, which stays valid because the class can be neither copied nor
  // moved.
  WykopyAll.onFilterRecord = [this](db::Dataset& ds) { return acceptSegment(ds); };  // "N8 > 0" as well
  // WykopyPom gets no filter text, so unlike WykopyAll it also lets through a record with N8 equal
  // to 0.
  WykopyPom.onFilterRecord = [this](db::Dataset& ds) { return acceptSegment(ds); };
  // Filtering is switched on last, once the texts and handlers are in place. TrasaAll, TerenSpr,
  // ObiektyPom and ObiektyOdl are left out and show the profile's records whatever their N9.
  for (db::Dataset* ds : {&TrasaPom, &TrasaSpr, &TrasaPlan2, &TerenOdl, &TerenPom, &OdwiertyPom, &WarstwyPom,
                          &WykopyAll, &WykopyPom})
    ds->setFiltered(true);
}

// The body runs before any member is destroyed, so the cursors are closed while the session and
// the data sources still exist.
TDP::~TDP() { CloseWorkCursors(); }

// Segment records reach no further than the profile's last node. Reading its
// chainage moves TrasaPom to the last node: every read of the segment
// cursors leaves TrasaPom there.
bool TDP::acceptSegment(db::Dataset& ds) {
  // The limit is inclusive: with the last node at 250.0 a segment at 250.0 is kept and one at
  // 250.5 is hidden.
  return ds.field("N8").asFloat() <= lastNodeChainage();
}

double TDP::lastNodeChainage() {
  // With no open route or no node the limit is 0.0, which hides every segment with a positive
  // chainage.
  if (!TrasaPom.isOpen()) return 0.0;
  // TrasaPom carries the node filter, so this lands on the last PZ or PW record and not on a
  // terrain point of the same file.
  TrasaPom.last();
  if (TrasaPom.isEmpty()) return 0.0;
  return TrasaPom.field("N8").asFloat();
}

void TDP::SetWorkCursorsFolder(const std::filesystem::path& workingFolder,
                               const std::filesystem::path& configFolder) {
  workingFolder_ = workingFolder;
  configFolder_ = configFolder;
  for (db::Dataset* ds : {&ProjektyPom, &ProfilePom, &ProfileSpr, &TrasaPom, &TrasaSpr, &TrasaPlan2, &TrasaAll,
                          &TerenSpr, &TerenOdl, &TerenPom, &WykopyAll, &WykopyPom, &ObiektyPom, &ObiektyOdl,
                          &OdwiertyPom, &WarstwyPom, &OpisyPom, &CfgDwgPom, &CfgTxtPom})
    ds->setFolder(workingFolder.string());
  CfgDwgAdm.setFolder(configFolder.string());
}

// TrasaPom comes before WykopyPom and WykopyAll, since their filter needs it open to find the last
// node; keep that order when adding cursors.
void TDP::OpenWorkCursors() {
  for (db::Dataset* ds : {&ProjektyPom, &ProfilePom, &ProfileSpr, &TrasaPom, &TrasaSpr, &TrasaAll, &TrasaPlan2,
                          &TerenSpr, &TerenPom, &TerenOdl, &ObiektyPom, &ObiektyOdl, &WarstwyPom, &OdwiertyPom,
                          &WykopyPom, &WykopyAll, &OpisyPom, &CfgDwgAdm, &CfgDwgPom, &CfgTxtPom})
    ds->open();
}

// ProfilePom closes after all its details. TrasaPom closes before the segment cursors, so a filter
// call in between takes the 0.0 branch of lastNodeChainage.
void TDP::CloseWorkCursors() {
  for (db::Dataset* ds : {&OpisyPom, &OdwiertyPom, &WarstwyPom, &ObiektyPom, &ObiektyOdl, &TrasaPlan2, &TrasaAll,
                          &TrasaSpr, &TrasaPom, &TerenOdl, &TerenPom, &TerenSpr, &WykopyPom, &WykopyAll, &ProfileSpr,
                          &ProfilePom, &ProjektyPom, &CfgDwgAdm, &CfgTxtPom, &CfgDwgPom})
    ds->close();
}

// Closed cursors are skipped, so this may be called while only part of the set is open.
void TDP::RefreshWorkCursors() {
  for (db::Dataset* ds : {&ProjektyPom, &ProfilePom, &ProfileSpr, &TrasaPom, &TrasaSpr, &TrasaAll, &TrasaPlan2,
                          &TerenPom, &TerenSpr, &WykopyPom, &WykopyAll, &ObiektyPom, &ObiektyOdl, &OpisyPom,
                          &WarstwyPom, &OdwiertyPom, &CfgTxtPom, &CfgDwgPom})
    if (ds->isOpen()) ds->refresh();
}

void TDP::DetachWorkCursors() {
  for (db::Dataset* ds :
       {&ProfilePom, &CfgTxtPom, &CfgDwgPom, &TrasaPom, &TrasaAll, &ObiektyPom, &WarstwyPom, &OdwiertyPom}) {
    // Display updates stop before the link goes, so the controls do not follow the cursor as it
    // widens to all projects.
    ds->disableControls();
    ds->clearMasterSource();
  }
}

void TDP::ReattachWorkCursors() {
  // The links return first and the updates last, so the controls resume on the narrowed records.
  // The check on controlsDisabled lets this run without a preceding detach.
  for (db::Dataset* ds : {&CfgTxtPom, &CfgDwgPom, &ProfilePom}) ds->setMasterSource(&DSProjektyPom, "N0");
  for (db::Dataset* ds : {&TrasaPom, &TrasaAll, &ObiektyPom, &WarstwyPom, &OdwiertyPom})
    ds->setMasterSource(&DSProfilePom, kProfileKeyFields);
  for (db::Dataset* ds :
       {&ProfilePom, &CfgTxtPom, &CfgDwgPom, &TrasaPom, &TrasaAll, &ObiektyPom, &WarstwyPom, &OdwiertyPom})
    if (ds->controlsDisabled()) ds->enableControls();
}

void TDP::SetDefaultsKind(int networkKind) {
  CfgDwgAdm.setFilter("N0 = " + std::to_string(networkKind));
  CfgDwgAdm.setFiltered(true);
}

}  // namespace database
