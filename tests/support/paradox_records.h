/*
 * Builds one db::Record from a schema, a seed and a row number. RecordMaker::make walks the fields
 * in schema order, takes key fields from keyValue and passes most others to randomValue, which
 * draws on specialDoubles and polishText. A single engine, local to the call, feeds every draw of
 * a row, so rows can be made in any order, but an added or removed draw changes the later fields
 * of that row.
 */
#pragma once
// Reproducible records for any table schema: the key fields number the rows
// (so row i has the i-th key), the other fields get a mix of empty values,
// extreme numbers and Polish texts that fill their widths.

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/db/table_file.h"
#include "platform/text/codepage.h"

namespace paradox_records {

// 0.0 equals -0.0 and a NaN differs from itself under ==, so a round trip of these is only proved
// by comparing bits.
inline const std::vector<double>& specialDoubles() {
  static const std::vector<double> v{0.0,
                                     -0.0,
                                     1.0,
                                     -1.0,
                                     0.1,
                                     -123456.789,
                                     std::numeric_limits<double>::denorm_min(),
                                     -std::numeric_limits<double>::denorm_min(),
                                     std::numeric_limits<double>::min(),
                                     std::numeric_limits<double>::max(),
                                     -std::numeric_limits<double>::max(),
                                     std::numeric_limits<double>::infinity(),
                                     -std::numeric_limits<double>::infinity(),
                                     std::numeric_limits<double>::quiet_NaN(),
                                     1e-300,
                                     6378137.25};
  return v;
}

// Length is 1 to maxChars letters, not bytes: a Polish letter takes two bytes in UTF-8. maxChars
// must be at least 1, as it is the divisor.
inline std::string polishText(std::mt19937_64& rng, int maxChars) {
  static const std::vector<std::string> letters{"a", "ą", "b", "c", "ć", "d", "e", "ę", "ł", "ń", "ó", "ś", "ź", "ż",
                                                "Ą", "Ć", "Ę", "Ł", "Ń", "Ó", "Ś", "Ź", "Ż", "Z", " ", "0", "7", "-",
                                                "/", "."};
  const int len = 1 + static_cast<int>(rng() % static_cast<std::uint64_t>(maxChars));
  std::string s;
  for (int i = 0; i < len; ++i) s += letters[rng() % letters.size()];
  if (s.front() == ' ') s.front() = 'x';  // a leading blank is kept, but keep texts readable
  return s;
}

class RecordMaker {
 public:
  RecordMaker(db::TableSchema schema, std::uint64_t seed) : schema_(std::move(schema)), seed_(seed) {}

  db::Record make(int row) const {
    // Seed 2, row 5 starts the engine at 2000011. Neighbouring seeds share no start while rows
    // stay below 1000003.
    std::mt19937_64 rng(seed_ * 1000003u + static_cast<std::uint64_t>(row));
    db::Record r;
    const int keys = schema_.keyFieldCount;
    for (int i = 0; i < static_cast<int>(schema_.fields.size()); ++i) {
      const auto& f = schema_.fields[static_cast<std::size_t>(i)];
      if (i < keys) {
        // Only the last key field varies: with three keys, row 4 gets 1, 1, 5.
        r.push_back(keyValue(f, i == keys - 1 ? row + 1 : 1));
        continue;
      }
      if (f.type == db::FieldType::AutoInc) {
        r.push_back(db::Value::integer(row + 1));
        continue;
      }
      if (rng() % 6 == 0) {
        r.push_back(db::Value());
        continue;
      }
      r.push_back(randomValue(f, rng));
    }
    return r;
  }

  const db::TableSchema& schema() const { return schema_; }

 private:
  // Row 2 as last key gives "K3", 1.5 or 3. Text keys do not sort in row order: "K10" comes before
  // "K2".
  static db::Value keyValue(const db::FieldDef& f, int v) {
    switch (f.type) {
      case db::FieldType::Alpha: return db::Value::text("K" + std::to_string(v));
      case db::FieldType::Number: return db::Value::number(v * 0.5);
      default: return db::Value::integer(v);
    }
  }

  static db::Value randomValue(const db::FieldDef& f, std::mt19937_64& rng) {
    switch (f.type) {
      case db::FieldType::Alpha:
        return db::Value::text(polishText(rng, f.size));
      case db::FieldType::Long: {
        const std::int64_t choices[] = {0, -1, 1, INT32_MAX, INT32_MIN + 1};
        if (rng() % 3 == 0) return db::Value::integer(choices[rng() % 5]);
        // The subtraction wraps in unsigned arithmetic and the cast restores the sign: a remainder
        // of 5 becomes -1999999995. INT32_MIN comes from neither branch.
        return db::Value::integer(static_cast<std::int32_t>(rng() % 4000000000u - 2000000000));
      }
      case db::FieldType::Number: {
        if (rng() % 2) return db::Value::number(specialDoubles()[rng() % specialDoubles().size()]);
        std::uint64_t bits = rng();
        // Any bit pattern may come out, NaNs and infinities included, except all ones, which turns
        // into 0.0.
        if (bits == ~std::uint64_t{0}) bits = 0;
        return db::Value::number(std::bit_cast<double>(bits));
      }
      default:
        return db::Value();
    }
  }

  db::TableSchema schema_;
  std::uint64_t seed_;
};

}  // namespace paradox_records
