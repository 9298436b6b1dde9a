#pragma once
// In-memory configured description rows for the vocabulary tests: filters by
// kind and letter index like the description cursor and records the filters
// it was set to.

#include <optional>
#include <string>
#include <vector>

#include "computation/description_vocabulary.h"

namespace computation::testing {

class FakeDescriptionRows : public ConfiguredDescriptionSource {
 public:
  std::vector<ConfiguredDescription> rows;
  std::vector<std::string> filters;

  std::vector<ConfiguredDescription> filtered(int kind, std::optional<int> letterIndex) override {
    filters.push_back(DescriptionFilterText(kind, letterIndex));
    std::vector<ConfiguredDescription> out;
    for (const ConfiguredDescription& r : rows)
      if (r.kind == kind && (!letterIndex || r.letterIndex == *letterIndex)) out.push_back(r);
    return out;
  }

  // A row of a kind keyed by `id`, with the letter index of its first letter.
  ConfiguredDescription& add(int kind, std::string id) {
    ConfiguredDescription r;
    r.kind = kind;
    const char c = id.empty() ? '\0' : id[0];
    r.letterIndex = (c >= 'a' && c <= 'z') ? c - 'a' : (c >= 'A' && c <= 'Z') ? c - 'A' : -1;
    r.id = std::move(id);
    rows.push_back(r);
    return rows.back();
  }
};

}  // namespace computation::testing
