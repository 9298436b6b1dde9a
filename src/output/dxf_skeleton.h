#pragma once
// The fixed skeleton of a DXF file around the entities that the primitives
// write: HEADER, CLASSES, TABLES, BLOCKS, the frame of ENTITIES, OBJECTS and
// the end-of-file mark, for DXF 2000 ("AC1015") and R12 ("AC1009").
//
// Order of one file: OpenDxfFile (counters, HEADER, CLASSES), then the
// prologue's WriteTablesSection, WriteBlocksSection, BeginEntitiesSection and
// StartEntityHandles, the entities, then CloseDxfFile (end of ENTITIES,
// OBJECTS, EOF, handle seed). The counters live in DrawingOutput.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "output/drawing_config.h"
#include "output/drawing_output.h"
#include "output/dxf_groups.h"

namespace output {

// Which layers and text styles a file gets: the plan, the profile, or a
// listing (only layer "0", the three fixed styles and the listing's text
// style, so that every text of its tables names a style the file defines).
enum class DxfDrawingKind { Plan = 0, Profile = 2, Listing = 3 };
DxfDrawingKind dxfDrawingKindOf(int kind);  // 0 plan, 2 profile, others listing

// Handles that the skeleton names without drawing them from a counter.
namespace dxf_fixed {
inline constexpr const char* kPaperSpaceRecord = "4A65";
inline constexpr const char* kModelSpaceBlockRecord2 = "4AEC";  // "$MODEL_SPACE"
inline constexpr const char* kPaperSpaceBlockRecord2 = "4AEE";  // "$PAPER_SPACE"
inline constexpr const char* kModelLayout = "22";
inline constexpr const char* kPaperLayout = "D3";
inline constexpr const char* kPlotStyleNormal = "F";
}  // namespace dxf_fixed

inline bool dxfIsR12(const DrawingOutput& out) { return out.dxfR12 != 0; }
// The handle of the next symbol table: the counter is raised first.
inline std::int64_t takeTableHandle(DrawingOutput& out) { return ++out.nextTableHandle; }

// HEADER and CLASSES.
void WriteHeaderSection(DrawingOutput& out);
void WriteClassesSection(DrawingOutput& out);

// TABLES and its tables, in the order the section writes them.
// projectCount: the number of projects of the topic; the plan gets a layer
// for each.
void WriteTablesSection(DrawingOutput& out, DxfDrawingKind kind, int projectCount = 0);
void WriteVportTable(DrawingOutput& out);
void WriteLtypeTable(DrawingOutput& out);
void WriteLayerTable(DrawingOutput& out, DxfDrawingKind kind, int projectCount = 0);
void WriteStyleTable(DrawingOutput& out, DxfDrawingKind kind);
void WriteViewTable(DrawingOutput& out);
void WriteUcsTable(DrawingOutput& out);
void WriteAppidTable(DrawingOutput& out);
void WriteDimstyleTable(DrawingOutput& out);
void WriteBlockRecordTable(DrawingOutput& out);
// Line-type helpers of the LTYPE table: the pattern groups and one dash.
void WriteLtypePattern(DrawingOutput& out, const char* total, const std::vector<const char*>& dashes);
void WriteLtypeDash(DrawingOutput& out, const char* dash);

// BLOCKS, the ENTITIES frame and OBJECTS.
void WriteBlocksSection(DrawingOutput& out);
void BeginEntitiesSection(DrawingOutput& out);
void EndDxfSection(DrawingOutput& out);
void WriteObjectsSection(DrawingOutput& out);

// Opening and closing of a DXF file: counters reset, HEADER and (2000)
// CLASSES; at the end ENDSEC of ENTITIES, (2000) OBJECTS, EOF, and the handle
// seed of the header set above every handle the file uses.
void OpenDxfFile(DrawingOutput& out, int drawingFormatVersion);
void CloseDxfFile(DrawingOutput& out);
// Overwrites the header's handle seed placeholder (done by CloseDxfFile).
void FillHandleSeed(DrawingOutput& out, std::int64_t seed);

// The same two ends for OpenDrawingFile and CloseDrawingFile, which set the
// counters themselves: HEADER and (2000) CLASSES at the start; the end of
// ENTITIES, (2000) OBJECTS, EOF and the handle seed at the end. Stateless;
// everything lives in the DrawingOutput it is given.
DxfFileFrame& dxfSkeletonFrame();

// After the ENTITIES header: entity handles continue above every handle the
// tables and blocks used, and never below 20001.
void StartEntityHandles(DrawingOutput& out);

// The names that the tables define and the entities name (group 8 and 7):
// DxfLayerName and DxfStyleName (cad_names.h), "0" and "STANDARD" for a
// number outside the tables.
std::string dxfLayerName(const DrawingConfig& config, int layer);
std::string dxfStyleName(const DrawingConfig& config, int style);

// The 60 line types of the LTYPE table (names upper case).
const std::vector<std::string>& dxfLineTypeNames();

}  // namespace output
