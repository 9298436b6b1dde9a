#pragma once
// What opening a DXF file asks of the windows above the output when the file
// cannot be created. The shell implements it; tests script it. Messages,
// the wait notice and hints go through the database services.

#include <optional>
#include <string>

#include "database/services/message_service.h"
#include "database/services/wait_notice.h"

namespace output {

class DxfSaveDialog {
 public:
  virtual ~DxfSaveDialog() = default;
  // The save dialog for DXF files (filter "DXF|*.DXF") in `folder` with
  // `proposed` preset; nothing when cancelled.
  virtual std::optional<std::string> chooseDxfFileName(const std::string& folder,
                                                       const std::string& proposed) = 0;
};

// The services opening the output file may need.
struct OutputFileServices {
  database::MessageService& messages;
  database::WaitNotice& waitNotice;
  DxfSaveDialog& saveDialog;
};

}  // namespace output
