/*
 * Turns configured layer and style names into CAD names that are valid and distinct within their
 * set. Each name is cleaned first, replaced by a default if nothing is left, and then compared in
 * capitals with the names given before it. A name therefore depends on the entries below it in the
 * table, and CadNameCache relies on this when it decides what to work out again.
 */
#include "output/cad_names.h"

#include <algorithm>

#include "platform/text/codepage.h"

namespace output {
namespace {

// Bytes a CAD symbol name cannot hold. The five bytes that Windows-1250
// leaves undefined would make the file unreadable to a strict reader.
bool forbiddenByte(unsigned char b) {
  // A comma and an inner blank pass, because only a command script has trouble with them;
  // ScriptWord deals with both.
  switch (b) {
    case '<': case '>': case '/': case '\\': case '"': case ':': case ';':
    case '?': case '*': case '|': case '=': case '`':
    case 0x7F: case 0x81: case 0x83: case 0x88: case 0x90: case 0x98:
      return true;
    default:
      return b < 0x20;
  }
}

// Must be in capitals, since takenBy compares exactly with an upper-case name.
constexpr const char* kFixedStyles[] = {"STANDARD", "ANNOTATIVE", "OPISOWY"};

bool takenBy(const std::vector<std::string>& taken, const std::string& upper) {
  return std::find(taken.begin(), taken.end(), upper) != taken.end();
}

// The first of name, name_n, name_n_2, ... that none of `taken` (capitals)
// holds; it is added to them.
std::string uniqueName(std::vector<std::string>& taken, const std::string& name, int n) {
  std::string candidate = name;
  // If layers 1 to 3 are configured as "Opis_3", "Opis" and "Opis", layer 3 finds "Opis" and then
  // "Opis_3" taken and becomes "Opis_3_2".
  for (int k = 1; takenBy(taken, text::upperWin1250(candidate)); ++k)
    candidate = name + "_" + std::to_string(n) + (k > 1 ? "_" + std::to_string(k) : "");
  taken.push_back(text::upperWin1250(candidate));
  return candidate;
}

// Profile and plan styles are numbered through but kept apart: style 28 starts from 1, style 29
// from 29.
int firstStyleOf(int style) { return style <= kProfileStyleCount ? 1 : kProfileStyleCount + 1; }

std::string layerBase(const DrawingConfig& config, int layer) {
  std::string name = CleanCadName(config.layerTable[static_cast<std::size_t>(layer)].name);
  return name.empty() ? "WARSTWA" : name;
}

// "STANDARD" is among the fixed styles already taken, so an empty style 5 ends up as "STANDARD_5".
std::string styleBase(const DrawingConfig& config, int style) {
  std::string name = CleanCadName(config.textStyleTable[static_cast<std::size_t>(style)].name);
  return name.empty() ? "STANDARD" : name;
}

}  // namespace

std::string CleanCadName(std::string_view configured) {
  std::string bytes = text::toWin1250(configured);
  for (char& c : bytes)
    if (forbiddenByte(static_cast<unsigned char>(c))) c = '_';
  // Blanks at either end would not survive a reader's trimming.
  const auto first = bytes.find_first_not_of(' ');
  // Replacement came before trimming, so only real blanks are dropped; a name of nothing but
  // blanks ends here.
  if (first == std::string::npos) return {};
  bytes = bytes.substr(first, bytes.find_last_not_of(' ') - first + 1);
  return text::fromWin1250(bytes);
}

// Expects a name from CleanCadName, which has removed any double quote that would end the quoted
// word early. "A, B" becomes "A_ B" in quotes.
std::string ScriptWord(std::string_view cleaned) {
  std::string word(cleaned);
  std::replace(word.begin(), word.end(), ',', '_');
  if (word.find(' ') == std::string::npos) return word;
  return "\"" + word + "\"";
}

std::string CadLayerName(const DrawingConfig& config, int layer) {
  if (layer <= 0 || layer >= kLayerCount) return "0";
  std::vector<std::string> taken = {"0"};
  std::string name;
  // The names from 1 up have to be rebuilt in order, as each one adds its final form to the taken
  // list.
  for (int i = 1; i <= layer; ++i) name = uniqueName(taken, layerBase(config, i), i);
  return name;
}

std::string CadStyleName(const DrawingConfig& config, int style) {
  if (style < 1 || style > kTextStyleCount) return "STANDARD";
  std::vector<std::string> taken(std::begin(kFixedStyles), std::end(kFixedStyles));
  std::string name;
  for (int i = firstStyleOf(style); i <= style; ++i) name = uniqueName(taken, styleBase(config, i), i);
  return name;
}

// Capitals cannot make two layers collide, because uniqueName already compared them that way.
std::string DxfLayerName(const DrawingConfig& config, int layer) {
  return text::upperWin1250(CadLayerName(config, layer));
}

std::string DxfStyleName(const DrawingConfig& config, int style) {
  return text::upperWin1250(CadStyleName(config, style));
}

// The reference points into the cache and should not be kept across calls: a later call that sees
// a changed configured name may reset the entry.
const CadNameCache::Names& CadNameCache::of(const DrawingConfig& config, int index) {
  const bool layers = kind_ == Kind::Layer;
  const int count = layers ? kLayerCount : kTextStyleCount + 1;
  if (index < 1 || index >= count) {
    static const Names zero{"0", "0", "0"};
    static const Names standard{"STANDARD", "STANDARD", "STANDARD"};
    return layers ? zero : standard;
  }
  if (names_.empty()) {
    configured_.resize(static_cast<std::size_t>(count));
    names_.resize(static_cast<std::size_t>(count));
  }
  // A name depends on its own configured name and on those before it in
  // its set.
  const int first = layers ? 1 : firstStyleOf(index);
  const int last = layers ? kLayerCount - 1 : first + kProfileStyleCount - 1;
  // Entries after index cannot affect its name, so they are not checked until they are asked for.
  for (int i = first; i <= index; ++i) {
    const std::string& now =
        layers ? config.layerTable[static_cast<std::size_t>(i)].name : config.textStyleTable[static_cast<std::size_t>(i)].name;
    auto& seen = configured_[static_cast<std::size_t>(i)];
    if (now == seen) continue;
    seen = now;
    // A change to layer 5 drops the names of layer 5 and up and keeps 1 to 4. Each is worked out
    // again on its next request.
    for (int k = i; k <= last; ++k) names_[static_cast<std::size_t>(k)].reset();
  }
  std::optional<Names>& name = names_[static_cast<std::size_t>(index)];
  if (!name) {
    std::string stored = layers ? CadLayerName(config, index) : CadStyleName(config, index);
    std::string upper = text::upperWin1250(stored);
    std::string script = ScriptWord(stored);
    name = Names{std::move(stored), std::move(upper), std::move(script)};
  }
  return *name;
}

}  // namespace output
