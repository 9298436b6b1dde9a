/*
 * Turns the text of a drawing into layer records and one block of entities. ReadDxfFile loads the
 * bytes and hands them to ReadDxfText, which splits them into lines, lets FileScan walk the header
 * and the layer table, then calls ReadDxfEntity for the entities. These steps share one cursor
 * that moves only forward here, so their order is fixed: the version decides how layer names are
 * decoded, and the layers must be known before an entity refers to them. Faults thrown on the way
 * are caught in ReadDxfText and become results through fail().
 */
#include "output/dxf/dxf_reader.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <new>
#include <sstream>

#include "database/number_text.h"
#include "output/dxf/dxf_parse_state.h"
#include "platform/db/file_at_name.h"
#include "platform/text/codepage.h"

namespace output::dxf {
namespace {

// A DXF line is far shorter; a longer one means the file is not ASCII DXF.
constexpr std::size_t kMaxLineBytes = 1 << 16;

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool isSectionStop(std::string_view line) { return line == "TABLES" || line == "BLOCKS" || line == "ENTITIES"; }

// Walks the cursor through what precedes the entities. header() must run before tables(), because
// it sets the flag by which name() decodes. Only references are held, so the cursor, the list and
// the flag must outlive the scan.
class FileScan {
 public:
  FileScan(LineCursor& lines, std::vector<DxfLayerRecord>& layers, bool& utf8) : lines_(lines), layers_(layers), utf8_(utf8) {}

  // Up to "TABLES", "BLOCKS" or "ENTITIES", taking the insertion base and
  // the drawing's version on the way.
  void header(double& baseX, double& baseY) {
    for (std::string_view line = lines_.current(); !lines_.atEnd(); line = lines_.next()) {
      if (isSectionStop(line)) return;
      if (line == "$INSBASE") {
        // Values are taken by position: after the variable's name come a code line, x, a code line
        // and y, so every second next() only steps over a code.
        lines_.next();
        baseX = DxfReal(lines_.next());
        lines_.next();
        baseY = DxfReal(lines_.next());
      } else if (line == "$ACADVER") {
        lines_.next();
        const std::string_view v = trimmed(lines_.next());
        // Versions are compared as text, which orders them correctly only at equal length, hence
        // the size test: "AC1015" gives false, "AC1021" and "AC1032" give true.
        utf8_ = v.size() == 6 && v.substr(0, 2) == "AC" && v >= "AC1021";
      }
    }
  }

  // Inside TABLES up to "ENDSEC" (or "ENTITIES"): the layers of the LAYER
  // table.
  void tables() {
    for (std::string_view line = lines_.next(); !lines_.atEnd(); line = lines_.next()) {
      if (line == "ENDSEC" || line == "ENTITIES") return;
      // After false the cursor already stands on the line that closed the section, or past the
      // last line, so the scan must not advance again.
      if (line == "TABLE" && !table()) return;
    }
  }

  std::string name(std::string_view raw) const { return utf8_ ? std::string(raw) : text::fromWin1250(raw); }

 private:
  // One table up to "ENDTAB"; false when the section ended inside it.
  bool table() {
    std::string_view line = lines_.next();
    while (!lines_.atEnd()) {
      if (line == "ENDTAB") return true;
      if (line == "ENDSEC" || line == "ENTITIES") return false;
      if (line == "LAYER") {
        // The run returns the line that ended it, which still has to be tested: advancing first
        // would step over an "ENTITIES" found there.
        line = layerRun();
        continue;
      }
      line = lines_.next();
    }
    return false;
  }

  // A layer run up to the next "  0" (or "ENTITIES"); returns that line.
  std::string_view layerRun() {
    std::string_view line = lines_.next();
    while (!lines_.atEnd() && line != "  0" && line != "ENTITIES") {
      if (line == "  2") {
        layer(name(lines_.next()));
        // layer() has left the cursor on the "  0" that opens the next record, so the line is read
        // again without moving.
        line = lines_.current();
        if (line == "  0") break;
      }
      line = lines_.next();
    }
    return line;
  }

