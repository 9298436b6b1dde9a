// The template folder as the build writes it, the working and configuration
// tables made from it, all on Paradox files on disk, read back by our reader
// and by pxlib.

extern "C" {
#include <paradox.h>
}

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "database/tables_config_module.h"
#include "database/tables_copy.h"
#include "database/tables_defaults.h"
#include "database/tables_files.h"
#include "database/tables_main_module.h"
#include "database/tables_paradox_files.h"
#include "database/tables_template_module.h"
#include "database/tables_template_writer.h"
#include "platform/db/engine_error.h"
#include "platform/db/file_at_name.h"
#include "platform/db/paradox_file.h"
#include "platform/db/silent_abort.h"
#include "platform/db/table_file.h"
#include "platform/text/codepage.h"
#include "support/message_recorder.h"
#include "support/member_report.h"
#include "support/planting_copy.h"
#include "test_tables_folder.h"

namespace database {
namespace {

namespace fs = std::filesystem;

// --- pxlib -----------------------------------------------------------------

struct PxTable {
  // The three field lists run in parallel: entry i of each describes field i, in the order the
  // fields have in the file. Each record holds its values in that order too.
  std::vector<std::string> names;
  std::vector<int> types;
  std::vector<int> lengths;
  std::vector<db::Record> records;
  // Taken straight from the file header. A table without a primary key has 0 here, which is what
  // expectLayout demands of an unkeyed table.
  int primaryKeyFields = 0;
};

// Swallows pxlib's own error messages. Failures are seen through the return values of the calls
// instead.
void ignorePxlibError(pxdoc_t*, int, const char*, void*) {}

// Turns the raw bytes of one field into the same value type our reader gives, so that records from
// both can be compared with ==. A blank field, a failed conversion and a field type not listed
// here all become an empty value.
db::Value pxValue(pxdoc_t* doc, const pxfield_t& f, char* data) {
  switch (f.px_ftype) {
    case pxfAlpha: {
      char* s = nullptr;
      if (PX_get_data_alpha(doc, data, f.px_flen, &s) <= 0 || !s) return {};
      // pxlib hands the text over in a buffer it allocated, so the text is converted from
      // Windows-1250 to a value of our own before the buffer goes back through the document's own
      // free function.
      db::Value v = db::Value::text(text::fromWin1250(s));
      doc->free(doc, s);
      return v;
    }
    case pxfLong:
    case pxfAutoInc: {
      // Paradox stores a long big-endian with its sign bit flipped, so four zero bytes mean a
      // blank field, while the number 0 is stored as 80 00 00 00. Testing the raw bytes keeps a
      // blank apart from a real 0.
      if (std::memcmp(data, "\0\0\0\0", 4) == 0) return {};
      long v = 0;
      return PX_get_data_long(doc, data, 4, &v) > 0 ? db::Value::integer(v) : db::Value();
    }
    case pxfNumber: {
      double v = 0;
      return PX_get_data_double(doc, data, 8, &v) > 0 ? db::Value::number(v) : db::Value();
    }
    default:
      // A type outside the layouts' four kinds reads as empty rather than failing. Wrong types are
      // caught by expectLayout, which compares the type codes themselves.
      return {};
  }
}

// Loads a whole table into memory and closes the document before returning, so the caller may
// change or delete the file afterwards.
PxTable readWithPxlib(const fs::path& path) {
  PxTable t;
  pxdoc_t* doc = PX_new2(ignorePxlibError, nullptr, nullptr, nullptr);
  EXPECT_EQ(PX_open_file(doc, path.c_str()), 0) << path;
  const int n = PX_get_num_fields(doc);
  pxfield_t* fields = PX_get_fields(doc);
  t.primaryKeyFields = doc->px_head->px_primarykeyfields;
  int size = 0;
  for (int i = 0; i < n; ++i) {
    t.names.emplace_back(fields[i].px_fname);
    t.types.push_back(fields[i].px_ftype);
    t.lengths.push_back(fields[i].px_flen);
    // Fields lie in a record back to back, so the sum of their lengths is the record size. For
    // lengths 4, 10 and 8 the buffer takes 22 bytes and the fields start at 0, 4 and 14.
    size += fields[i].px_flen;
  }
  std::vector<char> buf(static_cast<std::size_t>(size));
  for (int r = 0; r < PX_get_num_records(doc); ++r) {
    // Reading stops at the first record pxlib cannot deliver, so the list can be shorter than the
    // header's count. The tests that compare record counts would show it.
    if (!PX_get_record(doc, r, buf.data())) break;
    db::Record rec;
    int offset = 0;
    for (int i = 0; i < n; ++i) {
      rec.push_back(pxValue(doc, fields[i], buf.data() + offset));
      offset += fields[i].px_flen;
    }
    t.records.push_back(std::move(rec));
  }
  PX_close(doc);
  PX_delete(doc);
  return t;
}

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a kind is added. The 0 after it matches no pxlib field type.
int pxType(FieldKind kind) {
  switch (kind) {
    case FieldKind::Integer: return pxfLong;
    case FieldKind::AutoNumber: return pxfAutoInc;
    case FieldKind::Float: return pxfNumber;
    case FieldKind::Text: return pxfAlpha;
  }
  return 0;
}

// Compares a table as pxlib sees it with the layout it should have: field names, types, stored
// lengths and key. A keyed layout must carry its key in the file, and an unkeyed one must show no
// key fields at all.
void expectLayout(const PxTable& t, Layout layout, bool keyed, const std::string& file) {
  const FieldList& fields = layoutFields(layout);
  // The loop below indexes the table's lists by the layout's positions, so a different field count
  // has to stop the check first. The fatal assertion leaves only this function; the calling test
  // goes on.
  ASSERT_EQ(t.names.size(), fields.size()) << file;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(t.names[i], fields[i].name) << file;
    EXPECT_EQ(t.types[i], pxType(fields[i].kind)) << file << " " << fields[i].name;
    EXPECT_EQ(t.lengths[i], fieldDef(fields[i]).size) << file << " " << fields[i].name;
  }
  EXPECT_EQ(t.primaryKeyFields, keyed ? layoutKeyFieldCount(layout) : 0) << file;
}

// --- recorders -------------------------------------------------------------

struct ServicesRecorder : WorkingTablesServices {
  // Names of the calls in the order they were made. Tests compare the whole list, so an extra call
  // or a swapped order fails as well as a missing one.
  std::vector<std::string> calls;
  void ResetRunSettings() override { calls.push_back("ResetRunSettings"); }
  void CloseWorkCursors() override { calls.push_back("CloseWorkCursors"); }
  void OpenWorkCursors() override { calls.push_back("OpenWorkCursors"); }
  void StartClosingTimer() override { calls.push_back("StartClosingTimer"); }
};

// Gives each test a data folder with a freshly written template folder in it. The context passes
// the fixture's state and recorders to the code under test, so a test reads the outcome from
// state_, ui_ and services_. GoogleTest builds a new fixture object for each test, so nothing
// recorded carries over.
class DataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = testing::makeTestFolder("tables_data");
    writeTemplateFolder(templateFolderOf(data_));
  }
  void TearDown() override { fs::remove_all(data_); }

  fs::path data_;
  MainWindowState state_;
  support::MessageRecorder ui_;
  ServicesRecorder services_;
  TableCopyContext ctx_{ui_, state_, services_};
};

