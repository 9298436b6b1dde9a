// The application's exception handler: the table of known messages, and what
// the handler does about the run over a started program (real data folder,
// dialogs recorded, the window's hooks recorded).

#include <gtest/gtest.h>

#include <stdexcept>

#include "main_form_fixture.h"
#include "platform/db/engine_codes.h"
#include "platform/ui/event_guard.h"
#include "shell/app_exception.h"
#include "support/project_file_recorders.h"

namespace main_form_test {
namespace {

using database::MessageLogging;
using shell::AppErrorRow;
using shell::DatabaseRepair;
using support::CallKind;

// Given both as the title passed to DecideAppError and as the caption expected from it; SetUp also
// stores it in app.programTitle, so the handler tests can compare against the same text.
constexpr const char* kTitle = "Profile sieci - projektant";
// Written out in full and not composed from kTitle, so a change of the title has to be made in
// both constants.
constexpr const char* kProgramError = "Błąd programu Profile sieci - projektant";

// One call of DecideAppError and the decision expected of it: message and relocating go in, the
// rest is compared. The rows fill it by position, and several bools stand side by side, so two
// swapped values still compile; a new member has to go into the rows in the same place.
struct MessageCase {
  const char* message;
  // Whether objects are being moved when the error comes. It changes the outcome for the same
  // text: "Key violation." gives KeyViolation when false and KeyViolationWhileRelocating when
  // true.
  bool relocating;
  AppErrorRow row;
  // When false, caption, line1, line2 and logged are not compared at all, so the empty texts and
  // the true for logging in the empty-dataset row assert nothing.
  bool shown;
  const char* caption;
  const char* line1;
  const char* line2;
  bool logged;
  // Compared with terminate, adviseRestart and endRelocation. The last two are separate: "Division
  // by zero" during a relocation advises a restart but does not end the relocation, while a key
  // violation there does both.
  bool terminate, restart, endRelocation;
  DatabaseRepair repair;
};

// Short names that keep the last column of the table narrow.
constexpr auto None = DatabaseRepair::None;
constexpr auto Reopen = DatabaseRepair::ReopenTables;
constexpr auto Offer = DatabaseRepair::OfferRegeneration;

// The rows cover near misses as well as matches. "Key violation" is known with and without its
// full stop during a relocation, but "Record/Key deleted" without the stop, or the empty-dataset
// text with one added, falls to Other. Field 'N3' goes to InvalidValue and Field 'N44' to
// Database, so the word "Field" alone does not settle the row.
const MessageCase kMessages[] = {
    {"Cannot perform this operation on an empty dataset", false, AppErrorRow::EmptyDataset, false, "", "", "", true,
     false, false, false, None},
    {"Cannot modify a read-only dataset\nTable: /d/ROBOCZY/Baza1.db", false, AppErrorRow::ReadOnlyDataset, true,
     "Brak dostępu do bazy danych !", "Należy udostępnić bieżącemu użytkownikowi folder:", "/dane/FORMAT", true, true,
     false, false, None},
    {"Invalid file name", false, AppErrorRow::InvalidFileName, true, "Nieodpowiednia wartość!", "",
     "Podano błędny format nazwy pliku", false, false, false, false, None},
    {"File access denied", false, AppErrorRow::FileAccessDenied, true, kTitle, "Błąd zewnętrzny!",
     "Zabroniony dostęp do pliku.", true, false, false, false, None},
    {"Invalid floating point operation", false, AppErrorRow::FloatingPoint, true, kProgramError,
     "Obliczenia niedokończone:", "Nieprawidłowe działanie na liczbie rzeczywistej.", true, false, true, false, None},
    {"Master record missing.", false, AppErrorRow::MasterMissing, true, kProgramError, "Operacja niedokończona:",
     "Nieustalone zagubienie rekordu.", true, false, true, false, None},
    {"'12,x' is not a valid floating point value", false, AppErrorRow::InvalidValue, true,
     "Nieodpowiednia wartość !", "Wartość w tym polu posiada określony format zapisu:",
     "'12,x' nie jest poprawną liczbą.", true, false, false, false, None},
    {"'7.5' is not a valid integer value", false, AppErrorRow::InvalidValue, true, "Nieodpowiednia wartość !",
     "Wartość w tym polu posiada określony format zapisu:", "'7.5' nie jest poprawną liczbą całkowitą.", true, false,
     false, false, None},
    {"3000000000 is not a valid value for field 'N6'", false, AppErrorRow::InvalidValue, true,
     "Nieodpowiednia wartość !", "Wartość w tym polu posiada określony format zapisu:",
     "3000000000 nie jest poprawną wartością pola 'N6'.", true, false, false, false, None},
    // The entry rules name what the field holds and its range.
    {"'999999999' is not a valid level (from -9999.99 to 9999.99 m)", false, AppErrorRow::InvalidValue, true,
     "Nieodpowiednia wartość !", "Wartość w tym polu posiada określony format zapisu:",
     "'999999999' nie jest poprawną rzędną (od -9999.99 do 9999.99 m).", true, false, false, false, None},
    {"'-5' is not a valid pipe size (above 0)", false, AppErrorRow::InvalidValue, true, "Nieodpowiednia wartość !",
     "Wartość w tym polu posiada określony format zapisu:", "'-5' nie jest poprawną średnicą przewodu (większą od 0).",
     true, false, false, false, None},
    // Tried before the database group: "Field" does not make it a table fault.
    {"Field 'N3' is not a valid date", false, AppErrorRow::InvalidValue, true, "Nieodpowiednia wartość !",
     "Wartość w tym polu posiada określony format zapisu:", "Pole 'N3': niepoprawna data.", true, false, false,
     false, None},
    {"Cannot perform this operation on a closed dataset", false, AppErrorRow::Database, true, kTitle,
     "Nieudana próba dostępu do bazy danych.", "Praca programu będzie kontynuowana po regeneracji bazy danych.", true,
     false, false, false, Reopen},
    {"Corrupt file - other than header. File: /d/Baza3.db", false, AppErrorRow::Database, true, kTitle,
     "Corrupt file - other than header. File: /d/Baza3.db", "Praca programu będzie kontynuowana po odtworzeniu plików.",
     true, false, false, false, Offer},
    {"Field 'N44' not found", false, AppErrorRow::Database, true, kTitle, "Niewłaściwy format bazy danych.",
     "Wymagana jest instalacja bazy danych.", true, true, false, false, None},
    {"Record/Key deleted.", false, AppErrorRow::Database, true, kTitle,
     "Błąd odczytu bazy danych o nieustalonej przyczynie.",
     "Praca programu będzie kontynuowana po regeneracji bazy danych.", true, false, false, false, Reopen},
    {"Open operation failed\nTable: /d/Baza1.db", false, AppErrorRow::Database, true, kTitle,
     "Brak dostępu do bazy danych o nieustalonej przyczynie.",
     "Praca programu będzie kontynuowana po odtworzeniu plików.", true, false, false, false, Offer},
    {"Share violation", false, AppErrorRow::Database, true, kTitle,
     "Brak dostępu do bazy danych o nieustalonej przyczynie.",
     "Praca programu będzie kontynuowana po odtworzeniu plików.", true, false, false, false, Offer},
    {"Key violation.", true, AppErrorRow::KeyViolationWhileRelocating, true, kProgramError,
     "Nieustalone powtórzenie rekordu podczas obliczeń.", "Praca programu nie może być kontynuowana.", true, false,
     true, true, None},
    {"Key violation", true, AppErrorRow::KeyViolationWhileRelocating, true, kProgramError,
     "Nieustalone powtórzenie rekordu podczas obliczeń.", "Praca programu nie może być kontynuowana.", true, false,
     true, true, None},
    {"Key violation.", false, AppErrorRow::KeyViolation, true, "Nieodpowiednia wartość!",
     "Istnieje już rekord o takich wartościach kluczowych.", "Należy poprawić wartość lub nacisnąć ESC.", true, false,
     false, false, None},
    {"Cannot focus a disabled or invisible window", false, AppErrorRow::DisabledFocus, true, kProgramError,
     "Niezidentyfikowany błąd wewnętrzny:", "Cannot focus a disabled or invisible window", true, false, false, false,
     None},
    {"Division by zero", false, AppErrorRow::Other, true, kTitle, "Wystąpił następujący błąd:", "Division by zero",
     true, false, false, false, None},
    {"Division by zero", true, AppErrorRow::Other, true, kTitle, "Wystąpił następujący błąd:", "Division by zero",
     true, false, true, false, None},
    // Equality and containment are case-sensitive and exact.
    {"key violation.", false, AppErrorRow::Other, true, kTitle, "Wystąpił następujący błąd:", "key violation.", true,
     false, false, false, None},
    {"Record/Key deleted", false, AppErrorRow::Other, true, kTitle, "Wystąpił następujący błąd:",
     "Record/Key deleted", true, false, false, false, None},
    {"Cannot perform this operation on an empty dataset.", false, AppErrorRow::Other, true, kTitle,
     "Wystąpił następujący błąd:", "Cannot perform this operation on an empty dataset.", true, false, false, false,
     None},
};

// Asks the decision function directly, with no program started, so a failure here lies in the
// table and not in what the handler does with it.
TEST(AppErrorTable, EveryRowGivesItsTextsAndEffects) {
  for (const MessageCase& c : kMessages) {
    // Names the message in a failure report; the expectations below are shared by the whole table
    // and would not tell which row failed.
    SCOPED_TRACE(c.message);
    // The folder "/dane" is what the read-only row turns into its second line, "/dane/FORMAT"; the
    // other rows do not show it.
    const shell::AppErrorDecision d = shell::DecideAppError(c.message, kTitle, "/dane", c.relocating);
    EXPECT_EQ(d.row, c.row);
    EXPECT_EQ(d.showMessage, c.shown);
    // An error that shows no message has no texts or logging worth comparing; its effects below
    // are still checked.
    if (c.shown) {
      EXPECT_EQ(d.caption, c.caption);
      EXPECT_EQ(d.line1, c.line1);
      EXPECT_EQ(d.line2, c.line2);
      EXPECT_EQ(d.logging, c.logged ? MessageLogging::Logged : MessageLogging::NotLogged);
    }
    EXPECT_EQ(d.terminate, c.terminate);
    EXPECT_EQ(d.adviseRestart, c.restart);
    EXPECT_EQ(d.endRelocation, c.endRelocation);
    EXPECT_EQ(d.repair, c.repair);
  }
}

// Ties the table to the wording of the dataset layer: the texts come from engineError and not from
// literals, so a reworded engine message that no longer finds its row fails here. Just the row is
// compared, as the texts and effects are covered by the test above.
TEST(AppErrorTable, EngineErrorsOfTheDatasetLayerFindTheirRows) {
  const struct {
    db::EngineFault fault;
    AppErrorRow row;
  } cases[] = {
      {db::EngineFault::EmptyDataset, AppErrorRow::EmptyDataset},
      {db::EngineFault::ReadOnlyDataset, AppErrorRow::ReadOnlyDataset},
      {db::EngineFault::KeyViolation, AppErrorRow::KeyViolation},
      {db::EngineFault::RecordDeleted, AppErrorRow::Database},
      {db::EngineFault::ClosedDataset, AppErrorRow::Database},
      {db::EngineFault::OpenFailed, AppErrorRow::Database},
      {db::EngineFault::FieldNotFound, AppErrorRow::Database},
      {db::EngineFault::MasterMissing, AppErrorRow::MasterMissing},
  };
  for (const auto& c : cases) {
    // The same detail "N7" is passed for each fault, though it is a field name and FieldNotFound
    // is the one fault here that concerns a field.
    const db::EngineError error = db::engineError(c.fault, "N7");
    SCOPED_TRACE(error.what());
    EXPECT_EQ(shell::DecideAppError(error.what(), kTitle, "/dane", false).row, c.row);
  }
}

// A started program with its handler; the window's hooks are recorded.
class AppException : public DataFolder {
 protected:
  // Starts the program, adds the records the tests count on, then puts recorders in place of the
  // hooks. The order matters at the end: the dialog and file records are cleared last, so that
  // what a test finds there comes from its own errors and not from the start-up.
  void SetUp() override {
    DataFolder::SetUp();
    run_ = startWith();
    // The handler treats an error during start-up differently, by advising a restart, so the tests
    // need a start that has finished.
    ASSERT_EQ(run_->app.form.StartupInProgress, 0);
    run_->app.programTitle = kTitle;
    // One project named "K-1" with two profiles. Later tests rely on these values: the cancelled
    // edit must give "K-1" back, and the reopened tables must hold 1 and 2 records.
    run_->addProject(1, "K-1");
    run_->addProfile(1, 1);
    run_->addProfile(1, 2);
    handler_ = std::make_unique<shell::AppExceptionHandler>(run_->app, *run_->form);
    shell::AppExceptionHooks& h = handler_->hooks;
    // Only noted, so the test goes on after a fatal error and can look at the state the handler
    // left.
    h.Terminate = [this] { hooks_.push_back("Terminate"); };
    h.CloseAllSheets = [this] { hooks_.push_back("CloseAllSheets"); };
    h.CloseViews = [this] { hooks_.push_back("CloseViews"); };
    h.EnableDesktopControls = [this] { hooks_.push_back("EnableDesktopControls"); };
    run_->ui.clear();
    run_->files.calls.clear();
  }
  // Taken down in the reverse order of SetUp: the handler was built on the app and form of the
  // run, and the run works in the data folder.
  void TearDown() override {
    handler_.reset();
    run_.reset();
    DataFolder::TearDown();
  }

