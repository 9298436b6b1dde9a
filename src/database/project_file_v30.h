#pragma once
// Project files of version 3.0: one table whose records carry the name of
// the old table they belong to in field 0 and that table's old fields by
// position after it. The reader converts every record into the working
// tables of the current layout; whatever type a field has in the file, it
// is read as the number or the text the conversion needs.

#include <cstdint>
#include <string>
#include <string_view>

#include "database/drawing_config.h"
#include "database/services/message_service.h"
#include "platform/db/dataset.h"

namespace database {

class TDM;
class TDP;

struct V3ReadContext {
  TDM& dm;
  TDP& dp;
  MessageService& messages;
  // A project's drawing rows are written from the defaults of its kind,
  // loaded here first.
  DrawingConfig& drawingConfig;
};

// Reads the whole file that `dm.Table32` is open on into the (empty)
// working tables; Table32 is closed at the end, also when the read fails.
void ReadProjectFileV3(V3ReadContext& ctx);

// ProjektyPom onto the project of that identifier (the current row first,
// then from the first row); the identifier is compared as the project
// table keeps it (15 characters).
bool FindProjectById(TDP& dp, std::string_view identifier);

// The option words set from the option text of a version 3.0 project.
// `levelReferenceAxis`: the project's N13 is positive.
void ApplyV3Options(OptionFlagTable& flags, std::string_view options, bool levelReferenceAxis);

// TrasaPom (route nodes) or TerenSpr (every route record) of the work
// profile onto the last record whose chainage in whole centimetres is not
// above the given one; false (on the first record, or on none) when every
// record lies beyond it.
bool LocateRoutePointAt(TDP& dp, double chainage);
bool LocateTerrainPointAt(TDP& dp, double chainage);

// One version 3.0 record: field 0 the section name, #1.. by position.
// A field the file lacks reads empty.
class V3Record {
 public:
  explicit V3Record(db::Dataset& table);
  std::string name() const { return text(0); }
  // The field as a text: a number as its shortest decimal text.
  std::string text(int i) const;
  // The field as a number: a text read tolerantly, 0 when it is no number.
  double number(int i) const;
  bool empty(int i) const;
  // A text read as a number: tolerant, 0 when it is no number.
  static double numberOfText(const std::string& s);

 private:
  db::Record values_;
};

namespace v3_text {
inline constexpr const char* Caption = "Uwaga !";
inline constexpr const char* Repeated = "Wykryto i pominięto powtórzony rekord w tabeli: ";
inline constexpr const char* Lost = "Wykryto i pominięto zagubiony rekord w tabeli: ";
}  // namespace v3_text

}  // namespace database
