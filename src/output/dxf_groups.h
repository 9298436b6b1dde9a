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

// Writes group and value pairs straight into the output file's buffer: a
// drawing has millions of them, and a text built for each line would cost
// more than the line itself.
class DxfGroupWriter {
 public:
  explicit DxfGroupWriter(OutputFile& file) : file_(file) {}
  // The value line is a UTF-8 text, written in the file's code page.
  void group(int code, std::string_view value);
  void int6(int code, long long value) { group(code, dxfInt6(value)); }
  void int9(int code, long long value) { group(code, dxfInt9(value)); }
  void handle(int code, std::int64_t h);
  // FileNumber(value, Decimals(decimals)).
  void number(int code, double value, int decimals);
  // The groups every entity starts with: 0 type, 5 handle; with an owner
  // (>= 0, DXF 2000) 330 owner and 100 "AcDbEntity"; 8 layer; a subclass
  // (DXF 2000) as 100 when not empty. One piece of the file's buffer for
  // them all where the layer name is short plain ASCII.
  void entityStart(std::string_view type, std::int64_t handle, std::int64_t owner, std::string_view layer,
                   std::string_view subclass);
  // A 2-D point: groups first, first + 10 (3 decimals) and first + 20 ("0.0").
  void point(int first, double x, double y);

 private:
  OutputFile& file_;
};

}  // namespace output