  shell::Application& app() { return run_->app; }
  // Tells whether the hook was called at least once, not how often or when. Tests that must rule
  // out the other hooks compare the whole of hooks_ instead.
  bool hooked(const std::string& name) const {
    return std::find(hooks_.begin(), hooks_.end(), name) != hooks_.end();
  }
  // Gathers the messages recorded so far into a new vector at each call, so a test sees those
  // added since the last one.
  std::vector<support::RecordedCall> messages() const { return run_->ui.callsOf(CallKind::Message); }

  std::unique_ptr<ProgramRun> run_;
  std::unique_ptr<shell::AppExceptionHandler> handler_;
  // The names of the hooks in the order the handler called them.
  std::vector<std::string> hooks_;
};

// Puts the program into the middle of a busy, held and filtered state and expects the silent error
// to undo all of it. No message is shown, but the recovery runs as for other errors.
TEST_F(AppException, EmptyDatasetShowsNothingButGivesControlBack) {
  // Set to nonzero first, so that the zeros expected below can come only from the handler.
  app().state.BusyFlag = 1;
  app().state.ViewRegenerationHeld = 1;
  app().state.DemoRunning = 1;
  // A filter left on by an interrupted computation would go on hiding records; both the switch and
  // the text have to go.
  app().dp->ObiektyPom.setFilter("N4 = 1");
  app().dp->ObiektyPom.setFiltered(true);
  // The notice has to be taken down by the handler, because the work that would have closed it was
  // cut short.
  app().waitNotice->ShowWaitNotice("Uwaga", "Obliczenia", "");
  run_->view.controlsEnabled = false;
  run_->view.busyPanel = true;

  handler_->AppException(db::engineError(db::EngineFault::EmptyDataset));

  // Looks at every kind of recorded dialog and not just at messages.
  EXPECT_TRUE(run_->ui.dialogs().empty());
  EXPECT_EQ(app().state.BusyFlag, 0);
  EXPECT_EQ(app().state.ViewRegenerationHeld, 0);
  EXPECT_EQ(app().state.DemoRunning, 0);
  EXPECT_EQ(app().state.DemoStep, 100);
  // The status is kept in the application and mirrored in the view, so both are checked; they
  // could drift apart.
  EXPECT_EQ(app().computationStatus.Caption(), "przerwane");
  EXPECT_EQ(run_->view.computationStatus, "przerwane");
  EXPECT_FALSE(app().dp->ObiektyPom.filtered());
  EXPECT_EQ(app().dp->ObiektyPom.filter(), "");
  EXPECT_FALSE(run_->ui.waitNotice().has_value());
  EXPECT_FALSE(run_->ui.callsOf(CallKind::HideStatusHint).empty());
  EXPECT_TRUE(run_->view.controlsEnabled);
  EXPECT_FALSE(run_->view.busyPanel);
  EXPECT_TRUE(hooked("EnableDesktopControls"));
  EXPECT_FALSE(hooked("Terminate"));
  EXPECT_FALSE(hooked("CloseViews"));
  // The text is remembered even though the user saw nothing.
  EXPECT_EQ(handler_->LastErrorMessage(), "Cannot perform this operation on an empty dataset");
}

// A field the program needs is not in the table, which repair cannot mend: the handler tells the
// user, marks the program as ending and calls Terminate.
TEST_F(AppException, MissingFieldEndsTheProgram) {
  handler_->AppException(db::engineError(db::EngineFault::FieldNotFound, "N44"));

  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].caption, kTitle);
  EXPECT_EQ(messages()[0].line1, "Niewłaściwy format bazy danych.");
  EXPECT_EQ(messages()[0].line2, "Wymagana jest instalacja bazy danych.");
  EXPECT_TRUE(messages()[0].logged);
  EXPECT_TRUE(app().state.TerminateRequested);
  // Compared as a whole list, so it also shows that no sheets or views were closed and no desktop
  // controls enabled on the way out.
  EXPECT_EQ(hooks_, std::vector<std::string>{"Terminate"});
  EXPECT_TRUE(run_->files.calls.empty());
}

