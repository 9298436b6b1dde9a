#include "output/drawing_file.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include "output/number_text.h"
#include "platform/text/codepage.h"

namespace output {
namespace {

bool sameNameIgnoringCase(const std::string& a, const std::string& b) {
  return text::upperWin1250(a) == text::upperWin1250(b);
}

std::string formatWord(const GeneratorSettings& s) {
  std::string suffix = formatNoticeSuffix(s);  // " w formacie SCR"
  return "Zapis" + suffix;
}

void reportNotCreated(const GeneratorSettings& s, const std::string& name, OutputFileDialogs& dialogs) {
  dialogs.showMessageBox(formatWord(s), "Nie można utworzyć pliku " + name + ".",
                         "Należy sprawdzić lokalizację plików i prawo zapisu.", false);
}

// Offers the save dialog until the user names another file than the one
// that could not be created; empty when the dialog was cancelled.
std::string askForAnotherDxfName(const GeneratorSettings& s, const std::string& proposed,
                                 OutputFileDialogs& dialogs) {
  std::string chosen;
  do {
    auto answer = dialogs.chooseDxfFileName(s.folders.script, proposed);
    if (!answer) return {};
    chosen = *answer;
    if (sameNameIgnoringCase(chosen, proposed) && std::filesystem::exists(chosen))
      dialogs.showMessageBox("Zapis w formacie DXF", "Plik " + proposed + " jest już otwarty przez inny program.",
                             "Podaj nową nazwę pliku", false);
  } while (sameNameIgnoringCase(chosen, proposed));
  return chosen;
}

void writeStartCommands(DrawingOutput& out) {
  const GeneratorSettings& s = out.settings;
  if (isScr(s)) {
    const std::string lt = s.ltScaleTimes100 > 0 ? FloatToFixedText(s.ltScaleTimes100 / 100.0, 2) : "2";
    out.line("_filedia 1 _ltscale " + lt + " _osmode 0");
    if (s.eraseAll) out.line(s.format == DrawingFormat::Scr2 ? "_erase _all  " : "_erase _all ");
  } else if (isDxf(s)) {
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
    if (s.osMode >= 1) out.line("_osmode " + IntToText(s.osMode));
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

// The tolerant reading of a typed number: the leading run of at most 10
// digits, ",", "-" and "."; the first "," or "." is the decimal point. A run
// that is no number reads 0.
double readNumber(std::string_view t) {
  std::string run;
  for (char c : t) {
    if (run.size() >= 10 || !((c >= '0' && c <= '9') || c == ',' || c == '-' || c == '.')) break;
    run.push_back(c);
  }
  if (run.rfind("--", 0) == 0) run.erase(0, 1);
  const auto firstMinus = run.find('-');
  if (firstMinus != std::string::npos && firstMinus > 0) std::erase(run, '-');
  if (run.empty() || run == "-" || run == "--") return 0.0;
  const bool negative = run[0] == '-';
  std::string clean;
  bool point = false;
  for (char c : std::string_view(run).substr(negative ? 1 : 0)) {
    if (c == '-') return 0.0;  // "-5-3" is no number
    if (c == ',' || c == '.') {
      if (!point) clean.push_back('.');
      point = true;
    } else {
      clean.push_back(c);
    }
  }
  if (clean.find_first_of("0123456789") == std::string::npos) return 0.0;
  const double v = std::strtod(clean.c_str(), nullptr);
  return negative ? -v : v;
}

std::int32_t roundToInt32(double v) {
  const double r = std::nearbyint(v);
  if (!(r >= std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
  if (r > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(r);
}

}  // namespace

std::string GetDrawingFileName(const GeneratorSettings& s) {
  const std::string base = s.fileName.empty() ? "Rysunek" : s.fileName;
  return (std::filesystem::path(outputFolder(s)) / (base + drawingFileExtension(s))).string();
}

bool OpenDrawingFile(DrawingOutput& out, const std::string& name, OutputFileDialogs& dialogs) {
  if (!out.file.create(name)) {
    if (!isDxf(out.settings)) {
      reportNotCreated(out.settings, name, dialogs);
      dialogs.closeWaitNotice();
      return false;
    }
    const std::string other = askForAnotherDxfName(out.settings, name, dialogs);
    if (other.empty()) {
      dialogs.closeWaitNotice();
      return false;
    }
    if (!out.file.create(other)) {
      reportNotCreated(out.settings, other, dialogs);
      dialogs.closeWaitNotice();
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
    if (auto label = versions->labelOfVersion(roundToInt32(readNumber(t)))) t = *label;
  }
  ProfileNumber n;
  const auto first = t.find('.');
  if (first == std::string::npos || first == 0) {
    n.collector = roundToInt32(readNumber(t));
    return n;
  }
  n.collector = roundToInt32(readNumber(std::string_view(t).substr(0, first)));
  const std::string rest = t.substr(first + 1, 10);
  const auto second = rest.find('.');
  if (second == std::string::npos || second == 0) {
    n.profile = roundToInt32(readNumber(rest));
    return n;
  }
  n.profile = roundToInt32(readNumber(std::string_view(rest).substr(0, second)));
  n.route = roundToInt32(readNumber(std::string_view(rest).substr(second + 1)));
  return n;
}

}  // namespace output
