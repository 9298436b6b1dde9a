/*
 * Sets up the cursors of the main data module and drives them as a group. The component table
 * tells the constructor which master and filter a cursor has, and tells resolve how to turn a
 * form's field name into a dataset and a stored field name. Cursors start without a folder, so
 * SetProjectTablesFolder must come before the tables are opened or regenerated. Masters are
 * opened, rewound and refreshed before their details and closed after them. The cursors share one
 * session, which also carries the table links and the batch that regeneration uses.
 */
#include "database/tables_main_module.h"

#include <stdexcept>
#include <system_error>

#include "database/number_text.h"
#include "database/tables_copy.h"
#include "database/tables_files.h"
#include "database/tables_paradox_files.h"

namespace database {
namespace {

using Declared = ComponentSpec::Declared;

// The four leading fields of the Profiles layout, which are its whole key. The same string ties
// the detail cursors to DSProfile and declares the session links, so it must stay equal to that
// key.
constexpr std::string_view kProfileKey = "N0;N1;N2;N3";

// Calculated fields of the route cursors: fixed labels of the grids and two
// derived numbers.
constexpr const char* kRouteLabels[] = {"RTp =", ", Gł.=", "Dł. =", ", obl. =", ", mat. ="};
// With the five labels above, these make up the eight text fields that declareCalculatedFields
// adds.
constexpr const char* kEmptyLabels[] = {"__LB6", "__LS1", "__LS2"};

// Decides whether a component offers a field its layout has. Opisy has N8 and N76 but not N43, so
// OpisyOMb is refused although the layout holds it. Odwierty and Warstwy stop at N40.
bool declares(const ComponentSpec& spec, const std::string& fieldName) {
  if (spec.declared == Declared::All) return true;
  if (fieldName.size() < 2 || fieldName[0] != 'N') return false;
  int n = 0;
  try {
    // stoi throws when no digit follows the N, as in NrZest; such a name counts as not declared.
    n = std::stoi(fieldName.substr(1));
  } catch (const std::exception&) {
    return false;
  }
  if (n <= 40) return true;
  return spec.declared == Declared::CommonAndDescriptions && n >= 76 && n <= 93;
}

}  // namespace

// Each name must also be an entry in component(), because the constructor dereferences the result
// without a test. Trasa and Wykopy are two cursors on the route file: Trasa is limited to PZ and
// PW, while Wykopy has no filter. Table32 and TableVer are not listed, so they get no master or
// filter and their fields cannot be resolved by name.
const std::vector<ComponentSpec>& mainModuleComponents() {
  static const std::vector<ComponentSpec> specs = {
      {"Projekty", files::Projects, Layout::Projects, "", "", "", Declared::All},
      {"Profile", files::Profiles, Layout::Profiles, "DSProjekty", "N0", "", Declared::All},
      {"Trasa", files::Route, Layout::Route, "DSProfile", kProfileKey, "(N9 = 'PZ') or (N9 = 'PW')", Declared::All},
      {"Wykopy", files::Route, Layout::Route, "DSProfile", kProfileKey, "", Declared::All},
      {"Obiekty", files::Objects, Layout::Objects, "DSProfile", kProfileKey, "", Declared::All},
      {"Odwierty", files::Objects, Layout::Objects, "DSProfile", kProfileKey, "N9 = 'odwiert'", Declared::CommonBlock},
      {"Warstwy", files::Objects, Layout::Objects, "DSProfile", kProfileKey, "N9 = 'warstwa'", Declared::CommonBlock},
      {"Opisy", files::VerticalDescriptions, Layout::VerticalDescriptions, "", "", "", Declared::CommonAndDescriptions},
      {"CfgDwg1", files::DrawingConfig, Layout::DrawingConfig, "", "", "", Declared::All},
      {"CfgDwg2", files::DrawingConfig, Layout::DrawingConfig, "", "", "", Declared::All},
      {"CfgDwgAll", files::DrawingConfig, Layout::DrawingConfig, "DSProjekty", "N0", "", Declared::All},
      {"CfgTxt", files::DescriptionConfig, Layout::DescriptionConfig, "DSProjekty", "N0", "", Declared::All},
      {"TableDest", files::Container, Layout::Container, "", "", "", Declared::All},
  };
  return specs;
}

// Routes and objects come before profiles because the session links make their records depend on a
// profile. Projects come last.
const std::vector<std::string_view>& regenerationEmptyOrder() {
  static const std::vector<std::string_view> order = {
      files::VerticalDescriptions, files::Objects, files::Route, files::Profiles,
      files::DescriptionConfig, files::DrawingConfig, files::Projects};
  return order;
}

// Initialisation follows the order of declaration in the class: the session, then the cursors
// built on it, then the data sources built on the cursors. The cursors get a file name but an
// empty folder.
TDM::TDM(std::shared_ptr<db::Session> session)
    : session_(session ? std::move(session) : makeParadoxSession()),
      Projekty(*session_, {}, std::string(files::Projects)),
      Profile(*session_, {}, std::string(files::Profiles)),
      Trasa(*session_, {}, std::string(files::Route)),
      Wykopy(*session_, {}, std::string(files::Route)),
      Obiekty(*session_, {}, std::string(files::Objects)),
      Odwierty(*session_, {}, std::string(files::Objects)),
      Warstwy(*session_, {}, std::string(files::Objects)),
      Opisy(*session_, {}, std::string(files::VerticalDescriptions)),
      CfgDwg1(*session_, {}, std::string(files::DrawingConfig)),
      CfgDwg2(*session_, {}, std::string(files::DrawingConfig)),
      CfgDwgAll(*session_, {}, std::string(files::DrawingConfig)),
      CfgTxt(*session_, {}, std::string(files::DescriptionConfig)),
      TableDest(*session_, {}, std::string(files::Container)),
      Table32(*session_, {}, std::string(files::ForeignFile)),
      TableVer(*session_, {}, std::string(files::ForeignFile)),
      DSProjekty(Projekty),
      DSProfile(Profile),
      DSTrasa(Trasa),
      DSObiekty(Obiekty),
      DSCfgTxt(CfgTxt),
      DSCfgDwg1(CfgDwg1),
      DSCfgDwg2(CfgDwg2),
      DSWarstwy(Warstwy),
      DSOdwierty(Odwierty),
      DSWykopy(Wykopy),
      DSOpisy(Opisy) {
  for (const ComponentSpec& spec : mainModuleComponents()) {
    db::Dataset& ds = *component(spec.name);
    // Only these two master names are recognised; a row naming another source would stay unlinked
    // without an error. Trasa, for example, follows the current record of Profile on N0 to N3.
    if (spec.master == "DSProjekty") ds.setMasterSource(&DSProjekty, spec.masterFields);
    if (spec.master == "DSProfile") ds.setMasterSource(&DSProfile, spec.masterFields);
    if (!spec.filter.empty()) ds.setFilter(std::string(spec.filter));
  }
  // Components with a text filter or a record handler open with filtering on.
  for (db::Dataset* ds : {&Trasa, &Wykopy, &Obiekty, &Odwierty, &Warstwy, &CfgDwg1, &CfgDwg2}) {
    ds->setFiltered(true);
  }
  // A record begun in the borehole or the layer view is of that view's kind:
  // without it the posted row would drop out of the view it was typed in and
  // be taken for an object of the objects sheet.
  Odwierty.onNewRecord = [](db::Dataset& ds) { ds.field("N9").setAsString("odwiert"); };
  Warstwy.onNewRecord = [](db::Dataset& ds) { ds.field("N9").setAsString("warstwa"); };
  // Just the two route cursors carry calculated fields, and resolve tests for the same two names.
  declareCalculatedFields(Trasa);
  declareCalculatedFields(Wykopy);
  DMCreate();
}

TDM::~TDM() = default;

// Pointers to members let one static table serve any TDM object. The match is exact, case
// included.
db::Dataset* TDM::component(std::string_view name) {
  struct Entry {
    std::string_view name;
    db::Dataset TDM::*member;
  };
  static const Entry entries[] = {
      {"Projekty", &TDM::Projekty}, {"Profile", &TDM::Profile},   {"Trasa", &TDM::Trasa},
      {"Wykopy", &TDM::Wykopy},     {"Obiekty", &TDM::Obiekty},   {"Odwierty", &TDM::Odwierty},
      {"Warstwy", &TDM::Warstwy},   {"Opisy", &TDM::Opisy},       {"CfgDwg1", &TDM::CfgDwg1},
      {"CfgDwg2", &TDM::CfgDwg2},   {"CfgDwgAll", &TDM::CfgDwgAll}, {"CfgTxt", &TDM::CfgTxt},
      {"TableDest", &TDM::TableDest}, {"Table32", &TDM::Table32}, {"TableVer", &TDM::TableVer},
  };
  for (const Entry& e : entries) {
    if (e.name == name) return &(this->*e.member);
  }
  return nullptr;
}

// Adds ten fields, then attaches the handler that fills them by name, so the two functions must
// agree on the names. The handler captures this, which stays valid because TDM cannot be copied or
// moved and owns the cursors.
void TDM::declareCalculatedFields(db::Dataset& route) {
  for (int i = 1; i <= 6; ++i) route.addCalculatedField("__LB" + std::to_string(i));
  route.addCalculatedField("__LS1");
  route.addCalculatedField("__LS2");
  route.addCalculatedField("__Zgo", db::FieldType::Number, 8);
  route.addCalculatedField("__Mbo", db::FieldType::Number, 8);
  route.onCalcFields = [this](db::Dataset& ds) { calculateRouteFields(ds); };
}

void TDM::calculateRouteFields(db::Dataset& ds) {
  // While BusyFlag is set nothing is written. Before bind has been called state_ is null and the
  // values are calculated.
  if (state_ && state_->BusyFlag) return;
  // Mb less Odl: 120.5 and 20.5 give 100.
  ds.field("__Mbo").setAsFloat(ds.field("N8").asFloat() - ds.field("N12").asFloat());
  // The depth of the shown levels, as the profile table reckons it.
  ds.field("__Zgo").setAsFloat(ShownValue(ds.field("N18").asFloat(), Decimals(2)) -
                               ShownValue(ds.field("N22").asFloat(), Decimals(2)));
  // Index i fills field i + 1, so __LB1 to __LB5 get the labels; the bound must match the length
  // of kRouteLabels.
  for (int i = 0; i < 5; ++i) ds.field("__LB" + std::to_string(i + 1)).setAsString(kRouteLabels[i]);
  for (const char* name : kEmptyLabels) ds.field(name).clear();
}

// ProjektyMb splits into Projekty and Mb, and the layout gives N8 for that role. A bare component
// name leaves an empty role, which matches no field and ends in the exception.
TDM::Resolved TDM::resolve(std::string_view name) {
  // The longest component name that starts the text wins ("CfgDwgAll" over
  // "CfgDwg"), the rest is the role.
  const ComponentSpec* best = nullptr;
  for (const ComponentSpec& spec : mainModuleComponents()) {
    if (name.substr(0, spec.name.size()) == spec.name && (!best || spec.name.size() > best->name.size())) {
      best = &spec;
    }
  }
  if (best) {
    const std::string_view role = name.substr(best->name.size());
    const bool route = best->name == "Trasa" || best->name == "Wykopy";
    // Calculated fields are in no layout, so they come back with a null FieldSpec and without a
    // check that the name was declared. The test takes two underscores because stored roles such
    // as _Dx begin with one.
    if (route && role.substr(0, 2) == "__") {
      return {component(best->name), std::string(role), best, nullptr};
    }
    for (const FieldSpec& f : layoutFields(best->layout)) {
      if (f.role == role && declares(*best, f.name)) return {component(best->name), f.name, best, &f};
    }
  }
  throw std::out_of_range("no field component " + std::string(name));
}

db::Field& TDM::fieldComponent(std::string_view name) {
  Resolved r = resolve(name);
  return r.dataset->field(r.fieldName);
}

FieldDisplay TDM::display(std::string_view name) {
  Resolved r = resolve(name);
  // A stored field counts as numeric only when it is a Float, so TrasaNr does not, though it holds
  // a whole number. A null FieldSpec means a calculated field, where all but the __LB and __LS
  // texts are numbers: __Zgo and __Mbo.
  const bool numeric = r.field ? r.field->kind == FieldKind::Float : r.fieldName.rfind("__LB", 0) != 0 &&
                                                                         r.fieldName.rfind("__LS", 0) != 0;
  return fieldDisplay(r.spec->name, name.substr(r.spec->name.size()), numeric);
}

void TDM::DMCreate() {
  // Display formats always use "."; the separator of the user's number
  // formatting is what number texts are read and written with from now on.
  RefreshDecimalSeparatorChar();
}

void TDM::SetProjectTablesFolder(const std::filesystem::path& dataFolder) {
  workingFolder_ = userWorkingFolderOf(dataFolder);
  const std::string folder = workingFolder_.string();
  // All fifteen cursors move together, including TableDest, Table32 and TableVer, which the group
  // operations below leave alone.
  for (db::Dataset* ds : {&TableDest, &Table32, &TableVer, &Projekty, &Profile, &Trasa, &Wykopy, &Obiekty,
                          &Warstwy, &Odwierty, &Opisy, &CfgDwg1, &CfgDwg2, &CfgDwgAll, &CfgTxt}) {
    ds->setFolder(folder);
  }
  // A profile's key change carries its route and objects along; a route or
  // object record needs its profile.
  session_->clearLinks();
  // The links name the folder, so they are cleared and declared anew at each call; the old ones
  // would refer to the previous folder.
  session_->declareLink(folder, std::string(files::Profiles), std::string(files::Route), std::string(kProfileKey));
  session_->declareLink(folder, std::string(files::Profiles), std::string(files::Objects), std::string(kProfileKey));
}

bool TDM::WorkingTablesComplete() const {
  // An empty workingFolder_ means SetProjectTablesFolder has not set one yet.
  if (workingFolder_.empty() || isCopyIncomplete(workingFolder_)) return false;
  for (const std::string& name : topicCopyList()) {
    // Blank list entries are skipped, and a file is found however its name is capitalised. Its
    // presence is tested here, not its contents.
    if (!name.empty() && !findFileIgnoringCase(workingFolder_, name)) return false;
  }
  return true;
}

// Projekty and Profile come first because the detail cursors take their rows from the master's
// current record: CfgTxt and CfgDwgAll follow Projekty, the route and object cursors follow
// Profile.
void TDM::OpenProjectTables() {
  for (db::Dataset* ds : {&Projekty, &Profile, &CfgTxt, &CfgDwg1, &CfgDwg2, &CfgDwgAll, &Trasa, &Obiekty,
                          &Opisy, &Warstwy, &Odwierty, &Wykopy}) {
    ds->open();
  }
}

// Closes the same twelve cursors with the masters last, so no detail stays open after its master.
void TDM::CloseProjectTables() {
  for (db::Dataset* ds : {&Wykopy, &Odwierty, &Warstwy, &Trasa, &Obiekty, &Opisy, &CfgTxt, &CfgDwg1, &CfgDwg2,
                          &CfgDwgAll, &Profile, &Projekty}) {
    ds->close();
  }
}

// Posts the details before Profile and Projekty. A cursor that is closed or not being edited is
// skipped, so the call may come while some tables are closed.
void TDM::PostProjectTables() {
  for (db::Dataset* ds : {&CfgTxt, &CfgDwg1, &CfgDwg2, &Obiekty, &Trasa, &Profile, &Projekty}) {
    if (ds->isOpen() && ds->isEditing()) ds->post();
  }
}

// Moving a master changes which rows its details show, so Projekty and Profile go to their first
// record before the details do. Unlike PostProjectTables, this does not test isOpen.
void TDM::RewindProjectTables() {
  for (db::Dataset* ds : {&Projekty, &Profile, &Trasa, &Wykopy, &Obiekty, &Opisy, &Warstwy, &Odwierty, &CfgTxt,
                          &CfgDwg1, &CfgDwg2}) {
    ds->first();
  }
}

// Takes the same cursors in the same order as RewindProjectTables, again without testing isOpen.
void TDM::RefreshProjectTables() {
  for (db::Dataset* ds : {&Projekty, &Profile, &Trasa, &Wykopy, &Obiekty, &Opisy, &Warstwy, &Odwierty, &CfgTxt,
                          &CfgDwg1, &CfgDwg2}) {
    ds->refresh();
  }
}

// Needs the working folder set, as it is the target of the copy. The run settings are reset before
// any table is closed, and the cursors are closed before the copy replaces the files under them.
void TDM::RegenerateWorkingTables(TableCopyContext& ctx, const std::filesystem::path& templateFolder,
                                  bool configOpen) {
  if (configOpen) ctx.services.ResetRunSettings();
  CloseProjectTables();
  ctx.services.CloseWorkCursors();
  // Made again from the topic at every open: nothing a crash must find.
  CopyTopicTables(ctx, templateFolder, workingFolder_, db::Flush::No);
  // On this exit the tables stay closed and are not emptied, so a caller must not count on open
  // cursors afterwards.
  if (ctx.state.TerminateRequested) return;
  // The template files may hold records; the topic starts empty whatever
  // they hold. One batch: a program stopped on the way leaves every table
  // as copied or every one empty. The records are deleted one by one, as a
  // table emptied whole is rewritten outside any batch; templates written
  // by the program hold none.
  const std::string folder = workingFolder_.string();
  {
    db::BatchScope batch(*session_);
    for (std::string_view name : regenerationEmptyOrder()) {
      // A separate cursor without master or filter, so rows outside the current project or profile
      // are reached too.
      db::Dataset table(*session_, folder, std::string(name));
      table.open();
      // Returns to the first record after each deletion until none is left; an empty table skips
      // the loop.
      for (table.first(); !table.isEmpty(); table.first()) table.deleteRecord();
      table.close();
    }
    // Reached once all seven tables are empty. The block closes before the module's cursors open
    // again, so they do not meet a half-emptied topic.
    batch.end();
  }
  ctx.services.OpenWorkCursors();
  OpenProjectTables();
  RefreshProjectTables();
}

}  // namespace database