// The folder named comes from the running program here, the FORMAT folder under its data folder,
// where the table test passed a made-up one.
TEST_F(AppException, ReadOnlyTablesNameTheTableFolderAndEndTheProgram) {
  handler_->AppException(db::engineError(db::EngineFault::ReadOnlyDataset));

  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].caption, "Brak dostępu do bazy danych !");
  EXPECT_EQ(messages()[0].line1, "Należy udostępnić bieżącemu użytkownikowi folder:");
  EXPECT_EQ(messages()[0].line2, (data_ / "FORMAT").string());
  EXPECT_EQ(hooks_, std::vector<std::string>{"Terminate"});
}

// The handler compares each error with the one just before it. The order here is repaint, list
// index, repaint, repaint, so only the fourth call repeats its predecessor; the third does not,
// although the same text came earlier.
TEST_F(AppException, SameUnlistedErrorTwiceCancelsEditsAndClosesTheViews) {
  db::Dataset& projects = app().dm->Projekty;
  const std::runtime_error repaint("Canvas does not allow drawing");

  handler_->AppException(repaint);
  EXPECT_FALSE(hooked("CloseViews"));
  EXPECT_EQ(handler_->LastErrorMessage(), "Canvas does not allow drawing");

  // Another error in between starts the count anew.
  handler_->AppException(std::runtime_error("List index out of bounds (3)"));
  handler_->AppException(repaint);
  EXPECT_FALSE(hooked("CloseViews"));

  // Leaves an edit open before the repeated error, so that there is something to cancel: the typed
  // "zmieniony" must give way to the stored "K-1".
  projects.edit();
  projects.field("N9").setAsString("zmieniony");
  handler_->AppException(repaint);
  EXPECT_TRUE(hooked("CloseViews"));
  EXPECT_FALSE(projects.isEditing());
  EXPECT_EQ(projects.field("N9").asString(), "K-1");
  // The memory is emptied once the stronger recovery has run, so the count begins again from
  // there.
  EXPECT_EQ(handler_->LastErrorMessage(), "");

  // Each time the user was told, as the table says.
  ASSERT_EQ(messages().size(), 4u);
  for (const auto& m : messages()) {
    EXPECT_EQ(m.caption, kTitle);
    EXPECT_EQ(m.line1, "Wystąpił następujący błąd:");
  }
  EXPECT_EQ(messages()[3].line2, "Canvas does not allow drawing");
}

