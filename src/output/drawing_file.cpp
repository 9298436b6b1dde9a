/*
 * Opens and closes the drawing output file around whatever is written between, and splits profile
 * number texts. Opening creates the file, settles a refused name with the user and then writes the
 * start commands; closing writes the end commands before it closes the file. Both work on one
 * DrawingOutput whose settings pick the format branch, so the format must not change between the
 * two calls. If writing the start or end commands throws, the file is discarded and the exception
 * goes on to the caller. Profile number parsing stands apart and touches no file state.
 */
#include "output/drawing_file.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include "output/number_text.h"
#include "platform/text/codepage.h"
#include "platform/text/file_names.h"

namespace output {
namespace {

bool sameNameIgnoringCase(const std::string& a, const std::string& b) {
  return text::upperWin1250(a) == text::upperWin1250(b);
}

std::string formatWord(const GeneratorSettings& s) {
  std::string suffix = formatNoticeSuffix(s);  // " w formacie SCR"
  return "Zapis" + suffix;
}

void reportNotCreated(const GeneratorSettings& s, const std::string& name, const std::string& notAFolder,
                      OutputFileServices& ui) {
  ui.messages.ShowMessageBox(formatWord(s), "Nie można utworzyć pliku " + name + ".",
                             notAFolder.empty() ? "Należy sprawdzić lokalizację plików i prawo zapisu." : notAFolder,
                             database::MessageLogging::NotLogged);
}

// Offers the save dialog until the user names another file than the one
// that could not be created; empty when the dialog was cancelled.
std::string askForAnotherDxfName(const GeneratorSettings& s, const std::string& proposed,
                                 OutputFileServices& ui) {
  std::string chosen;
  do {
    auto answer = ui.saveDialog.chooseDxfFileName(s.folders.script, proposed);
    if (!answer) return {};
    chosen = *answer;
    // The message needs an existing file; when the same name comes back but no such file exists,
    // the dialog simply opens again. Names differing only in case count as the same.
    if (sameNameIgnoringCase(chosen, proposed) && std::filesystem::exists(chosen))
      ui.messages.ShowMessageBox("Zapis w formacie DXF",
                                 "Plik " + proposed + " jest już otwarty przez inny program.",
                                 "Podaj nową nazwę pliku", database::MessageLogging::NotLogged);
  } while (sameNameIgnoringCase(chosen, proposed));
  return chosen;
}

void writeStartCommands(DrawingOutput& out) {
  const GeneratorSettings& s = out.settings;
  if (isScr(s)) {
    // The setting holds hundredths, so 250 is written as 2.50; zero or less falls back to 2.
    const std::string lt = s.ltScaleTimes100 > 0 ? database::FloatToFixedText(s.ltScaleTimes100 / 100.0, Decimals(2)) : "2";
    out.line("_filedia 1 _ltscale " + lt + " _osmode 0");
    if (s.eraseAll) out.line(s.format == DrawingFormat::Scr2 ? "_erase _all  " : "_erase _all ");
  } else if (isDxf(s)) {
    // The DrawingOutput outlives a single file, so its counters are put back before the frame
    // writes anything. takeEntityHandle raises the counter first: a handle taken straight after
    // this is 2001.
    out.nextEntityHandle = 2000;
    out.nextTableHandle = 1000;
    out.modelSpaceOwner = 1;
    out.dxfR12 = static_cast<std::int64_t>(s.version);
    if (out.dxfFrame != nullptr) out.dxfFrame->writeFileStart(out);
  } else if (isCdl(s)) {
    out.line("POS     0.000000, 0.000000, 0.000000");
  }
}

void writeEndCommands(DrawingOutput& out) {
  const GeneratorSettings& s = out.settings;
  if (isScr(s)) {
    if (s.eraseAll) out.line("_zoom _Extents");
    // The start commands set _osmode to 0, so a configured 0 needs no command here.
    if (s.osMode >= 1) out.line("_osmode " + database::IntToText(s.osMode));
  } else if (isDxf(s)) {
    if (out.dxfFrame != nullptr) {
      out.dxfFrame->writeFileEnd(out);
    } else {
      out.line("  0");
      out.line("ENDSEC");
      out.line("  0");
      out.line("EOF");
    }
  }
}

std::int32_t roundToInt32(double v) {
  const double r = std::nearbyint(v);
  // The negated comparison also catches NaN, which fails every ordering test, and maps it to the
  // lowest value. The limits are checked before the cast because converting an out-of-range double
  // is undefined.
  if (!(r >= std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
  if (r > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(r);
}

// A part of a profile number: the tolerant number reader, rounded.
std::int32_t readPart(std::string_view t) { return roundToInt32(database::ParseFloatText(t)); }

}  // namespace

std::string GetDrawingFileName(const GeneratorSettings& s) {
  const std::string base = s.fileName.empty() ? "Rysunek" : s.fileName;
  return (std::filesystem::path(outputFolder(s)) / (base + drawingFileExtension(s))).string();
}

bool IsDrawingFileNameSetting(std::string_view name) { return name.empty() || text::IsBareFileName(name); }

bool OpenDrawingFile(DrawingOutput& out, const std::string& name, OutputFileServices& ui) {
  if (!out.file.create(name)) {
    if (!isDxf(out.settings)) {
      reportNotCreated(out.settings, name, out.file.whyNotCreated(), ui);
      ui.waitNotice.CloseWaitNotice();
      return false;
    }
    // Only DXF gets another try, and only one: if the second name fails too, the operation ends.
    const std::string other = askForAnotherDxfName(out.settings, name, ui);
    if (other.empty()) {
      ui.waitNotice.CloseWaitNotice();
      return false;
    }
    if (!out.file.create(other)) {
      reportNotCreated(out.settings, other, out.file.whyNotCreated(), ui);
      ui.waitNotice.CloseWaitNotice();
      return false;
    }
  }
  try {
    writeStartCommands(out);
  } catch (...) {
    out.file.discard();
    throw;
  }
  return true;
}

void CloseDrawingFile(DrawingOutput& out) {
  // Without an open file this does nothing, so a call after a failed open is harmless.
  if (!out.file.isOpen()) return;
  try {
    writeEndCommands(out);
  } catch (...) {
    out.file.discard();
    throw;
  }
  out.file.close();
}

ProfileNumber ParseProfileNumber(std::string_view input, bool fullNumber, ProfileVersionIndex* versions) {
  std::string t(input);
  if (!fullNumber && versions != nullptr) {
    // If "7" is typed and version 7 has the label "12.3.4", parsing goes on with "12.3.4"; without
    // a match the typed text stays.
    if (auto label = versions->labelOfVersion(readPart(t))) t = *label;
  }
  ProfileNumber n;
  const auto first = t.find('.');
  // A dot in first place does not split the text: all of it is read as the collector.
  if (first == std::string::npos || first == 0) {
    n.collector = readPart(t);
    return n;
  }
  n.collector = readPart(std::string_view(t).substr(0, first));
  // Profile and route together get at most ten characters after the first dot. For "12.3.4" this
  // is "3.4", whose dot at index 1 gives profile 3 and route 4.
  const std::string rest = t.substr(first + 1, 10);
  const auto second = rest.find('.');
  if (second == std::string::npos || second == 0) {
    n.profile = readPart(rest);
    return n;
  }
  n.profile = readPart(std::string_view(rest).substr(0, second));
  n.route = readPart(std::string_view(rest).substr(second + 1));
  return n;
}

}  // namespace output
