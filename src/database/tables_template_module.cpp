/*
 * Keeps template sets and their rows as a linked master and detail pair, beside a window layout
 * table, on one session. The constructor makes the link through NrZest and attaches the handlers;
 * a caller then sets the folder and may choose a library pair, both of which close the tables
 * concerned. Handlers veto a row change by throwing a silent abort, and marking one set with a
 * plus clears the mark from the others.
 */
#include "database/tables_template_module.h"

#include <string>
#include <vector>

#include "database/tables_files.h"
#include "database/tables_paradox_files.h"
#include "platform/db/silent_abort.h"

namespace database {

bool isFixedTemplateRow(std::int64_t kind, const std::string& opis2) {
  return (kind == 2 || kind == 3) && opis2 == "---";
}

// session_ is declared ahead of the datasets, so it exists before they are built from it and is
// released after them.
TDMT::TDMT(std::shared_ptr<db::Session> session)
    : session_(session ? std::move(session) : makeParadoxSession()),
      Zestaw(*session_, {}, std::string(files::TemplateSets[0])),
      Dane(*session_, {}, std::string(files::TemplateRows[0])),
      Wymiary(*session_, {}, std::string(files::WindowLayout)),
      DSZestaw(Zestaw),
      DSDane(Dane) {
  Dane.setMasterSource(&DSZestaw, "NrZest");
  Dane.beforeInsert = [this](db::Dataset& ds) { DaneBeforeInsert(ds); };
  Dane.beforeEdit = [this](db::Dataset& ds) { DaneBeforeEdit(ds); };
  Zestaw.field("NrZest").onChange = [this](db::Field& f) { ZestawNrZestChange(f); };
}

TDMT::~TDMT() = default;

void TDMT::OpenSetTablesFolder(const std::filesystem::path& dataFolder) {
  const std::string folder = configFolderOf(dataFolder).string();
  for (db::Dataset* ds : {&Dane, &Zestaw, &Wymiary}) {
    ds->close();
    ds->setFolder(folder);
  }
}

void TDMT::UseLibrary(std::size_t pair) {
  Dane.close();
  Zestaw.close();
  // at() throws std::out_of_range for a pair past the list, and by then both tables are closed.
  Zestaw.setTableName(std::string(files::TemplateSets.at(pair)));
  Dane.setTableName(std::string(files::TemplateRows.at(pair)));
}

void TDMT::DaneBeforeInsert(db::Dataset&) {
  if (busyState().BusyFlag) return;
  // The order matters: the field is read only from an open table that has a record.
  const bool noSet = !Zestaw.isOpen() || Zestaw.isEmpty() || Zestaw.field("NrZest").asString().empty();
  if (!noSet) return;
  if (messages_) {
    messages_->ShowMessageBox("Uwaga !", "Polecenie niedostępne:", "Tabela ZESTAW jest pusta.",
                              MessageLogging::NotLogged);
  }
  throw db::SilentAbort();
}

void TDMT::DaneBeforeEdit(db::Dataset& dane) {
  if (isFixedTemplateRow(dane.field("N1").asInteger(), dane.field("N40").asString())) throw db::SilentAbort();
}

void TDMT::ZestawNrZestChange(db::Field& field) {
  if (busyState().BusyFlag) return;
  // Setting NrZest in the loop below fires this handler again; the busy flag makes that inner call
  // return at once.
  BusyScope busy(busyState());
  const std::string name = field.asString();
  if (!name.empty()) {
    // The new name is stored before the rows are reloaded and before the walk below leaves this
    // record.
    Zestaw.post();
    if (Dane.isOpen()) Dane.refresh();
  }
  if (Zestaw.recordCount() > 1 && name.rfind('+', 0) == 0) {
    // Renaming moves a set in key order, so the marked sets are collected
    // before any of them is changed.
    std::vector<std::string> marked;
    for (Zestaw.first(); !Zestaw.eof(); Zestaw.next()) {
      const std::string other = Zestaw.field("NrZest").asString();
      if (other != name && other.find('+') == 0) marked.push_back(other);
    }
    for (const std::string& other : marked) {
      if (!Zestaw.locate("NrZest", {db::Value::text(other)})) continue;
      std::string plain;
      // Each plus is dropped, not just the leading one: "+A+B" becomes "AB".
      for (char c : other) {
        if (c != '+') plain += c;
      }
      Zestaw.edit();
      Zestaw.field("NrZest").setAsString(plain);
      Zestaw.post();
    }
  }
  // Back onto the set that was renamed, searching from the end.
  if (Zestaw.isEmpty()) return;
  // If no record holds the name, the walk stops at the start of the table.
  Zestaw.last();
  while (Zestaw.field("NrZest").asString() != name && !Zestaw.bof()) Zestaw.prior();
}

}  // namespace database