// A key violation during a relocation leaves data half moved, so two messages follow: the error
// itself, then the advice to save under another name and restart. The save command is then called
// once.
TEST_F(AppException, KeyViolationWhileObjectsMoveAdvisesTheTemporaryCopy) {
  app().state.ObjectRelocationRunning = 1;
  handler_->AppException(db::engineError(db::EngineFault::KeyViolation));

  ASSERT_EQ(messages().size(), 2u);
  EXPECT_EQ(messages()[0].caption, kProgramError);
  EXPECT_EQ(messages()[0].line1, "Nieustalone powtórzenie rekordu podczas obliczeń.");
  EXPECT_EQ(messages()[0].line2, "Praca programu nie może być kontynuowana.");
  EXPECT_EQ(messages()[1].caption, "Uwaga!");
  EXPECT_EQ(messages()[1].line1, "Należy zapisać dane i uruchomić program ponownie.");
  EXPECT_EQ(messages()[1].line2, "Wskazane jest zapisanie pliku pod inną nazwą.");
  EXPECT_TRUE(messages()[1].logged);
  EXPECT_EQ(run_->files.calls, std::vector<std::string>{"SaveAs(1)"});
  // Ended by the handler, since the relocation that set the flag was broken off and will not clear
  // it itself.
  EXPECT_EQ(app().state.ObjectRelocationRunning, 0);
  EXPECT_TRUE(app().state.RestartAdvised);
  EXPECT_FALSE(hooked("Terminate"));
}

