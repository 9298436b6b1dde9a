// Damaged table files give an engine error that says "Corrupt" and names the
// file; nothing in them may crash the reader.

#include <functional>
#include <random>

#include <gtest/gtest.h>

#include "paradox_test_support.h"
#include "platform/db/engine_error.h"
#include "platform/db/paradox_codec.h"
#include "support/paradox_layouts.h"
#include "support/paradox_records.h"

using db::paradox::getLe16;
using db::paradox::putLe16;
using db::paradox::putLe32;
using paradox_test::TempDir;

namespace {

// Offsets in a table header and a data block that the damage aims at.
constexpr std::size_t kHeaderSizeAt = 0x02, kBlockKbAt = 0x05, kNumRecordsAt = 0x06, kFileBlocksAt = 0x0C,
                      kFirstBlockAt = 0x0E, kNumFieldsAt = 0x21, kKeyFieldsAt = 0x23, kFieldsAt = 0x78;

// Holds a sound table file as raw bytes, plus the two sizes needed to find a block in it, so that
// each test can damage its own copy at a known place. Blocks count from 1: with a header of 2048
// bytes and blocks of 4096, blockAt(1) is 2048 and blockAt(2) is 6144. Passing 0 would wrap the
// unsigned subtraction.
struct Sample {
  std::string bytes;
  std::size_t headerSize = 0;
  std::size_t blockSize = 0;
  std::size_t blockAt(unsigned n) const { return headerSize + (n - 1) * blockSize; }
};

// A keyed table over several blocks.
Sample makeSample(const TempDir& dir, const db::TableSchema& schema, int records) {
  const std::string path = dir.file("wzor.db");
  paradox_records::RecordMaker maker(schema, 4);
  {
    // The inner scope destroys the table before its file is read back, so the bytes are those of a
    // closed table.
    auto t = db::createTableFile(path, schema);
    for (int i = 0; i < records; ++i) t->insert(maker.make(i));
  }
  Sample s;
  s.bytes = paradox_test::readBytes(path);
  auto* d = reinterpret_cast<unsigned char*>(s.bytes.data());
  // Both sizes come from the written header rather than from constants, so the offsets follow
  // whatever layout the engine chose.
  s.headerSize = getLe16(d + kHeaderSizeAt);
  s.blockSize = d[kBlockKbAt] * 1024u;
  return s;
}

// Unsigned access for the little-endian helpers; the offset is not checked, so it must lie inside
// the string.
unsigned char* at(std::string& s, std::size_t offset) { return reinterpret_cast<unsigned char*>(s.data()) + offset; }

// Opens a damaged copy; returns the error text, or "" when it opened.
std::string openDamaged(const std::string& path, const std::string& bytes) {
  paradox_test::writeBytes(path, bytes);
  try {
    auto t = db::openTableFile(path, true);
    // Reading all records makes damage in the blocks count too, whether opening or reading notices
    // it. Exceptions other than EngineError pass through and fail the test.
    t->readAll();
    return "";
  } catch (const db::EngineError& e) {
    return e.what();
  }
}

}  // namespace

