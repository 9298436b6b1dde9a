#pragma once
// The symbol drawings of the profile preview: each symbol's DXF drawing is
// read from the symbol folder the first time it is inserted and kept as a
// block for the rest of the run; block markers refer to it by position.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "output/drawing_output.h"
#include "output/drawing_view.h"
#include "output/dxf/dxf_reader.h"

namespace output::dxf {

class SymbolBlockList : public SymbolBlocks {
 public:
  // `blocks` is the list the renderer draws from; the folder is the one
  // `out`'s settings hold at the time of each load.
  SymbolBlockList(std::vector<SymbolBlock>& blocks, const DrawingOutput& out, DxfReadServices services = {})
      : blocks_(blocks), out_(out), reader_(services) {}

  std::optional<std::int32_t> findBlock(std::string_view name) const override;
  // Reads `SymbolFolder`/name.dxf when it exists. A drawing that gave no
  // block is not tried again in this run, so its message shows once.
  std::optional<std::int32_t> loadBlock(std::string_view name) override;

  const DxfReader& reader() const { return reader_; }

  // After each read of a file, with what it found (the profile view enables
  // its "Raport DXF" button when something was skipped).
  std::function<void(const DxfReadReport&)> afterRead;

 private:
  std::vector<SymbolBlock>& blocks_;
  const DrawingOutput& out_;
  DxfReader reader_;
  std::set<std::string, std::less<>> unreadable_;
};

}  // namespace output::dxf
