#pragma once
// The record layouts of the project tables, written out field by field for
// the tests and benchmarks of the Paradox file layer (the database subsystem
// has its own definitions; these are independent copies to test against).

#include <string>
#include <vector>

#include "platform/db/table_file.h"

namespace paradox_layouts {

inline db::FieldDef longField(const std::string& n) { return {n, db::FieldType::Long, 4}; }
inline db::FieldDef autoIncField(const std::string& n) { return {n, db::FieldType::AutoInc, 4}; }
inline db::FieldDef numberField(const std::string& n) { return {n, db::FieldType::Number, 8}; }
inline db::FieldDef alphaField(const std::string& n, int width) { return {n, db::FieldType::Alpha, width}; }

inline std::string n(int i) { return "N" + std::to_string(i); }

// Fields first..last of the pattern of N6..N40 (the common block), shifted by
// `shift` field numbers; N10 (shifted) is auto-increment when asked.
inline void appendPattern(std::vector<db::FieldDef>& out, int first, int last, int shift, bool autoIncNr) {
  for (int i = first; i <= last; ++i) {
    const std::string name = n(i + shift);
    if (i <= 7)
      out.push_back(longField(name));
    else if (i == 8)
      out.push_back(numberField(name));
    else if (i == 9)
      out.push_back(alphaField(name, 15));
    else if (i == 10)
      out.push_back(autoIncNr ? autoIncField(name) : longField(name));
    else if (i == 11)
      out.push_back(alphaField(name, 8));
    else if (i <= 26)
      out.push_back(numberField(name));
    else if (i <= 31)
      out.push_back(alphaField(name, 10));
    else if (i <= 36)
      out.push_back(alphaField(name, 15));
    else
      out.push_back(alphaField(name, 50));
  }
}

// N0..N40.
inline std::vector<db::FieldDef> commonBlock(bool autoIncNr) {
  std::vector<db::FieldDef> f;
  appendPattern(f, 0, 40, 0, autoIncNr);
  return f;
}

// N76..N138 of route and object records.
inline void appendDerived(std::vector<db::FieldDef>& f, int upTo) {
  auto add = [&](int i, db::FieldDef d) {
    if (i <= upTo) f.push_back(std::move(d));
  };
  for (int i = 76; i <= 81; ++i) add(i, numberField(n(i)));
  add(82, alphaField(n(82), 10));
  add(83, alphaField(n(83), 15));
  add(84, alphaField(n(84), 15));
  add(85, numberField(n(85)));
  add(86, numberField(n(86)));
  add(87, alphaField(n(87), 15));
  for (int i = 88; i <= 93; ++i) add(i, alphaField(n(i), 100));
  for (int i = 94; i <= 99; ++i) add(i, numberField(n(i)));
  add(100, alphaField(n(100), 10));
  add(101, alphaField(n(101), 15));
  add(102, alphaField(n(102), 15));
  add(103, numberField(n(103)));
  add(104, numberField(n(104)));
  add(105, alphaField(n(105), 15));
  for (int i = 106; i <= 111; ++i) add(i, alphaField(n(i), 100));
  for (int i = 112; i <= 125; ++i) add(i, numberField(n(i)));
  for (int i = 126; i <= 137; ++i) add(i, alphaField(n(i), 100));
  add(138, alphaField(n(138), 15));
}

inline db::TableSchema keyed(std::vector<db::FieldDef> fields, int keys) {
  db::TableSchema s;
  s.fields = std::move(fields);
  s.keyFieldCount = keys;
  return s;
}

// "Baza1.db": one row per project.
inline db::TableSchema projects() { return keyed(commonBlock(false), 1); }

// "Baza2.db": profiles, N0..N54.
inline db::TableSchema profiles() {
  auto f = commonBlock(true);
  for (int i = 41; i <= 46; ++i) f.push_back(numberField(n(i)));
  f.push_back(alphaField(n(47), 15));
  f.push_back(alphaField(n(48), 15));
  for (int i = 49; i <= 54; ++i) f.push_back(alphaField(n(i), 100));
  return keyed(std::move(f), 4);
}

// "Baza3.db": the route record, N0..N138, SK1..SK40, W1..W10, Sm1..Sm10,
// M1..M10 (about 4.4 KB).
inline db::TableSchema route() {
  auto f = commonBlock(true);
  appendPattern(f, 6, 40, 35, false);
  appendDerived(f, 138);
  for (int i = 1; i <= 10; ++i) f.push_back(alphaField("SK" + std::to_string(i), 10));
  for (int i = 11; i <= 40; ++i) f.push_back(numberField("SK" + std::to_string(i)));
  for (int i = 1; i <= 10; ++i) f.push_back(alphaField("W" + std::to_string(i), 15));
  for (int i = 1; i <= 10; ++i) f.push_back(alphaField("Sm" + std::to_string(i), 10));
  for (int i = 1; i <= 10; ++i) f.push_back(longField("M" + std::to_string(i)));
  return keyed(std::move(f), 7);
}

// "Baza4.db": objects, N0..N111; the record number completes the key.
inline db::TableSchema objects() {
  auto f = commonBlock(true);
  appendPattern(f, 6, 40, 35, false);
  appendDerived(f, 111);
  return keyed(std::move(f), 11);
}

// "BAZA5.DB": vertical descriptions, N0..N40, N43, N45, N76..N93.
inline db::TableSchema descriptions() {
  auto f = commonBlock(true);
  f.push_back(numberField(n(43)));
  f.push_back(longField(n(45)));
  appendDerived(f, 93);
  return keyed(std::move(f), 11);
}

// "Baza11.db": drawing configuration, N0..N40 with a plain N10.
inline db::TableSchema drawingConfig() { return keyed(commonBlock(false), 2); }

// "Baza12.db": description configuration; the record number completes the key.
inline db::TableSchema descriptionConfig() { return keyed(commonBlock(true), 11); }

// "Baza31.DB": the project-file container, "Tabela" and N0..N40, no key.
inline db::TableSchema container() {
  std::vector<db::FieldDef> f{alphaField("Tabela", 8)};
  auto common = commonBlock(false);
  f.insert(f.end(), common.begin(), common.end());
  return keyed(std::move(f), 0);
}

struct NamedLayout {
  const char* name;
  db::TableSchema (*schema)();
};

inline std::vector<NamedLayout> allLayouts() {
  return {{"Baza1", projects},        {"Baza2", profiles},          {"Baza3", route},
          {"Baza4", objects},         {"BAZA5", descriptions},      {"Baza11", drawingConfig},
          {"Baza12", descriptionConfig}, {"Baza31", container}};
}

}  // namespace paradox_layouts
