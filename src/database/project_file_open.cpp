#include "database/project_file_open.h"

#include <optional>
#include <set>
#include <vector>

#include "database/number_text.h"
#include "database/project_file_v30.h"
#include "database/project_renumber.h"
#include "database/tables_main_module.h"
#include "database/work_cursors.h"
#include "platform/db/engine_error.h"
#include "platform/db/silent_abort.h"
#include "platform/text/codepage.h"

namespace database {

namespace {

// "N<n>", built by appending (g++ 12 warns wrongly about "N" + text).
std::string fieldN(std::int64_t n) {
  std::string name = "N";
  name += std::to_string(n);
  return name;
}

constexpr const char* kVersion30 = "3.0";
constexpr const char* kUnprobedVersion = "5.0";
constexpr const char* kAutosaveName = "$$$";
constexpr const char* kDemoPath = "Demo";
constexpr const char* kWorkingContainer = "Baza31.db";
constexpr std::size_t kLongFolder = 50;
constexpr std::int32_t kHasDescriptionsBit = 0x1;
constexpr std::int64_t kDescriptionKinds = 8;  // N1 0..7
constexpr int kContainerFields = 41;

// Header states of the older layout, kept in N39.
constexpr std::string_view kOlderHeaderStates[] = {topic_state::Current, topic_state::Recovered,
                                                   topic_state::NotSaved};

TDM& dmOf(OpenFileContext& ctx) { return ctx.commands.file.dm; }
TopicFileState& topicOf(OpenFileContext& ctx) { return ctx.commands.file.topic; }

std::string projectsFolder(OpenFileContext& ctx) { return ctx.commands.file.config.text(cfg::ProjectsFolder); }

FileLockContext lockContext(OpenFileContext& ctx) {
  return FileLockContext{topicOf(ctx), ctx.commands.lock, ctx.commands.fs, ctx.commands.messages};
}

bool isVersion30(const std::string& version) { return version == kVersion30; }

// TableDest back on the working folder's container, writable again.
void pointContainerAtWorkingFolder(OpenFileContext& ctx) {
  SetContainerFile(dmOf(ctx), dmOf(ctx).workingFolder().string(), kWorkingContainer);
  dmOf(ctx).TableDest.setReadOnly(false);
}

// Saves kept by the open and new commands when the user wants the changes.
// False when the topic could not be saved: it is not replaced then, so
// that the user may save it elsewhere.
bool saveBeforeReplacing(OpenFileContext& ctx) {
  if (!SaveCurrentFile(ctx.commands, 0)) return false;
  const TopicFileState& t = topicOf(ctx);
  if (t.currentPath != kNoFileName && t.currentPath != kDemoPath && dmOf(ctx).Projekty.isOpen())
    SaveCurrentFile(ctx.commands, 2);
  return true;
}

// A container has `Tabela` and N0..N40.
bool hasContainerLayout(db::Dataset& dest) {
  if (!dest.findField("Tabela")) return false;
  for (int n = 0; n < kContainerFields; ++n)
    if (!dest.findField(fieldN(n))) return false;
  return true;
}

// What the topic was before a command that may fail before it reads.
struct TopicBefore {
  std::string path, folder, fileName, state, version;
  explicit TopicBefore(const TopicFileState& t)
      : path(t.currentPath),
        folder(t.currentFolder),
        fileName(t.currentFileName),
        state(t.topicState),
        version(t.openedFileVersion) {}
  void restore(TopicFileState& t) const {
    t.currentPath = path;
    t.currentFolder = folder;
    t.currentFileName = fileName;
    t.topicState = state;
    t.openedFileVersion = version;
  }
};

// Rows of a file that no sound file holds: they are left out and counted.
struct DamageCount {
  int rows = 0;
};

bool keyRefused(const db::EngineError& e) {
  return e.mentions(db::msg::KeyViolation) || e.mentions(db::msg::MasterMissing);
}

// Appends one row through a row reader; a row whose key is taken or whose
// profile is missing is left out and counted, so the read goes on.
template <typename Import>
void importRow(DamageCount& damage, Import&& import) {
  try {
    import();
  } catch (const db::EngineError& e) {
    if (!keyRefused(e)) throw;
    ++damage.rows;
  }
}

// A route or object record holding a number the program could not have
// saved (not finite, or beyond any length, level or coordinate) is damaged:
// read on, the computation would make infinities of it. (Elsewhere such a
// value reads as empty where a whole number is taken from it.)
bool holdsDamagedNumber(db::Dataset& dest) {
  bool damaged = false;
  dest.currentRow()->values.forEachFilled([&damaged](std::size_t, const db::ValueView& v) {
    if (v.kind == db::ValueView::Kind::Number && !IsUsableNumber(v.number)) damaged = true;
  });
  return damaged;
}

// The header indexes of lists with a fixed number of items.
void checkHeaderIndexes(OpenFileContext& ctx, db::Dataset& header, DamageCount& damage) {
  ProjectFileViewSettings& views = ctx.commands.file.views;
  if (!header.field("N3").isNull()) {
    const int scale = HeaderIndex(header.field("N3"));
    if (scale < 0 || scale > 7) {
      views.SetHorizontalScaleItem(3);
      ++damage.rows;
    }
  }
  const int detail = HeaderIndex(header.field("N11"));
  if (detail < 0 || detail > 3) {
    views.SetDetailLevelItem(0);
    ++damage.rows;
  }
  const int drawingScale = HeaderIndex(header.field("N9"));
  if (drawingScale < 0 || drawingScale > 2) {
    ctx.commands.file.generator.SetDrawingScaleItem(2);
    ++damage.rows;
  }
}

void reportDamage(OpenFileContext& ctx, const DamageCount& damage) {
  if (damage.rows == 0) return;
  ctx.commands.messages.ShowMessageBox("Uwaga !",
                                       "Pominięto uszkodzone rekordy pliku: " + std::to_string(damage.rows),
                                       "Plik należy sprawdzić i zapisać ponownie.", MessageLogging::Logged);
}

// A read that stopped part way: the controls' state is the caller's. An
// append keeps the topic's file and lock, and what was appended stays to be
// looked at, so the topic counts as changed. An open leaves a topic without
// a file and without a lock: a half-read topic never points at the file it
// came from, so no save can write it over that file.
// told: the step that stopped the read has already said why (a silent
// cancel follows its own message); a second message would blame the file.
void abandonRead(OpenFileContext& ctx, const TopicBefore& before, FileLockContext& lockCtx, bool appending,
                 bool told) {
  ProjectFileContext& file = ctx.commands.file;
  TopicFileState& t = file.topic;
  TDM& dm = file.dm;
  DropTakenLock(lockCtx);
  dm.Table32.close();
  pointContainerAtWorkingFolder(ctx);
  file.state.BusyFlag = 0;
  ctx.commands.wait.CloseWaitNotice();
  if (appending) {
    before.restore(t);
    ctx.commands.changes.MarkTopicModified(true);
  } else {
    // The chosen file's lock, once the read had taken it for the topic.
    if (ctx.commands.lock.held) ReleaseFileLock(lockCtx);
    ctx.commands.lock.readOnlyFolder = false;
    t.currentPath = kNoFileName;
    t.currentFolder = projectsFolder(ctx);
    t.currentFileName = kNoFileName;
    t.topicState = topic_state::Interrupted;
    try {
      WriteFileHeader(file, true, dm.workingFolder().string(), kWorkingContainer, t.topicState);
    } catch (const std::exception&) {
      // The run header only tells a later start what was open; the message
      // below says what happened.
    }
  }
  if (!told)
    ctx.commands.messages.ShowMessageBox(open_text::Unreadable, open_text::ExternalError, open_text::BadFormat,
                                         MessageLogging::Logged);
}

// A working table that could not be written (the disk full, a journal's
// name taken): not the file's fault.
bool writeFailed(const db::EngineError& e) { return e.mentions("Write failed") || e.mentions("a write failed"); }

// A table whose write failed refuses changes until it is opened again, since
// the records it holds may no longer match its file: the working tables are
// opened anew from their files, so that the program can go on.
void reopenWorkingTables(OpenFileContext& ctx) {
  TDM& dm = dmOf(ctx);
  try {
    dm.CloseProjectTables();
    ctx.copy.services.CloseWorkCursors();
    ctx.copy.services.OpenWorkCursors();
    dm.OpenProjectTables();
    dm.RefreshProjectTables();
  } catch (const std::exception&) {
    // Said by the message that follows; the next open makes them anew.
  }
}

// The read stopped because a working table could not be written: the
// message names the file another user put at a name the tables need, or
// says that the data could not be passed on to the working tables.
void sayWhyNotWritten(OpenFileContext& ctx, const std::string& chosen) {
  const std::string kept = "Plik " + chosen + " pozostał bez zmian.";
  if (const std::optional<std::string> taken = FindTakenWorkingName(dmOf(ctx).workingFolder()))
    ctx.commands.messages.ShowMessageBox(open_text::Unreadable, TakenNameLine(*taken), kept, MessageLogging::Logged);
  else
    ctx.commands.messages.ShowMessageBox(open_text::Unreadable, copy_text::TopicTransfer, kept,
                                         MessageLogging::Logged);
}

}  // namespace

bool RepeatedDescriptions::IsRepeatedDescription(std::int32_t projectIndex, std::int32_t kind,
                                                 const std::string& text) {
  return !seen_[{projectIndex, kind}].insert(text).second;
}

std::string ProbeFileVersion(OpenFileContext& ctx, const std::string& path) {
  TDM& dm = dmOf(ctx);
  const std::string folder = FolderOf(path), name = FileNameOf(path);
  // The version cursor stays open until the cursor that reads the file has
  // opened it too: both then share the one reading of the file's records,
  // which for a large topic is most of the time the open takes.
  struct CloseVersionCursor {
    db::Dataset& ds;
    ~CloseVersionCursor() { ds.close(); }
  } closeVersion{dm.TableVer};
  std::string tag;
  try {
    dm.TableVer.close();
    dm.TableVer.setFolder(folder);
    dm.TableVer.setTableName(name);
    dm.TableVer.setReadOnly(true);
    dm.TableVer.open();
    dm.TableVer.first();
    if (!dm.TableVer.eof() && dm.TableVer.fieldCount() > 0) tag = dm.TableVer.field(0).asString();
  } catch (const db::EngineError& e) {
    throw FileOpenFailure{!e.mentions("not found")};
  }
  if (tag == kVersion30Tag) {
    try {
      dm.Table32.close();
      dm.Table32.setFolder(folder);
      dm.Table32.setTableName(name);
      dm.Table32.setReadOnly(true);
      dm.Table32.open();
    } catch (const db::EngineError&) {
      dm.Table32.close();
      throw FileOpenFailure{true};
    }
    return kVersion30;
  }
  try {
    SetContainerFile(dm, folder, name);
    dm.TableDest.setReadOnly(true);
    dm.TableDest.open();
  } catch (const db::EngineError& e) {
    pointContainerAtWorkingFolder(ctx);
    // A table that opens but lacks the container's fields is of another
    // format; anything else the engine could not open at all.
    throw FileOpenFailure{!e.mentions("not found")};
  }
  if (!hasContainerLayout(dm.TableDest)) {
    pointContainerAtWorkingFolder(ctx);
    throw FileOpenFailure{false};
  }
  return tag;
}

void ReadProjectFile(OpenFileContext& ctx, const std::string& version, std::int32_t offset) {
  ProjectFileContext& file = ctx.commands.file;
  TopicFileState& t = file.topic;
  db::Dataset& dest = file.dm.TableDest;
  const bool opening = offset == 0;
  ContainerReadMemory memory;
  ctx.repeated.clear();
  DamageCount damage;
  bool repeatedSkipped = false;

  dest.first();
  t.fileProgramName = dest.field("N32").asString();
  if (t.fileProgramName != file.programName)
    ctx.commands.wait.ShowWaitNotice(kKeepWaitLine, kKeepWaitLine, "Odczyt z edytora:  Profil " + t.fileProgramName);

  if (opening) {
    ReadFileHeader(file);
    checkHeaderIndexes(ctx, dest, damage);
    const std::string n39 = dest.field("N39").asString();
    bool older = false;
    for (std::string_view s : kOlderHeaderStates) older = older || n39 == s;
    const std::string state = HeaderState(dest);
    if (older) {
      t.topicState = n39;
    } else if (!state.empty()) {
      t.topicState = state;
    }
    if (t.currentFileName == kAutosaveName) {
      const std::string n40 = dest.field("N40").asString();
      if (!dest.field("N36").asString().empty()) {
        const std::optional<std::string> folder = HeaderFolder(dest);
        t.currentPath = folder ? JoinPath(*folder, n40 + ".db") : n40 + ".db";
      } else {
        t.currentPath = n40;
      }
      t.currentFolder = FolderOf(t.currentPath);
    }
    t.sheetRecords.clear();
  }

  const char g = GenerationChar(version);
  const bool older = g == 'A' || g == 'B' || g == 'C' || g == 'D';
  TDM& dm = file.dm;
  std::int32_t highestProject = 0;
  // The projects this read has taken. A row of any other project has no
  // project to belong to: it is left out with the damaged rows, so that no
  // renumbering later meets it on another project's keys.
  std::set<std::int32_t> readProjects;
  // The route and object rows, the bulk of a file, go in through cursors of
  // their own over the same tables: the user's cursors would take each row
  // field by field for handlers and calculated fields that a read leaves
  // alone, and move their views with every row.
  db::Dataset routeRows(dm.session(), dm.Trasa.folder(), dm.Trasa.tableName());
  db::Dataset objectRows(dm.session(), dm.Obiekty.folder(), dm.Obiekty.tableName());
  routeRows.open();
  objectRows.open();

  dest.next();
  while (!dest.eof()) {
    const std::string tag = dest.field("Tabela").asString();
    if (tag.size() != 1 || tag[0] < '0' || tag[0] > '7') {
      dest.next();
      continue;
    }
    while (!dest.eof() && dest.field("Tabela").asString() == tag) {
      const std::int64_t stored = dest.field("N0").asInteger();
      const auto p = static_cast<std::int32_t>(stored + offset);
      const bool orphan = readProjects.count(p) == 0;
      const bool impossibleProject = stored <= 0 || (tag[0] >= '2' && tag[0] <= '5' && orphan);
      switch (tag[0]) {
        case '1':
          if (impossibleProject) {
            ++damage.rows;
            break;
          }
          {
            const int damagedBefore = damage.rows;
            importRow(damage, [&] {
              if (older) {
                ImportOldProjectRow(dest, dm.Projekty, p);
              } else {
                ImportProjectRow(dest, dm.Projekty, p, g);
              }
            });
            if (damage.rows == damagedBefore) readProjects.insert(p);
          }
          if (opening && p > highestProject) highestProject = p;
          break;
        case '2':
          if (impossibleProject) {
            ++damage.rows;
            break;
          }
          importRow(damage, [&] {
            ImportConfigRow(dest, dm.Profile, ConfigRowTarget::Profiles, false, p, memory, file.config);
          });
          break;
        case '3':
        case '4': {
          // The pair's second record must follow; a first record without it
          // is left out rather than read with half of its fields.
          dest.next();
          const bool paired = !dest.eof() && dest.field("Tabela").asString() == tag + ".";
          const bool damagedPair = paired && holdsDamagedNumber(dest);
          if (!dest.eof()) dest.prior();
          if (impossibleProject || !paired || damagedPair || holdsDamagedNumber(dest)) {
            ++damage.rows;
            if (paired) dest.next();
            break;
          }
          db::Dataset& target = tag == "3" ? routeRows : objectRows;
          try {
            ImportWideRow(dest, target, tag == "3" && older, p);
          } catch (const db::EngineError& e) {
            if (!keyRefused(e)) throw;
            ++damage.rows;
            if (dest.field("Tabela").asString() == tag) dest.next();
          }
          break;
        }
        case '5':
          if (impossibleProject) {
            ++damage.rows;
            break;
          }
          importRow(damage, [&] {
            ImportConfigRow(dest, dm.CfgDwgAll, ConfigRowTarget::DrawingConfig, g != '{', p, memory, file.config);
          });
          break;
        case '6': {
          const std::int64_t kind = dest.field("N1").asInteger();
          // Descriptions beyond the file's projects are passed over unseen.
          const bool unseen = opening && p > highestProject;
          if (impossibleProject || (orphan && !unseen) || dest.field("N1").isNull() || kind < 0 ||
              kind >= kDescriptionKinds) {
            ++damage.rows;
            break;
          }
          if (!opening) {
            importRow(damage, [&] { ImportDescriptionRow(dest, dm.CfgTxt, p); });
          } else if (p <= highestProject) {
            if (ctx.repeated.IsRepeatedDescription(p - 1, static_cast<std::int32_t>(kind),
                                                   dest.field("N9").asString())) {
              repeatedSkipped = true;
            } else {
              importRow(damage, [&] { ImportDescriptionRow(dest, dm.CfgTxt, p); });
            }
          }
          break;
        }
        case '7':
          if (opening) ReadSheetRecords(t, dest);
          break;
        default:
          break;
      }
      dest.next();
    }
  }

  file.views.PrepareDrawingData(false);
  pointContainerAtWorkingFolder(ctx);
  if (repeatedSkipped) ctx.commands.hint.ShowStatusHint(HintKind::Warning, open_text::RepeatedRows);
  reportDamage(ctx, damage);
}

void LoadProjectFile(OpenFileContext& ctx, std::string_view message, const std::string& version,
                     std::int32_t offset, std::optional<db::BatchScope>* keepBatch) {
  ProjectFileContext& file = ctx.commands.file;
  TopicFileState& t = file.topic;
  const bool appending = offset > 0;
  ctx.window.Repaint();
  ctx.window.SetCaption((appending ? "Dołączenie do pliku " : "Odczyt pliku ") + t.currentPath);
  ctx.commands.wait.ShowWaitNotice("", message, isVersion30(version) ? "Odczyt pliku z wersji " + version : "");
  if (!appending) {
    {
      BusyScope busy(file.state);
      file.dm.RegenerateWorkingTables(ctx.copy, ctx.templateFolder, true);
    }
    ctx.window.RefreshProjectHeader();
  }
  {
    BusyScope busy(file.state);
    std::optional<db::BatchScope> ownBatch;
    (keepBatch ? *keepBatch : ownBatch).emplace(file.dm.session());
    const bool readOnly = t.currentPath != kNoFileName && ctx.commands.fs.exists(t.currentPath) &&
                          (ctx.commands.fs.isReadOnly(t.currentPath) || ctx.commands.lock.readOnlyFolder);
    if (isVersion30(version)) {
      V3ReadContext v3{file.dm, file.dp, ctx.commands.messages, ctx.drawingConfig};
      ReadProjectFileV3(v3);
      t.topicState = readOnly ? topic_state::Version30ReadOnly : topic_state::Version30;
    } else {
      t.topicState = topic_state::Current;
      ReadProjectFile(ctx, version, offset);
      if (readOnly) t.topicState = topic_state::ReadOnly;
    }
    file.dm.RewindProjectTables();
    if (!keepBatch) ownBatch->end();
  }
  ctx.commands.window.RefreshFileNameAndSwitches();
  ctx.window.ApplyRouteModelSwitch();
}

void UpdateProjectDescriptionFlags(OpenFileContext& ctx, bool analysis, std::int32_t from) {
  ProjectFileContext& file = ctx.commands.file;
  TDP& dp = file.dp;
  BusyScope busy(file.state);
  file.dm.CfgDwgAll.refresh();
  file.dm.Projekty.refresh();
  std::vector<std::int32_t> projects;
  for (dp.ProjektyPom.first(); !dp.ProjektyPom.eof(); dp.ProjektyPom.next())
    projects.push_back(static_cast<std::int32_t>(dp.ProjektyPom.field("N0").asInteger()));
  db::Dataset& texts = dp.CfgTxtPom;
  for (std::size_t i = static_cast<std::size_t>(std::max(from, 0)); i < projects.size(); ++i) {
    if (file.state.TerminateRequested) break;
    dp.LocateWorkProject(projects[i]);
    ctx.commands.window.RebuildCaptions();
    const std::string filterBefore = texts.filter();
    const bool filteredBefore = texts.filtered();
    texts.setFilter("(N1 = 0)");
    texts.setFiltered(true);
    const bool has = !texts.isEmpty();
    texts.setFiltered(false);
    texts.setFilter(filterBefore);
    texts.setFiltered(filteredBefore);
    db::Dataset& row = dp.ProjektyPom;
    row.edit();
    const std::int64_t n4 = row.field("N4").asInteger();
    row.field("N4").setAsInteger(has ? (n4 | kHasDescriptionsBit) : (n4 & ~std::int64_t{kHasDescriptionsBit}));
    row.post();
    row.refresh();
    if (analysis) ctx.analysis.AnalyseNetworkStructure();
  }
  file.dm.Profile.refresh();
  file.dm.Projekty.first();
}

void FinishFileOpen(OpenFileContext& ctx, std::int32_t offset, const std::string& /*version*/,
                    std::optional<db::BatchScope>* readBatch) {
  ProjectFileContext& file = ctx.commands.file;
  TopicFileState& t = file.topic;
  TDM& dm = file.dm;
  TDP& dp = file.dp;
  {
    // The diagnostics and the recomputation behind them post every route
    // record several times: as one batch each block is written once. In
    // the read's batch the blocks the read added need no journal either.
    db::BatchScope batch(dm.session());
    DiagnoseProjectFile(ctx.diagnostics, offset);
    batch.end();
  }
  if (readBatch && *readBatch) {
    (*readBatch)->end();
    readBatch->reset();
  }
  {
    BusyScope busy(file.state);
    dm.Projekty.first();
    ctx.commands.window.RefreshFileNameAndSwitches();
    dp.LocateWorkProject(static_cast<std::int32_t>(dm.Projekty.field("N0").asInteger()));
  }
  ctx.window.RefreshProjectHeader();
  dm.Profile.first();
  dp.LocateWorkProfile(0, 0, 0);
  ctx.window.ResetSheetPages();
  ctx.commands.changes.ResetRestorePoints();
  // Appended projects are in the working tables only, not yet in the
  // topic's file.
  ctx.commands.changes.MarkTopicModified(offset > 0);
  ctx.window.ClearPendingParameterChange();

  if (t.currentFileName != kAutosaveName) {
    // A topic without a file (an append to a new topic) has nothing to lock.
    if (t.currentPath != kNoFileName) {
      FileLockContext lock = lockContext(ctx);
      AcquireFileLock(lock);
    }
  } else {
    FileLockContext lock = lockContext(ctx);
    DropTakenLock(lock);
    t.currentFileName = StemOf(t.currentPath);
    SaveProjectFileAs(ctx.commands, 0);
  }
  WriteFileHeader(file, true, dm.workingFolder().string(), kWorkingContainer, t.topicState);

  BusyScope busy(file.state);
  ctx.commands.window.RebuildCaptions();
  dm.RefreshProjectTables();
  ctx.previews.ClearLayers(PreviewWindow::Plan, 0, -1);
  ctx.regeneration.RegeneratePlanView(std::nullopt, true);
}

void OpenProjectFile(OpenFileContext& ctx, std::int32_t offset, bool preset) {
  ProjectFileContext& file = ctx.commands.file;
  TopicFileState& t = file.topic;
  TDM& dm = file.dm;
  const bool appending = offset > 0;

  // Unsaved changes first; each answer but "Anuluj" asks again from the top.
  dm.PostProjectTables();
  while (!appending && ctx.commands.changes.TopicModified()) {
    const DialogAnswer answer =
        ctx.commands.messages.AskYesNoCancel("Otwarcie nowego pliku !", "Czy zachować zmiany ?", "");
    if (answer == DialogAnswer::Yes) {
      if (!saveBeforeReplacing(ctx)) return;
    } else if (answer == DialogAnswer::No) {
      t.topicState = topic_state::NotSaved;
      WriteFileHeader(file, false, dm.workingFolder().string(), kWorkingContainer, topic_state::NotSaved);
    } else {
      return;
    }
    ctx.commands.changes.MarkTopicModified(false);
    dm.PostProjectTables();
  }

  // An open that ends without opening anything still leaves the editors as
  // every open does; the topic stays, and with it its restore points.
  auto endWithoutOpening = [&] {
    ctx.window.EnableMainControls(true);
    ctx.views.ResetEditorsAfterOpenCommand();
  };

  // The dialog; cancelling it changes nothing of the topic.
  std::string chosen = t.openDialogFileName;
  if (!preset) {
    const std::optional<std::string> answer =
        ctx.openDialog.ChooseOpenFile(appending ? open_text::AppendTitle : open_text::OpenTitle, t.openDialogFileName);
    if (!answer) {
      endWithoutOpening();
      return;
    }
    chosen = *answer;
  }
  const TopicBefore before(t);
  t.openedFileVersion = kUnprobedVersion;
  const std::string folder = FolderOf(chosen), stem = StemOf(chosen);

  // The lock of the chosen file is taken before it is read, while the topic
  // still holds its own: of two copies opening one file at the same moment
  // one is refused here, and a refused file leaves the open topic locked. A
  // lock file nobody holds (left by a crash) is simply taken over.
  // A folder that takes no lock file at all (no lock file there, and none
  // can be made) holds a file this user may read but not save: it opens
  // read-only instead of being taken for locked.
  FileLockContext lockCtx = lockContext(ctx);
  bool ours = false, readOnlyFolder = false;
  if (!appending) {
    const std::string lockPath = JoinPath(folder, stem + ".blk");
    ours = ctx.commands.lock.held && ctx.commands.lock.held->path() == lockPath;
    DropTakenLock(lockCtx);
    LockRefusal refusal = LockRefusal::None;
    if (!ours) {
      LockAttempt attempt =
          ctx.commands.fs.tryLockFile(lockPath, LockFileLine(stem, ctx.commands.fs.workstationName()));
      ctx.commands.lock.taken = std::move(attempt.held);
      refusal = attempt.refusal;
      readOnlyFolder = refusal == LockRefusal::ReadOnlyFolder;
    }
    if (!ours && !ctx.commands.lock.taken && !readOnlyFolder) {
      // A link (or no plain file) at the lock file's name is no lock of
      // another copy: it is a lock that cannot be taken here.
      if (refusal == LockRefusal::NotAFile)
        ShowLockNotTaken(ctx.commands.messages, stem);
      else
        ctx.commands.messages.ShowMessageBox("Uwaga !",
                                             "Dostęp do tego tematu jest zablokowany plikiem: " + stem + ".blk",
                                             "Nie został odblokowany lub jest otwarty przez innego użytkownika.",
                                             MessageLogging::Logged);
      t.openedFileVersion = before.version;
      endWithoutOpening();
      return;
    }
  }

  // The read replaces (or adds to) the working tables: a template folder
  // gone or a working folder that cannot be written is found before the
  // open topic is touched, and the file is refused as a damaged one is.
  std::optional<RegenerationObstacle> obstacle;
  if (!appending) {
    obstacle = FindRegenerationObstacle(ctx.templateFolder, dm.workingFolder());
  } else if (!FolderAcceptsNewFiles(dm.workingFolder())) {
    obstacle = RegenerationObstacle{ReadOnlyFolderLine(dm.workingFolder()), copy_text::TopicUnchanged};
  }
  if (obstacle) {
    DropTakenLock(lockCtx);
    ctx.commands.messages.ShowMessageBox(open_text::CannotOpen, obstacle->line1, obstacle->line2,
                                         MessageLogging::Logged);
    t.openedFileVersion = before.version;
    ctx.window.EnableMainControls(true);
    return;
  }

  ctx.window.CloseDataSheets();
  ctx.window.OpenDesktop();
  ctx.window.ShowStatusTexts(appending ? open_text::Importing : open_text::Reading,
                             appending ? FileNameOf(chosen) : stem);
  ctx.window.EnableMainControls(false);
  ctx.commands.window.SuspendAutosave();

  auto finishCommand = [&] {
    ctx.window.EnableMainControls(true);
    ctx.views.ResetViewsAfterOpen();
    ctx.commands.changes.ResetRestorePoints();
  };

  std::string version;
  try {
    version = ProbeFileVersion(ctx, chosen);
  } catch (const FileOpenFailure& failure) {
    // Nothing of the topic was touched: it stays with its file and lock.
    DropTakenLock(lockCtx);
    ctx.commands.messages.ShowMessageBox(open_text::Unreadable, open_text::ExternalError,
                                         failure.engineError ? open_text::BadFormatOrMissing : open_text::BadFormat,
                                         MessageLogging::Logged);
    before.restore(t);
    ctx.commands.wait.CloseWaitNotice();
    ctx.window.RestoreStatusTexts();
    ctx.window.EnableMainControls(true);
    ctx.commands.window.RebuildCaptions();
    file.state.BusyFlag = 0;
    ctx.commands.window.ResumeAutosave();
    ctx.window.ReopenDataSheets();
    return;
  }
  t.openedFileVersion = version;

  if (isVersion30(version) && appending) {
    dm.Table32.close();
    t.openedFileVersion = before.version;  // nothing was appended
    ctx.commands.messages.ShowMessageBox("Uwaga !", "Bezpośrednie dołączenie pliku z wersji 3.0 nie jest możliwe",
                                         "Taki plik można po otwarciu zapisać w wersji 5.0",
                                         MessageLogging::NotLogged);
    ctx.window.RestoreStatusTexts();
    ctx.window.ReopenDataSheets();
    ctx.commands.window.ResumeAutosave();
    finishCommand();
    return;
  }

  if (!appending) {
    // The topic's own file opened again keeps its lock all along.
    if (ours) ctx.commands.lock.taken = std::move(ctx.commands.lock.held);
    else ReleaseFileLock(lockCtx);
    ctx.commands.lock.readOnlyFolder = readOnlyFolder;
    t.currentPath = chosen;
    t.currentFolder = folder;
    if (text::win1250Length(folder) > kLongFolder)
      ctx.commands.hint.ShowStatusHint(HintKind::Warning, open_text::LongFolder);
    t.currentFileName = stem;
  }

  // What follows the read works on the rows read, so a fault there leaves
  // a half-read topic as a fault of the read does. The read's batch runs on
  // to the end of the diagnostics, which rewrite every record it added.
  std::optional<db::BatchScope> readBatch;
  try {
    // Appended projects go after the topic's own, numbered 1..n first so
    // that none of the file's numbers meets one of the topic's.
    if (appending) {
      if (!ProjectsNumberedInOrder(file.dp)) RenumberProjects(dm, file.dp, file.state, ctx.commands.wait);
      offset = file.dp.ProjektyPom.recordCount();
    }
    LoadProjectFile(ctx, appending ? open_text::Importing : open_text::Reading, version, offset, &readBatch);
    ctx.window.RestoreStatusTexts();
    if (isVersion30(version)) {
      UpdateProjectDescriptionFlags(ctx, true, 0);
      file.views.PrepareDrawingData(true);
    } else {
      const bool analysis = t.fileProgramName != file.programName || version.empty() || version.front() != '{';
      UpdateProjectDescriptionFlags(ctx, analysis, offset);
    }
    if (appending || file.dp.ProjektyPom.recordCount() == 1)
      RenumberProjects(dm, file.dp, file.state, ctx.commands.wait);
    FinishFileOpen(ctx, offset, version, &readBatch);
  } catch (...) {
    // Whatever stopped the read (an engine error, or a step that cancelled
    // it after its own message: a failed copy of the working tables, a
    // stopped computation), the open ends here and the program stays usable.
    bool told = false, unwritten = false;
    try {
      throw;
    } catch (const db::SilentAbort&) {
      told = true;
    } catch (const db::EngineError& e) {
      unwritten = writeFailed(e);
    } catch (...) {
    }
    // A batch stopped half-way is put back here, as before the read.
    try {
      if (readBatch) readBatch->end();
    } catch (const db::EngineError& e) {
      unwritten = unwritten || writeFailed(e);
    } catch (...) {
    }
    readBatch.reset();
    if (unwritten && !told) {
      reopenWorkingTables(ctx);
      sayWhyNotWritten(ctx, chosen);
      told = true;
    }
    abandonRead(ctx, before, lockCtx, appending, told);
    ctx.window.RestoreStatusTexts();
    ctx.commands.window.RefreshFileNameAndSwitches();
    ctx.commands.window.RebuildCaptions();
    ctx.window.ReopenDataSheets();
    ctx.commands.window.ResumeAutosave();
    finishCommand();
    return;
  }
  ctx.window.ReopenDataSheets();
  ctx.commands.window.ResumeAutosave();
  finishCommand();
}

void NewProjectFile(OpenFileContext& ctx) {
  ProjectFileContext& file = ctx.commands.file;
  TopicFileState& t = file.topic;
  TDM& dm = file.dm;
  dm.PostProjectTables();
  while (ctx.commands.changes.TopicModified()) {
    const DialogAnswer answer =
        ctx.commands.messages.AskYesNoCancel("Utworzenie nowego pliku !", "Czy zachować zmiany ?", "");
    if (answer == DialogAnswer::Yes) {
      if (!saveBeforeReplacing(ctx)) return;
    } else if (answer != DialogAnswer::No) {
      return;
    }
    ctx.commands.changes.MarkTopicModified(false);
    dm.PostProjectTables();
  }

  t.openedFileVersion = kProgramVersionTag;
  FileLockContext lock = lockContext(ctx);
  ReleaseFileLock(lock);
  ctx.window.CloseDataSheets();
  ctx.window.EnableMainControls(true);
  ctx.window.OpenDesktop();
  ctx.window.ShowStatusTexts("Przygotowanie bazy danych", "Nowy plik");
  ctx.commands.wait.ShowWaitNotice("", "Nowy temat", kKeepWaitLine);
  {
    BusyScope busy(file.state);
    dm.RegenerateWorkingTables(ctx.copy, ctx.templateFolder, true);
  }
  t.currentPath = kNoFileName;
  t.currentFolder = projectsFolder(ctx);
  t.currentFileName = kNoFileName;
  t.topicState = topic_state::New;
  t.sheetRecords.clear();
  WriteFileHeader(file, true, dm.workingFolder().string(), kWorkingContainer, topic_state::New);
  t.openDialogFileName.clear();

  ctx.window.CreateFirstProject();
  dm.Profile.refresh();
  ctx.commands.window.RefreshFileNameAndSwitches();
  ctx.window.RefreshProjectHeader();
  ctx.window.ResetSheetPages();
  ctx.window.ApplyRouteModelSwitch();

  if (ctx.drawingConfig.optionFlags[25] != 0) {
    ctx.regeneration.RegeneratePlanView(std::nullopt, true);
  } else {
    ctx.views.CheckPlanFirstPoint();
  }
  ctx.regeneration.RegenerateProfileView(1, 1, 1);
  file.views.PrepareDrawingData(true);

  ctx.commands.wait.CloseWaitNotice();
  ctx.commands.changes.MarkTopicModified(false);
  ctx.views.ResetViewsAfterNewTopic();
  ctx.commands.changes.ResetRestorePoints();
}

void RestoreCurrentProfile(TDM& dm, TDP& dp) {
  const std::int64_t remembered = dm.Projekty.field("N3").asInteger();
  if (remembered < 1) return;
  dp.LocateWorkProject(0);
  dp.SetProfileScope(0, 0, false);
  db::Dataset& profiles = dp.ProfileSpr;
  for (profiles.first(); !profiles.eof(); profiles.next()) {
    if (profiles.field("N4").asInteger() != remembered) continue;
    dm.Profile.findKey({profiles.field("N0").value(), profiles.field("N1").value(), profiles.field("N2").value(),
                        profiles.field("N3").value()});
    return;
  }
}

}  // namespace database
