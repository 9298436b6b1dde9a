// What a typed number may be: texts the fields cannot mean are refused with
// the engine's kind of error, before the field takes them.

#include <gtest/gtest.h>

#include <string>

#include "database/entry_rules.h"
#include "database/number_text.h"
#include "support/param_names.h"

namespace {

using database::CheckEntry;
using database::EntryKind;

// One typed text and the answer the check must give. The kind belongs to the case because each
// field has its own notation: an exponent passes as a Number in "1E-05" but is refused as a Level
// in "1e3".
struct EntryCase {
  EntryKind kind;
  const char* text;
  // The exact message expected. It quotes the entry with surrounding blanks trimmed, so a crossing
  // size of three blanks appears as ''.
  const char* refusal;  // nullptr: accepted
};

// The fixture holds no state, since a case is one CheckEntry call on its parameter.
class EntryCases : public ::testing::TestWithParam<EntryCase> {};

// Builds the test's name from kind, text and outcome. The text alone would not do: "abc", "0" and
// "1e300" each occur under two kinds, and GoogleTest requires unique names within a suite.
std::string CaseName(const EntryCase& c) {
  // The chain ends in "PipeSize", so a kind added to EntryKind without a branch here would be
  // reported under that name.
  const char* kind = c.kind == EntryKind::Level       ? "Level"
                     : c.kind == EntryKind::Distance  ? "Distance"
                     : c.kind == EntryKind::LevelText ? "LevelText"
                     : c.kind == EntryKind::SlopeText ? "SlopeText"
                     : c.kind == EntryKind::DropText  ? "DropText"
                     : c.kind == EntryKind::Number    ? "Number"
                     : c.kind == EntryKind::CrossingSize ? "CrossingSize"
                                                      : "PipeSize";
  return support::ParamName(kind, c.text, c.refusal ? "refused" : "accepted");
}

// Acceptance is silence, and refusal is a ConversionError carrying the message. An exception of
// another type is not caught here and so fails the test.
TEST_P(EntryCases, RefusesWhatTheFieldCannotMean) {
  const EntryCase& c = GetParam();
  if (!c.refusal) {
    EXPECT_NO_THROW(CheckEntry(c.kind, c.text)) << c.text;
    // Needed because an accepted case has no message: the code below would report a failure, and
    // its comparison needs a refusal that is not null.
    return;
  }
  try {
    CheckEntry(c.kind, c.text);
    // Reached only if nothing was thrown; without it a text wrongly accepted would pass the test.
    ADD_FAILURE() << "accepted: " << c.text;
  } catch (const database::ConversionError& e) {
    // The message is wrapped in a std::string so that characters are compared, not the addresses
    // of two char pointers.
    EXPECT_EQ(std::string(e.what()), c.refusal);
  }
}

// Limits are tested near the edge: -9999.99 passes as a level and 10000 fails, for the range ends
// at 9999.99. Both decimal signs pass, as in "0.45" and "-1,5". A bare pipe size may be
// millimetres or metres: "200" and "0.3" pass, while "20000" is 20 m and exceeds 10 m. The refusal
// depends on notation too: "1e300" as a pipe size gets the range message, a very long run of
// digits the floating point one. Empty text passes, and so do blanks as a slope, but blanks as a
// crossing size are refused.
INSTANTIATE_TEST_SUITE_P(
    Entries, EntryCases,
    ::testing::Values(
        // Slopes in percent, or a run arrow.
        EntryCase{EntryKind::SlopeText, "0.45", nullptr}, EntryCase{EntryKind::SlopeText, "-1,5", nullptr},
        EntryCase{EntryKind::SlopeText, "->", nullptr}, EntryCase{EntryKind::SlopeText, "<-", nullptr},
        EntryCase{EntryKind::SlopeText, "abc", "'abc' is not a valid floating point value"},
        EntryCase{EntryKind::SlopeText, "0.4.5", "'0.4.5' is not a valid floating point value"},
        EntryCase{EntryKind::SlopeText, "5000", "'5000' is not a valid slope (from -1000.00 to 1000.00 %)"},
        // Level entries: a number, or "@", "$", "#" and a number.
        EntryCase{EntryKind::LevelText, "100.5", nullptr}, EntryCase{EntryKind::LevelText, "@-2.5", nullptr},
        EntryCase{EntryKind::LevelText, "$95", nullptr}, EntryCase{EntryKind::LevelText, "#5", nullptr},
        EntryCase{EntryKind::LevelText, "@", nullptr}, EntryCase{EntryKind::LevelText, "-1,2", nullptr},
        EntryCase{EntryKind::LevelText, "abc", "'abc' is not a valid floating point value"},
        EntryCase{EntryKind::LevelText, "@x", "'@x' is not a valid floating point value"},
        EntryCase{EntryKind::LevelText, "99999",
                  "'99999' is not a valid level (from -9999.99 to 9999.99 m)"},
        // Levels typed into number fields.
        EntryCase{EntryKind::Level, "104.6", nullptr}, EntryCase{EntryKind::Level, "-9999.99", nullptr},
        EntryCase{EntryKind::Level, "999999999", "'999999999' is not a valid level (from -9999.99 to 9999.99 m)"},
        EntryCase{EntryKind::Level, "10000", "'10000' is not a valid level (from -9999.99 to 9999.99 m)"},
        EntryCase{EntryKind::Distance, "45", nullptr},
        EntryCase{EntryKind::Distance, "100000", "'100000' is not a valid distance (from -99999.99 to 99999.99 m)"},
        EntryCase{EntryKind::Distance, "4x", "'4x' is not a valid floating point value"},
        // Drops: the reference words the computation reads, or metres.
        EntryCase{EntryKind::DropText, "Dno", nullptr}, EntryCase{EntryKind::DropText, "Oś", nullptr},
        EntryCase{EntryKind::DropText, "Strop", nullptr}, EntryCase{EntryKind::DropText, "op", nullptr},
        EntryCase{EntryKind::DropText, "0.2", nullptr},
        EntryCase{EntryKind::DropText, "xyz", "'xyz' is not a valid floating point value"},
        EntryCase{EntryKind::DropText, "500", "'500' is not a valid drop (from -100.00 to 100.00 m)"},
        // Pipe sizes: millimetres, metres, width/height pairs, names.
        EntryCase{EntryKind::PipeSize, "200", nullptr}, EntryCase{EntryKind::PipeSize, "0.3", nullptr},
        EntryCase{EntryKind::PipeSize, "DN200", nullptr}, EntryCase{EntryKind::PipeSize, "300mm", nullptr},
        EntryCase{EntryKind::PipeSize, "1.5m", nullptr}, EntryCase{EntryKind::PipeSize, "600/1100", nullptr},
        EntryCase{EntryKind::PipeSize, "#160", nullptr},
        EntryCase{EntryKind::PipeSize, "-5", "'-5' is not a valid pipe size (above 0)"},
        EntryCase{EntryKind::PipeSize, "0", "'0' is not a valid pipe size (above 0)"},
        EntryCase{EntryKind::PipeSize, "DN-200", "'DN-200' is not a valid pipe size (above 0)"},
        EntryCase{EntryKind::PipeSize, "20000", "'20000' is not a valid pipe size (from 0.00 to 10.00 m)"},
        // Texts that read as numbers no pipe has are not taken for names.
        EntryCase{EntryKind::PipeSize, "NaN", "'NaN' is not a valid pipe size (from 0.00 to 10.00 m)"},
        EntryCase{EntryKind::PipeSize, "inf", "'inf' is not a valid pipe size (from 0.00 to 10.00 m)"},
        EntryCase{EntryKind::PipeSize, "1e300", "'1e300' is not a valid pipe size (from 0.00 to 10.00 m)"},
        EntryCase{EntryKind::PipeSize, "1e309", "'1e309' is not a valid pipe size (from 0.00 to 10.00 m)"},
        EntryCase{EntryKind::PipeSize, "1000000000000000000000",
                  "'1000000000000000000000' is not a valid floating point value"},
        // Digits beyond any number the program holds are no number.
        EntryCase{EntryKind::Distance, "10000000000000000000000",
                  "'10000000000000000000000' is not a valid floating point value"},
        EntryCase{EntryKind::Level, "1e3", "'1e3' is not a valid floating point value"},
        // Other number fields read their own notation, within what the program holds.
        EntryCase{EntryKind::Number, "12,5", nullptr}, EntryCase{EntryKind::Number, "1E-05", nullptr},
        EntryCase{EntryKind::Number, "1e300", "'1e300' is not a valid floating point value"},
        EntryCase{EntryKind::Number, "-1e13", "'-1e13' is not a valid floating point value"},
        EntryCase{EntryKind::Number, "inf", "'inf' is not a valid floating point value"},
        // A crossing's size: millimetres or metres, "z" in front for a casing;
        // blanks are no size.
        EntryCase{EntryKind::CrossingSize, "300", nullptr}, EntryCase{EntryKind::CrossingSize, "z 0.5", nullptr},
        EntryCase{EntryKind::CrossingSize, "   ", "'' is not a valid floating point value"},
        EntryCase{EntryKind::CrossingSize, "z", "'z' is not a valid floating point value"},
        EntryCase{EntryKind::CrossingSize, "0", "'0' is not a valid pipe size (above 0)"},
        EntryCase{EntryKind::CrossingSize, "", nullptr},
        // An empty text empties the field: always allowed.
        EntryCase{EntryKind::Level, "", nullptr}, EntryCase{EntryKind::SlopeText, "  ", nullptr}),
    support::NameBy(CaseName));

}  // namespace
