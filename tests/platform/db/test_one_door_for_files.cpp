// Every file the program opens in a folder others may share goes through the
// data layer's one door (platform/db/file_at_name): no link followed, no wait
// on a fifo, a regular file of one name. The sources are read for any other
// way of opening a file by name; the few places that may, and why, are
// listed here, and a listed place that opens nothing any more is named too,
// so that the list stays true.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>
#include "support/test_dirs.h"

namespace dbtest {
namespace {

namespace fs = std::filesystem;

// The ways of opening a file by name, each with the words that find it.
struct OpeningKind {
  const char* name;
  std::regex found;
  std::vector<std::string> words;  // one of them stands in every line found
};

const std::vector<OpeningKind>& openingKinds() {
  static const std::vector<OpeningKind> kinds = {
      {"POSIX open",
       std::regex(R"((^|[^\w>])::(open|openat)\s*\(|\b(open|openat)\s*\([^;]*\bO_(RDONLY|WRONLY|RDWR|CREAT|PATH)\b)"),
       {"open"}},
      {"creat/mkstemp", std::regex(R"(\b(creat|mkstemp|mkostemp)\s*\()"), {"creat", "mkstemp", "mkostemp"}},
      {"C stream", std::regex(R"(\b(fopen|freopen)\s*\()"), {"fopen"}},
      {"C++ file stream", std::regex(R"(\b(basic_)?[io]?fstream\b)"), {"fstream"}},
      {"file copy", std::regex(R"(\bcopy_file\s*\()"), {"copy_file"}},
      {"QFile", std::regex(R"(\bQFile\b(?!\s*::\s*(encodeName|decodeName)\b))"), {"QFile"}},
      {"Qt file classes",
       std::regex(R"(\b(QSaveFile|QTemporaryFile|QLockFile|QImageWriter|QImageReader|QTextDocumentWriter|QSvgGenerator|QPdfWriter)\b)"),
       {"QSaveFile", "QTemporaryFile", "QLockFile", "QImageWriter", "QImageReader", "QTextDocumentWriter",
        "QSvgGenerator", "QPdfWriter"}},
      {"Qt writer given a file name",
       std::regex(R"(\bsetOutputFileName\s*\(|\.(save|load)\s*\(\s*(QString|QStringLiteral|QFile|u8)\b)"),
       {"setOutputFileName", "save", "load"}},
  };
  return kinds;
}

// The places outside the door that may open files their own way.
struct SafePlace {
  const char* file;  // under src/
  const char* kind;
  const char* reason;
};

const std::vector<SafePlace>& safePlaces() {
  static const std::vector<SafePlace> places = {
      {"views/ui/print_panel.cpp", "QFile",
       "the PDF file's QFile is opened on the descriptor of a file the door made aside (FileAside), never on a name"},
      {"views/ui/print_panel.cpp", "Qt file classes",
       "the PDF writer writes into that QFile, never into a file it opens by name"},
      {"database/project_file_system.cpp", "POSIX open",
       "the lock file is opened as the door opens files, but a lock file with no name left is no refusal: the "
       "holder that let it go removed it, and the open is tried again (lockExclusively)"},
  };
  return places;
}

// The text with its comments, string and character literals and
// preprocessor lines blanked, line ends kept: what is left is code.
std::string codeOf(const std::string& text) {
  std::string out = text;
  enum class In { Code, LineComment, BlockComment, String, Char, Directive } in = In::Code;
  bool lineStart = true;  // nothing but blanks since the last line end
  for (std::size_t i = 0; i < out.size(); ++i) {
    const char c = out[i];
    const char next = i + 1 < out.size() ? out[i + 1] : '\0';
    const bool blankBefore = lineStart;
    lineStart = c == '\n' || (blankBefore && (c == ' ' || c == '\t'));
    if (in == In::Code && c == '#' && blankBefore) {
      in = In::Directive;
      out[i] = ' ';
      continue;
    }
    switch (in) {
      case In::Code:
        if (c == '/' && next == '/') {
          in = In::LineComment;
          out[i] = ' ';
        } else if (c == '/' && next == '*') {
          in = In::BlockComment;
          out[i] = ' ';
        } else if (c == 'R' && next == '"' && (i == 0 || !std::isalnum(static_cast<unsigned char>(out[i - 1])))) {
          // A raw string: blanked to its closing delimiter.
          const std::size_t open = out.find('(', i);
          const std::string close = ")" + out.substr(i + 2, open - i - 2) + "\"";
          const std::size_t end = out.find(close, open);
          for (std::size_t k = i; k < (end == std::string::npos ? out.size() : end + close.size()); ++k)
            if (out[k] != '\n') out[k] = ' ';
          i = (end == std::string::npos ? out.size() : end + close.size()) - 1;
        } else if (c == '"') {
          in = In::String;
        } else if (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(out[i - 1])))) {
          in = In::Char;
        }
        break;
      case In::LineComment:
      case In::Directive:
        if (c == '\n') in = In::Code;
        else out[i] = ' ';
        break;
      case In::BlockComment:
        if (c == '*' && next == '/') {
          out[i] = out[i + 1] = ' ';
          ++i;
          in = In::Code;
        } else if (c != '\n') {
          out[i] = ' ';
        }
        break;
      case In::String:
      case In::Char:
        if (c == '\\') {
          out[i] = ' ';
          if (i + 1 < out.size() && out[i + 1] != '\n') out[++i] = ' ';
        } else if ((in == In::String && c == '"') || (in == In::Char && c == '\'')) {
          in = In::Code;
        } else if (c != '\n') {
          out[i] = ' ';
        }
        break;
    }
  }
  return out;
}