// --- the template folder ------------------------------------------------------

TEST(TemplateTool, WritesEveryListedFileAndReportsFailure) {
  const fs::path data = testing::makeTestFolder("tables_tool");
  const fs::path format = data / "FORMAT";
  const std::string tool = TEMPLATE_WRITER;
  // The tool runs through the shell as a separate program, with the path in single quotes. A
  // result of 0 means it started and exited with success.
  ASSERT_EQ(std::system((tool + " '" + format.string() + "'").c_str()), 0);
  for (const auto* list : {&topicCopyList(), &configCopyList()}) {
    for (const std::string& name : *list) {
      // The copy lists may hold empty entries, which name no file and are skipped. Checking one
      // would test the folder itself, which is not a regular file.
      if (!name.empty()) {
        EXPECT_TRUE(fs::is_regular_file(format / name)) << name;
      }
    }
  }
  // No scratch folder is left behind.
  for (const auto& entry : fs::directory_iterator(data)) EXPECT_EQ(entry.path().filename(), "FORMAT");
  // Writing again replaces the files, keeps foreign ones.
  { std::ofstream(format / "uwagi.txt") << "x"; }
  ASSERT_EQ(std::system((tool + " '" + format.string() + "'").c_str()), 0);
  EXPECT_TRUE(fs::exists(format / "uwagi.txt"));
  // A folder that cannot be made: a plain file in its place.
  { std::ofstream(data / "plik") << "x"; }
  // No folder can be made below a plain file, so the tool has to exit with a failure. Its expected
  // complaint is kept out of the test output.
  EXPECT_NE(std::system((tool + " '" + (data / "plik" / "FORMAT").string() + "' 2>/dev/null").c_str()), 0);
  fs::remove_all(data);
}

// Another user who may write the shared data folder puts a link at a
// template table's name, to a read-only file of ours. Writing the templates
// replaces the link and leaves that file's mode and bytes alone.
TEST(TemplateTool, ALinkAtATemplatesNameIsReplacedNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "copies as other users are started by root only";
  const fs::path data = testing::makeTestFolder("tables_tool");
  const fs::path format = data / "FORMAT";
  fs::create_directories(format);
  // Others may pass through the data folder but not list it, which is enough for the planter to
  // reach FORMAT by its path. FORMAT itself is open to everyone, so he can create the link there.
  fs::permissions(data, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::permissions(format, fs::perms::all);
  const fs::path ours = data / "nasze.txt";
  { std::ofstream(ours) << "nasze"; }
  // The owner-read mode is the mark to watch: code that followed the link would have to change
  // this mode or these bytes, and both are compared at the end.
  fs::permissions(ours, fs::perms::owner_read);
  ASSERT_TRUE(support::PlantAs(support::kPlanter,
                               [&] { return ::symlink(ours.c_str(), (format / "CONFIG.DB").c_str()) == 0; }));
  writeTemplateFolder(format);
  // The name now belongs to a real table with the one default settings record, written in place of
  // the link.
  EXPECT_FALSE(fs::is_symlink(format / "CONFIG.DB"));
  EXPECT_EQ(readWithPxlib(format / "CONFIG.DB").records.size(), 1u);
  EXPECT_EQ(fs::status(ours).permissions() & fs::perms::all, fs::perms::owner_read);
  std::ifstream in(ours);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "nasze");
  fs::remove_all(data);
}

