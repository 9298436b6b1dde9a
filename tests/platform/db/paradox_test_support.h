#pragma once
// Helpers of the Paradox file tests: a temporary folder, comparison of
// records, and reading a table with pxlib (the independent reader).

// pxlib's header has no C++ linkage block of its own.
extern "C" {
#include <paradox.h>
}

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/db/table_file.h"
#include "platform/text/codepage.h"

namespace db {
// Lets GoogleTest print values in failure messages.
inline void PrintTo(const Value& v, std::ostream* os);
}  // namespace db

namespace paradox_test {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "paradox-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline std::string describe(const db::Value& v) {
  if (v.isEmpty()) return "<empty>";
  if (v.isInteger()) return std::to_string(v.asIntegerRaw());
  if (v.isNumber()) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%a", v.asNumberRaw());
    return buf;
  }
  return "\"" + v.asTextRaw() + "\"";
}

// Field-by-field comparison that names the first difference.
}  // namespace paradox_test

inline void db::PrintTo(const db::Value& v, std::ostream* os) { *os << paradox_test::describe(v); }

namespace paradox_test {

inline ::testing::AssertionResult sameRecords(const std::vector<db::Record>& expected,
                                              const std::vector<db::Record>& actual,
                                              const db::TableSchema& schema) {
  if (expected.size() != actual.size())
    return ::testing::AssertionFailure() << "record count " << actual.size() << ", expected " << expected.size();
  for (std::size_t r = 0; r < expected.size(); ++r) {
    if (expected[r].size() != actual[r].size())
      return ::testing::AssertionFailure() << "record " << r << " has " << actual[r].size() << " fields";
    for (std::size_t f = 0; f < expected[r].size(); ++f)
      if (!(expected[r][f] == actual[r][f]))
        return ::testing::AssertionFailure() << "record " << r << " field " << schema.fields[f].name << ": got "
                                             << describe(actual[r][f]) << ", expected " << describe(expected[r][f]);
  }
  return ::testing::AssertionSuccess();
}

inline std::vector<db::Record> valuesOf(const std::vector<std::pair<db::RowHandle, db::Record>>& rows) {
  std::vector<db::Record> out;
  for (const auto& r : rows) out.push_back(r.second);
  return out;
}

inline std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The bytes of a table file with the header's update time (seconds of the last
// write) blanked, so two files written the same way compare equal even when a
// second boundary fell between their writes.
inline std::string readBytesWithoutUpdateTime(const std::string& path) {
  std::string bytes = readBytes(path);
  if (bytes.size() >= 0x64) bytes.replace(0x60, 4, 4, '\0');
  return bytes;
}

// Overwrites a file in place and cuts it to size (truncating to zero first
// would make some file systems flush the file on close, slowing the tests).
inline void writeBytes(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
  ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(bytes.size())), 0);
  ::close(fd);
}

// pxlib's complaints while reading, collected for the test to check.
struct PxlibLog {
  std::vector<std::string> errors;
};

inline void pxlibError(pxdoc_t*, int type, const char* msg, void* data) {
  // Warnings are notes, except the one on index levels that disagree.
  if (type == PX_Warning && !(msg && std::strstr(msg, "level"))) return;
  static_cast<PxlibLog*>(data)->errors.emplace_back(msg ? msg : "?");
}

// Reads a value the way pxlib decodes it, in the terms of db::Value.
inline db::Value pxlibValue(pxdoc_t* doc, const pxfield_t& f, char* data) {
  switch (f.px_ftype) {
    case pxfAlpha: {
      char* s = nullptr;
      if (PX_get_data_alpha(doc, data, f.px_flen, &s) <= 0 || !s) return db::Value();
      db::Value v = db::Value::text(text::fromWin1250(s));
      doc->free(doc, s);
      return v;
    }
    case pxfLong:
    case pxfAutoInc:
    case pxfDate:
    case pxfTime: {
      // pxlib tests a 4-byte field for zero through a long (8 bytes here),
      // so an empty field is recognised before asking it.
      if (std::memcmp(data, "\0\0\0\0", 4) == 0) return db::Value();
      long v = 0;
      return PX_get_data_long(doc, data, 4, &v) > 0 ? db::Value::integer(v) : db::Value();
    }
    case pxfShort: {
      short v = 0;
      return PX_get_data_short(doc, data, 2, &v) > 0 ? db::Value::integer(v) : db::Value();
    }
    case pxfLogical: {
      char v = 0;
      return PX_get_data_byte(doc, data, 1, &v) > 0 ? db::Value::integer(v) : db::Value();
    }
    case pxfNumber:
    case pxfCurrency:
    case pxfTimestamp: {
      double v = 0;
      return PX_get_data_double(doc, data, 8, &v) > 0 ? db::Value::number(v) : db::Value();
    }
    case pxfBCD: {
      char* s = nullptr;
      if (PX_get_data_bcd(doc, reinterpret_cast<unsigned char*>(data), f.px_fdc, &s) <= 0 || !s)
        return db::Value();
      std::string t(s);
      doc->free(doc, s);
      for (char& c : t)
        if (c == ',') c = '.';
      return db::Value::number(std::strtod(t.c_str(), nullptr));
    }
    default:
      return db::Value::text("<unsupported>");
  }
}

struct PxlibTable {
  std::vector<db::Record> records;
  std::vector<std::string> names;
  std::vector<int> types;
  int keyFields = 0;
  int fileType = -1;
  PxlibLog log;
};

inline PxlibTable readWithPxlib(const std::string& path) {
  PxlibTable t;
  pxdoc_t* doc = PX_new3(pxlibError, nullptr, nullptr, nullptr, &t.log);
  if (PX_open_file(doc, path.c_str()) < 0) {
    t.log.errors.push_back("open failed");
    PX_delete(doc);
    return t;
  }
  const int n = PX_get_num_fields(doc);
  pxfield_t* fields = PX_get_fields(doc);
  for (int i = 0; i < n; ++i) {
    t.names.emplace_back(fields[i].px_fname);
    t.types.push_back(fields[i].px_ftype);
  }
  t.keyFields = doc->px_head->px_primarykeyfields;
  t.fileType = doc->px_head->px_filetype;
  std::vector<char> buf(static_cast<std::size_t>(PX_get_recordsize(doc)));
  for (int r = 0; r < PX_get_num_records(doc); ++r) {
    if (!PX_get_record(doc, r, buf.data())) {
      t.log.errors.push_back("record " + std::to_string(r) + " unreadable");
      break;
    }
    db::Record rec;
    int offset = 0;
    for (int i = 0; i < n; ++i) {
      rec.push_back(pxlibValue(doc, fields[i], buf.data() + offset));
      offset += fields[i].px_flen;
    }
    t.records.push_back(std::move(rec));
  }
  PX_close(doc);
  PX_delete(doc);
  return t;
}

}  // namespace paradox_test
