#pragma once
// Text filters as the table components take them:
//   (N9 = 'PZ') or (N9 = 'PW')     N8 >= 0     (N2 > 0) and not (N6 = 3)
// Comparisons =, <>, <, <=, >, >= between field names, quoted texts ('it''s')
// and numbers, joined with and, or, not and parentheses (keywords in any
// letter case; a field name may also be written in brackets, [N9]).
// Texts compare case-sensitively. An empty field equals '' and is neither
// equal to, below nor above any number (so "N8 >= 0" rejects it and
// "N8 <> 0" accepts it).

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/db/packed_record.h"
#include "platform/db/value.h"

namespace db {

class FilterExpression {
 public:
  // Maps a field name to its index (or -1 when unknown). Throws EngineError
  // for a syntax error or an unknown field.
  using FieldResolver = std::function<int(std::string_view)>;
  static FilterExpression parse(std::string_view text, const FieldResolver& resolve);

  FilterExpression(FilterExpression&&) noexcept;
  FilterExpression& operator=(FilterExpression&&) noexcept;
  ~FilterExpression();

  bool matches(const Record& record) const;
  bool matches(const PackedRecord& record) const;

  struct Node;

 private:
  explicit FilterExpression(std::unique_ptr<Node> root);
  std::unique_ptr<Node> root_;
};

}  // namespace db
