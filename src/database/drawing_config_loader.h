#pragma once
// Loading a set of drawing-configuration rows into the DrawingConfig tables.
// A set is 29 records of the N0..N40 layout in table order: the first is
// row 0, the header, the next 28 are rows 1..28. The loaders read the rows
// through a cursor, so the same code serves the project's rows in
// "Baza11.db", another project's rows while several projects are drawn, and
// the defaults of a network kind in "CONFIG1.DB".

#include <optional>
#include <string_view>

#include "database/drawing_config.h"
#include "platform/db/value.h"

namespace database {

// The rows of one configuration set, read one after the other.
class DrawingConfigCursor {
 public:
  virtual ~DrawingConfigCursor() = default;
  // Reads the rows from disk again: another cursor may have written them.
  virtual void Reread() = 0;
  virtual void First() = 0;
  virtual void Next() = 0;
  virtual bool AtEnd() const = 0;
  // A field of the current row by its stored name, "N0".."N40".
  virtual db::Value Field(std::string_view name) const = 0;
};

// The defaults table, whose sets are told apart by the network kind in N0.
class NetworkKindConfigCursor : public DrawingConfigCursor {
 public:
  // Limits the rows to one kind ("N0 = " and the kind); the limit stays on.
  virtual void FilterOnNetworkKind(int kind) = 0;
};

// The current project's configuration. Text heights and width factors are
// rounded to 0.01 (halves to even); a width factor of 0 or less becomes 0.8.
// A set that ends early resets the entries of its missing rows. Option word
// 11 keeps only bits 0-3 and 7 of the stored word afterwards (the stored row
// keeps the others); the slope rounding "Zaokrąglony do 0.1%" (bit 11) keeps
// the value it had in memory, so a switch the user set in this run stays on
// for the computations that reload before they run.
void LoadDrawingConfig(DrawingConfigCursor& rows, DrawingConfig& config);

// Another project's layers and styles while several projects are drawn one
// after the other. Heights as stored; when the drawing runs at 1 : 1000 or
// 1 : 1 the plan heights are divided by the plan view's scale factor, given
// here (a factor of 0 or less divides nothing). Width factors as in
// LoadDrawingConfig. Missing rows keep what the tables held. Option word 11
// keeps bits 0-3.
void LoadDrawingLayers(DrawingConfigCursor& rows, DrawingConfig& config,
                       std::optional<double> planHeightDivisor);

// The defaults of network kind 1..4: every value as stored, a width factor
// of 0 included. Missing rows keep what the tables held; option word 11
// keeps bits 0-3. The cursor stays filtered on the kind.
void LoadDrawingConfigFromWork(NetworkKindConfigCursor& rows, int networkKind,
                               DrawingConfig& config);

}  // namespace database
