/*
 * Reads what the tables and settings say about a sheet and turns it into the one-line caption of
 * that sheet. GatherSheetCaptionFacts fills a SheetCaptionFacts, and ComposeSheetCaption builds
 * the text from those facts alone, without touching a table. Both choose their branch by comparing
 * the name with the sheet_name constants, so a sheet with a count of its own needs a branch in
 * each. Nothing is kept between calls.
 */
#include "shell/sheet_captions.h"

#include <algorithm>

#include "database/tables_config.h"
#include "database/work_cursors.h"
#include "platform/text/codepage.h"
#include "shell/application.h"

namespace shell {

namespace {

std::string whole(std::int64_t n) { return std::to_string(n); }

const char* kSideways = "     przesuwanie kursora w bok";

}  // namespace

std::string ComposeSheetCaption(const std::string& name, const SheetCaptionFacts& f) {
  // The profile lines up under the previous caption's whatever the project
  // identifier's length, up to ten blanks.
  const long gap = std::min<long>(10, 17 - static_cast<long>(text::win1250Length(f.projectId)));
  // An identifier of 9 characters is followed by 17 - 9 = 8 blanks, one of 5 by 10 (12 cut to the
  // limit). From 17 characters on the gap is zero or negative and must become 0 before the cast,
  // since a negative number would turn into a huge unsigned length.
  std::string caption = name + ",   Projekt: " + whole(f.projectNumber) + "  " + f.projectId + "," +
                        std::string(gap > 0 ? static_cast<std::size_t>(gap) : 0, ' ') + "Profil: " +
                        whole(f.profileNumber) + "  (" + f.profileLabel + ")";
  if (!f.profileId.empty()) caption += "   " + f.profileId;
  const std::string sideways = f.movesSideways ? kSideways : "";
  if (name == sheet_name::Network) {
    caption += "   Liczba profili: " + whole(f.count) + sideways;
  } else if (name == sheet_name::Route) {
    caption += "   Liczba węzłów: " + whole(f.count);
    // With 12 nodes and 3 further records this reads "Liczba węzłów: 12 (+3)"; at 0 the bracket is
    // left out.
    if (f.moreRecords > 0) caption += " (+" + whole(f.moreRecords) + ")";
    caption += sideways;
  } else if (name == sheet_name::Segments) {
    caption += "   Liczba odcinków: " + whole(f.count) + sideways;
  } else if (name == sheet_name::Objects) {
    caption += "   Liczba rekordów: " + whole(f.count) + sideways;
  } else if (name == sheet_name::Geology) {
    caption += "   Liczba odwiertów: " + whole(f.count) + sideways;
  } else if (name == sheet_name::Descriptions) {
    caption += "   Liczba rekordów: " + whole(f.count);
  }
  return caption;
}

std::string ComposeConfigCaption(const std::string& title, std::int64_t projectNumber, const std::string& projectId) {
  return title + ",   Projekt: " + whole(projectNumber) + "  " + projectId;
}

SheetCaptionFacts GatherSheetCaptionFacts(Application& app, const std::string& name, bool trenchPage) {
  SheetCaptionFacts f;
  if (!app.dm) return f;
  database::TDM& dm = *app.dm;
  // A closed table counts as 0, so a caption can be built before the tables are opened.
  auto count = [](db::Dataset& table) -> std::int64_t { return table.isOpen() ? table.recordCount() : 0; };
  db::Dataset& project = dm.Projekty;
  if (project.isOpen() && !project.isEmpty()) {
    f.projectNumber = project.field("N0").asInteger();
    f.projectId = project.field("N9").asString();
  }
  db::Dataset& profile = dm.Profile;
  if (profile.isOpen() && !profile.isEmpty()) {
    f.profileNumber = profile.field("N4").asInteger();
    f.profileLabel = database::ProfileLabelOf(profile);
    f.profileId = profile.field("N9").asString();
  }
  // Number 0 stands for "no switch": a name whose branch assigns none, such as the descriptions
  // list, skips the settings lookup below.
  database::ConfigInt sideways{'K', 0};
  if (name == sheet_name::Network) {
    f.count = count(dm.Profile);
    sideways = database::cfg::AutoAdvanceNetwork;
  } else if (name == sheet_name::Route) {
    if (app.dp) {
      f.count = count(app.dp->TrasaPom);
      // Held at 0 so that the caption never shows a negative surplus when the full route is closed
      // or shorter.
      f.moreRecords = std::max<std::int64_t>(0, count(app.dp->TrasaAll) - f.count);
    }
    sideways = database::cfg::AutoAdvanceRoute;
  } else if (name == sheet_name::Segments) {
    if (app.dp) f.count = trenchPage ? count(app.dp->WykopyPom) : count(app.dp->TrasaPom) - 1;
    sideways = database::cfg::AutoAdvanceSegments;
  } else if (name == sheet_name::Objects) {
    f.count = count(dm.Obiekty);
    sideways = database::cfg::AutoAdvanceObjects;
  } else if (name == sheet_name::Geology) {
    f.count = count(dm.Odwierty);
    sideways = database::cfg::AutoAdvanceGeology;
  } else if (name == sheet_name::Descriptions) {
    f.count = count(dm.Opisy);
  }
  if (sideways.number != 0 && app.dmc && app.dmc->Config.isOpen())
    f.movesSideways = app.dmc->settings().integerOr(sideways, 0) > 0;
  return f;
}

}  // namespace shell
