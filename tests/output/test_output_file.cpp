#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "output/output_file.h"

namespace fs = std::filesystem;
using namespace output;

namespace {

class OutputFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("output_file_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path dir;
};

}  // namespace

TEST_F(OutputFileTest, LinesAreWindows1250WithCrLfAndCp852OnRequest) {
  const auto path = (dir / "a.scr").string();
  OutputFile f;
  ASSERT_TRUE(f.create(path));
  f.writeLine("_line 1,2 3,4 ");
  f.writeLine("Łódź");
  f.writeLine("Łódź", text::CodePage::Cp852);
  f.close();
  EXPECT_EQ(read(path), "_line 1,2 3,4 \r\n\xA3\xF3" "d\x9F\r\n\x9D\xA2" "d\xAB\r\n");
  EXPECT_FALSE(fs::exists(path + ".tmp~"));
}

TEST_F(OutputFileTest, TargetIsReplacedOnlyWhenTheNewFileIsComplete) {
  const auto path = dir / "b.dxf";
  std::ofstream(path) << "old";
  OutputFile f;
  ASSERT_TRUE(f.create(path.string()));
  f.writeLine("new");
  EXPECT_EQ(read(path), "old");  // still building
  f.discard();
  EXPECT_EQ(read(path), "old");
  ASSERT_TRUE(f.create(path.string()));
  f.writeLine("new");
  f.close();
  EXPECT_EQ(read(path), "new\r\n");
}

TEST_F(OutputFileTest, FileInAMissingFolderCannotBeCreated) {
  OutputFile f;
  EXPECT_FALSE(f.create((dir / "missing" / "c.cdl").string()));
  EXPECT_FALSE(f.isOpen());
}

TEST_F(OutputFileTest, TargetThatCannotBeReplacedIsRefusedAtOnce) {
  fs::create_directories(dir / "g.dxf");
  OutputFile f;
  EXPECT_FALSE(f.create((dir / "g.dxf").string()));
  const auto readOnly = dir / "h.scr";
  std::ofstream(readOnly) << "old";
  fs::permissions(readOnly, fs::perms::owner_read);
  if (std::FILE* probe = std::fopen(readOnly.c_str(), "r+b")) {  // running as root
    std::fclose(probe);
    GTEST_SKIP() << "permissions are not enforced";
  }
  EXPECT_FALSE(f.create(readOnly.string()));
  EXPECT_EQ(read(readOnly), "old");
}

TEST_F(OutputFileTest, AbandonedFileLeavesNoTemporaryBehind) {
  const auto path = dir / "d.mst";
  {
    OutputFile f;
    ASSERT_TRUE(f.create(path.string()));
    f.writeLine("S 0 0 0 1 2");
  }
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(OutputFileTest, WritingToAClosedFileIsAnError) {
  OutputFile f;
  EXPECT_THROW(f.writeLine("x"), OutputWriteError);
}

TEST(OutputFileFailure, FullDeviceRaisesTheWriteErrorWithThePath) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // The file is built under its temporary name; making that name a link to
  // /dev/full sends every byte to a device that refuses them.
  const fs::path dir = fs::temp_directory_path() / ("output_file_full_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const auto target = (dir / "e.scr").string();
  fs::create_symlink("/dev/full", target + ".tmp~");
  OutputFile f;
  ASSERT_TRUE(f.create(target));
  bool raised = false;
  try {
    for (int i = 0; i < 100000; ++i) f.writeLine("_line 0.0000,0.0000 1.0000,1.0000 ");
    f.close();
  } catch (const OutputWriteError& e) {
    raised = true;
    EXPECT_EQ(std::string(e.what()), "Błąd zapisu pliku: " + target);
  }
  EXPECT_TRUE(raised);
  EXPECT_FALSE(fs::exists(fs::symlink_status(target)));  // the target was never replaced
  fs::remove_all(dir);
}

TEST_F(OutputFileTest, AValueWrittenEarlierCanBeFilledInBeforeClosing) {
  const auto path = dir / "f.dxf";
  OutputFile f;
  ASSERT_TRUE(f.create(path.string()));
  f.writeLine("  5");
  const auto at = f.bytesWritten();
  f.writeLine("0000");
  f.writeLine("EOF");
  EXPECT_EQ(f.bytesWritten(), 5u + 6u + 5u);
  f.overwrite(at, "4E21");
  f.writeLine("x");
  EXPECT_THROW(f.overwrite(f.bytesWritten() - 1, "ab"), OutputWriteError);
  f.discard();
  ASSERT_TRUE(f.create(path.string()));
  f.writeLine("  5");
  f.writeLine("0000");
  f.overwrite(5, "4E21");
  f.writeLine("EOF");
  f.close();
  EXPECT_EQ(read(path), "  5\r\n4E21\r\nEOF\r\n");
}