TEST(OneDoorForFiles, TheCodeBlanksCommentsLiteralsAndDirectives) {
  const std::string text =
      "#include <fstream>\n"
      "int a = ::open(p, O_RDONLY); // fopen(\"x\")\n"
      "/* std::ifstream in; */ const char* s = \"QFile f\"; char q = '\"';\n"
      "auto r = R\"x(fopen()\")x\"; QFile f;\n";
  const std::string code = codeOf(text);
  EXPECT_EQ(std::count(code.begin(), code.end(), '\n'), 4);
  EXPECT_EQ(code.find("fstream"), std::string::npos);
  EXPECT_NE(code.find("::open(p, O_RDONLY);"), std::string::npos);
  EXPECT_EQ(code.find("fopen"), std::string::npos);
  EXPECT_EQ(code.find("ifstream"), std::string::npos);
  EXPECT_EQ(code.find("QFile f\""), std::string::npos);
  EXPECT_NE(code.find("; QFile f;"), std::string::npos);
}

TEST(OneDoorForFiles, EachKindOfOpeningIsFoundAndTheNamesAloneAreNot) {
  struct Case {
    const char* code;
    const char* kind;  // none: no opening
  };
  const Case cases[] = {
      {"const int fd = ::open(path.c_str(), O_RDONLY);", "POSIX open"},
      {"fd = open(path.c_str(), O_WRONLY | O_CREAT, 0644);", "POSIX open"},
      {"::openat(dir, name, O_RDONLY)", "POSIX open"},
      {"std::FILE* f = std::fopen(name, \"rb\");", "C stream"},
      {"std::ifstream in(path, std::ios::binary);", "C++ file stream"},
      {"std::fstream probe(path);", "C++ file stream"},
      {"fs::copy_file(from, to, ec);", "file copy"},
      {"QFile file(name);", "QFile"},
      {"QSaveFile out(name);", "Qt file classes"},
      {"QPdfWriter writer(name);", "Qt file classes"},
      {"printer.setOutputFileName(name);", "Qt writer given a file name"},
      {"image.save(QString::fromStdString(path));", "Qt writer given a file name"},
      {"const QByteArray b = QFile::encodeName(name);", nullptr},
      {"bool open(const std::string& path);", nullptr},
      {"dataset.open();", nullptr},
      {"painter.save();", nullptr},
      {"const int fd = db::OpenFileAtName(path, db::AtName::Keep);", nullptr},
  };
  for (const Case& c : cases) {
    const std::string code = c.code;
    std::set<std::string> found;
    for (const OpeningKind& k : openingKinds()) {
      if (!std::regex_search(code, k.found)) continue;
      found.insert(k.name);
      EXPECT_TRUE(std::any_of(k.words.begin(), k.words.end(),
                              [&](const std::string& w) { return code.find(w) != std::string::npos; }))
          << k.name << " found without its words: " << code;
    }
    if (c.kind) {
      EXPECT_EQ(found, std::set<std::string>{c.kind}) << c.code;
    } else {
      EXPECT_TRUE(found.empty()) << c.code;
    }
  }
}

TEST(OneDoorForFiles, NoSourceOpensAFileOutsideTheDoorAndItsListedPlaces) {
  const fs::path src = fs::path(PROFILE_SOURCE_DIR) / "src";
  ASSERT_TRUE(fs::is_directory(src)) << src;
  const std::set<std::string> door = {"platform/db/file_at_name.cpp", "platform/db/file_at_name.h"};
  std::map<std::pair<std::string, std::string>, int> listedFound;
  for (const SafePlace& p : safePlaces()) listedFound[{p.file, p.kind}] = 0;
  std::vector<std::string> strays;
  int files = 0;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(src)) {
    const std::string ext = e.path().extension().string();
    if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    const std::string rel = e.path().lexically_relative(src).generic_string();
    ++files;
    if (door.count(rel)) continue;
    std::ifstream in(e.path(), std::ios::binary);
    const std::string code = codeOf({std::istreambuf_iterator<char>(in), {}});
    std::size_t lineStart = 0;
    for (int line = 1; lineStart < code.size(); ++line) {
      const std::size_t lineEnd = std::min(code.find('\n', lineStart), code.size());
      const std::string_view text(code.data() + lineStart, lineEnd - lineStart);
      lineStart = lineEnd + 1;
      for (const OpeningKind& k : openingKinds()) {
        if (std::none_of(k.words.begin(), k.words.end(),
                         [&](const std::string& w) { return text.find(w) != std::string_view::npos; }))
          continue;
        if (!std::regex_search(text.begin(), text.end(), k.found)) continue;
        const auto listed = listedFound.find({rel, k.name});
        if (listed != listedFound.end())
          ++listed->second;
        else
          strays.push_back(rel + ":" + std::to_string(line) + " (" + k.name + "): " + std::string(text));
      }
    }
  }
  EXPECT_GT(files, 100);
  for (const std::string& s : strays) ADD_FAILURE() << "a file opened outside the door: " << s;
  for (const auto& [place, count] : listedFound)
    EXPECT_GT(count, 0) << place.first << " (" << place.second << ") is listed as safe but opens nothing that way";
}

}  // namespace
}  // namespace dbtest
