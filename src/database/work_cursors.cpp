#include "database/work_cursors.h"

#include <initializer_list>

#include "database/tables_files.h"

namespace database {

namespace {

std::string fileName(std::string_view name) { return std::string(name); }

}  // namespace

TDP::TDP(db::Session& session)
    : ProjektyPom(session, {}, fileName(files::Projects)),
      ProfilePom(session, {}, fileName(files::Profiles)),
      ProfileSpr(session, {}, fileName(files::Profiles)),
      TrasaPom(session, {}, fileName(files::Route)),
      TrasaSpr(session, {}, fileName(files::Route)),
      TrasaPlan2(session, {}, fileName(files::Route)),
      TrasaAll(session, {}, fileName(files::Route)),
      TerenSpr(session, {}, fileName(files::Route)),
      TerenOdl(session, {}, fileName(files::Route)),
      TerenPom(session, {}, fileName(files::Route)),
      WykopyAll(session, {}, fileName(files::Route)),
      WykopyPom(session, {}, fileName(files::Route)),
      ObiektyPom(session, {}, fileName(files::Objects)),
      ObiektyOdl(session, {}, fileName(files::Objects)),
      OdwiertyPom(session, {}, fileName(files::Objects)),
      WarstwyPom(session, {}, fileName(files::Objects)),
      OpisyPom(session, {}, fileName(files::VerticalDescriptions)),
      CfgDwgPom(session, {}, fileName(files::DrawingConfig)),
      CfgTxtPom(session, {}, fileName(files::DescriptionConfig)),
      CfgDwgAdm(session, {}, fileName(files::DrawingDefaults)),
      DSProjektyPom(ProjektyPom),
      DSProfilePom(ProfilePom) {
  ProfilePom.setMasterSource(&DSProjektyPom, "N0");
  ProfileSpr.setMasterSource(&DSProjektyPom, "N0");
  CfgDwgPom.setMasterSource(&DSProjektyPom, "N0");
  CfgTxtPom.setMasterSource(&DSProjektyPom, "N0");
  TrasaPlan2.setMasterSource(&DSProfilePom, "N0");
  for (db::Dataset* ds : {&TrasaPom, &TrasaSpr, &TrasaAll, &TerenSpr, &TerenOdl, &TerenPom, &WykopyAll, &WykopyPom,
                          &ObiektyPom, &ObiektyOdl, &OdwiertyPom, &WarstwyPom})
    ds->setMasterSource(&DSProfilePom, kProfileKeyFields);

  for (db::Dataset* ds : {&TrasaPom, &TrasaSpr, &TrasaPlan2}) ds->setFilter(std::string(kNodeFilter));
  for (db::Dataset* ds : {&TerenOdl, &TerenPom}) ds->setFilter(std::string(kTerrainPointFilter));
  OdwiertyPom.setFilter("N9 = 'odwiert'");
  WarstwyPom.setFilter("N9 = 'warstwa'");
  WykopyAll.setFilter("N8 > 0");
  WykopyAll.onFilterRecord = [this](db::Dataset& ds) { return acceptSegment(ds, true); };
  WykopyPom.onFilterRecord = [this](db::Dataset& ds) { return acceptSegment(ds, false); };
  for (db::Dataset* ds : {&TrasaPom, &TrasaSpr, &TrasaPlan2, &TerenOdl, &TerenPom, &OdwiertyPom, &WarstwyPom,
                          &WykopyAll, &WykopyPom})
    ds->setFiltered(true);
}

TDP::~TDP() { CloseWorkCursors(); }

// Segment records reach no further than the profile's last node. Reading its
// chainage moves TrasaPom to the last node: every read of the segment
// cursors leaves TrasaPom there.
bool TDP::acceptSegment(db::Dataset& ds, bool /*positiveOnly: the text filter "N8 > 0" does it*/) {
  return ds.field("N8").asFloat() <= lastNodeChainage();
}

double TDP::lastNodeChainage() {
  if (!TrasaPom.isOpen()) return 0.0;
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

void TDP::OpenWorkCursors() {
  for (db::Dataset* ds : {&ProjektyPom, &ProfilePom, &ProfileSpr, &TrasaPom, &TrasaSpr, &TrasaAll, &TrasaPlan2,
                          &TerenSpr, &TerenPom, &TerenOdl, &ObiektyPom, &ObiektyOdl, &WarstwyPom, &OdwiertyPom,
                          &WykopyPom, &WykopyAll, &OpisyPom, &CfgDwgAdm, &CfgDwgPom, &CfgTxtPom})
    ds->open();
}

void TDP::CloseWorkCursors() {
  for (db::Dataset* ds : {&OpisyPom, &OdwiertyPom, &WarstwyPom, &ObiektyPom, &ObiektyOdl, &TrasaPlan2, &TrasaAll,
                          &TrasaSpr, &TrasaPom, &TerenOdl, &TerenPom, &TerenSpr, &WykopyPom, &WykopyAll, &ProfileSpr,
                          &ProfilePom, &ProjektyPom, &CfgDwgAdm, &CfgTxtPom, &CfgDwgPom})
    ds->close();
}

void TDP::RefreshWorkCursors() {
  for (db::Dataset* ds : {&ProjektyPom, &ProfilePom, &ProfileSpr, &TrasaPom, &TrasaSpr, &TrasaAll, &TrasaPlan2,
                          &TerenPom, &TerenSpr, &WykopyPom, &WykopyAll, &ObiektyPom, &ObiektyOdl, &OpisyPom,
                          &WarstwyPom, &OdwiertyPom, &CfgTxtPom, &CfgDwgPom})
    if (ds->isOpen()) ds->refresh();
}

void TDP::DetachWorkCursors() {
  for (db::Dataset* ds :
       {&ProfilePom, &CfgTxtPom, &CfgDwgPom, &TrasaPom, &TrasaAll, &ObiektyPom, &WarstwyPom, &OdwiertyPom}) {
    ds->disableControls();
    ds->clearMasterSource();
  }
}

void TDP::ReattachWorkCursors() {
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
