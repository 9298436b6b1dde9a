/*
 * Turns drawing colour numbers into screen colours and keeps them visible against the chosen
 * window colour. A number is looked up in a table whose entries are either a plain colour or a
 * marker, and a marker is resolved against the window only when the caller asks for it. Text
 * colours take a separate path that measures contrast with the background and shifts the colour
 * until it is sufficient. Nothing here holds state, so calls may come in any order.
 */
#include "windows/screen_colours.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace windows {

namespace {

// Markers of the entries that follow the window colour.
constexpr std::uint32_t kBlackEntry = 0x1000000;   // black, white on a black window
// The markers lie above 0xFFFFFF, so no plain 0xRRGGBB entry can be mistaken for one.
constexpr std::uint32_t kSilverEntry = 0x2000000;  // silver, black on a grey window
constexpr std::uint32_t kGreyEntry = 0x3000000;    // grey, silver on a black window
constexpr std::uint32_t K = kBlackEntry;

// Indexed by colour number: the first row holds 0..9, each following row ten more, and the last
// row 250..255. A dropped entry would still compile, shifting the later colours and leaving the
// final one 0.
constexpr std::array<std::uint32_t, 256> kColourMap = {
    kGreyEntry, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF, K, 0x808080, kSilverEntry,
    0xFF0000, 0xFF8000, 0x800000, 0x804040, 0x600000, 0x87400C, 0x40281E, 0x40281E, K, K,
    0xFF0080, 0xFF8080, 0x8C0000, 0x804040, 0x653232, 0x834141, 0x40281E, 0x40281E, K, K,
    0xFF8040, 0xFFA980, 0x934900, 0xA67555, 0x673425, 0x7B6037, 0x40281E, 0x40281E, K, K,
    0xFBB30B, 0xFED981, 0x866539, 0xA7833F, 0x665026, 0x775E2D, 0x3E391E, 0x3E391E, K, K,
    0xFFFF00, 0xFFFF80, 0x808040, 0x8C8342, 0x7D753C, 0x6F6735, 0x524B27, 0x524B27, K, K,
    0xB1FC03, 0xDAFE85, 0x739706, 0x7D8705, 0x656C04, 0x586002, 0x354E1F, 0x354E1F, K, K,
    0x00FF40, 0x80FF80, 0x5A9700, 0x5E8936, 0x345C23, 0x485B22, 0x1E501D, 0x1E501D, K, K,
    0x00FF00, 0x00FF40, 0x32A202, 0x528837, 0x008040, 0x4A6424, 0x1E501D, 0x1E501D, K, K,
    0x00FF40, 0x53FF7E, 0x009300, 0x00A653, 0x006C36, 0x006231, 0x1E501D, 0x1E501D, K, K,
    0x00FF40, 0x33FF99, 0x009300, 0x00A854, 0x008040, 0x007D3F, 0x1E501D, 0x1E501D, K, K,
    0x00FF80, 0x67FCBD, 0x348B4A, 0x36A367, 0x00773C, 0x006B49, 0x1E501D, 0x1E501D, K, K,
    0x33FFFF, 0x35FDBC, 0x368968, 0x478D8D, 0x326565, 0x366D6D, 0x1B5236, 0x1B5236, K, K,
    0x00FFFF, 0x80FFFF, 0x459AA0, 0x43969C, 0x007777, 0x387070, 0x1B5236, 0x1B5236, K, K,
    0x03A5FC, 0x04ECE0, 0x007297, 0x038F88, 0x24536F, 0x276476, 0x1B3454, 0x1B3454, K, K,
    0x0080C0, 0x84B0FB, 0x004F9D, 0x377688, 0x00366C, 0x2E5A5A, 0x1A2455, 0x1A2455, K, K,
    0x0000F4, 0x769AF8, 0x05209A, 0x3D6083, 0x003366, 0x204960, 0x1A2455, 0x1A2455, K, K,
    0x0000EA, 0x6A6AFF, 0x152988, 0x384B8B, 0x000066, 0x2B3868, 0x1A2455, 0x1A2455, K, K,
    0x005CB9, 0x958FC9, 0x003577, 0x54509A, 0x00005B, 0x3F2963, 0x1A2455, 0x1A2455, K, K,
    0x7500EA, 0xB76FFF, 0x440088, 0x603496, 0x36006C, 0x4F345F, 0x261C53, 0x261C53, K, K,
    0x9F50AB, 0xC08AC8, 0x5C0968, 0x7A3595, 0x4F2260, 0x602E7A, 0x3F1A55, 0x3F1A55, K, K,
    0xF000F0, 0xFF6FFF, 0x880088, 0x8E339B, 0x6C006C, 0x602D5B, 0x3F1A55, 0x3F1A55, K, K,
    0xE600A7, 0xFF59D1, 0x851867, 0x820082, 0x6B014F, 0x620062, 0x492538, 0x492538, K, K,
    0xF00078, 0xFB73BA, 0x800040, 0x941F6B, 0x6C0036, 0x681557, 0x492538, 0x492538, K, K,
    0xF00000, 0xFF79BC, 0x800040, 0x8C375E, 0x660033, 0x703838, 0x492538, 0x492538, K, K,
    0x1D1D1D, 0x252525, 0x363636, 0x646464, 0xAEAEAE, 0xB1B1B1,
};

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kSilver = 0xC0C0C0;
constexpr std::uint32_t kGrey = 0x808080;
// The least contrast a drawn colour keeps to the window it is shown in.
constexpr double kReadableContrast = 2.5;

// Relative luminance of a screen colour (sRGB, 0 black .. 1 white).
double luminance(std::uint32_t rgb) {
  // The mask drops the higher channels, so callers only shift. The weights below add up to 1,
  // which makes white 1 and black 0.
  auto channel = [](std::uint32_t v) {
    const double c = static_cast<double>(v & 0xFF) / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(rgb >> 16) + 0.7152 * channel(rgb >> 8) + 0.0722 * channel(rgb);
}

// The order of the arguments does not matter: the result runs from 1 for equal luminance to 21 for
// black on white. The 0.05 keeps the division finite for black.
double contrast(std::uint32_t a, std::uint32_t b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour moved towards black (on a light window) or white (on a dark
// one) in small steps until it stands out enough from the background to be
// read: yellow texts on white, dark blue ones on black.
std::uint32_t readableOn(std::uint32_t rgb, std::uint32_t background) {
  if (contrast(rgb, background) >= kReadableContrast) return rgb;
  // Around 0.18 black and white contrast about equally with the background, roughly 4.6 to 1, so
  // the chosen target can always reach the required contrast.
  const bool darken = luminance(background) > 0.18;
  const std::uint32_t target = darken ? 0x000000 : 0xFFFFFF;
  std::uint32_t out = rgb;
  // Each step mixes from the original colour, not from the last result, so step 20 lands exactly
  // on the target. Yellow 0xFFFF00 on white stops at step 7: 255 * 0.65 rounds to 166, giving
  // 0xA6A600.
  for (int step = 1; step <= 20 && contrast(out, background) < kReadableContrast; ++step) {
    const double t = step / 20.0;
    auto mix = [&](int shift) {
      const double from = static_cast<double>((rgb >> shift) & 0xFF);
      const double to = static_cast<double>((target >> shift) & 0xFF);
      return static_cast<std::uint32_t>(std::lround(from + (to - from) * t)) << shift;
    };
    out = mix(16) | mix(8) | mix(0);
  }
  return out;
}

}  // namespace

Rgb WindowBackground(WindowColour window) {
  switch (window) {
    case WindowColour::Grey: return {kSilver};
    case WindowColour::Black: return {kBlack};
    case WindowColour::White: break;
  }
  return {kWhite};
}

Rgb ColorIndexToRGB(std::int32_t c, bool adaptToWindow, WindowColour window) {
  // The range is tested before the cast, so a negative number takes the grey entry instead of
  // becoming a huge index.
  const std::uint32_t entry = (c < 0 || c > 255) ? kGreyEntry : kColourMap[static_cast<std::size_t>(c)];
  switch (entry) {
    case kBlackEntry: return {adaptToWindow && window == WindowColour::Black ? kWhite : kBlack};
    // Silver is the grey window's own background and would disappear there. Only markers adapt: on
    // a black window number 0 turns from grey to silver, while number 8, a plain 0x808080, stays
    // as it is.
    case kSilverEntry: return {adaptToWindow && window == WindowColour::Grey ? kBlack : kSilver};
    case kGreyEntry: return {adaptToWindow && window == WindowColour::Black ? kSilver : kGrey};
    default: return {entry};
  }
}

Rgb ReadableTextColour(Rgb colour, WindowColour window) {
  return {readableOn(colour.value, WindowBackground(window).value)};
}

}  // namespace windows
