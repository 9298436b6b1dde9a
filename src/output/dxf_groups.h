#pragma once
// The group-code and value line format of the DXF files we write: every group
// code and every value is a line of its own in the output file.

#include <cstdint>
#include <string>
#include <string_view>

#include "output/number_text.h"
#include "output/output_file.h"

namespace output {

// Group code right-aligned in 3 characters ("  0", " 10", "100"); codes of
// four digits fill four.
std::string dxfCode(int code);
// Integers of the fixed skeleton: 8-bit, 16-bit and Boolean groups in 6
// characters, 32-bit groups in 9; a longer number takes what it needs.
std::string dxfInt6(long long value);
std::string dxfInt9(long long value);

// Writes group and value pairs into the output file.
class DxfGroupWriter {
 public:
  explicit DxfGroupWriter(OutputFile& file) : file_(file) {}
  void group(int code, std::string_view value);
  void int6(int code, long long value) { group(code, dxfInt6(value)); }
  void int9(int code, long long value) { group(code, dxfInt9(value)); }
  void handle(int code, std::int64_t h) { group(code, HandleText(h)); }

 private:
  OutputFile& file_;
};

}  // namespace output
