/*
 * Checks how a drawing file is named, opened, closed and protected against failure, and how
 * profile numbers are parsed. The fixture points the output settings at a temporary folder;
 * OpenDrawingFile starts the drawing and CloseDrawingFile adds the closing lines and completes the
 * file, so the bytes are read only after closing. Recorders take the place of the message window,
 * the wait notice and the save dialog, which lets a test count what the user would have seen.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "file_size_limit.h"
#include "output/drawing_file.h"
#include "support/message_recorder.h"
#include "support/output_recorders.h"

namespace fs = std::filesystem;
using namespace output;

namespace {

class DrawingFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Test name and process id together keep tests that run at the same time out of each other's
    // folders; leftovers under the same name are removed first.
    dir = fs::temp_directory_path() /
          ("drawing_file_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "scr");
    fs::create_directories(dir / "mst");
    fs::create_directories(dir / "cdl");
    // The order matters: the expected names show script and DXF files in the second folder, Mst in
    // the third and CDL in the fourth.
    out.settings.folders = {dir.string(), (dir / "scr").string(), (dir / "mst").string(),
                            (dir / "cdl").string(), (dir / "bloki").string()};
  }
  void TearDown() override { fs::remove_all(dir); }
  static std::string read(const fs::path& p) {
    // Binary mode keeps the CR LF line ends, which the expected bytes spell out.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Opens and closes an empty drawing; the file's bytes.
  std::string emptyDrawing() {
    const auto name = GetDrawingFileName(out.settings);
    // A fatal ASSERT cannot be used here, since it returns without a value and this helper returns
    // a string.
    EXPECT_TRUE(OpenDrawingFile(out, name, ui));
    CloseDrawingFile(out);
    return read(name);
  }
  std::vector<support::RecordedCall> messages() const { return recorder.callsOf(support::CallKind::Message); }
  std::size_t noticeClosings() const { return recorder.callsOf(support::CallKind::CloseWaitNotice).size(); }
  fs::path dir;
  DrawingOutput out;
  support::MessageRecorder recorder;
  support::DxfSaveDialogScript saveDialog;
  // Built from the recorder and the dialog script, so it must be declared after both. One recorder
  // serves messages and wait notice alike, and callsOf tells them apart by kind.
  OutputFileServices ui{recorder, recorder, saveDialog};
};

}  // namespace

TEST_F(DrawingFileTest, FileNameByFormatVersionAndSetting) {
  struct Case {
    DrawingFormat format;
    FormatVersion version;
    const char* fileName;
    fs::path expected;
  };
  // An empty setting falls back to "Rysunek". The version changes the extension only for Mst, from
  // .mst to .zvk.
  const Case cases[] = {
      {DrawingFormat::Scr2, FormatVersion::A, "", dir / "scr" / "Rysunek.scr"},
      {DrawingFormat::Mst, FormatVersion::A, "Plan", dir / "mst" / "Plan.mst"},
      {DrawingFormat::Mst, FormatVersion::B, "Plan", dir / "mst" / "Plan.zvk"},
      {DrawingFormat::Dxf, FormatVersion::B, "Profil 3", dir / "scr" / "Profil 3.dxf"},
      {DrawingFormat::Cdl, FormatVersion::A, "", dir / "cdl" / "Rysunek.cdl"},
  };
  for (const auto& c : cases) {
    out.settings.format = c.format;
    out.settings.version = c.version;
    out.settings.fileName = c.fileName;
    EXPECT_EQ(GetDrawingFileName(out.settings), c.expected.string());
  }
}

TEST_F(DrawingFileTest, StartAndEndLinesPerFormatAndVersion) {
  struct Case {
    DrawingFormat format;
    FormatVersion version;
    bool erase;
    int ltScale;
    int osMode;
    const char* bytes;
  };
  // The scale is held in hundredths, so 150 prints as 1.50, while 0 prints as a plain 2. A snap
  // mode of 0 leaves out the closing _osmode line, and without erasing there is no _zoom either.
  // Blanks count in these strings, because a script reads a space as Enter. No dxfFrame is set, so
  // DXF shows only its closing lines.
  const Case cases[] = {
      {DrawingFormat::Scr1, FormatVersion::A, true, 200, 16383,
       "_filedia 1 _ltscale 2.00 _osmode 0\r\n_erase _all \r\n_zoom _Extents\r\n_osmode 16383\r\n"},
      {DrawingFormat::Scr1, FormatVersion::B, true, 150, 0,
       "_filedia 1 _ltscale 1.50 _osmode 0\r\n_erase _all \r\n_zoom _Extents\r\n"},
      {DrawingFormat::Scr2, FormatVersion::A, true, 200, 1,
       "_filedia 1 _ltscale 2.00 _osmode 0\r\n_erase _all  \r\n_zoom _Extents\r\n_osmode 1\r\n"},
      {DrawingFormat::Scr2, FormatVersion::B, false, 0, 7, "_filedia 1 _ltscale 2 _osmode 0\r\n_osmode 7\r\n"},
      {DrawingFormat::Scr3, FormatVersion::A, false, 125, 0, "_filedia 1 _ltscale 1.25 _osmode 0\r\n"},
      {DrawingFormat::Mst, FormatVersion::A, true, 200, 16383, ""},
      {DrawingFormat::Mst, FormatVersion::B, true, 200, 16383, ""},
      {DrawingFormat::Cdl, FormatVersion::A, true, 200, 16383, "POS     0.000000, 0.000000, 0.000000\r\n"},
      {DrawingFormat::Dxf, FormatVersion::A, true, 200, 16383, "  0\r\nENDSEC\r\n  0\r\nEOF\r\n"},
      {DrawingFormat::Dxf, FormatVersion::B, true, 200, 16383, "  0\r\nENDSEC\r\n  0\r\nEOF\r\n"},
  };
  for (const auto& c : cases) {
    out.settings.format = c.format;
    out.settings.version = c.version;
    out.settings.eraseAll = c.erase;
    out.settings.ltScaleTimes100 = c.ltScale;
    out.settings.osMode = c.osMode;
    SCOPED_TRACE(cadProgramLabel(out.settings));
    EXPECT_EQ(emptyDrawing(), c.bytes);
  }
  EXPECT_TRUE(messages().empty());
}

namespace {

// Stands in for the DXF skeleton writer.
class RecordingFrame : public DxfFileFrame {
 public:
  void writeFileStart(DrawingOutput& out) override {
    // Copies the counters at the moment the skeleton would start writing, so the test sees whether
    // they were reset before this call and not merely by the end.
    counters = {out.nextEntityHandle, out.nextTableHandle, out.modelSpaceOwner, out.dxfR12};
    out.line("HEAD");
  }
  void writeFileEnd(DrawingOutput& out) override { out.line("TAIL"); }
  std::array<std::int64_t, 4> counters{};
};

}  // namespace

TEST_F(DrawingFileTest, DxfOpeningResetsTheCountersBeforeTheSkeletonWrites) {
  RecordingFrame frame;
  out.dxfFrame = &frame;
  out.settings.format = DrawingFormat::Dxf;
  out.settings.version = FormatVersion::B;
  // The stale values differ from the expected 2000, 1000 and 1, so a reset that did not happen
  // would show.
  out.nextEntityHandle = 55555;
  out.nextTableHandle = 7;
  out.modelSpaceOwner = 99;
  EXPECT_EQ(emptyDrawing(), "HEAD\r\nTAIL\r\n");
  const std::array<std::int64_t, 4> expected = {2000, 1000, 1, 1};
  EXPECT_EQ(frame.counters, expected);
}

TEST_F(DrawingFileTest, FileThatCannotBeCreatedIsReportedInEveryFormat) {
  for (auto f : {DrawingFormat::Scr1, DrawingFormat::Mst, DrawingFormat::Cdl}) {
    // Cleared on each pass, so exactly one message is expected per format and the CDL message is
    // the one left after the loop.
    recorder.clear();
    out.settings.format = f;
    // The folder "missing" is never created, which makes opening fail.
    const auto name = (dir / "missing" / "Rysunek.x").string();
    EXPECT_FALSE(OpenDrawingFile(out, name, ui));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].line1, "Nie można utworzyć pliku " + name + ".");
    EXPECT_EQ(noticeClosings(), 1u);
    EXPECT_TRUE(saveDialog.shown.empty());
    EXPECT_FALSE(out.file.isOpen());
  }
  EXPECT_EQ(messages()[0].caption, "Zapis w formacie CDL");
}

TEST_F(DrawingFileTest, DxfThatCannotBeCreatedAsksForAnotherNameUntilItDiffers) {
  out.settings.format = DrawingFormat::Dxf;
  // The proposed name is a folder, so it exists and cannot be created.
  const auto proposed = (dir / "scr" / "Rysunek.dxf").string();
  fs::create_directories(proposed);
  const auto other = (dir / "scr" / "Inny.dxf").string();
  std::string upper = proposed;
  // "Rysunek.dxf" has 11 characters, so only the file name changes case and the folder part stays
  // valid.
  upper.replace(upper.size() - 11, 11, "RYSUNEK.DXF");
  // The first answer repeats the occupied name and brings the message. The second differs only in
  // case and is refused without one, so the dialog appears a third time and takes the new name.
  saveDialog.answers = {proposed, upper, other};
  ASSERT_TRUE(OpenDrawingFile(out, proposed, ui));
  EXPECT_EQ(saveDialog.shown.size(), 3u);
  EXPECT_EQ(saveDialog.shown[0], (dir / "scr").string() + "|" + proposed);
  ASSERT_EQ(messages().size(), 1u);  // the case-changed name does not exist as a file
  EXPECT_EQ(messages()[0].caption, "Zapis w formacie DXF");
  EXPECT_EQ(messages()[0].line1, "Plik " + proposed + " jest już otwarty przez inny program.");
  EXPECT_EQ(messages()[0].line2, "Podaj nową nazwę pliku");
  EXPECT_FALSE(messages()[0].logged);
  CloseDrawingFile(out);
  EXPECT_TRUE(fs::is_regular_file(other));
  // The drawing goes on under the new name, so the wait notice stays open, unlike after a
  // cancelled dialog.
  EXPECT_EQ(noticeClosings(), 0u);
}

TEST_F(DrawingFileTest, CancelledDxfDialogClosesTheNoticeAndEndsQuietly) {
  out.settings.format = DrawingFormat::Dxf;
  const auto proposed = (dir / "scr" / "Rysunek.dxf").string();
  fs::create_directories(proposed);
  // An empty answer stands for Cancel.
  saveDialog.answers = {std::nullopt};
  EXPECT_FALSE(OpenDrawingFile(out, proposed, ui));
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(noticeClosings(), 1u);
}

TEST_F(DrawingFileTest, WriteFailureKeepsThePreviousDrawing) {
  out.settings.format = DrawingFormat::Scr1;
  const auto name = GetDrawingFileName(out.settings);
  // The temporary stream is destroyed at the end of this statement, so the old content is on disk
  // before the drawing is opened.
  std::ofstream(name) << "previous";
  ASSERT_TRUE(OpenDrawingFile(out, name, ui));
  {
    // Not even the closing lines fit.
    FileSizeLimit diskFull(0);
    // The failure surfaces at closing, as an exception. The old content must survive it, so the
    // target may not be overwritten before the new drawing has been written in full.
    EXPECT_THROW(CloseDrawingFile(out), OutputWriteError);
  }
  EXPECT_FALSE(out.file.isOpen());
  EXPECT_EQ(read(name), "previous");
}

namespace {

class VersionTable : public ProfileVersionIndex {
 public:
  std::optional<std::string> labelOfVersion(std::int32_t version) override {
    // Noted before the lookup, so versions without a label are recorded too.
    asked.push_back(version);
    auto it = labels.find(version);
    if (it == labels.end()) return std::nullopt;
    return it->second;
  }
  std::map<std::int32_t, std::string> labels;
  std::vector<std::int32_t> asked;
};

}  // namespace

TEST(ParseProfileNumber, SplitsCollectorProfileAndRoute) {
  struct Case {
    const char* text;
    std::int32_t collector, profile, route;
  };
  // Dots separate the parts and a comma is a decimal sign: in "2.5,5.1" the middle part 5.5 rounds
  // to 6. An empty part ends the parsing, so "3..4" keeps only 3, and a fourth part is ignored.
  const Case cases[] = {
      {"12.3.4", 12, 3, 4}, {"12", 12, 0, 0},   {"7.2", 7, 2, 0},   {".5", 0, 0, 0},  {"", 0, 0, 0},
      {"3..4", 3, 0, 0},    {"2.5,5.1", 2, 6, 1}, {"1.2.3.4", 1, 2, 3}, {"x", 0, 0, 0}, {"-3.1", -3, 1, 0},
      {"12 a", 12, 0, 0},
  };
  for (const auto& c : cases) {
    // With the flag set the number is taken as full and no version table is needed, hence the null
    // pointer.
    const auto n = ParseProfileNumber(c.text, true, nullptr);
    EXPECT_EQ(n.collector, c.collector) << c.text;
    EXPECT_EQ(n.profile, c.profile) << c.text;
    EXPECT_EQ(n.route, c.route) << c.text;
  }
}

TEST(ParseProfileNumber, VersionNumberStandsForItsProfileUnlessTheNumberIsFull) {
  VersionTable versions;
  versions.labels[5] = "2.7.1";
  auto n = ParseProfileNumber("5", false, &versions);
  EXPECT_EQ(n.collector, 2);
  EXPECT_EQ(n.profile, 7);
  EXPECT_EQ(n.route, 1);
  n = ParseProfileNumber("4,6", false, &versions);  // rounded to 5
  EXPECT_EQ(n.profile, 7);
  n = ParseProfileNumber("5", true, &versions);
  EXPECT_EQ(n.collector, 5);
  EXPECT_EQ(n.profile, 0);
  // Version 9 has no label, so the typed number itself is split.
  n = ParseProfileNumber("9.1", false, &versions);
  EXPECT_EQ(n.collector, 9);
  EXPECT_EQ(n.profile, 1);
  // The call with the full-number flag leaves no entry; the other three ask once each, with the
  // rounded first part.
  EXPECT_EQ(versions.asked, (std::vector<std::int32_t>{5, 5, 9}));
}
