#pragma once
// The names a drawing file gives its layers, text styles, line types and
// hatch patterns, in every format. A configured name may hold anything a
// user or another program put into the configuration table: a line break
// (which would end a script command in the middle and run the rest as a
// command of its own), a quote, a blank, a character that Windows-1250
// lacks (which the file boundary turns into "?", a character no CAD name may
// hold). One cleaning makes every such name a valid CAD name, and the
// layers and styles of one file get names that differ from each other, so
// that a command script and a DXF file of the same drawing put the same
// entities on the same layers (the DXF writes them in capitals, which CAD
// programs do not tell apart from the script's).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/drawing_config.h"

namespace output {

// The configured name as the file will hold it: taken in Windows-1250, every
// character that a CAD symbol name cannot hold (< > / \ " : ; ? * | = ` and
// control characters, the "?" of a character the code page lacks included,
// and the bytes Windows-1250 leaves undefined) becomes "_", blanks at either
// end are dropped. The case is kept. May be empty.
std::string CleanCadName(std::string_view configured);

// A cleaned name as one word of a command-script line: a comma becomes "_"
// (the layer command reads a comma as the end of one name of a list), and
// the word is put in double quotes when it holds a blank (a blank ends the
// input at a CAD command line). Layers differ from the DXF file's only there.
std::string ScriptWord(std::string_view cleaned);

// The name of layer n (1..28) in the stored case: cleaned, "WARSTWA" when
// that leaves nothing, and when a layer before it (or layer "0") already has
// that name, compared without regard to case, the name followed by "_" and
// the layer's number (and by "_2", "_3", ... should that be taken too).
// Layer 0 and any other number give "0".
std::string CadLayerName(const DrawingConfig& config, int layer);

// The name of text style i (1..56) in the stored case, made unique in the
// same way among the styles of its set (profile 1..28, plan 29..56) and the
// three fixed styles of a DXF file; an empty name counts as "STANDARD". Any
// other number gives "STANDARD".
std::string CadStyleName(const DrawingConfig& config, int style);

// CadLayerName and CadStyleName in capitals: the names of the DXF tables.
std::string DxfLayerName(const DrawingConfig& config, int layer);
std::string DxfStyleName(const DrawingConfig& config, int style);

// The names of one kind worked out once for the configured names they came
// from: every entity names its layer, and working a name out (against the
// names below it) costs more than writing the entity. A configured name
// changed since is seen, and the names from it on are worked out again.
class CadNameCache {
 public:
  enum class Kind { Layer, Style };
  explicit CadNameCache(Kind kind) : kind_(kind) {}
  struct Names {
    std::string stored;  // CadLayerName / CadStyleName
    std::string upper;   // the DXF name
    std::string script;  // ScriptWord(stored): the name in a command script
  };
  const Names& of(const DrawingConfig& config, int index);

 private:
  Kind kind_;
  std::vector<std::string> configured_;         // the configured names as last seen
  std::vector<std::optional<Names>> names_;     // their names, as far as worked out
};

}  // namespace output
