#include "database/project_copy.h"

#include <array>
#include <map>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "database/tables_main_module.h"
#include "database/work_cursors.h"
#include "platform/text/codepage.h"

namespace database {

namespace {

constexpr std::size_t kIdentifierStem = 8;
constexpr std::size_t kPointNameWidth = 8;
constexpr std::string_view kPrime = "'";
// The copy rewrites fields up to N46 (OPkt): the key, the number, the names.
constexpr int kLastRewrittenField = 46;

// Description rows of a copied project keep only these fields.
constexpr std::array<std::string_view, 9> kCopiedDescriptionFields = {"N1",  "N2",  "N9",  "N27", "N28",
                                                                      "N33", "N34", "N39", "N40"};

std::string fieldName(int n) {
  std::string name = "N";
  name += std::to_string(n);
  return name;
}

// A copied route or object row keeps every field of its source, not only
// the entries N0..N75: the computed fields beyond them (levels, types, sizes,
// descriptions) and the manhole make-up are what the sheets show and the
// drawing reads, and nothing computes a copy before it is drawn. A copy
// without them drew its manholes from empty levels, far off its sheet.
// Pairs of positions (source, target) of the fields both rows have.
std::vector<std::pair<int, int>> sharedPositions(db::Dataset& source, db::Dataset& target) {
  std::vector<std::pair<int, int>> out;
  const auto& fields = source.schema().fields;
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (db::Field* f = target.findField(fields[i].name)) out.emplace_back(static_cast<int>(i), f->index());
  return out;
}

std::vector<db::Record> snapshot(db::Dataset& ds) {
  std::vector<db::Record> out;
  for (ds.first(); !ds.eof(); ds.next()) out.push_back(ds.currentRecord());
  return out;
}

// Point names of a profile copied into its own project. The prime goes
// after the name; an 8-character name has no room for it (the field would
// cut it off again and the copy would repeat the original's name), so the
// name is shortened instead and, when that name is taken too, numbered.
class PrimedNames {
 public:
  explicit PrimedNames(std::set<std::string> used) : used_(std::move(used)) {}

  std::string operator()(const std::string& name) {
    if (text::win1250Length(name) + kPrime.size() <= kPointNameWidth) return name + std::string(kPrime);
    if (auto it = made_.find(name); it != made_.end()) return it->second;
    std::string result;
    for (int k = 0; k < 100 && result.empty(); ++k) {
      std::string suffix(kPrime);
      if (k > 0) suffix += std::to_string(k);
      std::string candidate = text::truncateWin1250(name, kPointNameWidth - suffix.size()) + suffix;
      if (!used_.contains(candidate)) result = std::move(candidate);
    }
    if (result.empty()) result = text::truncateWin1250(name, kPointNameWidth - kPrime.size()) + std::string(kPrime);
    used_.insert(result);
    made_.emplace(name, result);
    return result;
  }