// The template folder is missing from a data folder another user may write
// into, and he puts at its name a link to a folder of ours holding a table
// of the same name, or a file. Writing the templates is refused with a
// reason that names what stands there, and our table is left alone.
TEST(TemplateTool, ALinkOrAFileAtTheTemplateFolderIsRefusedByWhatStandsThere) {
  if (::geteuid() != 0) GTEST_SKIP() << "copies as other users are started by root only";
  const fs::path data = testing::makeTestFolder("tables_tool");
  const fs::path format = data / "FORMAT", ours = data / "nasze";
  // Opened to everyone so that the planter can create an entry named FORMAT in it.
  fs::permissions(data, fs::perms::all);
  fs::create_directories(ours);
  struct Case {
    const char* name;
    bool link;
    const char* standing;
  };
  // The last member is the Polish wording for what was planted: a symbolic link or a file. It goes
  // into the expected message below.
  for (const Case& k : {Case{"link", true, "dowiązanie symboliczne"}, Case{"file", false, "plik"}}) {
    SCOPED_TRACE(k.name);
    { std::ofstream(ours / "CONFIG.DB") << "nasze"; }
    ASSERT_TRUE(support::PlantAs(support::kPlanter, [&] { return support::PlantLinkOrFile(format, ours, k.link); }));
    try {
      writeTemplateFolder(format);
      ADD_FAILURE() << "written";
    } catch (const TemplateWriteError& e) {
      // The whole message is compared, path included. For the file case it reads as the FORMAT
      // path followed by " nie jest folderem: jest tam plik.".
      EXPECT_EQ(std::string(e.what()), format.string() + " nie jest folderem: jest tam " + k.standing + ".");
    }
    std::ifstream in(ours / "CONFIG.DB");
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == "nasze");
    // Exactly one entry, our CONFIG.DB, may be in the folder the link points to. A second one
    // would mean templates were written through the link.
    EXPECT_EQ(std::distance(fs::directory_iterator(ours), fs::directory_iterator()), 1);
    // Removes the link itself and not the folder behind it, which frees the name for the next
    // case.
    fs::remove(format);
  }
  fs::remove_all(data);
}

// Checks each template table twice, once through pxlib and once through our reader. The two must
// agree on the key and on the number of records, so a file only our own code can read does not
// pass.
TEST_F(DataFolder, TemplateTablesHaveTheirLayoutsForPxlibAndForUs) {
  const fs::path format = templateFolderOf(data_);
  for (const auto* list : {&topicTableFiles(), &configTableFiles()}) {
    for (const TableFileSpec& spec : *list) {
      const fs::path path = format / std::string(spec.name);
      SCOPED_TRACE(path.string());
      const PxTable px = readWithPxlib(path);
      expectLayout(px, spec.layout, spec.indexed, path.string());
      std::unique_ptr<db::TableFile> ours = db::openTableFile(path.string(), true);
      EXPECT_EQ(ours->schema().keyFieldCount, spec.indexed ? layoutKeyFieldCount(spec.layout) : 0);
      EXPECT_EQ(ours->readAll().size(), px.records.size());
    }
  }
  // The configuration defaults as pxlib reads them.
  const PxTable config = readWithPxlib(format / "CONFIG.DB");
  ASSERT_EQ(config.records.size(), 1u);
  // Whole records are compared, so a default that pxlib sees as blank, or as another kind of
  // value, fails here as well as a wrong number.
  EXPECT_EQ(config.records[0], defaultConfigRecord());
  const PxTable drawing = readWithPxlib(format / "CONFIG1.DB");
  EXPECT_EQ(drawing.records, defaultDrawingRows());
  EXPECT_EQ(readWithPxlib(format / "Baza3.db").records.size(), 0u);
}

