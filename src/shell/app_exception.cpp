/*
 * Turns the text of an uncaught exception into a decision and carries it out, so that the user
 * gets control back or is led to save or leave. DecideAppError matches the text and fills an
 * AppErrorDecision without touching the program. AppException copies its flags into the shared
 * window state, then shows the message or repairs the tables. What follows depends on that state,
 * tried in this order: the end of the run, saving under another name, or recover(). Flags that
 * were set before the error count as well.
 */
#include "shell/app_exception.h"

#include <filesystem>
#include <utility>
#include <system_error>

#include "database/tables_files.h"
#include "platform/db/engine_error.h"
#include "shell/application.h"
#include "shell/main_form.h"

namespace shell {

namespace fs = std::filesystem;
namespace t = app_error_text;

namespace {

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The whole text must match; a longer message that only mentions a key violation is not taken for
// one.
bool isKeyViolation(std::string_view m) { return m == "Key violation" || m == db::msg::KeyViolation; }

// The first four texts are looked for inside the message, the last two must be all of it. "Field"
// also occurs in refusals of a typed value, so DecideAppError has to test for "is not a valid"
// before it asks here.
bool belongsToDatabaseGroup(std::string_view m) {
  return contains(m, db::msg::OpenFailed) || contains(m, db::msg::Corrupt) || contains(m, db::msg::ShareViolation) ||
         contains(m, "Field") || m == db::msg::RecordDeleted || m == db::msg::ClosedDataset;
}

void databaseGroup(std::string_view m, AppErrorDecision& d) {
  const bool closed = m == db::msg::ClosedDataset;
  const bool deleted = m == db::msg::RecordDeleted;
  const bool field = contains(m, "Field");
  if (closed)
    d.line1 = t::ClosedDataset1;
  else if (contains(m, db::msg::Corrupt))
    d.line1 = std::string(m);
  else if (field)
    d.line1 = t::WrongFormat1;
  else if (deleted)
    d.line1 = t::RecordDeleted1;
  else
    d.line1 = t::NoAccess1;
  if (field)
    d.line2 = t::InstallationNeeded2;
  else if (deleted || closed)
    d.line2 = t::AfterRegeneration2;
  else
    d.line2 = t::AfterRestore2;
  // Table files that lack a field of the program cannot be repaired here.
  d.terminate = field;
  // A deleted record or a closed dataset is first met by reopening the tables; the other causes go
  // straight to the regeneration offer. None goes together with terminate, so repairDatabase
  // returns before it looks at the repair.
  d.repair = field ? DatabaseRepair::None : (deleted || closed) ? DatabaseRepair::ReopenTables
                                                                 : DatabaseRepair::OfferRegeneration;
}

}  // namespace

// The engine words its refusals of a value in English ("'abc' is not a valid
// floating point value"), and the table above matches them so; the user
// reads the same refusal in the program's own words.
std::string InvalidValueInPolish(std::string_view m) {
  constexpr std::string_view kSplit = " is not a valid ";
  const std::size_t at = m.find(kSplit);
  // DecideAppError searches without the outer spaces, so a text that ends in "is not a valid" gets
  // here without a split point and is answered in general terms.
  if (at == std::string_view::npos) return "Wpisana wartość nie ma wymaganego formatu.";
  std::string_view what = m.substr(0, at);
  // From "'abc' is not a valid floating point value", what is "'abc'" and kind is "floating point
  // value"; the result is "'abc' nie jest poprawną liczbą."
  const std::string_view kind = m.substr(at + kSplit.size());
  // Typed texts the tables cannot hold whole (db::TypedTextFor) and texts
  // that name no item of a pick list.
  constexpr std::string_view kAtMost = "text (at most ", kItem = "item (";
  // A control character cannot be shown: it is named by its code ("'#10'").
  if (kind == "character (a control character)" && what.starts_with("'#") && what.ends_with("'"))
    return "Znak sterujący o kodzie " + std::string(what.substr(2, what.size() - 3)) +
           " nie może być zapisany w pliku projektu.";
  // Must come after the control character test, whose kind starts with "character" too.
  if (kind.starts_with("character"))
    return "Znak " + std::string(what) + " nie może być zapisany w pliku projektu.";
  if (kind.starts_with(kAtMost)) {
    // Takes what stands between the prefix and the next space: "text (at most 20 characters)"
    // gives "20". Without a further space the length is cut to the rest of the text.
    const std::string_view count = kind.substr(kAtMost.size(), kind.find(' ', kAtMost.size()) - kAtMost.size());
    return "Tekst " + std::string(what) + " jest za długi (dopuszczalna liczba znaków w tym polu: " +
           std::string(count) + ").";
  }
  // The prefix ends in an opening bracket, so a kind that also ends in ")" is at least one
  // character longer and the length taken below cannot go under zero.
  if (kind.starts_with(kItem) && kind.ends_with(")")) {
    // A list whose last item is an abbreviation ("Likw.") ends the sentence
    // with its own point.
    const std::string_view items = kind.substr(kItem.size(), kind.size() - kItem.size() - 1);
    return std::string(what) + " nie jest pozycją listy: " + std::string(items) + (items.ends_with('.') ? "" : ".");
  }
  // Stays in force for a kind that none of the branches below knows, so an unfamiliar refusal
  // still gives a whole sentence.
  std::string as = "wartością";
  constexpr std::string_view kFieldValue = "value for field ";
  if (kind.starts_with("floating point")) {
    as = "liczbą";
  } else if (kind.starts_with("integer")) {
    as = "liczbą całkowitą";
  } else if (kind.starts_with("date")) {
    as = "datą";
  } else if (kind.starts_with("time")) {
    as = "godziną";
  } else if (kind.starts_with(kFieldValue)) {
    as = "wartością pola " + std::string(kind.substr(kFieldValue.size()));
  } else {
    // The entry rules name what the field holds and the range it takes:
    // "level (from -9999.99 to 9999.99 m)".
    static constexpr std::pair<std::string_view, std::string_view> kKinds[] = {
        {"level", "rzędną"},
        {"distance", "odległością"},
        {"slope", "wartością spadku"},
        {"drop", "wartością progu"},
        {"pipe size", "średnicą przewodu"},
    };
    for (const auto& [english, polish] : kKinds) {
      if (!kind.starts_with(english)) continue;
      as = polish;
      // The rest keeps its leading space and closing bracket, so only the words are replaced:
      // "level (from -9999.99 to 9999.99 m)" becomes "rzędną (od -9999.99 do 9999.99 m)". A rest
      // of another shape is dropped and the noun stands alone.
      std::string_view range = kind.substr(english.size());
      constexpr std::string_view kFrom = " (from ", kTo = " to ", kAbove = " (above ";
      const std::size_t to = range.find(kTo);
      if (range.starts_with(kFrom) && to != std::string_view::npos) {
        as += " (od " + std::string(range.substr(kFrom.size(), to - kFrom.size())) + " do " +
              std::string(range.substr(to + kTo.size()));
      } else if (range.starts_with(kAbove)) {
        as += " (większą od " + std::string(range.substr(kAbove.size()));
      }
      break;
    }
  }
  // "Field 'N3'" names the field the value was meant for.
  constexpr std::string_view kField = "Field ";
  // Here the kind only chooses between two endings and the noun worked out above is not used:
  // "Field 'N3' is not a valid date" becomes "Pole 'N3': niepoprawna data."
  if (what.starts_with(kField)) return "Pole " + std::string(what.substr(kField.size())) + ": niepoprawna " +
                                       (kind.starts_with("date") ? std::string("data.") : std::string("wartość."));
  return std::string(what) + " nie jest poprawną " + as + ".";
}

namespace {

// A step of the recovery that touches the tables: when it fails too, the
// remaining steps must still give the user control back.
template <class F>
void attempt(F&& step) {
  // Only exceptions derived from std::exception are held back. The failure is not reported, as the
  // user has already been told of the first error.
  try {
    step();
  } catch (const std::exception&) {
  }
}

}  // namespace

// The first matching row wins, so the order of the tests is part of the table: refused values come
// before the database group, and a key violation during relocation before the plain one.
AppErrorDecision DecideAppError(std::string_view m, std::string_view title, const std::string& dataFolder,
                                bool objectRelocationRunning) {
  AppErrorDecision d;
  const std::string programError = t::ProgramErrorPrefix + std::string(title);
  // Fills the row and its texts only; the flags keep the defaults of AppErrorDecision unless the
  // branch sets them afterwards.
  auto set = [&](AppErrorRow row, std::string caption, std::string line1, std::string line2) {
    d.row = row;
    d.caption = std::move(caption);
    d.line1 = std::move(line1);
    d.line2 = std::move(line2);
  };
  if (m == db::msg::EmptyDataset) {
    d.row = AppErrorRow::EmptyDataset;
    // Nothing is shown, but the handler still goes on to its later steps, so the busy state is
    // reset for this error too.
    d.showMessage = false;
  } else if (contains(m, db::msg::ReadOnlyDataset)) {
    set(AppErrorRow::ReadOnlyDataset, t::ReadOnlyCaption, t::ReadOnly1,
        database::templateFolderOf(fs::path(dataFolder)).string());
    d.terminate = true;
  } else if (m == "Invalid file name") {
    set(AppErrorRow::InvalidFileName, t::InvalidValueCaption, "", t::InvalidFileName2);
    d.logging = database::MessageLogging::NotLogged;
  } else if (m == "File access denied") {
    set(AppErrorRow::FileAccessDenied, std::string(title), t::AccessDenied1, t::AccessDenied2);
  } else if (m == "Invalid floating point operation") {
    set(AppErrorRow::FloatingPoint, programError, t::FloatingPoint1, t::FloatingPoint2);
    d.adviseRestart = true;
  } else if (m == db::msg::MasterMissing) {
    set(AppErrorRow::MasterMissing, programError, t::MasterMissing1, t::MasterMissing2);
    d.adviseRestart = true;
  } else if (contains(m, "is not a valid")) {
    set(AppErrorRow::InvalidValue, t::InvalidFormatCaption, t::InvalidFormat1, InvalidValueInPolish(m));
  } else if (belongsToDatabaseGroup(m)) {
    set(AppErrorRow::Database, std::string(title), "", "");
    // Writes the two lines left empty above, and sets the repair and the terminate flag.
    databaseGroup(m, d);
  } else if (isKeyViolation(m) && objectRelocationRunning) {
    set(AppErrorRow::KeyViolationWhileRelocating, programError, t::RelocationKey1, t::RelocationKey2);
    d.endRelocation = true;
    d.adviseRestart = true;
  } else if (isKeyViolation(m)) {
    set(AppErrorRow::KeyViolation, t::InvalidValueCaption, t::KeyViolation1, t::KeyViolation2);
  } else if (m == "Cannot focus a disabled or invisible window") {
    set(AppErrorRow::DisabledFocus, programError, t::DisabledFocus1, std::string(m));
  } else {
    set(AppErrorRow::Other, std::string(title), t::Other1, std::string(m));
    // An unknown error alone does not call for a restart; one that breaks into a running
    // relocation does.
    d.adviseRestart = objectRelocationRunning;
  }
  return d;
}

// Either module may not exist yet when an error comes during start-up. The tables are listed by
// name, so a new user table is covered only once it is added here.
void CancelPendingTableEdits(Application& app) {
  if (app.dm) {
    database::TDM& dm = *app.dm;
    for (db::Dataset* table : {&dm.Projekty, &dm.CfgDwg1, &dm.CfgDwg2, &dm.CfgTxt, &dm.Profile, &dm.Trasa,
                               &dm.Obiekty, &dm.Warstwy, &dm.Odwierty, &dm.Wykopy})
      if (table->isEditing()) table->cancel();
  }
  if (app.dmt) {
    for (db::Dataset* table : {&app.dmt->Zestaw, &app.dmt->Dane})
      if (table->isEditing()) table->cancel();
  }
}

// Both objects are kept by reference and must outlive the handler.
AppExceptionHandler::AppExceptionHandler(Application& app, MainForm& form) : app_(app), form_(form) {}

void AppExceptionHandler::AppException(std::string_view message) {
  database::MainWindowState& state = app_.state;
  prepare();
  // The relocation flag is read here before the next step clears it; otherwise the key violation
  // would be taken for a plain one.
  const AppErrorDecision d = DecideAppError(message, app_.programTitle, app_.folders.Data,
                                            state.ObjectRelocationRunning != 0);
  if (d.endRelocation) state.ObjectRelocationRunning = 0;
  // The flags are only raised, so advice given by prepare() or by an earlier error is not lost
  // when this decision has none.
  if (d.adviseRestart) state.RestartAdvised = true;
  if (d.row == AppErrorRow::Database) {
    repairDatabase(d);
  } else {
    if (d.showMessage) app_.boundMessages().ShowMessageBox(d.caption, d.line1, d.line2, d.logging);
    if (d.terminate) state.TerminateRequested = true;
  }

  // Also true when the end was requested before this error. Nothing is recovered then, as the run
  // is over.
  if (state.TerminateRequested) {
    if (hooks.Terminate) hooks.Terminate();
    return;
  }
  // Without a path for the topic the advice is passed over and the normal recovery runs.
  if (state.RestartAdvised && !app_.topicFile.currentPath.empty()) {
    app_.boundMessages().ShowMessageBox(t::RestartCaption, t::Restart1, t::Restart2,
                                        database::MessageLogging::Logged);
    app_.fileActions.SaveProjectFileAs(1);
    return;
  }
  recover(message);
}

// Runs before the decision, so that an error during start-up already counts as a reason to
// restart. The error_code forms keep a missing or unreachable folder from throwing inside the
// handler.
void AppExceptionHandler::prepare() {
  std::error_code ec;
  const std::string& projects = app_.runFolders.Projects;
  if (!projects.empty() && fs::is_directory(projects, ec)) fs::current_path(projects, ec);
  if (app_.form.StartupInProgress) app_.state.RestartAdvised = true;
  if (hooks.StartupStatusInPlaceOfGrid && hooks.StartupStatusInPlaceOfGrid()) form_.HideStartupStatus();
}

// The message comes first, then the desktop is opened if need be, and only then is the end of the
// run considered. Tables and sheets are left alone once the end is requested.
void AppExceptionHandler::repairDatabase(const AppErrorDecision& d) {
  app_.boundMessages().ShowMessageBox(d.caption, d.line1, d.line2, database::MessageLogging::Logged);
  if (!app_.form.DesktopOpen) form_.OpenDesktop();
  if (d.terminate) app_.state.TerminateRequested = true;
  if (app_.state.TerminateRequested) return;
  if (hooks.CloseAllSheets) hooks.CloseAllSheets();
  if (d.repair == DatabaseRepair::ReopenTables) {
    form_.ShowStartupStatus(t::Reopening1, t::Reopening2);
    // Not given back here: recover() sets it to 0, and because it finds it set it also marks the
    // computation as interrupted, even after a successful reopening.
    app_.state.BusyFlag = 1;
    try {
      reopenTables();
      form_.HideStartupStatus();
      return;
    } catch (const std::exception&) {
      // The tables do not open again: only a regeneration of the files
      // helps, as for a damaged file.
    }
  }
  // Reached for the regeneration offer and after a failed reopening.
  form_.ShowStartupStatus(t::RestoreNeeded1, t::RestoreNeeded2);
  form_.TimerBkpTimer();
}

// Both modules are closed before either is opened, as the work cursors share the stores of the
// user's tables. An exception from any step ends in the catch of repairDatabase.
void AppExceptionHandler::reopenTables() {
  if (app_.dm) app_.dm->CloseProjectTables();
  if (app_.dp) app_.dp->CloseWorkCursors();
  if (app_.dp) app_.dp->OpenWorkCursors();
  if (app_.dm) app_.dm->OpenProjectTables();
}

void AppExceptionHandler::recover(std::string_view message) {
  database::MainWindowState& state = app_.state;
  // A running demonstration stops at once.
  state.DemoRunning = 0;
  state.DemoStep = 100;
  // Has to look at BusyFlag before the end of this method clears it.
  if (state.BusyFlag) app_.computationStatus.SetComputationStatus(computation_status::Interrupted);
  state.ViewRegenerationHeld = 0;
  if (app_.dp) {
    // Separate attempts, so that a failure on one table does not keep the filter on the other.
    attempt([&] { app_.dp->CfgTxtPom.setFiltered(false); });
    attempt([&] {
      app_.dp->ObiektyPom.setFiltered(false);
      app_.dp->ObiektyPom.setFilter("");
    });
  }
  // For the errors A, A, A the first is remembered, the second cancels the edits and forgets it,
  // and the third is remembered again. A, B, A never gets here, as each differs from the one
  // before.
  if (message == lastErrorMessage_) {
    // The same error twice in a row (a repaint that fails again and again):
    // the edits and the views that may cause it go.
    attempt([&] { CancelPendingTableEdits(app_); });
    if (hooks.CancelWindowEdits) hooks.CancelWindowEdits();
    if (hooks.CloseViews) hooks.CloseViews();
    lastErrorMessage_.clear();
  } else {
    lastErrorMessage_ = std::string(message);
  }
  if (app_.waitNotice) app_.waitNotice->CloseWaitNotice();
  if (app_.statusHint) app_.statusHint->HideStatusHint();
  if (app_.dp) {
    // The work cursors are set back on the current project and profile, but only where the table
    // is open; a failure to find the place does not stop the recovery.
    if (app_.dp->ProjektyPom.isOpen()) attempt([&] { app_.dp->LocateWorkProject(); });
    if (app_.dp->ProfilePom.isOpen()) attempt([&] { app_.dp->LocateWorkProfile(); });
  }
  form_.ResumeAutosave();
  if (hooks.EnableDesktopControls) hooks.EnableDesktopControls();
  form_.SetDescriptionControlsEnabled(true);
  // Cleared only after the steps above, which thus run as busy, and before SyncBusyPanel, which is
  // to find the idle state.
  state.BusyFlag = 0;
  // The help overlay's re-entry guards need no reset here: each is given
  // back as an exception leaves the refresh that set it.
  form_.SyncBusyPanel();
}

}  // namespace shell
