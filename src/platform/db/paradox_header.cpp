#include "platform/db/paradox_header.h"

#include <cstring>
#include <ctime>

#include "platform/db/engine_error.h"
#include "platform/db/paradox_codec.h"
#include "platform/text/codepage.h"

namespace db::paradox {
namespace {

// Offsets in the fixed part of the header.
constexpr int kRecordSize = 0x00;
constexpr int kHeaderSize = 0x02;
constexpr int kFileType = 0x04;
constexpr int kBlockKb = 0x05;
constexpr int kNumRecords = 0x06;
constexpr int kUsedBlocks = 0x0A;
constexpr int kFileBlocks = 0x0C;
constexpr int kFirstBlock = 0x0E;
constexpr int kLastBlock = 0x10;
constexpr int kChangeMarker = 0x12;
constexpr int kIndexRoot = 0x1E;
constexpr int kIndexLevels = 0x20;
constexpr int kNumFields = 0x21;
constexpr int kKeyFields = 0x23;
constexpr int kEncryption1 = 0x25;
constexpr int kSortOrder = 0x29;
constexpr int kVersionId = 0x39;
constexpr int kMaxBlocks = 0x3A;
constexpr int kAutoInc = 0x49;
constexpr int kFirstFree = 0x4D;
constexpr int kRealHeaderSize = 0x51;
// The data header that follows in table files of level 4 and later.
constexpr int kFileVer3 = 0x58;
constexpr int kFileVer4 = 0x5A;
constexpr int kEncryption2 = 0x5C;
constexpr int kUpdateTime = 0x60;
constexpr int kHiFieldId = 0x64;
constexpr int kHiFieldIdInfo = 0x66;
constexpr int kCodePage = 0x6A;
constexpr int kDataHeaderEnd = 0x78;

constexpr std::uint32_t kNoEncryptionMarker = 0xFF00FF00u;
constexpr int kHeaderUnit = 0x800;
constexpr char kSortOrderName[] = "ANSIINTL";

int tableNameLength(int versionId) { return versionId >= 0x0C ? 261 : 79; }

bool validFieldSize(FieldType t, int size) {
  switch (t) {
    case FieldType::Alpha:
    case FieldType::Bytes:
      return size >= 1 && size <= 255;
    case FieldType::Memo:
    case FieldType::FmtMemo:
      return size >= 11 && size <= 255;
    case FieldType::Blob:
    case FieldType::Ole:
    case FieldType::Graphic:
      return size >= 10 && size <= 255;
    case FieldType::BCD:
      return size >= 0 && size <= 32;
    default: {
      FieldDef f;
      f.type = t;
      return size == physicalSize(f);
    }
  }
}

bool knownType(unsigned code) {
  switch (code) {
    case 0x01: case 0x02: case 0x03: case 0x04: case 0x05: case 0x06: case 0x09:
    case 0x0C: case 0x0D: case 0x0E: case 0x0F: case 0x10: case 0x14: case 0x15:
    case 0x16: case 0x17: case 0x18:
      return true;
    default:
      return false;
  }
}

int roundUpHeader(std::size_t bytes) {
  return static_cast<int>((bytes / kHeaderUnit + 1) * kHeaderUnit);
}

std::string rawName(const std::string& utf8) { return text::toWin1250(utf8); }

void putFieldInfo(std::string& out, const FieldDef& f) {
  out += static_cast<char>(f.type);
  out += static_cast<char>(f.type == FieldType::BCD ? f.decimals : f.size);
}

}  // namespace

void throwCorruptHeader(const std::string& path, const std::string& detail) {
  throw EngineError("Corrupt table/index header. File: " + path + " (" + detail + ")");
}

void throwCorruptData(const std::string& path, const std::string& detail) {
  throw EngineError("Corrupt file - other than header. File: " + path + " (" + detail + ")");
}

TableHeader parseTableHeader(const unsigned char* d, std::size_t size, const std::string& path) {
  if (size < static_cast<std::size_t>(kFixedHeaderSize)) throwCorruptHeader(path, "file shorter than a header");
  TableHeader h;
  h.recordSize = getLe16(d + kRecordSize);
  h.headerSize = getLe16(d + kHeaderSize);
  h.fileType = d[kFileType];
  const int blockKb = d[kBlockKb];
  h.versionId = d[kVersionId];
  if (h.fileType != kKeyedTable && h.fileType != kHeapTable) throwCorruptHeader(path, "not a table file");
  if (blockKb < 1 || blockKb > 32) throwCorruptHeader(path, "impossible block size");
  if (h.versionId < 3 || h.versionId > 15) throwCorruptHeader(path, "unknown file level");
  h.blockSize = blockKb * 1024;
  if (h.headerSize < kFixedHeaderSize) throwCorruptHeader(path, "impossible header size");
  if (static_cast<std::size_t>(h.headerSize) > size) throwCorruptHeader(path, "file shorter than its header");
  if (h.recordSize <= 0) throwCorruptHeader(path, "zero record size");

  const int numFields = getLe16(d + kNumFields);
  int keyFields = getLe16(d + kKeyFields);
  if (numFields < 1 || numFields > 255) throwCorruptHeader(path, "impossible field count");
  if (h.fileType == kHeapTable) keyFields = 0;
  if (keyFields > numFields) throwCorruptHeader(path, "more key fields than fields");
  if (h.fileType == kKeyedTable && keyFields == 0) throwCorruptHeader(path, "keyed table without key fields");

  const bool dataHeader = h.versionId >= 5;
  std::uint32_t encryption = getLe32(d + kEncryption1);
  if (dataHeader) {
    if (h.headerSize < kDataHeaderEnd) throwCorruptHeader(path, "impossible header size");
    h.codePage = getLe16(d + kCodePage);
    if (encryption == kNoEncryptionMarker) encryption = getLe32(d + kEncryption2);
  }
  if (encryption != 0 && encryption != kNoEncryptionMarker)
    throw EngineError(std::string(msg::OpenFailed) + ". File: " + path + " (encrypted table)");

  const std::size_t end = static_cast<std::size_t>(h.headerSize);
  std::size_t pos = dataHeader ? kDataHeaderEnd : kFixedHeaderSize;
  if (pos + static_cast<std::size_t>(numFields) * 2 > end) throwCorruptHeader(path, "field list does not fit the header");
  int sum = 0;
  h.schema.fields.resize(static_cast<std::size_t>(numFields));
  for (auto& f : h.schema.fields) {
    const unsigned code = d[pos];
    const int fsize = d[pos + 1];
    pos += 2;
    if (!knownType(code)) throwCorruptHeader(path, "unknown field type");
    f.type = static_cast<FieldType>(code);
    if (!validFieldSize(f.type, fsize)) throwCorruptHeader(path, "impossible field size");
    if (f.type == FieldType::BCD) {
      f.decimals = fsize;
      f.size = physicalSize(f);
    } else {
      f.size = fsize;
    }
    sum += physicalSize(f);
  }
  if (sum != h.recordSize) throwCorruptHeader(path, "record size does not match the fields");
  if (h.recordSize + kBlockHeaderSize > h.blockSize) throwCorruptHeader(path, "record larger than a block");

  pos += 4 + static_cast<std::size_t>(numFields) * 4 + static_cast<std::size_t>(tableNameLength(h.versionId));
  if (pos > end) throwCorruptHeader(path, "field names do not fit the header");
  for (auto& f : h.schema.fields) {
    const void* nul = std::memchr(d + pos, 0, end - pos);
    if (!nul) throwCorruptHeader(path, "field names do not fit the header");
    const std::size_t len = static_cast<std::size_t>(static_cast<const unsigned char*>(nul) - (d + pos));
    f.name = text::fromWin1250(std::string_view(reinterpret_cast<const char*>(d + pos), len));
    pos += len + 1;
  }
  h.schema.keyFieldCount = keyFields;

  auto& c = h.counters;
  c.numRecords = getLe32(d + kNumRecords);
  c.usedBlocks = getLe16(d + kUsedBlocks);
  c.fileBlocks = getLe16(d + kFileBlocks);
  c.firstBlock = getLe16(d + kFirstBlock);
  c.lastBlock = getLe16(d + kLastBlock);
  c.firstFree = getLe16(d + kFirstFree);
  c.autoInc = static_cast<std::int32_t>(getLe32(d + kAutoInc));
  return h;
}

int chooseBlockSize(int recordSize) {
  for (int kb : {4, 16, 32})
    if ((kb * 1024 - kBlockHeaderSize) / recordSize >= 8) return kb * 1024;
  return 32 * 1024;
}

void patchCounters(unsigned char* f, const BlockCounters& c, bool primaryIndex) {
  putLe32(f + kNumRecords, c.numRecords);
  putLe16(f + kUsedBlocks, c.usedBlocks);
  putLe16(f + kFileBlocks, c.fileBlocks);
  putLe16(f + kFirstBlock, c.firstBlock);
  putLe16(f + kLastBlock, c.lastBlock);
  putLe16(f + kMaxBlocks, c.fileBlocks);
  if (primaryIndex) {
    putLe16(f + kIndexRoot, c.indexRoot);
    f[kIndexLevels] = static_cast<unsigned char>(c.indexLevels);
    putLe32(f + kAutoInc, 1);
  } else {
    putLe32(f + kAutoInc, static_cast<std::uint32_t>(c.autoInc));
    putLe16(f + kFirstFree, c.firstFree);
  }
}

std::string buildTableHeader(const TableSchema& schema, const std::string& tableName, int blockSize) {
  const int n = static_cast<int>(schema.fields.size());
  const int nameLen = tableNameLength(kWrittenVersion);
  int recordSize = 0;
  std::string names;
  for (const auto& f : schema.fields) {
    recordSize += physicalSize(f);
    names += rawName(f.name);
    names += '\0';
  }
  const int sumNames = static_cast<int>(names.size());

  std::string tail;  // everything after the data header
  for (const auto& f : schema.fields) putFieldInfo(tail, f);
  tail.append(4 + static_cast<std::size_t>(n) * 4, '\0');  // run-time pointers, unused on disk
  std::string tname = rawName(tableName).substr(0, static_cast<std::size_t>(nameLen - 1));
  tname.resize(static_cast<std::size_t>(nameLen), '\0');
  tail += tname;
  tail += names;
  for (int i = 0; i < n; ++i) {
    unsigned char num[2];
    putLe16(num, static_cast<std::uint32_t>(i + 1));
    tail.append(reinterpret_cast<const char*>(num), 2);
  }
  tail.append(kSortOrderName, 8);
  tail += '\0';

  const int headerSize = roundUpHeader(kDataHeaderEnd + tail.size());
  std::string out(static_cast<std::size_t>(headerSize), '\0');
  auto* d = reinterpret_cast<unsigned char*>(out.data());
  const bool keyed = schema.keyFieldCount > 0;
  putLe16(d + kRecordSize, static_cast<std::uint32_t>(recordSize));
  putLe16(d + kHeaderSize, static_cast<std::uint32_t>(headerSize));
  d[kFileType] = keyed ? kKeyedTable : kHeapTable;
  d[kBlockKb] = static_cast<unsigned char>(blockSize / 1024);
  if (keyed) putLe16(d + kChangeMarker, 12);
  putLe16(d + kNumFields, static_cast<std::uint32_t>(n));
  putLe16(d + kKeyFields, static_cast<std::uint32_t>(schema.keyFieldCount));
  putLe32(d + kEncryption1, kNoEncryptionMarker);
  d[kSortOrder] = 0x62;
  d[0x2D] = 2;  // change counters as a freshly created table has them
  d[0x2E] = 1;
  d[kVersionId] = kWrittenVersion;
  d[0x3E] = 0x1F;
  d[0x3F] = 0x0F;
  putLe16(d + kRealHeaderSize, static_cast<std::uint32_t>(kDataHeaderEnd + tail.size()));
  d[0x56] = 0x20;
  putLe16(d + kFileVer3, 0x0100 | kWrittenVersion);
  putLe16(d + kFileVer4, 0x0100 | kWrittenVersion);
  putLe32(d + kUpdateTime, static_cast<std::uint32_t>(std::time(nullptr)));
  putLe16(d + kHiFieldId, static_cast<std::uint32_t>(n + 1));
  putLe16(d + kHiFieldIdInfo, static_cast<std::uint32_t>(0x20 + n * 6 + 4 + nameLen + sumNames));
  putLe16(d + kCodePage, kWrittenCodePage);
  d[0x6C] = 1;
  d[0x6D] = 1;
  putLe16(d + 0x6E, static_cast<std::uint32_t>(0x18 + n * 8 + 4 + nameLen + sumNames + 8));
  std::memcpy(d + kDataHeaderEnd, tail.data(), tail.size());
  patchCounters(d, BlockCounters{}, false);
  return out;
}

std::string buildIndexHeader(const TableSchema& schema, const std::string& tableName, int blockSize) {
  const int k = schema.keyFieldCount;
  const int nameLen = tableNameLength(kWrittenVersion);
  int keySize = 0;
  std::string tail;
  for (int i = 0; i < k; ++i) {
    const auto& f = schema.fields[static_cast<std::size_t>(i)];
    keySize += physicalSize(f);
    putFieldInfo(tail, f);
  }
  tail.append(4, '\0');
  std::string tname = rawName(tableName).substr(0, static_cast<std::size_t>(nameLen - 1));
  tname.resize(static_cast<std::size_t>(nameLen), '\0');
  tail += tname;

  const int headerSize = roundUpHeader(kFixedHeaderSize + tail.size());
  std::string out(static_cast<std::size_t>(headerSize), '\0');
  auto* d = reinterpret_cast<unsigned char*>(out.data());
  putLe16(d + kRecordSize, static_cast<std::uint32_t>(keySize + 6));
  putLe16(d + kHeaderSize, static_cast<std::uint32_t>(headerSize));
  d[kFileType] = kPrimaryIndex;
  d[kBlockKb] = static_cast<unsigned char>(blockSize / 1024);
  putLe16(d + kChangeMarker, 17);
  putLe16(d + kNumFields, static_cast<std::uint32_t>(k));
  d[kSortOrder] = 0x62;
  d[0x2C] = 102;
  d[kVersionId] = kWrittenVersion;
  putLe16(d + kRealHeaderSize, static_cast<std::uint32_t>(kFixedHeaderSize + tail.size()));
  std::memcpy(d + kFixedHeaderSize, tail.data(), tail.size());
  patchCounters(d, BlockCounters{}, true);
  return out;
}

}  // namespace db::paradox