// Writes one record with a value in every field of each layout, then compares what our reader and
// pxlib return with what was put in.
TEST(TablesSchema, EveryLayoutRoundTripsARecordWithEveryFieldSet) {
  const fs::path dir = testing::makeTestFolder("tables_schema");
  for (const auto* list : {&topicTableFiles(), &configTableFiles()}) {
    for (const TableFileSpec& spec : *list) {
      const fs::path path = dir / std::string(spec.name);
      SCOPED_TRACE(path.string());
      const FieldList& fields = layoutFields(spec.layout);
      db::Record record;
      for (std::size_t i = 0; i < fields.size(); ++i) {
        switch (fields[i].kind) {
          case FieldKind::Integer:
          case FieldKind::AutoNumber:
            // Subtracting 3 makes negative, zero and positive numbers: fields 0 to 3 would get -3,
            // -2, -1 and 0. The 0 matters because it must come back as a number and not as a blank
            // field.
            record.push_back(db::Value::integer(static_cast<std::int64_t>(i) - 3));
            break;
          case FieldKind::Float:
            // An eighth is exact in binary floating point, so the values can be compared with
            // plain equality after the round trip.
            record.push_back(db::Value::number(static_cast<double>(i) + 0.125));
            break;
          case FieldKind::Text: {
            // Fills the field to its full width in Windows-1250 bytes, not UTF-8 bytes. The prefix
            // takes 5 bytes there, so a field N9 of width 10 starts at 7 and gets three more
            // letters. A long field name can overshoot a narrow field, which is why the text is
            // truncated afterwards.
            std::string t = "Łódź " + fields[i].name;
            while (text::win1250Length(t) < static_cast<std::size_t>(fields[i].width)) t += "ż";
            record.push_back(db::Value::text(text::truncateWin1250(t, fields[i].width)));
            break;
          }
        }
      }
      {
        // The inner scope closes the file before it is opened again for reading.
        std::unique_ptr<db::TableFile> file = db::createTableFile(path.string(), tableSchema(spec.layout, spec.indexed));
        file->insert(record);
      }
      std::unique_ptr<db::TableFile> back = db::openTableFile(path.string(), true);
      const auto rows = back->readAll();
      ASSERT_EQ(rows.size(), 1u);
      const PxTable px = readWithPxlib(path);
      ASSERT_EQ(px.records.size(), 1u);
      for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].kind == FieldKind::AutoNumber) {
          // The table numbers its records itself.
          EXPECT_TRUE(rows[0].second[i].isInteger());
          // The inserted number is not expected back here. Both readers only have to agree on the
          // number the table gave.
          EXPECT_EQ(px.records[0][i], rows[0].second[i]);
          continue;
        }
        EXPECT_EQ(rows[0].second[i], record[i]) << fields[i].name;
        EXPECT_EQ(px.records[0][i], record[i]) << fields[i].name;
      }
    }
  }
  fs::remove_all(dir);
}

// --- working tables -----------------------------------------------------------

TEST_F(DataFolder, RegenerationGivesEmptyWorkingTablesEvenFromFilledTemplates) {
  {
    // A template that holds a record: the topic still starts empty.
    std::unique_ptr<db::TableFile> t = db::openTableFile((templateFolderOf(data_) / "Baza1.db").string());
    db::Record r = emptyRecord(Layout::Projects);
    r[0] = db::Value::integer(9);
    // The record goes into the template itself, so the copied working table starts with it and
    // only a separate emptying step can make Projekty empty.
    t->insert(r);
  }
  TDM dm;
  dm.bind(&state_);
  dm.SetProjectTablesFolder(data_);
  // With true as the last argument the run settings are reset before the work cursors are closed.
  // The second regeneration below passes false and must leave that call out.
  dm.RegenerateWorkingTables(ctx_, templateFolderOf(data_), true);
  EXPECT_TRUE(state_.TopicCopyComplete);
  EXPECT_EQ(services_.calls, (std::vector<std::string>{"ResetRunSettings", "CloseWorkCursors", "OpenWorkCursors"}));
  EXPECT_TRUE(dm.Projekty.isOpen());
  EXPECT_TRUE(dm.Wykopy.isOpen());
  EXPECT_TRUE(dm.Projekty.isEmpty());

  dm.Projekty.appendRecord({db::Value::integer(1)});
  dm.Profile.appendRecord({db::Value::integer(1), db::Value::integer(1), db::Value::integer(0), db::Value::integer(0)});
  dm.Trasa.append();
  dm.Trasa.field("N9").setAsString("PZ");
  dm.Trasa.field("N11").setAsString("S1");
  dm.Trasa.post();
  EXPECT_EQ(dm.Trasa.recordCount(), 1);

  services_.calls.clear();
  // The tables are open and hold records at this point, so the regeneration has to close them,
  // replace them and open them again.
  dm.RegenerateWorkingTables(ctx_, templateFolderOf(data_), false);
  EXPECT_EQ(services_.calls, (std::vector<std::string>{"CloseWorkCursors", "OpenWorkCursors"}));
  EXPECT_TRUE(dm.Projekty.isEmpty());
  EXPECT_TRUE(dm.Wykopy.isEmpty());
  EXPECT_TRUE(ui_.calls().empty());
}

// The first counter runs down to a kill inside a child process. The second counts up in the test
// process, to learn how many steps a whole regeneration has.
int regenerationStepsLeft = 0, regenerationSteps = 0;
void killAtRegenerationStep() {
  // SIGKILL cannot be caught, so no destructor or handler of the process tidies up. The files stay
  // exactly as they were at that step.
  if (--regenerationStepsLeft == 0) ::raise(SIGKILL);
}
void countRegenerationStep() { ++regenerationSteps; }