  // The groups of one layer up to the next "  0"; the cursor stops on it.
  void layer(const std::string& layerName) {
    bool known = false;
    for (const DxfLayerRecord& l : layers_) known = known || SameLayerName(l.name, layerName);
    DxfLayerRecord rec;
    rec.name = layerName;
    bool frozen = false;
    for (std::string_view code = lines_.next(); !lines_.atEnd() && code != "  0"; code = lines_.next()) {
      // A name already listed is still walked to its end, so that the cursor stops in the right
      // place, but its values are dropped and the first record stays.
      if (known) continue;
      if (code == " 62") {
        rec.colour = DxfSignedInt(trimmed(lines_.next()));
      } else if (code == " 70") {
        // The lowest bit of the flags means frozen: 5 & 1 is 1, so the layer is dropped, while 4 &
        // 1 is 0.
        frozen = (DxfInt(lines_.next()) & 1) != 0;
      } else if (code == "  6") {
        const std::string_view v = lines_.next();
        rec.broken = IsBrokenLineType(v);
        rec.lineType = text::upperWin1250(name(trimmed(v)));
      } else if (code == "370") {
        rec.lineWeight = DxfSignedInt(trimmed(lines_.next()));
      }
    }
    // A negative colour marks a layer that is switched off: -7 is dropped, 7 is listed.
    if (!known && !frozen && rec.colour >= 0) layers_.push_back(std::move(rec));
  }

