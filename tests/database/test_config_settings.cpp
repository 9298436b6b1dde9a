/*
 * Checks the typed settings over a configuration row: how empty, zero and too long values are kept
 * apart, and what start-up puts into the row. ConfigSettings reads and writes the ConfigRecord it
 * is given, so the tests set fields through it, run applyConfigStartupDefaults with a data folder
 * and read the same fields back. That call also creates folders on disk, so tests using it work in
 * a temporary folder and remove it afterwards. Its report lists folders that could not be created
 * and paths that do not fit their field.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "database/tables_config.h"
#include "database/tables_defaults.h"
#include "test_tables_folder.h"

namespace database {
namespace {

TEST(ConfigSettings, EmptyIntegerIsDistinctFromZero) {
  ConfigRecord row;
  ConfigSettings s(row);
  EXPECT_EQ(s.integer(cfg::OutputLinetypeScale), std::nullopt);
  // The fallback stands in only for an empty field: it gives -1 here, but a stored 0 comes back as
  // 0 below.
  EXPECT_EQ(s.integerOr(cfg::OutputLinetypeScale, -1), -1);
  s.setInteger(cfg::OutputLinetypeScale, 0);
  EXPECT_EQ(s.integer(cfg::OutputLinetypeScale), 0);
  EXPECT_EQ(s.integerOr(cfg::OutputLinetypeScale, -1), 0);
  // Storing nullopt empties the field again, and the record shows it under the name G7.
  s.setInteger(cfg::OutputLinetypeScale, std::nullopt);
  EXPECT_TRUE(row.value("G7").isEmpty());
  // Field names follow the family order A..X.
  EXPECT_EQ(cfg::sheetSlot(7).name(), "T8");
  // hintKind uses its number as it is, so 4 gives P4, while sheetSlot counts from zero and 7 gives
  // T8.
  EXPECT_EQ(cfg::hintKind(4).name(), "P4");
  EXPECT_EQ(cfg::CdlFolder.name(), "Path10");
}

TEST(ConfigSettings, TextsWiderThanTheFieldAreRefusedNotCut) {
  ConfigRecord row;
  ConfigSettings s(row);
  // Field widths count Windows-1250 characters: 50 Polish letters fit Txt.
  std::string polish;
  // In UTF-8 the letter takes two bytes, so the text is 100 bytes long but only 50 characters in
  // Windows-1250; a byte count would refuse it.
  for (int i = 0; i < 50; ++i) polish += "ą";
  s.setText(cfg::DrawingFileName, polish);
  EXPECT_EQ(s.text(cfg::DrawingFileName), polish);
  EXPECT_THROW(s.setText(cfg::DrawingFileName, polish + "a"), ConfigValueTooLong);
  // A refused text must leave the earlier value in place, neither emptied nor cut.
  EXPECT_EQ(s.text(cfg::DrawingFileName), polish);

  // Each width is tried at its limit and one character beyond: 225 for CdlFolder, 255 for
  // TextFileFolder.
  s.setText(cfg::CdlFolder, std::string(225, 'x'));
  EXPECT_THROW(s.setText(cfg::CdlFolder, std::string(226, 'x')), ConfigValueTooLong);
  s.setText(cfg::TextFileFolder, std::string(255, 'x'));
  EXPECT_THROW(s.setText(cfg::TextFileFolder, std::string(256, 'x')), ConfigValueTooLong);
}

TEST(ConfigStartupDefaults, IntegersTakeTheirDefaultOnlyWhenEmpty) {
  struct Case {
    ConfigInt field;
    std::optional<std::int32_t> stored;
    std::int32_t expected;
  };
  // Zero is treated per field: the line type scale replaces it with 200, while the snap mode,
  // erase and UCS switches keep a stored 0 and fill in only an empty field. LastPositionArgument
  // is reset to 0 even from 5.
  const Case cases[] = {
      {cfg::OutputLinetypeScale, std::nullopt, 200}, {cfg::OutputLinetypeScale, 0, 200},
      {cfg::OutputLinetypeScale, 150, 150},          {cfg::OutputSnapMode, std::nullopt, 16383},
      {cfg::OutputSnapMode, 0, 0},                   {cfg::OutputVariant, std::nullopt, 0},
      {cfg::OutputVariant, 1, 1},                    {cfg::OutputEraseAll, std::nullopt, 1},
      {cfg::OutputEraseAll, 0, 0},                   {cfg::OutputWorldUcs, std::nullopt, 1},
      {cfg::OutputWorldUcs, 0, 0},                   {cfg::LastPositionArgument, 5, 0},
      {cfg::LastPositionArgument, std::nullopt, 0},
  };
  const std::filesystem::path data = testing::makeTestFolder("config_defaults");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field.name() + " stored " + (c.stored ? std::to_string(*c.stored) : "empty"));
    // A new row per case keeps the defaults written for one case from counting as stored values in
    // the next.
    ConfigRecord row;
    ConfigSettings s(row);
    s.setInteger(c.field, c.stored);
    applyConfigStartupDefaults(s, data);
    EXPECT_EQ(s.integer(c.field), c.expected);
  }
  std::filesystem::remove_all(data);
}

// Gives each test a data folder of its own, since these tests create folders and files in it.
class ConfigFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = testing::makeTestFolder("config_folders");
  }
  void TearDown() override { std::filesystem::remove_all(data_); }
  std::filesystem::path data_;
};

TEST_F(ConfigFolders, EmptyFirstStartGetsTheDefaultFoldersCreated) {
  ConfigRecord row;
  ConfigSettings s(row);
  const ConfigStartupReport report = applyConfigStartupDefaults(s, data_);
  EXPECT_TRUE(report.foldersNotCreated.empty());
  EXPECT_TRUE(report.pathsTooLong.empty());
  struct Case {
    ConfigText field;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {cfg::ProjectsFolder, data_ / "PROJEKTY"},
      {cfg::ArchiveFolder, data_ / "PROJEKTY" / "ARCHIWUM"},
      {cfg::BackupFolder, data_ / "PROJEKTY" / "BACKUP"},
      {cfg::MstFolder, data_ / "RYSUNEK"},
      {cfg::ScriptFolder, data_ / "RYSUNEK"},
      {cfg::SymbolFolder, data_ / "RYSUNEK" / "BLOKI"},
      {cfg::TextFileFolder, data_ / "DANE"},
      {cfg::CdlFolder, data_ / "RYSUNEK"},
  };
  // Both halves matter: the field must hold the path, and the folder must exist on disk
  // afterwards.
  for (const Case& c : cases) {
    EXPECT_EQ(s.text(c.field), c.expected.string()) << c.field.name();
    EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << c.field.name();
  }
  // The hidden folders of digital routes and maps carry nothing.
  EXPECT_EQ(s.text(cfg::DigitalRoutesFolder), "");
}

TEST_F(ConfigFolders, ExistingFoldersStayAndMissingOnesFallBack) {
  // Created before the call, because a stored folder is kept only if it exists.
  const std::filesystem::path own = data_ / "moje projekty";
  std::filesystem::create_directories(own);
  ConfigRecord row;
  ConfigSettings s(row);
  s.setText(cfg::ProjectsFolder, own.string());
  // This folder is never created, so the setting falls back to the default archive folder.
  s.setText(cfg::ArchiveFolder, (data_ / "usunięty").string());
  s.setText(cfg::ScriptFolder, "C:\\Rysunki");  // from another system
  s.setText(cfg::DigitalMapsFolder, "C:\\Mapy");  // not checked at start-up
  applyConfigStartupDefaults(s, data_);
  EXPECT_EQ(s.text(cfg::ProjectsFolder), own.string());
  EXPECT_EQ(s.text(cfg::ArchiveFolder), (data_ / "PROJEKTY" / "ARCHIWUM").string());
  EXPECT_EQ(s.text(cfg::ScriptFolder), (data_ / "RYSUNEK").string());
  EXPECT_EQ(s.text(cfg::DigitalMapsFolder), "C:\\Mapy");
}

TEST_F(ConfigFolders, AFolderThatCannotBeCreatedIsReported) {
  // A file where the projects folder should be blocks its creation.
  std::ofstream(data_ / "PROJEKTY") << "x";
  // The temporary stream is closed at the end of its statement, so the file is already on disk
  // when start-up tries to create a folder of the same name.
  ConfigRecord row;
  ConfigSettings s(row);
  const ConfigStartupReport report = applyConfigStartupDefaults(s, data_);
  EXPECT_FALSE(report.foldersNotCreated.empty());
  // The projects folder comes first in the report, ahead of the folders below it.
  EXPECT_EQ(report.foldersNotCreated.front(), data_ / "PROJEKTY");
}

TEST_F(ConfigFolders, ADefaultPathTooLongForItsFieldIsLeftEmptyAndReported) {
  // Only the path is lengthened, by 22 characters a round including the separator; the test itself
  // creates none of these folders.
  std::filesystem::path deep = data_;
  while (deep.string().size() < 240) deep /= "katalog_z_dluga_nazwa";
  ConfigRecord row;
  ConfigSettings s(row);
  const ConfigStartupReport report = applyConfigStartupDefaults(s, deep);
  EXPECT_FALSE(report.pathsTooLong.empty());
  // "RYSUNEK\BLOKI" no longer fits 255 characters: refused, not cut.
  EXPECT_EQ(s.text(cfg::SymbolFolder), "");
}

// The default row already equals what start-up would fill in for these integers, so both ways lead
// to the same settings. The folders stay empty because they depend on the data folder, which is
// known only at start-up.
TEST(ConfigDefaultsRow, HoldsTheStartupValuesAlready) {
  ConfigRecord row(defaultConfigRecord());
  ConfigSettings s(row);
  EXPECT_EQ(s.integer(cfg::OutputLinetypeScale), 200);
  EXPECT_EQ(s.integer(cfg::OutputSnapMode), 16383);
  EXPECT_EQ(s.integer(cfg::OutputEraseAll), 1);
  EXPECT_EQ(s.integer(cfg::OutputWorldUcs), 1);
  EXPECT_EQ(s.integer(cfg::OutputVariant), 0);
  EXPECT_EQ(s.text(cfg::DrawingFileName), "Rysunek");
  // No last position and no last file: nothing to restore on a first start.
  EXPECT_EQ(s.integer(cfg::LastProject), std::nullopt);
  EXPECT_EQ(s.text(cfg::LastFileName), "");
  EXPECT_EQ(s.text(cfg::ProjectsFolder), "");
}

}  // namespace
}  // namespace database