// The same error as in the test above with the relocation flag left at 0: one message about the
// entered value, with no save and no restart.
TEST_F(AppException, KeyViolationOtherwiseLetsTheUserCorrectTheValue) {
  handler_->AppException(db::engineError(db::EngineFault::KeyViolation));
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].caption, "Nieodpowiednia wartość!");
  EXPECT_FALSE(app().state.RestartAdvised);
  EXPECT_TRUE(run_->files.calls.empty());
}

// Start-up outweighs the table: a key violation outside a relocation would just ask for a
// corrected value, but here it brings the advice and the save as well.
TEST_F(AppException, ErrorDuringStartupAdvisesRestartInsteadOfRecovery) {
  app().form.StartupInProgress = 1;
  app().state.BusyFlag = 1;
  handler_->AppException(db::engineError(db::EngineFault::KeyViolation));
  EXPECT_TRUE(app().state.RestartAdvised);
  ASSERT_EQ(messages().size(), 2u);
  EXPECT_EQ(messages()[1].caption, "Uwaga!");
  EXPECT_EQ(run_->files.calls, std::vector<std::string>{"SaveAs(1)"});
  // An error during start-up is not remembered, so it cannot count as the first of two equal ones.
  EXPECT_EQ(handler_->LastErrorMessage(), "");
}

