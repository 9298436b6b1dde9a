/*
 * Turns a segment's designation into pipe sizes and its description line. The designation gives a
 * diameter and also serves as the key for a lookup that fills the vocabulary's segment copy; a
 * configured outer size found there takes precedence over sizes derived from the wall factors. The
 * description line is built last, once per level, because it may clear text in that same copy.
 */
#include "computation/segment_sizes.h"

#include <cmath>

#include "database/labels.h"
#include "database/number_text.h"
#include "computation/option_bits.h"
#include "computation/win1250_chars.h"
#include "platform/text/codepage.h"

namespace computation {

namespace {

bool contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

// A configured size in millimetres as metres; `fallback` when it does not
// read above 0.
double configuredMetres(const std::string& text, double fallback) {
  // The sign is dropped, so a text reading as -160 gives 0.16; zero takes the fallback.
  const double v = std::fabs(database::ParseFloatText(text));
  return v > 0.0 ? v / 1000.0 : fallback;
}

}  // namespace

double InnerDiameterFromDesignation(std::string_view designation) {
  const std::string n = database::StripLabelPrefix(designation);
  const double v = std::fabs(database::ParseFloatText(n));
  if (!contains(n, "m") && !contains(n, "M") && v > 10.0) return v / 1000.0;
  if (contains(n, "mm")) return v / 1000.0;
  return v;
}

std::string DisplayDesignation(std::string_view designation) {
  // The unit test runs first, so a designation holding "m" is not parsed here and cannot raise the
  // conversion error.
  if (!contains(designation, "m") && database::ParseFloatText(designation) > 0.0)
    return std::string(kDiameterSign) + std::string(designation);
  return std::string(designation);
}

std::string SegmentDescriptionLine2(std::string_view entry, DescriptionLevel level, std::string_view designation,
                                    const SegmentLineContext& ctx) {
  std::string line;
  switch (ClassifyDescriptionEntry(entry)) {
    case DescriptionEntryKind::None:
      // Clears through the pointer into the caller's vocabulary, so the text is also gone for the
      // levels built after this one.
      if (ctx.segmentConfig) ctx.segmentConfig->opis1.clear();
      return "";
    case DescriptionEntryKind::Individual:
      if (ctx.segmentConfig) ctx.segmentConfig->opis1.clear();
      line = AbbreviateDescription(entry, level, ctx.projectWersja);
      break;
    case DescriptionEntryKind::Automatic:
    case DescriptionEntryKind::AutomaticPlus: {
      // Configured text replaces the designation. Without it, "DN200" with an entry "+x" gives
      // "DN200 " followed by the abbreviated suffix.
      const std::string configured = ctx.segmentConfig ? ctx.segmentConfig->opis1 : std::string();
      line = !configured.empty() ? configured : database::SeparatorToDot(designation, ctx.decimalSeparator);
      if (!entry.empty() && entry.front() == '+')
        line += " " + AbbreviateDescription(DescriptionEntrySuffix(entry), level, ctx.projectWersja);
      break;
    }
  }
  // Done last so that the capitals also cover an appended suffix.
  if (option::isSet(ctx.optionFlags, option::CB2704)) line = text::upperWin1250(line);
  return line;
}

SegmentSizes BuildSegmentSizes(const SegmentSizeInputs& in, DescriptionVocabulary& vocabulary,
                               ConfiguredDescriptionSource& rows, std::span<const std::int32_t> optionFlags,
                               std::int32_t projectWersja, char decimalSeparator) {
  // Designation and diameter.
  std::string d0(in.odnEntry);
  if (!d0.empty() && d0.front() == '#') d0 = midChars(d0, 1, 15);
  if (d0.empty() && in.pz > 0) d0 = std::string(in.profileDn);
  // Read before the lookup, so a designation that does not parse throws while the vocabulary is
  // still unchanged.
  const double c = InnerDiameterFromDesignation(d0);
  vocabulary.ApplySegmentDescription(rows, text::upperAscii(d0));

  SegmentSizes out;
  const DescriptionConfigTexts& cfg = vocabulary.segmentConfig;
  // Tests the raw entry, not d0, which may already hold the profile's size. Without a joined
  // branch the size optionals stay empty.
  if (in.odnEntry.empty() && in.obiekt <= 0) {
    // The start node takes no size of its own; a joined branch keeps the one
    // its receiving route gave it.
    if (in.joinedBranch) {
      out.orc1 = in.orc1;
      out.orc2 = in.orc2;
      out.orc3 = in.orc3;
      out.orc4 = in.orc4;
      out.odn = in.odn;
    }
  } else if (!cfg.rc1.empty()) {
    const double outer = configuredMetres(cfg.rc1, 0.0);
    // The default wall inverts the sewer proportions, outer = 1.1 x inner and wall = inner / 20:
    // an outer 0.16 gives a wall of about 0.0073 and an inner diameter of about 0.1455.
    const double wall = configuredMetres(cfg.rc2, outer / 1.1 / 20.0);
    const double height = configuredMetres(cfg.rc3, outer);
    out.orc1 = outer;
    out.orc2 = wall;
    out.orc3 = height;
    out.orc4 = height;
    out.odn = outer - 2.0 * wall;
  } else {
    const double e = in.sewer ? kSewerWallFactor : kPressureWallFactor;
    // For c = 0.2 a sewer gets outer 0.22 and wall 0.01, a pressure pipe 0.21 and 0.005.
    out.orc1 = c * (1.0 + 2.0 * e);
    out.orc2 = c * e;
    const std::size_t slash = d0.find('/');
    if (slash == std::string::npos) {
      out.orc3 = out.orc1;
      out.orc4 = option::isSet(optionFlags, option::CB2103) ? *out.orc1 : c;
    } else {
      // The part after the slash is the height: "900" becomes 0.9, and a height below the diameter
      // is raised to it.
      double h = database::ParseFloatText(midChars(std::string_view(d0).substr(slash + 1), 0, 10));
      if (h > 10.0) h /= 1000.0;
      if (h < c) h = c;
      out.orc3 = h;
      out.orc4 = h;
    }
    out.odn = c;
  }
  out.dy = out.odn;
  // Taken from the designation, so it is set even when the start node's sizes stay empty.
  out.m10 = static_cast<std::int32_t>(database::Round(c * 1000.0));

  // Line 2.
  const std::string display = DisplayDesignation(d0);
  const SegmentLineContext ctx{&vocabulary.segmentConfig, optionFlags, projectWersja, decimalSeparator};
  for (DescriptionLevel level : kDescriptionLevels)
    out.line2[static_cast<std::size_t>(level)] = SegmentDescriptionLine2(in.ozn2Entry, level, display, ctx);
  return out;
}

}  // namespace computation
