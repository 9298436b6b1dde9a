#pragma once
// Point and number texts of the drawing formats, shared by the primitives.

#include <string>

#include "output/number_text.h"

namespace output::fmt {

inline std::string num(double v, int decimals) { return FileNumber(v, Decimals(decimals)); }

// SCR: x + "," + y with 4 decimals; with z for 3-D pipe runs.
inline std::string scrPoint(double x, double y) { return num(x, 4) + "," + num(y, 4); }
inline std::string scrPoint3(double x, double y, double z) { return scrPoint(x, y) + "," + num(z, 4); }
// ZVK (MicroStation version B): x + "," + y with 3 decimals.
inline std::string zvkPoint(double x, double y) { return num(x, 3) + "," + num(y, 3); }
// MST (MicroStation version A): x + " " + y with 3 decimals.
inline std::string mstPoint(double x, double y) { return num(x, 3) + " " + num(y, 3); }
// CDL: x + ", " + y + ", 0.000000" with 6 decimals.
inline std::string cdlPoint(double x, double y) { return num(x, 6) + ", " + num(y, 6) + ", 0.000000"; }

}  // namespace output::fmt