TEST(ParadoxDamagedFiles, EachKindOfDamageIsReportedAsCorrupt) {
  TempDir dir;
  // The records must fill at least two blocks, since some cases write at blockAt(2), and the case
  // claiming 201 records relies on there being 200.
  const Sample sample = makeSample(dir, paradox_layouts::drawingConfig(), 200);
  // The untouched bytes must open first, otherwise the errors below could not be put down to the
  // damage.
  ASSERT_EQ(openDamaged(dir.file("ok.db"), sample.bytes), "");

  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
  };
  const std::vector<Case> cases{
      {"file shorter than a header", [](std::string& b) { b.resize(40); }},
      {"file cut inside the header", [&](std::string& b) { b.resize(sample.headerSize - 100); }},
      {"file cut inside the data blocks", [&](std::string& b) { b.resize(sample.blockAt(2) + 10); }},
      {"no fields", [](std::string& b) { putLe16(at(b, kNumFieldsAt), 0); }},
      {"more fields than possible", [](std::string& b) { putLe16(at(b, kNumFieldsAt), 300); }},
      {"more key fields than fields", [](std::string& b) { putLe16(at(b, kKeyFieldsAt), 200); }},
      {"field list beyond the header", [](std::string& b) {
         // The field list starts at 0x78, so a header of 0x80 bytes leaves room for only four
         // two-byte field entries.
         putLe16(at(b, kHeaderSizeAt), 0x80);
       }},
      {"field names beyond the header", [&](std::string& b) {
         // Filling starts at offset 631 and leaves no zero byte up to the header's end to finish a
         // name. The 41 is tied to this layout's field count, and the header must be longer than
         // 631 bytes.
         std::fill(b.begin() + static_cast<std::ptrdiff_t>(kFieldsAt + 41 * 2 + 4 + 41 * 4 + 261),
                   b.begin() + static_cast<std::ptrdiff_t>(sample.headerSize), 'x');
       }},
      {"impossible block size", [](std::string& b) { *at(b, kBlockKbAt) = 0; }},
      {"wrong block size", [](std::string& b) { *at(b, kBlockKbAt) = 1; }},
      {"record size that does not match the fields", [](std::string& b) { putLe16(at(b, 0), 100); }},
      {"unknown field type", [](std::string& b) { *at(b, kFieldsAt) = 0x07; }},
      {"impossible field size", [](std::string& b) { *at(b, kFieldsAt + 1) = 9; }},
      {"record count beyond the file", [](std::string& b) { putLe32(at(b, kNumRecordsAt), 0x7FFFFFFF); }},
      {"record count above the blocks' records", [](std::string& b) { putLe32(at(b, kNumRecordsAt), 201); }},
      {"block count beyond the file", [](std::string& b) { putLe16(at(b, kFileBlocksAt), 60000); }},
      {"first block beyond the file", [](std::string& b) { putLe16(at(b, kFirstBlockAt), 999); }},
      {"block chain looping back", [&](std::string& b) { putLe16(at(b, sample.blockAt(2)), 1); }},
      {"block chain pointing to itself", [&](std::string& b) { putLe16(at(b, sample.blockAt(1)), 1); }},
      {"impossible record count in a block", [&](std::string& b) { putLe16(at(b, sample.blockAt(1) + 4), 0x7FF0); }},
      {"uneven record count in a block", [&](std::string& b) { putLe16(at(b, sample.blockAt(1) + 4), 7); }},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case keeps damage from adding up.
    std::string bytes = sample.bytes;
    c.damage(bytes);
    const std::string path = dir.file("uszkodzony.db");
    const std::string error = openDamaged(path, bytes);
    // Damage that goes unnoticed gives an empty text, which fails both checks.
    EXPECT_NE(error.find("Corrupt"), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(path), std::string::npos) << c.what << ": " << error;
  }
}

// Every byte of the header and of the first block set to a few telling
// values, and random garbage: the reader answers with a table or an error.
TEST(ParadoxDamagedFiles, NoSingleByteDamageCrashesTheReader) {
  TempDir dir;
  db::TableSchema small;
  small.fields = {{"Nr", db::FieldType::Long, 4}, {"Nazwa", db::FieldType::Alpha, 12},
                  {"Wartosc", db::FieldType::Number, 8}, {"Licznik", db::FieldType::AutoInc, 4}};
  small.keyFieldCount = 1;
  const Sample sample = makeSample(dir, small, 200);
  const std::string path = dir.file("bajt.db");
  const std::size_t end = std::min(sample.bytes.size(), sample.blockAt(1) + 64);
  int errors = 0;
  // Offsets up to 0x80 are tried one by one, then every 23rd (0x97, 0xAE and so on), as each costs
  // two file writes and openings.
  for (std::size_t i = 0; i < end; i += (i < 0x80 ? 1 : 23)) {
    for (unsigned char v : {0x00, 0xFF}) {
      std::string bytes = sample.bytes;
      bytes[i] = static_cast<char>(v);
      if (!openDamaged(path, bytes).empty()) ++errors;
    }
  }
  // Some changes leave a readable table or even the same byte, so only the presence of errors is
  // required, not their number.
  EXPECT_GT(errors, 0);
  // The fixed seed gives the same garbage on each run.
  std::mt19937 rng(1);
  for (int n = 0; n < 100; ++n) {
    std::string bytes(rng() % 5000, '\0');
    for (auto& c : bytes) c = static_cast<char>(rng());
    // Odd rounds longer than 0x80 bytes get the genuine first 0x78 bytes, so random field entries
    // and blocks follow a believable header start.
    if (n % 2 && bytes.size() > 0x80) std::copy_n(sample.bytes.begin(), 0x78, bytes.begin());
    // The result is dropped because either answer will do.
    openDamaged(path, bytes);
  }
}