// Templates that hold records in several tables: the regeneration empties
// them all in one batch, so a kill at any step of it leaves every working
// table with its template's record or every one empty, never a mix, as our
// reader and pxlib read them.
TEST_F(DataFolder, AKillWhileTheWorkingTablesAreEmptiedLeavesAllOrNoneEmptied) {
  const struct {
    const char* file;
    Layout layout;
  } filled[] = {{"Baza1.db", Layout::Projects}, {"Baza2.db", Layout::Profiles}, {"Baza3.db", Layout::Route},
                {"Baza4.db", Layout::Objects}};
  for (const auto& f : filled) {
    std::unique_ptr<db::TableFile> t = db::openTableFile((templateFolderOf(data_) / f.file).string());
    db::Record r = emptyRecord(f.layout);
    // Sets up to four leading fields, or fewer where a layout is shorter, so that the record has
    // values in the fields at its start.
    for (std::size_t k = 0; k < 4 && k < r.size(); ++k) r[k] = db::Value::integer(1);
    t->insert(r);
  }
  const fs::path working = workingFolderOf(data_);
  // The steps of a whole regeneration, counted here; the kills fall on about
  // a dozen of them spread over the whole run, and on the first and last.
  {
    TDM dm;
    dm.SetProjectTablesFolder(data_);
    // The hook is installed only around the regeneration, so filling the templates above does not
    // add to the count.
    db::paradox::setDiskChangeHook(countRegenerationStep);
    dm.RegenerateWorkingTables(ctx_, templateFolderOf(data_), false);
    db::paradox::setDiskChangeHook(nullptr);
  }
  ASSERT_GT(regenerationSteps, 2);
  const int stride = std::max(1, regenerationSteps / 12);
  int killed = 0, before = 0, after = 0;
  // Walks from step 1 in strides, but does not jump over the last step. With 100 steps the stride
  // is 8: 1, 9 and so on to 97, then 100 instead of 105, then 108. That last run has no step left
  // to be killed at, so it finishes and ends the loop.
  for (int step = 1;; step = step + stride > regenerationSteps && step < regenerationSteps ? regenerationSteps
                                                                                             : step + stride) {
    SCOPED_TRACE("killed before step " + std::to_string(step));
    // The counted run also started without a working folder. Removing it gives every child the
    // same sequence of steps, so that the step numbers mean the same.
    fs::remove_all(working);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      TDM dm;
      dm.SetProjectTablesFolder(data_);
      // Set after the fork, so it changes only the child's copy of the counter.
      regenerationStepsLeft = step;
      db::paradox::setDiskChangeHook(killAtRegenerationStep);
      // The child leaves through _exit in either case, without running the fixture's TearDown,
      // which would delete the data folder the parent still needs. Code 2 reports an exception and
      // fails the parent's check for 0.
      try {
        dm.RegenerateWorkingTables(ctx_, templateFolderOf(data_), false);
      } catch (...) {
        ::_exit(2);
      }
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // True only when the chosen step lies beyond the last one. Otherwise the child must have died
    // of SIGKILL, and any other end fails the test.
    const bool finished = WIFEXITED(status);
    if (finished) {
      ASSERT_EQ(WEXITSTATUS(status), 0);
    } else {
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
      ++killed;
    }
    // One record count for each filled table, in the order of that list. The session and its
    // datasets are gone before pxlib opens the same files.
    std::vector<std::size_t> counts;
    {
      std::shared_ptr<db::Session> session = makeParadoxSession();
      for (const auto& f : filled) {
        db::Dataset ds(*session, working.string(), f.file);
        ds.open();
        counts.push_back(static_cast<std::size_t>(ds.recordCount()));
      }
    }
    for (std::size_t i = 0; i < counts.size(); ++i)
      EXPECT_EQ(readWithPxlib(working / filled[i].file).records.size(), counts[i]) << filled[i].file;
    // All ones means the batch had not taken effect, all zeros means it had. A result such as 1,
    // 1, 0, 0 is the mix that must not happen.
    if (counts == std::vector<std::size_t>(counts.size(), 1)) ++before;
    else if (counts == std::vector<std::size_t>(counts.size(), 0)) ++after;
    else ADD_FAILURE() << "some working tables emptied and others not: " << ::testing::PrintToString(counts);
    if (finished) {
      EXPECT_EQ(counts, std::vector<std::size_t>(counts.size(), 0));
      break;
    }
  }
  // These three guard the test itself. Kills must have fallen on both sides of the moment the
  // batch takes effect, or an emptying that is not all-or-none could pass unnoticed.
  EXPECT_GT(killed, 3);
  EXPECT_GT(before, 0);
  EXPECT_GT(after, 0);
}

int copyFlushes = 0;
void countCopyFlush() { ++copyFlushes; }

// The working tables are made again from the topic at every open and start,
// so their copies from the templates wait for no disk; the configuration
// folder, which a crash must find whole, has every copy flushed.
TEST_F(DataFolder, TheWorkingTablesAreCopiedWithoutFlushesAndTheConfigurationWithThem) {
  // The hook is global to the process. Removing it in a destructor means that it is also gone when
  // an exception ends the test early, so later tests are not counted.
  struct Counting {
    Counting() { db::setCopySyncHook(countCopyFlush); }
    ~Counting() { db::setCopySyncHook(nullptr); }
  } counting;
  copyFlushes = 0;
  {
    TDM dm;
    dm.SetProjectTablesFolder(data_);
    dm.RegenerateWorkingTables(ctx_, templateFolderOf(data_), false);
    // No flushes would also be counted if nothing had been copied, so the copy has to be shown
    // complete first.
    EXPECT_TRUE(dm.WorkingTablesComplete());
  }
  EXPECT_EQ(copyFlushes, 0);
  copyFlushes = 0;
  TDMC dmc;
  dmc.OpenConfigFolder(ctx_, data_);
  EXPECT_TRUE(state_.ConfigCopyComplete);
  // One flush for every file the configuration list names.
  EXPECT_EQ(copyFlushes, std::count_if(configCopyList().begin(), configCopyList().end(),
                                       [](const std::string& name) { return !name.empty(); }));
}