  LineCursor& lines_;
  std::vector<DxfLayerRecord>& layers_;
  bool& utf8_;
};

std::string countText(std::int64_t n) { return std::to_string(n); }

}  // namespace

std::string DxfReportHint(const DxfReadReport& r) {
  std::string text = "Pominięto " + countText(r.unsupported + r.rejected) + ":  nieobsługiwanych " +
                     countText(r.unsupported);
  if (r.rejected > 0) text += ",  odrzuconych " + countText(r.rejected);
  return text + ".";
}

std::string DxfReportTitle(const DxfReadReport& r) {
  return " Komunikat:  Wczytano:  " + countText(r.loaded) + " z " + countText(r.found) + "  obiektów.";
}

// Hands back the result it was given, so callers can return the call itself. The wait notice is
// closed before the message box opens, and without a message service the failure is reported by
// the result alone.
DxfReadResult DxfReader::fail(DxfReadResult result, const std::string& path) {
  if (services_.waitNotice) services_.waitNotice->CloseWaitNotice();
  database::MessageService* m = services_.messages;
  if (m == nullptr) return result;
  using database::MessageLogging;
  if (result == DxfReadResult::NotOpened) {
    m->ShowMessageBox("Niemożliwe odczytanie pliku DXF.", "Plik: " + path, "jest już otwarty przez inny program.",
                      MessageLogging::Logged);
  } else if (result == DxfReadResult::ProcessingFault) {
    m->ShowMessageBox(path, "Niemożliwe odczytanie pliku DXF.", "Błąd przetwarzania danych.", MessageLogging::Logged);
  } else if (result == DxfReadResult::OutOfMemory) {
    m->ShowMessageBox(path, std::string("Obszar ") + "pliku" + " jest zbyt duży (lub brak pamięci RAM).",
                      std::string("Przyczyną mogą być również tzw. \"śmieci rysunkowe\" - można je usunąć poprzez "
                                  "skopiowanie ") +
                          "pliku" + " do nowego rysunku.",
                      MessageLogging::Logged);
  }
  return result;
}

DxfReadResult DxfReader::ReadDxfFile(std::vector<SymbolBlock>& blocks, const std::string& path,
                                     std::string_view blockName) {
  // Cleared here as well as in ReadDxfText, because a failed open returns before that call and
  // would leave the previous file's layers and counts.
  layers_.clear();
  report_ = {};
  if (services_.waitNotice) services_.waitNotice->ShowWaitNotice(path, "Odczyt pliku DXF", "");
  std::string content;
  try {
    // A symbol drawing in a folder others may share: the file at the name,
    // never what a link there points to, and never a fifo waited on.
    std::optional<std::string> read = db::ReadWholeFileAtName(path, kMaxDxfFileBytes);
    // errno is evaluated as an argument, before fail() makes calls that could change it.
    if (!read) return fail(errno == EFBIG ? DxfReadResult::OutOfMemory : DxfReadResult::NotOpened, path);
    content = std::move(*read);
  } catch (const std::bad_alloc&) {
    return fail(DxfReadResult::OutOfMemory, path);
  }
  const DxfReadResult result = ReadDxfText(blocks, content, path, blockName);
  // Only success is handled here, since fail() has already closed the notice on the other paths.
  if (result == DxfReadResult::Read && services_.waitNotice) services_.waitNotice->CloseWaitNotice();
  return result;
}

DxfReadResult DxfReader::ReadDxfText(std::vector<SymbolBlock>& blocks, std::string_view content,
                                     const std::string& path, std::string_view blockName) {
  layers_.clear();
  report_ = {};
  baseX_ = baseY_ = 0;
  try {
    // A binary drawing or one with lines of no DXF shape is not read at all.
    if (content.substr(0, 22) == "AutoCAD Binary DXF\r\n\x1a" || content.find('\0') != std::string_view::npos)
      throw DxfProcessingFault("not an ASCII drawing");
    // The lines are views into content, which must stay alive and unchanged until the entities are
    // read.
    LineCursor lines(content);
    bool utf8 = false;
    FileScan scan(lines, layers_, utf8);
    scan.header(baseX_, baseY_);
    if (lines.current() == "TABLES") scan.tables();
    // The list is never left empty, so index 0, which ApplyDxfLayer gives to layer "0", refers to
    // a real record. The substitute is named after the line where the scan stopped and keeps the
    // default colour.
    if (layers_.empty()) {
      DxfLayerRecord substitute;
      substitute.name = scan.name(lines.current());
      layers_.push_back(std::move(substitute));
    }
    blocks.push_back(SymbolBlock{std::string(blockName), {}});
    const std::size_t target = blocks.size() - 1;
    while (!lines.atEnd() && lines.current() != "ENTITIES") lines.next();

    // The context refers directly to the new block's entities, so nothing may be added to blocks
    // while it is in use.
    ParseContext ctx{lines, layers_, baseX_, baseY_, utf8, blocks[target].entities, report_};
    lines.next();
    while (!lines.atEnd() && lines.current() != "ENDSEC") {
      if (lines.current() != "  0") {
        lines.next();
        continue;
      }
      const std::string_view name = lines.next();
      // These kinds are passed over without reaching the parsers. The cursor stays on the name, so
      // the loop skips ahead to the next "  0", or ends if the name was "ENDSEC".
      if (name == "SEQEND" || name == "VERTEX" || name == "ATTDEF" || name == "TOLERANCE" || name == "VIEWPORT" ||
          name == "ENDSEC" || lines.atEnd())
        continue;
      // No advance follows, because the parser may have stopped on the "  0" of the next entity.
      ReadDxfEntity(ctx);
    }
  } catch (const std::bad_alloc&) {
    return fail(DxfReadResult::OutOfMemory, path);
  } catch (const DxfProcessingFault&) {
    return fail(DxfReadResult::ProcessingFault, path);
  } catch (const database::ConversionError&) {
    return fail(DxfReadResult::ProcessingFault, path);
  }
  if (services_.hints) {
    services_.hints->ShowStatusHint(database::HintKind::Notice, DxfReportHint(report_));
    if (services_.hintTitle) services_.hintTitle->SetStatusHintTitle(DxfReportTitle(report_));
  }
  return DxfReadResult::Read;
}

// Empty lines are kept, so codes and values stay paired, but an end of line closing the file adds
// no extra line.
LineCursor::LineCursor(std::string_view content) {
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = content.size();
    if (end - start > kMaxLineBytes) throw DxfProcessingFault("line too long");
    lines_.push_back(content.substr(start, end - start));
    // CR LF counts as one end: in "  0\r\nLINE" the CR is at 3, end moves to 4 and the next line
    // starts at 5. Otherwise an empty line would follow each CR LF.
    if (end < content.size() && content[end] == '\r' && end + 1 < content.size() && content[end + 1] == '\n') ++end;
    start = end + 1;
  }
}

}  // namespace output::dxf
