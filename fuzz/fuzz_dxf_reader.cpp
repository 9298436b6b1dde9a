// libFuzzer target of the DXF reader of symbol drawings: any bytes, read as
// a drawing, must give a block or the reader's message, never a crash, a
// hang or an exception that leaves the reader.

#include <cstdint>
#include <string_view>
#include <vector>

#include "output/dxf/dxf_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  output::dxf::DxfReader reader;
  std::vector<output::dxf::SymbolBlock> blocks;
  reader.ReadDxfText(blocks, std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.dxf", "symbol");
  return 0;
}