// The folder counts as complete only when the files are there and no marker of an unfinished copy
// is. The test takes away one condition at a time.
TEST_F(DataFolder, OnlyACompleteWorkingFolderMayBeConnected) {
  TDM dm;
  dm.SetProjectTablesFolder(data_);
  EXPECT_FALSE(dm.WorkingTablesComplete());  // a first start: nothing there
  dm.RegenerateWorkingTables(ctx_, templateFolderOf(data_), false);
  EXPECT_TRUE(dm.WorkingTablesComplete());
  dm.CloseProjectTables();
  // One missing index file is enough, even though every table file is still there.
  fs::remove(workingFolderOf(data_) / "Baza12.px");
  EXPECT_FALSE(dm.WorkingTablesComplete());
  dm.RegenerateWorkingTables(ctx_, templateFolderOf(data_), false);
  // All files are in place this time, so only the marker can make the answer false. The temporary
  // stream is closed at the end of the statement, before the check runs.
  std::ofstream(workingFolderOf(data_) / kIncompleteCopyMarker) << "x";
  EXPECT_FALSE(dm.WorkingTablesComplete());
}

TEST_F(DataFolder, RegenerationWhileClosingStopsAfterTheCopy) {
  TDM dm;
  dm.SetProjectTablesFolder(data_);
  // A request to end the program does not stop the copy, which still finishes. It only keeps the
  // tables from being opened afterwards.
  state_.TerminateRequested = true;
  dm.RegenerateWorkingTables(ctx_, templateFolderOf(data_), false);
  EXPECT_TRUE(state_.TopicCopyComplete);
  EXPECT_FALSE(dm.Projekty.isOpen());
  EXPECT_EQ(services_.calls, (std::vector<std::string>{"CloseWorkCursors"}));
}

TEST_F(DataFolder, AMissingTemplateFileEndsTheProgramAndKeepsTheTopic) {
  TDM dm;
  dm.SetProjectTablesFolder(data_);
  dm.RegenerateWorkingTables(ctx_, templateFolderOf(data_), false);
  // This record stands for the user's topic. It must survive the failed regeneration below.
  dm.Projekty.appendRecord({db::Value::integer(4)});
  fs::remove(templateFolderOf(data_) / "Baza11.px");
  // Set so that the check after the failure can see it cleared.
  state_.BusyFlag = 1;

  // The user has already been told by a dialog, so the failure travels on as a silent abort. The
  // closing timer must have been started last, which is how the program comes to its end.
  EXPECT_THROW(dm.RegenerateWorkingTables(ctx_, templateFolderOf(data_), false), db::SilentAbort);
  EXPECT_FALSE(state_.TopicCopyComplete);
  EXPECT_EQ(state_.BusyFlag, 0);
  EXPECT_EQ(services_.calls.back(), "StartClosingTimer");
  const auto dialogs = ui_.dialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].caption, "Problem zewnętrzny!");
  EXPECT_EQ(dialogs[0].line1, "Niemożliwe przekazanie danych do bazy tymczasowej");
  EXPECT_EQ(dialogs[0].line2, "Program należy uruchomić ponownie.");
  EXPECT_TRUE(dialogs[0].logged);
  const auto logged = ui_.callsOf(support::CallKind::MessageLog);
  ASSERT_EQ(logged.size(), 1u);
  // The dialog has only general words. The name of the missing file goes to the log, where it
  // helps to find the cause.
  EXPECT_NE(logged[0].line2.find("Baza11.px"), std::string::npos) << logged[0].line2;
  // No table was replaced: the topic is still there.
  std::unique_ptr<db::TableFile> projects =
      db::openTableFile((workingFolderOf(data_) / "Baza1.db").string(), true);
  // The count of 1 is the record appended before the failure. A regeneration that replaced tables
  // one by one until it met the missing file could have lost it.
  EXPECT_EQ(projects->readAll().size(), 1u);
  EXPECT_FALSE(isCopyIncomplete(workingFolderOf(data_)));
}

