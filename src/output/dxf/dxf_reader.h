#pragma once
// The reader of symbol and title-block drawings (ASCII DXF, one group code
// or value per line) for the profile preview: every entity of a file's
// ENTITIES section that the preview can show becomes part of one block,
// named after the symbol, made relative to the file's insertion base and
// coloured by its layer. The reader is not used for output files.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/services/message_service.h"
#include "database/services/status_hint.h"
#include "database/services/status_hint_title.h"
#include "database/services/wait_notice.h"
#include "output/preview_store.h"

namespace output::dxf {

// One block definition: the symbol name as loaded and its entities.
struct SymbolBlock {
  std::string name;
  BlokEntycji entities;
};

// One layer of the file being read.
struct DxfLayerRecord {
  std::string name;  // UTF-8
  std::int32_t colour = 8;
  std::int32_t lineWeight = 0;  // hundredths of a millimetre
  std::string lineType = "CONTINUOUS";
  bool broken = false;
};

// What one read found in the file just read.
struct DxfReadReport {
  std::int64_t unsupported = 0;  // entity kinds the preview does not show
  std::int64_t rejected = 0;     // read but unusable (no length, no text, too few points)
  std::int64_t loaded = 0;       // entities that reached the block
  std::int64_t found = 0;        // entities of the ENTITIES section handed to the parsers
};

enum class DxfReadResult {
  Read,             // the block is appended and filled
  NotOpened,        // the file could not be opened or read: no block
  ProcessingFault,  // malformed content: the block keeps what was read before
  OutOfMemory,
};

// Where a read reports; any of them may be missing.
struct DxfReadServices {
  database::WaitNotice* waitNotice = nullptr;
  database::MessageService* messages = nullptr;
  database::StatusHint* hints = nullptr;
  // The hint's title after a read: what was loaded of what was found.
  database::StatusHintTitle* hintTitle = nullptr;
};

// The hint text of a read: "Pominięto 3:  nieobsługiwanych 2,  odrzuconych 1."
std::string DxfReportHint(const DxfReadReport& report);
// The title the hint then takes: " Komunikat:  Wczytano:  5 z 8  obiektów."
std::string DxfReportTitle(const DxfReadReport& report);

// Files larger than this are refused as too large for memory.
inline constexpr std::uintmax_t kMaxDxfFileBytes = 64u << 20;

class DxfReader {
 public:
  explicit DxfReader(DxfReadServices services = {}) : services_(services) {}

  // Reads the file at `path` into a new block of `blocks` named `blockName`
  // (appended once the header and the layer table are read), reports the
  // result and shows the messages of a failure.
  DxfReadResult ReadDxfFile(std::vector<SymbolBlock>& blocks, const std::string& path,
                            std::string_view blockName);

  // The same over the content of a file already in memory (no wait notice,
  // no open failure); the messages name `path`.
  DxfReadResult ReadDxfText(std::vector<SymbolBlock>& blocks, std::string_view content, const std::string& path,
                            std::string_view blockName);

  // The layers of the file read last (frozen and switched-off layers are
  // not listed).
  const std::vector<DxfLayerRecord>& layers() const { return layers_; }
  const DxfReadReport& lastReport() const { return report_; }
  // The insertion base of the file read last.
  double baseX() const { return baseX_; }
  double baseY() const { return baseY_; }

 private:
  DxfReadResult fail(DxfReadResult result, const std::string& path);

  DxfReadServices services_;
  std::vector<DxfLayerRecord> layers_;
  DxfReadReport report_;
  double baseX_ = 0, baseY_ = 0;
};

}  // namespace output::dxf
