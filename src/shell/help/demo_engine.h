#pragma once
// The training demonstration: it brings up the real sheets and types the
// sample values of the script into the real tables of a dedicated "demo"
// file, at the pace of the instruction form's slider. One step runs from
// its button, or the whole sequence with a question before each step.
//
// The engine decides what is typed, in which order and with which pauses;
// it reaches the tables through DemoTables (over the data modules, or a
// recorder in tests), the windows through DemoSheets (the shell's windows,
// or a recorder), the file through DemoFile. Every pause is a timer of the
// engine's TimerFactory: the event loop runs meanwhile, so the views
// repaint and Esc can stop the run; the next keystroke then ends the step.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "shell/help/demo_script.h"
#include "shell/help/demo_task.h"
#include "shell/shell_timers.h"

namespace database {
struct MainWindowState;
class MessageService;
class StatusHint;
}  // namespace database

namespace shell::demo {

// The tables a step types into.
enum class DemoTable : std::uint8_t { Route, Segments, Objects, Boreholes, Layers, Project };

class DemoTables {
 public:
  virtual ~DemoTables() = default;
  // The project table and the profile table both have rows.
  virtual bool HasProjectAndProfile() = 0;
  // The work cursors on the user's project and profile.
  virtual void LocateWorkProfile() = 0;
  // Route records of the profile (nodes and terrain points).
  virtual int RouteRecordCount() = 0;
  // Back to the first node alone: terrain points and further nodes deleted.
  virtual void ClearRoute() = 0;
  // The profile's designed-terrain level ("N18").
  virtual double ProfileDesignedTerrain() = 0;
  virtual int RecordCount(DemoTable table) = 0;
  virtual void First(DemoTable table) = 0;
  virtual void Next(DemoTable table) = 0;
  virtual bool Eof(DemoTable table) = 0;
  // A new record after the last; a new record left without a value is
  // dropped first, as the grid drops it.
  virtual void Append(DemoTable table) = 0;
  // Into edit unless being edited.
  virtual void Edit(DemoTable table) = 0;
  virtual void PostIfEditing(DemoTable table) = 0;
  // A typed text; a number field takes it as a number ('.' separates).
  virtual void Assign(DemoTable table, std::string_view field, std::string_view text) = 0;
  virtual bool FieldEmpty(DemoTable table, std::string_view field) = 0;
  // Every record the table shows.
  virtual void DeleteShown(DemoTable table) = 0;
  // The route edit code of the field about to change.
  virtual void SetEditCode(std::int32_t code) = 0;
  // The name of the last route node whose chainage key is not above `key`.
  virtual std::string RoutePointNameBefore(std::int64_t key) = 0;
  // The slider's speed ("P9"), the configuration posted first when edited.
  virtual int DemoSpeed() = 0;
  // Every table left in edit posted (cancelled when the post is refused).
  virtual void PostPendingEdits() = 0;
};

// The profile view's commands the route step uses.
enum class ViewCommand : std::uint8_t { Whole, ZoomIn, LeftEdge, StepRight };

class DemoSheets {
 public:
  virtual ~DemoSheets() = default;
  virtual bool InstructionFormExists() = 0;
  virtual bool InstructionFormVisible() = 0;
  virtual void CloseInstructionForm() = 0;
  // The instruction form shown with its list of steps.
  virtual void ShowInstructionList() = 0;
  // The main window's menu, tool bar, sheet buttons and navigators.
  virtual void EnableMainControls(bool enabled) = 0;
  // Every sheet closed, the profile view shown (not for step 22), and the
  // step's form, page and grid brought up.
  virtual void OpenStepSheet(std::int32_t step) = 0;
  // The objects form on its description tab, grid DBGrid2 active.
  virtual void ShowObjectDescriptions() = 0;
  // The field's cell focused in the sheet of the table.
  virtual void FocusField(DemoTable table, std::string_view field) = 0;
  virtual void RepaintSheet(DemoSheet sheet) = 0;
  // The sheet of the step focused and repainted (the stop check).
  virtual void FocusSheet(DemoSheet sheet) = 0;
  virtual void RepaintProfileView() = 0;
  virtual void ProfileViewCommand(ViewCommand command) = 0;
  // The profile view shows the drawing whole, placed as after an open.
  virtual void FitProfileView() = 0;
  // The route form takes the next append as one at the route's end.
  virtual void SetRouteAppendMarker() = 0;
  // The table configuration's check box (4 "Strop sieci", 7 "Dno wykopu")
  // made active, or ticked / cleared.
  virtual void FocusTableConfigCheck(int box) = 0;
  virtual void SetTableConfigCheck(int box, bool checked) = 0;
  // The main window's project grid focused, and the main window repainted.
  virtual void FocusProjectGrid() = 0;
  virtual void FocusProjectField(std::string_view field) = 0;
  // An error of a step, for the application's exception handler.
  virtual void ReportError(std::exception_ptr error) = 0;
};

class DemoFile {
 public:
  virtual ~DemoFile() = default;
  // The open topic's file is the demonstration file.
  virtual bool IsDemoFile() = 0;
  // A new topic saved as "demo.db" in the projects folder with the project
  // identifier "KS"; false (the user kept the topic, or the file could not
  // be written) leaves nothing to type into.
  virtual bool PrepareDemoFile() = 0;
};

struct DemoContext {
  database::MainWindowState& state;
  database::MessageService& messages;
  // The status hint as it is when a step shows it (null: none).
  std::function<database::StatusHint*()> hints;
  DemoTables& tables;
  DemoSheets& sheets;
  DemoFile& file;
  TimerFactory& timers;
};

class DemoEngine {
 public:
  explicit DemoEngine(DemoContext context);
  ~DemoEngine();
  DemoEngine(const DemoEngine&) = delete;
  DemoEngine& operator=(const DemoEngine&) = delete;