// The working folder of the data folder is the administrator's, of the
// team's group, setgid and perhaps sticky (2775, 3775), as an installation
// for several users makes it. Member A starts and has unsaved work in his
// working tables; then member B starts. B's start gets working tables of
// his own, empty, without a word, and A's work is still in A's tables (B's
// start neither fails on A's files nor empties them under A).
TEST_F(DataFolder, EachMembersStartHasWorkingTablesOfHisOwnInASharedWorkingFolder) {
  if (::geteuid() != 0) GTEST_SKIP() << "the members' copies are started by root only";
  // Mode 755: the members can enter and read the data folder but cannot create anything directly
  // in it, so they depend on the working folder made for the team.
  fs::permissions(data_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
  // A start as a member: what he was told, then the working folder and the
  // number of projects in it, a line each.
  auto start = [&](unsigned member, bool addWork) {
    return support::ReportAsMember(member, [&]() -> std::string {
      // The start uses objects of its own instead of the fixture's, and everything the test needs
      // to know is put into the returned text.
      MainWindowState state;
      support::MessageRecorder ui;
      ServicesRecorder services;
      TableCopyContext ctx{ui, state, services};
      TDM dm;
      dm.bind(&state);
      dm.SetProjectTablesFolder(data_);
      std::string told;
      try {
        dm.RegenerateWorkingTables(ctx, templateFolderOf(data_), false);
        if (addWork) dm.Projekty.appendRecord({db::Value::integer(7)});
      } catch (const std::exception& e) {
        // An exception becomes a line of the report. The comparison of the whole text then fails
        // and shows the reason.
        told += std::string("wyjątek: ") + e.what() + "\n";
      }
      for (const support::RecordedCall& k : ui.dialogs())
        told += "okno: " + k.caption + " / " + k.line1 + " / " + k.line2 + "\n";
      // A dash stands for a table that is not open, which keeps it apart from an open table with 0
      // records.
      const std::string count = dm.Projekty.isOpen() ? std::to_string(dm.Projekty.recordCount()) : "-";
      dm.CloseProjectTables();
      return told + dm.workingFolder().string() + "\n" + count;
    });
  };
  for (const bool sticky : {false, true}) {
    SCOPED_TRACE(sticky ? "3775" : "2775");
    const fs::path shared = workingFolderOf(data_);
    fs::remove_all(shared);
    ASSERT_TRUE(support::MakeTeamFolder(shared, sticky));
    const std::optional<std::string> a = start(support::kMemberA, true);
    const std::optional<std::string> b = start(support::kMemberB, false);
    ASSERT_TRUE(a && b);
    // A member's folder is named by his user number in decimal.
    const fs::path folderA = shared / std::to_string(support::kMemberA);
    const fs::path folderB = shared / std::to_string(support::kMemberB);
    // A quiet start reports just the folder and the count. Any dialog or exception would put a
    // line in front and break the equality, so this also checks that nothing was said.
    EXPECT_EQ(*a, folderA.string() + "\n1");
    EXPECT_EQ(*b, folderB.string() + "\n0");
    // Each folder is its member's alone.
    for (const auto& [folder, member] : {std::pair{folderA, support::kMemberA}, std::pair{folderB, support::kMemberB}}) {
      struct stat st {};
      ASSERT_EQ(::lstat(folder.c_str(), &st), 0) << folder;
      EXPECT_EQ(st.st_uid, member);
      // Only the permission bits are compared. On Linux a folder made inside a setgid folder
      // inherits that bit, and it is not part of this check.
      EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
    // A's unsaved work, as our reader and pxlib read it.
    EXPECT_EQ(db::openTableFile((folderA / "Baza1.db").string(), true)->readAll().size(), 1u);
    EXPECT_EQ(readWithPxlib(folderA / "Baza1.db").records.size(), 1u);
  }
}

TEST_F(DataFolder, ReadOnlyWorkingTablesAreReplaced) {
  TDM dm;
  dm.SetProjectTablesFolder(data_);
  dm.RegenerateWorkingTables(ctx_, templateFolderOf(data_), false);
  dm.CloseProjectTables();
  // Leaves the table without its write bit, as a read-only file from an earlier run would be. The
  // regeneration must put a writable file at this name.
  fs::permissions(workingFolderOf(data_) / "Baza3.db", fs::perms::owner_read);
  dm.RegenerateWorkingTables(ctx_, templateFolderOf(data_), false);
  EXPECT_TRUE(state_.TopicCopyComplete);
  EXPECT_NE(fs::status(workingFolderOf(data_) / "Baza3.db").permissions() & fs::perms::owner_write, fs::perms::none);
  // Records are added to three tables to show that the replaced set can be written to, beyond the
  // mode check on Baza3.db.
  dm.Projekty.appendRecord({db::Value::integer(1)});
  dm.Profile.appendRecord({db::Value::integer(1), db::Value::integer(1), db::Value::integer(0), db::Value::integer(0)});
  dm.Wykopy.append();
  dm.Wykopy.field("N9").setAsString("punkt");
  dm.Wykopy.post();
}

// --- configuration folder --------------------------------------------------------

TEST_F(DataFolder, AFirstStartMakesTheConfigurationFolderWithDefaults) {
  TDMC dmc;
  dmc.OpenConfigFolder(ctx_, data_);
  EXPECT_TRUE(state_.ConfigCopyComplete);
  for (const std::string& name : configCopyList()) {
    if (!name.empty()) {
      EXPECT_TRUE(fs::exists(configFolderOf(data_) / name)) << name;
    }
  }
  dmc.OpenConfig();
  applyConfigStartupDefaults(dmc.settings(), data_);
  EXPECT_EQ(dmc.settings().integer(cfg::OutputLinetypeScale), 200);
  EXPECT_EQ(dmc.settings().text(cfg::ProjectsFolder), (data_ / "PROJEKTY").string());
  // The table is closed before pxlib opens the file, so what it finds there no longer depends on
  // our open table.
  dmc.Config.close();
  // The values were posted to the file.
  const PxTable px = readWithPxlib(configFolderOf(data_) / "CONFIG.DB");
  ASSERT_EQ(px.records.size(), 1u);
  // The projects folder setting is stored in the column Path1. Its position comes from the layout,
  // so the check does not depend on the column order.
  const std::size_t path1 = static_cast<std::size_t>(*fieldPosition(Layout::Config, "Path1"));
  EXPECT_EQ(px.records[0][path1], db::Value::text((data_ / "PROJEKTY").string()));

  // A second start leaves the folder as it is.
  fs::remove(templateFolderOf(data_) / "CONFIG1.DB");
  // One template has just been removed, so another copy would fail and show a message. The empty
  // list of calls proves that the folder was left alone.
  TDMC again;
  again.OpenConfigFolder(ctx_, data_);
  EXPECT_TRUE(ui_.calls().empty());
}

TEST_F(DataFolder, AConfigurationFolderThatCannotBeFilledEndsTheProgram) {
  fs::remove(templateFolderOf(data_) / "config33.val");
  TDMC dmc;
  EXPECT_THROW(dmc.OpenConfigFolder(ctx_, data_), db::SilentAbort);
  ASSERT_EQ(ui_.dialogs().size(), 1u);
  EXPECT_EQ(ui_.dialogs()[0].line1, "Niemożliwe przekazanie danych do bazy Cfg");
  // The flag has to stay false after a failed copy, and the half-filled folder must not be taken
  // for a finished one by the next start.
  EXPECT_FALSE(state_.ConfigCopyComplete);
  // The next start tries again instead of opening an empty folder.
  std::ofstream(templateFolderOf(data_) / "config33.val") << "x";
  TDMC next;
  next.OpenConfigFolder(ctx_, data_);
  EXPECT_TRUE(state_.ConfigCopyComplete);
}

TEST_F(DataFolder, AnOlderSettingsTableIsRebuiltWithItsValues) {
  fs::create_directories(configFolderOf(data_));
  TDMC dmc;
  dmc.OpenConfigFolder(ctx_, data_);
  const fs::path config = configFolderOf(data_) / "CONFIG.DB";
  {
    // An older layout: the families A and G only and one text.
    db::TableSchema old;
    // Ten long fields for each family: A1 to A10 take positions 0 to 9, and G1 to G10 take 10 to
    // 19. So A3 is at 2, G7 at 10 + 6 = 16, and the text that follows at 20.
    for (const char* family : {"A", "G"}) {
      for (int i = 1; i <= 10; ++i) old.fields.push_back({family + std::to_string(i), db::FieldType::Long, 4});
    }
    old.fields.push_back({"Txt4", db::FieldType::Alpha, 50});
    std::unique_ptr<db::TableFile> f = db::createTableFile(config.string(), old);
    db::Record r(old.fields.size());
    r[2] = db::Value::integer(1);      // A3
    r[16] = db::Value::integer(150);   // G7
    r[20] = db::Value::text("Plan");  // Txt4
    f->insert(r);
  }
  // Opening finds the old layout and rebuilds the table, carrying values over by field name. The
  // positions differ between the two layouts, so copying by position would put them in the wrong
  // fields.
  dmc.OpenConfig();
  EXPECT_EQ(dmc.settings().integer(cfg::ListingSeparatePages), 1);
  // 150 is the old table's value. The startup defaults give this setting 200, so the check also
  // shows that the user's choice was not overwritten.
  EXPECT_EQ(dmc.settings().integer(cfg::OutputLinetypeScale), 150);
  EXPECT_EQ(dmc.settings().text(cfg::DrawingFileName), "Plan");
  // A setting the old record had no value for reads as no value, not as 0.
  EXPECT_EQ(dmc.settings().integer(cfg::OutputSnapMode), std::nullopt);
  // The old table had a single text column, and DrawingFileName reads that one. Storing a second
  // text therefore needs the rebuilt layout.
  dmc.settings().setText(cfg::CdlFolder, "/rysunki");
  dmc.settings().post();
  dmc.Config.close();
  expectLayout(readWithPxlib(config), Layout::Config, false, config.string());
}

TEST_F(DataFolder, TemplateLibrariesOpenOnEveryPair) {
  TDMC dmc;
  dmc.OpenConfigFolder(ctx_, data_);
  TDMT dmt;
  dmt.OpenSetTablesFolder(data_);
  for (std::size_t pair = 0; pair < files::TemplateSets.size(); ++pair) {
    // From the second round on, both tables are still open from the round before, so switching the
    // pair has to cope with open tables.
    dmt.UseLibrary(pair);
    dmt.Zestaw.open();
    dmt.Dane.open();
    EXPECT_EQ(dmt.Zestaw.field("NrZest").asString(), "+Standard") << pair;
  }
  dmt.Wymiary.open();
  EXPECT_EQ(dmt.Wymiary.recordCount(), 1);
  // The field holds a real 0. A blank field would not do, because the dimension table ships with
  // its one record filled in.
  EXPECT_EQ(dmt.Wymiary.field("TF13").asInteger(), 0);
}

}  // namespace
}  // namespace database
