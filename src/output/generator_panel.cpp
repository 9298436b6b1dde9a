/*
 * Works out what the generator panel shows and stores, from plain values and without touching a
 * widget. The functions share no state: each takes the current choice or typed text and returns
 * the result for the caller to apply. The profile list goes round in a loop: an item is built as
 * padded text, its number is cut out again when chosen, and that number is appended to the list.
 */
#include "output/generator_panel.h"

#include <cmath>
#include <cstdlib>

#include "database/number_text.h"
#include "platform/text/codepage.h"

namespace output {

FormatControls FormatControlStates(DrawingFormat format, bool profileView) {
  FormatControls c;
  const bool scr = isScr(format);
  c.sectionMode = profileView && scr;
  c.hatchDensity = profileView && format == DrawingFormat::Scr1;
  c.hatchLayer = c.hatchDensity;
  c.version = format != DrawingFormat::Cdl;
  c.scriptCommands = scr;
  c.hatchedItem = format == DrawingFormat::Scr1;
  return c;
}

SectionMode SectionModeForFormat(DrawingFormat format, SectionMode stored) {
  if (format != DrawingFormat::Scr1 && stored == SectionMode::Hatched) return SectionMode::Filled;
  return stored;
}

ScaleCaption PlanScaleCaption(int viewScaleItem, PlanScale choice) {
  static const char* const denominators[] = {"100", "200", "250", "500", "1000", "2000", "5000", "10000"};
  const bool known = viewScaleItem >= 0 && viewScaleItem < 8;
  // An unknown item counts as 1 : 1000. With Scale1000, item 3 gives "Skala 1 :  500  =>  1 :
  // 1000" and shows the note; item 4 hides it.
  const bool at1000 = !known || viewScaleItem == 4;
  ScaleCaption c;
  c.text = std::string("Skala 1 :  ") + (known ? denominators[viewScaleItem] : "1000");
  switch (choice) {
    case PlanScale::Scale1000:
      if (at1000)
        c.text = "(zgodnie z DXF)";
      else
        c.text += "  =>  1 :  1000";
      c.noteVisible = !at1000;
      break;
    case PlanScale::Scale1:
      c.text += "  =>  1 : 1";
      c.noteVisible = true;
      break;
    case PlanScale::FromView: break;
  }
  return c;
}

// After a trailing "-" the number completes a range: "1-" and "5" give "1-5", while "1,3" and "5"
// give "1,3,5". Length is tested first, so TooLong wins over AlreadyListed.
ProfileListChange AppendProfileNumber(const std::string& list, const std::string& number) {
  std::string next;
  if (list.empty())
    next = number;
  else if (list.back() == '-')
    next = list + number;
  else
    next = list + "," + number;
  if (text::win1250Length(next) > kProfileListWidth) return {ProfileListOutcome::TooLong, list};
  const std::size_t comma = list.find(',');
  const std::string first = comma == std::string::npos ? std::string() : list.substr(0, comma);
  if (number == first || next.find("," + number + ",") != std::string::npos)
    return {ProfileListOutcome::AlreadyListed, list};
  return {ProfileListOutcome::Appended, next};
}

std::string ProfileNumberOfItem(std::string_view item) {
  const std::size_t blank = item.find(' ');
  return std::string(blank == std::string_view::npos ? item : item.substr(0, blank));
}

std::string ProfileListItem(std::int32_t number, std::string_view name) {
  std::string item = std::to_string(number);
  if (item.size() < 8) item.append(8 - item.size(), ' ');
  return item + std::string(name);
}

std::int32_t StoredLinetypeScale(std::string_view text) {
  const double v = std::abs(database::ParseFloatText(text)) * 100.0;
  // Converting such a value to a 32-bit integer would be undefined, so it is stored as 0. "-0.5"
  // gives 50.
  if (!std::isfinite(v) || v >= 2147483647.0) return 0;
  return static_cast<std::int32_t>(database::Round(v));
}

std::int32_t StoredSnapMode(std::string_view text) {
  const std::int64_t v = database::ParseSignedIntText(text);
  return static_cast<std::int32_t>(v < 0 ? -v : v);
}

}  // namespace output