 private:
  std::set<std::string> used_;
  std::map<std::string, std::string> made_;
};

// Node names of the work project (TrasaPlan2 shows every node of it).
std::set<std::string> projectNodeNames(TDP& dp) {
  std::set<std::string> names;
  for (dp.TrasaPlan2.first(); !dp.TrasaPlan2.eof(); dp.TrasaPlan2.next())
    names.insert(dp.TrasaPlan2.field("N11").asString());
  return names;
}

void postIfEditing(db::Dataset& ds) {
  if (ds.isOpen() && ds.isEditing()) ds.post();
}

}  // namespace

std::string CopyName(const std::string& name, int n) {
  return text::truncateWin1250(name, kIdentifierStem) + " (" + std::to_string(n) + ")";
}

void CopyProfile(ProjectCopyContext& ctx, std::int32_t project, std::int32_t collector) {
  TDM& dm = ctx.dm;
  TDP& dp = ctx.dp;
  db::BatchScope batch(dm.session());
  postIfEditing(dm.Profile);
  postIfEditing(dm.Trasa);

  db::Record profileRow = dp.ProfilePom.currentRecord();
  profileRow.at(0) = db::Value::integer(project);
  profileRow.at(1) = db::Value::integer(collector);
  profileRow.at(static_cast<std::size_t>(dp.ProfilePom.field("N10").index())) = db::Value();
  dm.Profile.appendRecord(profileRow);

  const bool ownProject = project == dp.ProjektyPom.field("N0").asInteger();
  const int obiekt = dp.TrasaAll.field("N5").index();
  const int pkt = dp.TrasaAll.field("N11").index();
  const int opkt = dp.TrasaAll.field("N46").index();
  PrimedNames primed(ownProject ? projectNodeNames(dp) : std::set<std::string>{});

  auto copyRows = [&](db::Dataset& source, db::Dataset& target, bool route) {
    const std::vector<std::pair<int, int>> shared = sharedPositions(source, target);
    std::vector<int> to;
    for (int n = 0; n <= kLastRewrittenField; ++n) to.push_back(target.field(fieldName(n)).index());
    for (const db::Record& src : snapshot(source)) {
      db::Record row(target.schema().fields.size());
      for (const auto& [from, into] : shared) row[static_cast<std::size_t>(into)] = src[static_cast<std::size_t>(from)];
      row[static_cast<std::size_t>(to[0])] = db::Value::integer(project);
      row[static_cast<std::size_t>(to[1])] = db::Value::integer(collector);
      row[static_cast<std::size_t>(to[10])] = db::Value();
      const db::Value& marker = src[static_cast<std::size_t>(obiekt)];
      const bool moved = marker.isInteger() ? marker.asIntegerRaw() != 0 : !marker.isEmpty();
      if (route && ownProject && moved) {
        for (int field : {11, 46}) {
          const int at = field == 11 ? pkt : opkt;
          const db::Value& name = src[static_cast<std::size_t>(at)];
          row[static_cast<std::size_t>(to[static_cast<std::size_t>(field)])] =
              db::Value::text(primed(name.isText() ? name.asTextRaw() : std::string()));
        }
      }
      target.appendRecord(row);
    }
  };
  copyRows(dp.TrasaAll, dm.Trasa, true);
  dp.TrasaAll.refresh();
  dp.TrasaPom.refresh();
  dp.TrasaSpr.refresh();
  copyRows(dp.ObiektyPom, dm.Obiekty, false);
  dp.ObiektyPom.refresh();
  batch.end();
  ctx.changes.MarkTopicModified(true);
}

void CopyProject(ProjectCopyContext& ctx) {
  TDM& dm = ctx.dm;
  TDP& dp = ctx.dp;
  db::BatchScope batch(dm.session());
  const std::int32_t source = static_cast<std::int32_t>(dm.Projekty.field("N0").asInteger());
  ctx.wait.ShowWaitNotice("Kopiowanie danych", "Projekt " + std::to_string(source), kKeepWaitLine);

  const std::string identifier = dm.Projekty.field("N9").asString();
  db::Dataset& projects = dp.ProjektyPom;
  int n = 1;
  std::string candidate = CopyName(identifier, n);
  for (projects.first(); !projects.eof();) {
    if (projects.field("N9").asString() == candidate) {
      candidate = CopyName(identifier, ++n);
      projects.first();
    } else {
      projects.next();
    }
  }
  projects.last();
  const std::int32_t target = static_cast<std::int32_t>(projects.field("N0").asInteger()) + 1;

  db::Record row = dm.Projekty.currentRecord();
  row.at(0) = db::Value::integer(target);
  row.at(1) = db::Value::integer(0);
  row.at(2) = db::Value::integer(0);
  row.at(static_cast<std::size_t>(dm.Projekty.field("N9").index())) = db::Value::text(candidate);
  projects.appendRecord(row);
  dm.Projekty.refresh();

  for (db::Record cfg : snapshot(dm.CfgDwgAll)) {
    cfg.at(0) = db::Value::integer(target);
    dp.CfgDwgPom.appendRecord(cfg);
  }
  dp.CfgDwgPom.refresh();

  db::Dataset& texts = dp.CfgTxtPom;
  std::vector<std::vector<db::Value>> descriptions;
  for (dm.CfgTxt.first(); !dm.CfgTxt.eof(); dm.CfgTxt.next()) {
    std::vector<db::Value> kept;
    for (std::string_view f : kCopiedDescriptionFields) kept.push_back(dm.CfgTxt.field(f).value());
    descriptions.push_back(std::move(kept));
  }
  for (const auto& kept : descriptions) {
    texts.append();
    texts.field("N0").setAsInteger(target);
    for (std::size_t i = 0; i < kCopiedDescriptionFields.size(); ++i)
      texts.field(kCopiedDescriptionFields[i]).setValue(kept[i]);
    texts.post();
  }
  texts.refresh();

  dp.LocateWorkProject(source);
  for (dp.ProfilePom.first(); !dp.ProfilePom.eof(); dp.ProfilePom.next()) {
    ctx.wait.ShowWaitNotice(kKeepWaitLine, kKeepWaitLine, "Profil " + dp.WorkProfileLabel());
    CopyProfile(ctx, target, static_cast<std::int32_t>(dp.ProfilePom.field("N1").asInteger()));
  }
  batch.end();
  ctx.changes.MarkTopicModified(true);
  ctx.wait.CloseWaitNotice();
}

}  // namespace database
