// Every file the program opens in a folder others may share goes through the
// data layer's one door (platform/db/file_at_name): no link followed, no wait
// on a fifo, a regular file of one name; and whatever it starts, loads or
// hands to the desktop is first found to be the user's or the
// administrator's alone (platform/db/trusted_file). The sources are read for
// any other way of opening, starting, loading or handing over a file by
// name; the few places that may, and why, are listed here, and a listed
// place that does nothing that way any more is named too, so that the list
// stays true.

#include <gtest/gtest.h>
#include <stdlib.h>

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
#include <utility>
#include <vector>
#include "support/test_dirs.h"

namespace dbtest {
namespace {

namespace fs = std::filesystem;

// Where a match is taken: the code and where the match stands in it.
using Accept = bool (*)(const std::string& code, std::size_t at, std::size_t length);

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The position of the last character before `at` that is not blank; npos
// when there is none.
std::size_t lastBefore(const std::string& code, std::size_t at) {
  while (at > 0 && std::isspace(static_cast<unsigned char>(code[at - 1]))) --at;
  return at == 0 ? std::string::npos : at - 1;
}

// The words after which a name is called, not declared.
bool callFollows(const std::string& word) {
  return word == "return" || word == "co_return" || word == "else" || word == "do" || word == "throw" ||
         word == "case";
}

// A call of a function of the C library by its plain name (`open(p, f)`,
// `::open(p, f)`, `std::system(c)`), not a member's (`file.open(m)`,
// `Table::open(p, f)`) nor a declaration of a function of that name
// (`bool open(const std::string& p, int f);`), and given arguments.
bool libraryCall(const std::string& code, std::size_t at, std::size_t length) {
  const std::size_t paren = code.find('(', at);
  if (paren == std::string::npos || paren >= at + length + 1) return false;
  const std::size_t arg = code.find_first_not_of(" \t\r\n", paren + 1);
  if (arg == std::string::npos || code[arg] == ')') return false;
  std::size_t name = at;
  while (name < paren && !isWordChar(code[name])) ++name;  // past a leading "::"
  std::size_t before = lastBefore(code, name);
  if (before != std::string::npos && code[before] == ':' && before > 0 && code[before - 1] == ':') {
    const std::size_t qualifier = lastBefore(code, before - 1);
    if (qualifier == std::string::npos || !isWordChar(code[qualifier])) return true;  // ::open(
    std::size_t word = qualifier;
    while (word > 0 && isWordChar(code[word - 1])) --word;
    const std::string scope = code.substr(word, qualifier + 1 - word);
    return scope == "std" || callFollows(scope);  // std::system(, return ::open(; not Table::open(
  }
  if (before == std::string::npos) return true;
  const char c = code[before];
  if (c == '.' || c == '>') return false;  // a member (".", "->"), or a declaration of a template's type
  if (c == '&' || c == '*') {
    const std::size_t type = lastBefore(code, before);
    return !(type != std::string::npos && (isWordChar(code[type]) || code[type] == '>'));
  }
  if (!isWordChar(c)) return true;
  std::size_t word = before;
  while (word > 0 && isWordChar(code[word - 1])) --word;
  const std::string previous = code.substr(word, before + 1 - word);
  // A word before the name is the type of a declaration, but for these.
  return callFollows(previous);
}

// The arguments of the call whose "(" stands at `paren`, trimmed.
std::vector<std::string> argumentsAt(const std::string& code, std::size_t paren) {
  std::vector<std::string> args(1);
  int depth = 0;
  for (std::size_t i = paren + 1; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '(' || c == '[' || c == '{') ++depth;
    if ((c == ')' || c == ']' || c == '}') && depth-- == 0) break;
    if (c == ',' && depth == 0) {
      args.emplace_back();
    } else if (!(std::isspace(static_cast<unsigned char>(c)) && args.back().empty())) {
      args.back() += c;
    }
  }
  for (std::string& a : args)
    while (!a.empty() && std::isspace(static_cast<unsigned char>(a.back()))) a.pop_back();
  return args;
}

// The POSIX open: a path and flags at least. A function of the program
// named open takes other arguments: one (`open(path)`), or a truth value
// where the flags would stand (`open(path, false)`).
bool posixOpen(const std::string& code, std::size_t at, std::size_t length) {
  if (!libraryCall(code, at, length)) return false;
  const std::vector<std::string> args = argumentsAt(code, code.find('(', at));
  return args.size() >= 2 && args[1] != "true" && args[1] != "false";
}

// A Qt class that reads or writes a file built from a name: given
// arguments that are neither a size nor a pixel format.
bool givenAName(const std::string& code, std::size_t at, std::size_t length) {
  const std::size_t open = at + length - 1;
  const std::size_t close = code.find_first_of(")};", open + 1);
  if (close == std::string::npos || code[close] == ';') return false;
  const std::string args = code.substr(open + 1, close - open - 1);
  const std::size_t first = args.find_first_not_of(" \t\r\n");
  if (first == std::string::npos || std::isdigit(static_cast<unsigned char>(args[first]))) return false;
  for (const char* notAName : {"Format_", "size", "Size", "width", "height"})
    if (args.find(notAName) != std::string::npos) return false;
  return true;
}

// The ways of opening, running, loading or handing over a file by name,
// each with the words that find it (one stands in every match).
struct OpeningKind {
  const char* name;
  std::regex found;
  std::vector<std::string> words;
  Accept accept = nullptr;
};

const std::vector<OpeningKind>& openingKinds() {
  static const std::vector<OpeningKind> kinds = {
      {"POSIX open", std::regex(R"((::\s*)?\b(open|open64|openat|openat64|openat2)\s*\()"), {"open"}, posixOpen},
      {"creat/mkstemp", std::regex(R"(\b(creat|creat64|mkstemp|mkstemp64|mkostemp|mkstemps|mkostemps)\s*\()"),
       {"creat", "mkstemp", "mkostemp"}},
      {"C stream", std::regex(R"(\b(fopen|fopen64|freopen|freopen64)\s*\()"), {"fopen"}},
      {"C++ file stream", std::regex(R"(\b(basic_)?[iow]?fstream\b|\b(basic_)?w?filebuf\b)"), {"fstream", "filebuf"}},
      {"file copy",
       std::regex(R"(\b(copy_file|copy_symlink)\s*\(|\b(filesystem|fs)\s*::\s*copy\s*\()"), {"copy"}},
      {"QFile", std::regex(R"(\bQFile\b(?!\s*::\s*(encodeName|decodeName)\b))"), {"QFile"}},
      {"Qt file classes",
       std::regex(R"(\b(QSaveFile|QTemporaryFile|QLockFile|QImageWriter|QImageReader|QTextDocumentWriter|QSvgGenerator|QPdfWriter)\b)"),
       {"QSaveFile", "QTemporaryFile", "QLockFile", "QImageWriter", "QImageReader", "QTextDocumentWriter",
        "QSvgGenerator", "QPdfWriter"}},
      {"Qt class given a file name",
       std::regex(R"(\b(QImage|QPixmap|QBitmap|QIcon|QMovie|QPicture|QSettings)\b\s*(\w+\s*)?[({])"),
       {"QImage", "QPixmap", "QBitmap", "QIcon", "QMovie", "QPicture", "QSettings"}, givenAName},
      {"Qt writer given a file name",
       std::regex(R"(\bsetOutputFileName\s*\(|\.(save|load)\s*\(\s*(QString|QStringLiteral|QFile|u8)\b)"),
       {"setOutputFileName", "save", "load"}},
      {"Qt rename by name", std::regex(R"(\bQDir\b[^;{}]*\b(rename|remove|removeRecursively)\s*\(|(\.|->)\s*rename\s*\()"),
       {"rename", "remove"}},
      {"starting a program",
       std::regex(R"(\bQProcess\b|(::\s*)?\b(popen|system|execl|execlp|execle|execv|execvp|execvpe|execve|execveat|fexecve|posix_spawn|posix_spawnp)\s*\()"),
       {"QProcess", "popen", "system", "exec", "posix_spawn"},
       [](const std::string& code, std::size_t at, std::size_t length) {
         return code.compare(at, 8, "QProcess") == 0 || libraryCall(code, at, length);
       }},
      {"loading a library", std::regex(R"(\b(QLibrary|QPluginLoader)\b|\b(dlopen|dlmopen)\s*\()"),
       {"QLibrary", "QPluginLoader", "dlopen", "dlmopen"}},
      {"handing a file to the desktop", std::regex(R"(\bQDesktopServices\b)"), {"QDesktopServices"}},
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
      {"shell/ui/menu_form.cpp", "starting a program",
       "starts the wells program only by the path its command found to be the user's or the administrator's "
       "alone (TrustedFile in FormMenuCommands::Studnie_typowe1Click)"},
      {"shell/ui/menu_form.cpp", "handing a file to the desktop",
       "hands over the instructions folder only once its command found it to be the user's or the "
       "administrator's alone (TrustedFile in FormMenuCommands::Instrukcje2Click), and the maker's pages, web "
       "addresses only (MakerSiteAddress)"},
      {"shell/ui/program_wiring.cpp", "handing a file to the desktop",
       "the database settings video, handed over only once ShowDatabaseError found it to be the user's or the "
       "administrator's alone (TrustedFile)"},
      {"shell/ui/environment_panels.cpp", "handing a file to the desktop",
       "the maker's web site, a web address only (MakerSiteAddress)"},
      {"shell/ui/main_window.cpp", "handing a file to the desktop", "the maker's web site, a fixed web address"},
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
      // A macro's body is code: what it opens is opened where it is used.
      const std::size_t word = out.find_first_not_of(" \t", i + 1);
      if (word != std::string::npos && out.compare(word, 6, "define") == 0) {
        for (std::size_t k = i; k < word + 6; ++k) out[k] = ' ';
        i = word + 5;
        continue;
      }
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

// One opening found: its kind, the line it starts on, and that line.
struct Finding {
  std::string kind;
  int line;
  std::string text;
};

// Every opening in `code` (the code of one source, codeOf). A call may be
// split over lines: each occurrence of a kind's word is matched within its
// statement (from the last ';', '{' or '}' before it to the next ';' or '{'
// after it, a few hundred characters at most each way).
std::vector<Finding> findOpenings(const std::string& code) {
  constexpr std::size_t kReach = 400;
  std::vector<Finding> found;
  std::set<std::pair<std::string, std::size_t>> seen;
  for (const OpeningKind& k : openingKinds()) {
    for (const std::string& w : k.words) {
      for (std::size_t p = code.find(w); p != std::string::npos; p = code.find(w, p + 1)) {
        const std::size_t floor = p > kReach ? p - kReach : 0;
        std::size_t from = code.find_last_of(";{}", p);
        from = from == std::string::npos || from < floor ? floor : from + 1;
        std::size_t to = code.find_first_of(";{", p + w.size());
        to = std::min({to == std::string::npos ? code.size() : to + 1, p + w.size() + kReach, code.size()});
        const std::string window = code.substr(from, to - from);
        for (auto m = std::sregex_iterator(window.begin(), window.end(), k.found); m != std::sregex_iterator(); ++m) {
          const std::size_t at = from + static_cast<std::size_t>(m->position());
          const std::size_t length = static_cast<std::size_t>(m->length());
          if (at > p || at + length < p + w.size()) continue;  // another word's match
          if (k.accept && !k.accept(code, at, length)) continue;
          if (!seen.insert({k.name, at}).second) continue;
          const std::size_t lineStart = code.rfind('\n', at) == std::string::npos ? 0 : code.rfind('\n', at) + 1;
          const std::size_t lineEnd = std::min(code.find('\n', at), code.size());
          found.push_back({k.name, static_cast<int>(std::count(code.begin(), code.begin() + at, '\n')) + 1,
                           code.substr(lineStart, lineEnd - lineStart)});
        }
      }
    }
  }
  return found;
}

// The sources read: every C and C++ source and header spelling.
bool isSource(const fs::path& file) {
  static const std::set<std::string> extensions = {".cpp", ".cc", ".cxx", ".c",   ".h",   ".hh",
                                                   ".hpp", ".hxx", ".inl", ".ipp", ".tpp", ".ixx"};
  return extensions.count(file.extension().string()) != 0;
}

// Every opening in the sources under `root`, but the files of `door`; each
// named "file:line (kind): text", and counted in `files`.
struct TreeFinding {
  std::string file;  // relative to the root
  Finding finding;
};
std::vector<TreeFinding> scanTree(const fs::path& root, const std::set<std::string>& door, int& files) {
  std::vector<TreeFinding> out;
  files = 0;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file() || !isSource(e.path())) continue;
    const std::string rel = e.path().lexically_relative(root).generic_string();
    ++files;
    if (door.count(rel)) continue;
    std::ifstream in(e.path(), std::ios::binary);
    for (Finding& f : findOpenings(codeOf({std::istreambuf_iterator<char>(in), {}}))) out.push_back({rel, f});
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

// The kinds found in one piece of code.
std::set<std::string> kindsIn(const std::string& text) {
  std::set<std::string> kinds;
  for (const Finding& f : findOpenings(codeOf(text))) kinds.insert(f.kind);
  return kinds;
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
      {"bool open(const std::string& path, int flags);", nullptr},
      {"bool Table::open(const std::string& path, int flags) {", nullptr},
      {"static std::unique_ptr<Table> open(const std::string& path, bool readOnly);", nullptr},
      {"if (!open(tablePath)) return false;", nullptr},
      {"auto table = open(path, false);", nullptr},
      {"dataset.open();", nullptr},
      {"file->open(QIODevice::ReadOnly);", nullptr},
      {"painter.save();", nullptr},
      {"const int fd = db::OpenFileAtName(path, db::AtName::Keep);", nullptr},
      {"std::copy(from.begin(), from.end(), out);", nullptr},
      {"QImage image(width, height, QImage::Format_ARGB32);", nullptr},
      {"QPixmap picture(40, 28);", nullptr},
      {"if (openUrl) openUrl(url);", nullptr},
      {"const QString texts = QLibraryInfo::path(QLibraryInfo::TranslationsPath);", nullptr},
      {"const bool local = item.system(kind);", nullptr},
  };
  for (const Case& c : cases) {
    const std::set<std::string> found = kindsIn(c.code);
    if (c.kind) {
      EXPECT_EQ(found, std::set<std::string>{c.kind}) << c.code;
    } else {
      EXPECT_TRUE(found.empty()) << c.code;
    }
  }
}

// Each way of opening, starting, loading or handing over a file in a source
// tree of its own: the spelling is found, in the file it stands in, on the
// line it starts on.
TEST(OneDoorForFiles, EverySpellingIsFoundInASourceTree) {
  struct Case {
    const char* name;
    const char* file;
    const char* code;
    const char* kind;
    int line;
  };
  const Case cases[] = {
      {"a call split over two lines", "split.cpp",
       "void f(const std::string& path) {\n  const int fd = open(path.c_str(),\n                     O_WRONLY | O_CREAT, "
       "0644);\n}\n",
       "POSIX open", 2},
      {"the flags in a variable", "flags.cpp",
       "int f(const char* path) {\n  const int flags = O_RDONLY | O_CLOEXEC;\n  return open(path, flags);\n}\n",
       "POSIX open", 3},
      {"open64", "open64.cpp", "int fd = open64(name, flags);\n", "POSIX open", 1},
      {"fopen64", "fopen64.cpp", "std::FILE* f = fopen64(name, mode);\n", "C stream", 1},
      {"std::filebuf::open", "filebuf.cpp", "void f() {\n  std::filebuf buffer;\n  buffer.open(path, std::ios::in);\n}\n",
       "C++ file stream", 2},
      {"std::filesystem::copy", "copy.cpp",
       "void f() {\n  std::filesystem::copy(from, to, std::filesystem::copy_options::overwrite_existing);\n}\n",
       "file copy", 2},
      {"QImage given a name", "image.cpp", "QImage picture(QString::fromStdString(path));\n",
       "Qt class given a file name", 1},
      {"QPixmap given a name", "pixmap.cpp", "const QPixmap symbol = QPixmap(name);\n", "Qt class given a file name", 1},
      {"QSettings given a name", "settings.cpp", "QSettings settings(file, QSettings::IniFormat);\n",
       "Qt class given a file name", 1},
      {"QDir::rename", "rename.cpp", "void f() {\n  QDir(folder)\n      .rename(from, to);\n}\n", "Qt rename by name", 2},
      {"popen", "popen.cpp", "FILE* pipe = popen(command.c_str(), \"r\");\n", "starting a program", 1},
      {"system", "system.cpp", "void f() { std::system(command.c_str()); }\n", "starting a program", 1},
      {"execv", "execv.cpp", "void f() {\n  execv(program, arguments);\n}\n", "starting a program", 2},
      {"execlp", "execlp.cpp", "::execlp(\"sh\", \"sh\", \"-c\", command, nullptr);\n", "starting a program", 1},
      {"posix_spawn", "spawn.cpp", "posix_spawn(&pid, program, nullptr, nullptr, argv, environ);\n",
       "starting a program", 1},
      {"QProcess::startDetached", "detached.cpp", "QProcess::startDetached(program, {});\n", "starting a program", 1},
      {"QProcess::start", "start.cpp", "void f() {\n  QProcess process;\n  process.start(program, arguments);\n}\n",
       "starting a program", 2},
      {"QProcess::execute", "execute.cpp", "const int code = QProcess::execute(program, arguments);\n",
       "starting a program", 1},
      {"dlopen", "dlopen.cpp", "void* module = dlopen(path.c_str(), RTLD_NOW);\n", "loading a library", 1},
      {"QLibrary", "library.cpp", "void f() {\n  QLibrary module(file);\n  module.load();\n}\n", "loading a library", 2},
      {"QDesktopServices::openUrl", "desktop.cpp", "QDesktopServices::openUrl(QUrl::fromLocalFile(file));\n",
       "handing a file to the desktop", 1},
      {"a helper in a .hpp file", "helper.hpp",
       "#pragma once\ninline int openForReading(const char* p) { return ::open(p, O_RDONLY); }\n", "POSIX open", 2},
      {"an open inside a macro", "macro.cpp",
       "#include <fcntl.h>\n#define OPEN_FOR_READING(p) open(p, O_RDONLY)\nint fd = OPEN_FOR_READING(name);\n",
       "POSIX open", 2},
  };
  std::string pattern = (fs::temp_directory_path() / "one-door-XXXXXX").string();
  ASSERT_TRUE(::mkdtemp(pattern.data()));
  const fs::path root = pattern;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path tree = root / c.name;
    fs::create_directories(tree / "sub");
    std::ofstream(tree / "sub" / c.file) << c.code;
    int files = 0;
    const std::vector<TreeFinding> found = scanTree(tree, {}, files);
    EXPECT_EQ(files, 1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].file, std::string("sub/") + c.file);
    EXPECT_EQ(found[0].finding.kind, c.kind);
    EXPECT_EQ(found[0].finding.line, c.line);
  }
  std::error_code ec;
  fs::remove_all(root, ec);
}