  // A step button: that step alone, without questions, the list shown
  // again at its end.
  void StartStep(std::int32_t step);
  // "Wprowadzenie wszystkich obiektów profilu": every step after a question.
  void StartFullRun();
  // A run is under way (waiting or typing).
  bool Running() const { return task_.valid(); }
  // The delays of the next keystrokes, from the slider while the
  // instruction form exists.
  void ComputeDelays();
  DemoDelays Delays() const { return delays_; }
  // While the user is being asked whether to stop, the step types nothing:
  // a pause that ends meanwhile lets the step go on only once the answer
  // is in (and a "Tak" then ends it before its next keystroke).
  void Hold(bool held);

  // How long the engine waits; its awaiter.
  struct Pause {
    DemoEngine& engine;
    int milliseconds;
    bool checkStop;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const;
  };

 private:
  void begin(DemoTask task);
  void timerFired();
  void finish();

  Pause waitShort() { return {*this, delays_.shortDelay, true}; }
  Pause waitLong() { return {*this, delays_.longDelay, true}; }
  Pause waitFixed(int ms) { return {*this, ms, true}; }

  // DemoCheckStop: the step's sheet focused, or the silent abort thrown
  // when a stop was asked.
  void checkStop();
  // The same without the focus (every pause ends with it).
  void stopIfAsked();
  void askNextStep(const char* title);
  void announce(std::int32_t step, bool questions);

  DemoTask runStep(bool questions, bool reopen);
  DemoTask runQuietly(std::int32_t first, std::int32_t last);
  DemoTask fullRun();
  DemoTask script(std::int32_t step, bool questions);
  // The steps of the script.
  DemoTask routeStep();
  DemoTask terrainStep(bool designed);
  DemoTask nodesStep();
  DemoTask slopesStep();
  DemoTask materialStep();
  DemoTask beddingStep();
  DemoTask objectRowsStep(std::int32_t step, int rowCount);
  DemoTask objectDescriptionsStep();
  DemoTask elementsStep(std::int32_t step);
  // Steps 12 and 13: two records, one by chainage, one by a route point.
  struct GeologyValues {
    const char* field1;
    const char* value1;
    const char* field2;
    const char* value2;
    const char* field3;
    const char* value3;
  };
  DemoTask geologyStep(DemoTable table, const char* mb, std::int64_t pointKey, const char* odl,
                       GeologyValues first, GeologyValues second);
  DemoTask geologyValues(DemoTable table, GeologyValues values);
  DemoTask tableConfigStep();
  DemoTask titleBlockStep();
  // Object rows and their columns.
  DemoTask typeObjectRow(std::int32_t step, int row);
  DemoTask typeObjectFields(int row, int first, int last);
  DemoTask describeObjects();
  // A field focused, a pause, and the value typed with its edit code.
  DemoTask typeCoded(DemoTable table, const char* field, std::int32_t code, std::string value, bool post);

  DemoContext ctx_;
  std::unique_ptr<ShellTimer> timer_;
  DemoTask task_;
  std::coroutine_handle<> waiting_;
  DemoDelays delays_;
  DemoObjectRows rows_{};
  // Steps inside steps (the quiet runs): the main controls come back only
  // when the outermost ends.
  int depth_ = 0;
  int held_ = 0;
  bool firedWhileHeld_ = false;
};

}  // namespace shell::demo
