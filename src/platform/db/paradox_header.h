#pragma once
// The header block of Paradox table (.DB) and primary-index (.PX) files:
// parsing with every count and offset checked against the bytes at hand, and
// building the headers of the files this layer writes.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/db/table_file.h"

namespace db::paradox {

inline constexpr int kBlockHeaderSize = 6;     // next block, previous block, last record offset
inline constexpr int kFixedHeaderSize = 0x58;  // the part of the header that changes with the data
inline constexpr int kWrittenVersion = 0x0C;   // file level 7: large blocks, 261-byte table name
inline constexpr int kWrittenCodePage = 1250;
inline constexpr std::uint8_t kKeyedTable = 0;
inline constexpr std::uint8_t kPrimaryIndex = 1;
inline constexpr std::uint8_t kHeapTable = 2;

// The counters of a file that every change of its blocks rewrites.
struct BlockCounters {
  std::uint32_t numRecords = 0;
  unsigned usedBlocks = 0;   // blocks in the data chain
  unsigned fileBlocks = 0;   // blocks in the file, free ones included
  unsigned firstBlock = 0;
  unsigned lastBlock = 0;
  unsigned firstFree = 0;    // head of the free-block list (table files)
  std::int64_t autoInc = 0;  // last auto-increment value handed out
  unsigned indexRoot = 0;    // primary index only
  unsigned indexLevels = 0;  // primary index only
};

struct TableHeader {
  TableSchema schema;
  int recordSize = 0;
  int headerSize = 0;
  int blockSize = 0;
  int versionId = 0;
  int codePage = 0;
  std::uint8_t fileType = 0;
  BlockCounters counters;
};

// Message texts of damaged files; both contain "Corrupt", which the
// application's exception handler looks for.
[[noreturn]] void throwCorruptHeader(const std::string& path, const std::string& detail);
[[noreturn]] void throwCorruptData(const std::string& path, const std::string& detail);

// Parses a table header from the first `size` bytes of the file (which must
// cover the whole header block for a sound file). Throws EngineError
// ("Corrupt ...") for anything that is not a readable table.
TableHeader parseTableHeader(const unsigned char* data, std::size_t size, const std::string& path);

// Block size in bytes used for new tables of this record size: large enough
// for several records and within what the file level allows.
int chooseBlockSize(int recordSize);

// The full header block of a new table file (no records).
std::string buildTableHeader(const TableSchema& schema, const std::string& tableName, int blockSize);

// The header block of a primary-index file over the schema's key fields.
std::string buildIndexHeader(const TableSchema& schema, const std::string& tableName, int blockSize);

// Writes the counters into the fixed part of a header (kFixedHeaderSize bytes).
void patchCounters(unsigned char* fixed, const BlockCounters& c, bool primaryIndex);

}  // namespace db::paradox
