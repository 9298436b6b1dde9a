// HEADER and CLASSES sections of the DXF files we write. The header holds
// fixed values only, except the handle seed, which is filled in when the file
// is closed so that it lies above every handle the file uses.

#include <string>
#include <vector>

#include "output/dxf_skeleton.h"

namespace output {

namespace {

// The value is kept as the text of its line, so 1255.6983226257539 reaches the file digit for
// digit, without rounding through a double.
struct Group {
  int code;
  std::string value;
};

// One variable and the groups that follow its code 9 line, in file order. An empty list means that
// the value is written elsewhere, as for $HANDSEED.
struct HeaderVariable {
  const char* name;
  std::vector<Group> groups;
};

// The codes step by ten from one axis to the next, as in every DXF point.
std::vector<Group> point3(const char* x, const char* y, const char* z) {
  return {{10, x}, {20, y}, {30, z}};
}
// For the drawing limits, which have no z and therefore no group 30.
std::vector<Group> point2(const char* x, const char* y) { return {{10, x}, {20, y}}; }
std::vector<Group> int70(int v) { return {{70, dxfInt6(v)}}; }
std::vector<Group> real40(const char* v) { return {{40, v}}; }
// For variables whose single group is neither 70 nor 40, such as 7 for a text style, 8 for a layer
// or 50 for an angle.
std::vector<Group> one(int code, const char* v) { return {{code, v}}; }

// Width of the handle seed's value: the largest handle has 16 hex digits.
constexpr std::size_t kHandleSeedWidth = 16;

// Built on the first call and then shared by all files, so nothing that depends on one drawing may
// go in here. The order of the list is the order in the file. R12 and DXF 2000 files both get the
// whole list; a variable for one format only belongs in the version branch of WriteHeaderSection,
// like $ACADMAINTVER.
const std::vector<HeaderVariable>& headerVariables() {
  static const std::vector<HeaderVariable> vars = {
      {"$INSBASE", point3("0.0", "0.0", "0.0")},
      {"$EXTMIN", point3("0.0", "0.0", "0.0")},
      {"$EXTMAX", point3("1255.6983226257539", "292.00936959382312", "0.0")},
      {"$LIMMIN", point2("0.0", "0.0")},
      {"$LIMMAX", point2("420.0", "297.0")},
      {"$ORTHOMODE", int70(0)},
      {"$REGENMODE", int70(1)},
      {"$FILLMODE", int70(1)},
      {"$QTEXTMODE", int70(0)},
      {"$MIRRTEXT", int70(0)},
      {"$DRAGMODE", int70(2)},
      {"$LTSCALE", real40("0.1")},
      {"$OSMODE", int70(0)},
      {"$ATTMODE", int70(1)},
      {"$TEXTSIZE", real40("2.0")},
      {"$TRACEWID", real40("1.0")},
      {"$TEXTSTYLE", one(7, "STANDARD")},
      // Layer "0" exists in every file; the configured layer names are the
      // user's and need not contain a table-lines layer.
      {"$CLAYER", one(8, "0")},
      {"$CELTYPE", one(6, "BYLAYER")},
      {"$CECOLOR", {{62, dxfInt6(256)}}},
      {"$DIMSCALE", real40("1.0")},
      {"$DIMASZ", real40("2.5")},
      {"$DIMEXO", real40("0.625")},
      {"$DIMDLI", real40("3.75")},
      {"$DIMRND", real40("0.0")},
      {"$DIMDLE", real40("0.0")},
      {"$DIMEXE", real40("1.25")},
      {"$DIMTP", real40("0.0")},
      {"$DIMTM", real40("0.0")},
      {"$DIMTXT", real40("2.5")},
      {"$DIMCEN", real40("2.5")},
      {"$DIMTSZ", real40("0.0")},
      {"$DIMTOL", int70(0)},
      {"$DIMLIM", int70(0)},
      {"$DIMTIH", int70(0)},
      {"$DIMTOH", int70(0)},
      {"$DIMSE1", int70(0)},
      {"$DIMSE2", int70(0)},
      {"$DIMTAD", int70(1)},
      {"$DIMZIN", int70(8)},
      {"$DIMBLK", one(1, "")},
      {"$DIMASO", int70(1)},
      {"$DIMSHO", int70(1)},
      {"$DIMPOST", one(1, "")},
      {"$DIMAPOST", one(1, "")},
      {"$DIMALT", int70(0)},
      {"$DIMALTD", int70(3)},
      {"$DIMALTF", real40("0.03937007874016")},
      {"$DIMLFAC", real40("1.0")},
      {"$DIMTOFL", int70(1)},
      {"$DIMTVP", real40("0.0")},
      {"$DIMTIX", int70(0)},
      {"$DIMSOXD", int70(0)},
      {"$DIMSAH", int70(0)},
      {"$DIMBLK1", one(1, "")},
      {"$DIMBLK2", one(1, "")},
      {"$DIMSTYLE", one(2, "ISO-25")},
      {"$DIMCLRD", int70(0)},
      {"$DIMCLRE", int70(0)},
      {"$DIMCLRT", int70(0)},
      {"$DIMTFAC", real40("1.0")},
      {"$DIMGAP", real40("0.625")},
      {"$LUNITS", int70(2)},
      {"$LUPREC", int70(4)},
      {"$SKETCHINC", real40("1.0")},
      {"$FILLETRAD", real40("0.0")},
      {"$AUNITS", int70(0)},
      {"$AUPREC", int70(0)},
      {"$MENU", one(1, ".")},
      {"$ELEVATION", real40("0.0")},
      {"$PELEVATION", real40("0.0")},
      {"$THICKNESS", real40("0.0")},
      {"$LIMCHECK", int70(0)},
      {"$BLIPMODE", int70(0)},
      {"$CHAMFERA", real40("0.0")},
      {"$CHAMFERB", real40("0.0")},
      {"$SKPOLY", int70(0)},
      {"$TDCREATE", real40("2455118.6979834721")},
      {"$TDUPDATE", real40("2455118.977701528")},
      {"$TDINDWG", real40("0.0062988773")},
      {"$TDUSRTIMER", real40("0.0062982986")},
      {"$USRTIMER", int70(1)},
      {"$ANGBASE", one(50, "0.0")},
      {"$ANGDIR", int70(0)},
      {"$PDMODE", int70(0)},
      {"$PDSIZE", real40("0.0")},
      {"$PLINEWID", real40("0.0")},
      {"$COORDS", int70(1)},
      {"$SPLFRAME", int70(0)},
      {"$SPLINETYPE", int70(6)},
      {"$SPLINESEGS", int70(8)},
      {"$ATTDIA", int70(0)},
      {"$ATTREQ", int70(1)},
      {"$HANDLING", int70(1)},
      {"$HANDSEED", {}},  // written by the caller (see below)
      {"$SURFTAB1", int70(6)},
      {"$SURFTAB2", int70(6)},
      {"$SURFTYPE", int70(6)},
      {"$SURFU", int70(6)},
      {"$SURFV", int70(6)},
      {"$UCSNAME", one(2, "")},
      {"$UCSORG", point3("0.0", "0.0", "0.0")},
      {"$UCSXDIR", point3("1.0", "0.0", "0.0")},
      {"$UCSYDIR", point3("0.0", "1.0", "0.0")},
      {"$PUCSNAME", one(2, "")},
      {"$PUCSORG", point3("0.0", "0.0", "0.0")},
      {"$PUCSXDIR", point3("1.0", "0.0", "0.0")},
      {"$PUCSYDIR", point3("0.0", "1.0", "0.0")},
      {"$USERI1", int70(0)},
      {"$USERI2", int70(0)},
      {"$USERI3", int70(0)},
      {"$USERI4", int70(0)},
      {"$USERI5", int70(0)},
      {"$USERR1", real40("0.0")},
      {"$USERR2", real40("0.0")},
      {"$USERR3", real40("0.0")},
      {"$USERR4", real40("0.0")},
      {"$USERR5", real40("0.0")},
      {"$WORLDVIEW", int70(1)},
      {"$SHADEDGE", int70(3)},
      {"$SHADEDIF", int70(70)},
      {"$TILEMODE", int70(1)},
      {"$MAXACTVP", int70(64)},
      {"$PLIMCHECK", int70(0)},
      {"$PEXTMIN", point3("0.0", "0.0", "0.0")},
      {"$PEXTMAX", point3("0.0", "0.0", "0.0")},
      {"$PLIMMIN", point2("0.0", "0.0")},
      {"$PLIMMAX", point2("12.0", "9.0")},
      {"$UNITMODE", int70(0)},
      {"$VISRETAIN", int70(1)},
      {"$PLINEGEN", int70(0)},
      {"$PSLTSCALE", int70(1)},
  };
  return vars;
}

// The fields follow groups 1, 2, 3 and 90 of a CLASS record. The first is the name that stands
// after group 0 where such an object is written, for example LAYOUT.
struct DxfClass {
  const char* record;
  const char* className;
  const char* application;
  int proxyFlags;
};

// WriteObjectsSection writes objects of the first three classes. Its DICTIONARY and MLINESTYLE
// records are built into the format and need no entry.
constexpr DxfClass kClasses[] = {
    {"ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault", "ObjectDBX Classes", 0},
    {"ACDBPLACEHOLDER", "AcDbPlaceHolder", "ObjectDBX Classes", 0},
    {"LAYOUT", "AcDbLayout", "ObjectDBX Classes", 0},
    {"DICTIONARYVAR", "AcDbDictionaryVar", "ObjectDBX Classes", 0},
    {"TABLESTYLE", "AcDbTableStyle", "ObjectDBX Classes", 4095},
    {"MATERIAL", "AcDbMaterial", "ObjectDBX Classes", 1153},
    {"VISUALSTYLE", "AcDbVisualStyle", "ObjectDBX Classes", 4095},
    {"SCALE", "AcDbScale", "ObjectDBX Classes", 1153},
    {"MLEADERSTYLE", "AcDbMLeaderStyle", "ACDB_MLEADERSTYLE_CLASS", 4095},
    {"CELLSTYLEMAP", "AcDbCellStyleMap", "ObjectDBX Classes", 1152},
};

}  // namespace

// Leaves the position of the handle seed in dxfHandleSeedOffset for FillHandleSeed. The frame
// clears that field before this call; clearing it afterwards would lose the position, and the seed
// would stay zero.
void WriteHeaderSection(DrawingOutput& out) {
  DxfGroupWriter w(out.file);
  w.group(0, "SECTION");
  w.group(2, "HEADER");
  w.group(9, "$ACADVER");
  // The version mark has to agree with the body of the file: the block writers and the frame test
  // dxfIsR12 too, and add owners, subclass markers and the extra sections only for DXF 2000.
  if (!dxfIsR12(out)) {
    w.group(1, "AC1015");
    w.group(9, "$ACADMAINTVER");
    w.int6(70, 20);
  } else {
    w.group(1, "AC1009");
  }
  // R12 files declare their code page too, or readers take them as
  // Windows-1252 and the Polish letters come out wrong.
  w.group(9, "$DWGCODEPAGE");
  w.group(3, "ANSI_1250");
  for (const auto& v : headerVariables()) {
    w.group(9, v.name);
    if (std::string_view(v.name) == "$HANDSEED") {
      // A placeholder of fixed width, overwritten by CloseDxfFile.
      out.file.writeLine(dxfCode(5));
      // Taken after the code line and before the value, so it is the position of the seed's first
      // digit. This is why the pair is not written with group(), which would put out both lines at
      // once.
      out.dxfHandleSeedOffset = out.file.bytesWritten();
      out.file.writeLine(std::string(kHandleSeedWidth, '0'));
      continue;
    }
    for (const auto& g : v.groups) w.group(g.code, g.value);
  }
  w.group(0, "ENDSEC");
}

// Called for DXF 2000 only, since R12 has no CLASSES section.
void WriteClassesSection(DrawingOutput& out) {
  DxfGroupWriter w(out.file);
  w.group(0, "SECTION");
  w.group(2, "CLASSES");
  for (const auto& c : kClasses) {
    w.group(0, "CLASS");
    w.group(1, c.record);
    w.group(2, c.className);
    w.group(3, c.application);
    // Group 90 is a 32-bit integer, hence nine characters: 1153 gets five spaces in front.
    w.int9(90, c.proxyFlags);
    w.int6(280, 0);
    // Zero marks a class of objects rather than entities, so its records belong in OBJECTS.
    w.int6(281, 0);
  }
  w.group(0, "ENDSEC");
}

// The seed is the next free handle, one above the highest in use. With 20005 as the highest, the
// caller passes 20006, and the header shows 0000000000004E26.
void FillHandleSeed(DrawingOutput& out, std::int64_t seed) {
  // Zero means that no placeholder is waiting. A real position is never zero, because the
  // section's opening lines come before it.
  if (out.dxfHandleSeedOffset == 0) return;
  std::string h = HandleText(seed);
  // The text has to fill the placeholder exactly. Without the leading zeros, 4E26 would be
  // followed by the twelve zeros left over and read as a far larger handle.
  if (h.size() < kHandleSeedWidth) h.insert(0, kHandleSeedWidth - h.size(), '0');
  out.file.overwrite(out.dxfHandleSeedOffset, h);
  // A second call for the same file now returns at the first test.
  out.dxfHandleSeedOffset = 0;
}

}  // namespace output