TEST(OneDoorForFiles, NoSourceOpensAFileOutsideTheDoorAndItsListedPlaces) {
  const fs::path src = fs::path(PROFILE_SOURCE_DIR) / "src";
  ASSERT_TRUE(fs::is_directory(src)) << src;
  const std::set<std::string> door = {"platform/db/file_at_name.cpp", "platform/db/file_at_name.h",
                                      "platform/db/trusted_file.cpp", "platform/db/trusted_file.h"};
  std::map<std::pair<std::string, std::string>, int> listedFound;
  for (const SafePlace& p : safePlaces()) listedFound[{p.file, p.kind}] = 0;
  int files = 0;
  for (const TreeFinding& f : scanTree(src, door, files)) {
    const auto listed = listedFound.find({f.file, f.finding.kind});
    if (listed != listedFound.end())
      ++listed->second;
    else
      ADD_FAILURE() << "a file opened outside the door: " << f.file << ":" << f.finding.line << " ("
                    << f.finding.kind << "): " << f.finding.text;
  }
  EXPECT_GT(files, 100);
  for (const auto& [place, count] : listedFound)
    EXPECT_GT(count, 0) << place.first << " (" << place.second << ") is listed as safe but opens nothing that way";
}

}  // namespace
}  // namespace dbtest