// Takes the path of the running program: the guard catches what the work throws and hands it to
// the installed handler, which must then clean up after the work.
TEST_F(AppException, ErrorInABusyComputationThroughTheGuardEndsInterrupted) {
  auto previous = ui::SetExceptionHandler([this](const std::exception& e) { handler_->AppException(e); });
  app().computationStatus.SetComputationStatus("realizacja");
  ui::RunGuarded([&] {
    // As the computation's entry guard leaves it: set, not scoped.
    app().state.BusyFlag = 1;
    throw std::runtime_error("Invalid argument to date encode");
  });
  // Put back before the first ASSERT, which would leave the function at once on failure and keep a
  // handler installed that points to this fixture after it is gone.
  ui::SetExceptionHandler(std::move(previous));

  EXPECT_EQ(app().state.BusyFlag, 0);
  EXPECT_EQ(app().computationStatus.Caption(), "przerwane");
  EXPECT_EQ(run_->view.computationStatus, "przerwane");
  EXPECT_FALSE(run_->view.busyPanel);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].line2, "Invalid argument to date encode");
}

// With BusyFlag at 0 nothing was interrupted, so the status must stay "wykonane" and not turn to
// "przerwane".
TEST_F(AppException, IdleErrorKeepsTheComputationStatus) {
  handler_->AppException(std::runtime_error("Division by zero"));
  EXPECT_EQ(app().computationStatus.Caption(), "wykonane");
}

