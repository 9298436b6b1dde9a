#include "output/dxf/symbol_block_list.h"

#include <filesystem>

#include "platform/text/file_names.h"

namespace output::dxf {

std::optional<std::int32_t> SymbolBlockList::findBlock(std::string_view name) const {
  for (std::size_t i = 0; i < blocks_.size(); ++i)
    if (blocks_[i].name == name) return static_cast<std::int32_t>(i);
  return std::nullopt;
}

std::optional<std::int32_t> SymbolBlockList::loadBlock(std::string_view name) {
  if (!text::IsBareFileName(name) || unreadable_.find(name) != unreadable_.end()) return std::nullopt;
  const std::filesystem::path path =
      std::filesystem::path(out_.settings.folders.symbol) / (std::string(name) + ".dxf");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  const std::size_t before = blocks_.size();
  const DxfReadResult result = reader_.ReadDxfFile(blocks_, path.string(), name);
  if (result == DxfReadResult::Read && afterRead) afterRead(reader_.lastReport());
  // A read that failed after its layer table keeps the block with what it
  // read; one that failed before has none, and never stands for another.
  if (blocks_.size() > before) return static_cast<std::int32_t>(blocks_.size() - 1);
  unreadable_.emplace(name);
  return std::nullopt;
}

}  // namespace output::dxf