TEST_F(AppException, DeletedRecordReopensTheTables) {
  // Closed beforehand, so that DesktopOpen at 1 further down proves that the repair opened the
  // desktop and not that it was open all along.
  run_->form->CloseDesktop();
  ASSERT_EQ(app().form.DesktopOpen, 0);
  handler_->AppException(db::engineError(db::EngineFault::RecordDeleted));

  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].line1, "Błąd odczytu bazy danych o nieustalonej przyczynie.");
  EXPECT_EQ(messages()[0].line2, "Praca programu będzie kontynuowana po regeneracji bazy danych.");
  EXPECT_EQ(app().form.DesktopOpen, 1);
  EXPECT_TRUE(hooked("CloseAllSheets"));
  // Reopened with their rows; the status lines gave the grid back.
  EXPECT_TRUE(app().dm->Projekty.isOpen());
  // The records added in SetUp, read back after the reopening.
  EXPECT_EQ(app().dm->Projekty.recordCount(), 1);
  EXPECT_EQ(app().dm->Profile.recordCount(), 2);
  EXPECT_TRUE(app().dp->ProjektyPom.isOpen());
  EXPECT_FALSE(run_->view.statusShown);
  EXPECT_FALSE(run_->view.regenerationButton);
  // The repair ran busy: the recovery reports the interruption and clears it.
  EXPECT_EQ(app().state.BusyFlag, 0);
  EXPECT_EQ(app().computationStatus.Caption(), "przerwane");
  EXPECT_FALSE(hooked("Terminate"));
}

// Starts from the same error as the test above, but the repair itself fails. The handler then
// falls back from reopening the tables to offering the regeneration.
TEST_F(AppException, TablesThatDoNotOpenAgainOfferTheRegenerationAndStillGiveControlBack) {
  // The profile table's file is gone: the reopening fails half-way.
  bool removed = false;
  for (const auto& entry : fs::directory_iterator(app().dm->workingFolder())) {
    // Both spellings are tried because the file system may tell upper case from lower case.
    if (entry.path().filename().string() == "Baza2.db" || entry.path().filename().string() == "BAZA2.DB") {
      fs::remove(entry.path());
      removed = true;
    }
  }
  // Without the removal the tables would open again and the checks below would concern a different
  // case.
  ASSERT_TRUE(removed);
  handler_->AppException(db::engineError(db::EngineFault::RecordDeleted));

  // The failed reopening adds no second message; the user learns of it from the status lines and
  // the button.
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_TRUE(run_->view.statusShown);
  EXPECT_EQ(run_->view.status1, "Wymagane odtworzenie plików");
  EXPECT_TRUE(run_->view.regenerationButton);
  EXPECT_EQ(app().state.BusyFlag, 0);
  EXPECT_TRUE(run_->view.controlsEnabled);
  EXPECT_FALSE(hooked("Terminate"));
}

// Built from a text and not from an EngineFault, with a different ending than in the table's row:
// the match must hold for any file and block, and the whole text must reach the first line
// unchanged.
TEST_F(AppException, DamagedFileOffersTheRegeneration) {
  handler_->AppException(db::EngineError("Corrupt file - other than header. File: Baza3.db (block 7)"));

  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].line1, "Corrupt file - other than header. File: Baza3.db (block 7)");
  EXPECT_EQ(messages()[0].line2, "Praca programu będzie kontynuowana po odtworzeniu plików.");
  EXPECT_TRUE(run_->view.statusShown);
  EXPECT_EQ(run_->view.status1, "Wymagane odtworzenie plików");
  EXPECT_EQ(run_->view.status2, "Naciśnij przycisk");
  EXPECT_TRUE(run_->view.regenerationButton);
  EXPECT_TRUE(hooked("CloseAllSheets"));
  EXPECT_EQ(app().state.BusyFlag, 0);
}

// An open failure would normally close the sheets and offer the regeneration. With the end already
// requested the message is still shown, but the repair is left out and Terminate is called,
// although the table's row for this error does not ask for it.
TEST_F(AppException, DatabaseErrorWhileClosingRepairsNothing) {
  app().state.TerminateRequested = true;
  handler_->AppException(db::engineError(db::EngineFault::OpenFailed, "Baza1.db"));
  EXPECT_EQ(messages().size(), 1u);
  EXPECT_FALSE(hooked("CloseAllSheets"));
  EXPECT_FALSE(run_->view.regenerationButton);
  EXPECT_EQ(hooks_, std::vector<std::string>{"Terminate"});
}


// With the project-file layer's commands: the advised save goes through the
// archive dialog, writes the copy, then asks for the restart and closes the
// main window.
TEST_F(DataFolder, RestartAdviceSavesThroughTheArchiveDialogAndClosesTheWindow) {
  // Declared before the run, so the scripts outlive the program that was bound to them.
  support::SaveDialogScript dialog;
  support::OpenDialogScript open;
  auto run = std::make_unique<ProgramRun>(data_);
  // Emptied first, so that the commands used below are those BindProjectFileCommands puts in; it
  // is done before start(), so the program runs with them from the beginning.
  run->app.fileActions = shell::ProjectFileActions{};
  run->form->BindProjectFileCommands(dialog, open);
  run->start();
  ASSERT_EQ(run->app.dm->Projekty.recordCount(), 1);
  run->addProfile(1, 2);
  run->app.programTitle = kTitle;
  run->ui.clear();
  shell::AppExceptionHandler handler(run->app, *run->form);

  const fs::path copy = data_ / "PROJEKTY" / "kopia.db";
  // The scripted answer has to be waiting before the error is handled, because the dialog is asked
  // for inside that call.
  dialog.answers.push_back(copy.string());
  run->app.state.ObjectRelocationRunning = 1;
  handler.AppException(db::engineError(db::EngineFault::KeyViolation));

  ASSERT_EQ(dialog.requests.size(), 1u);
  EXPECT_EQ(dialog.requests[0].title, "Zapisanie tematu w Archiwum");
  // Checks the file itself and not only the message that reports the save.
  EXPECT_TRUE(fs::is_regular_file(copy));
  const auto shown = run->ui.callsOf(CallKind::Message);
  // In order: the error, the advice to save and restart, and the confirmation of the save with the
  // request to start again.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[1].caption, "Uwaga!");
  EXPECT_EQ(shown[2].line1, "Dane zostały zapisane pomyślnie.");
  EXPECT_EQ(shown[2].line2, "Program należy uruchomić ponownie.");
  // The window is asked to close once, after the save.
  EXPECT_EQ(run->view.closeRequests, 1);
  run.reset();
}

}  // namespace
}  // namespace main_form_test
