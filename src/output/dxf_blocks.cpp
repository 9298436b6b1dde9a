// BLOCKS section, the frame of ENTITIES, and the opening and closing of a
// DXF file around them.

#include <algorithm>

#include "output/dxf_skeleton.h"

namespace output {

namespace {

// The handles that the skeleton names without a counter; the handle seed
// must lie above them too.
constexpr std::int64_t kHighestFixedHandle = 0x4AEE;
// Entity handles start above this value (the first entity is 4E21).
constexpr std::int64_t kEntityHandleBase = 20000;

void blockBegin(DrawingOutput& out, const char* name) {
  DxfGroupWriter w(out.file);
  w.group(8, "0");
  if (!dxfIsR12(out)) w.group(100, "AcDbBlockBegin");
  w.group(2, name);
  w.int6(70, 0);
  w.group(10, "0.0");
  w.group(20, "0.0");
  w.group(30, "0.0");
  w.group(3, name);
  w.group(1, "");
}

// Handle, owner and entity marker of a DXF 2000 block or end-of-block record.
void ownedEntity(DrawingOutput& out, std::int64_t handle, std::string_view owner, bool paperSpace) {
  DxfGroupWriter w(out.file);
  w.handle(5, handle);
  w.group(330, owner);
  w.group(100, "AcDbEntity");
  if (paperSpace) w.int6(67, 1);
}

// One empty block of DXF 2000, owned by its block record.
void block2000(DrawingOutput& out, const char* name, const std::string& owner, bool paperSpace) {
  DxfGroupWriter w(out.file);
  w.group(0, "BLOCK");
  ownedEntity(out, out.takeEntityHandle(), owner, paperSpace);
  blockBegin(out, name);
  w.group(0, "ENDBLK");
  ownedEntity(out, out.takeEntityHandle(), owner, paperSpace);
  w.group(8, "0");
  w.group(100, "AcDbBlockEnd");
}

// One empty block of R12: only the end record carries a handle.
void blockR12(DrawingOutput& out, const char* name, bool paperSpace) {
  DxfGroupWriter w(out.file);
  w.group(0, "BLOCK");
  if (paperSpace) w.int6(67, 1);
  blockBegin(out, name);
  w.group(0, "ENDBLK");
  w.handle(5, out.takeEntityHandle());
  if (paperSpace) w.int6(67, 1);
  w.group(8, "0");
}

}  // namespace

DxfDrawingKind dxfDrawingKindOf(int kind) {
  if (kind == 0) return DxfDrawingKind::Plan;
  if (kind == 2) return DxfDrawingKind::Profile;
  return DxfDrawingKind::Listing;
}

void WriteBlocksSection(DrawingOutput& out) {
  DxfGroupWriter w(out.file);
  w.group(0, "SECTION");
  w.group(2, "BLOCKS");
  if (!dxfIsR12(out)) {
    block2000(out, "*Model_Space", HandleText(out.modelSpaceOwner), false);
    // The extra blocks each take a table handle as they always have; their
    // owners are the block records of the same name.
    takeTableHandle(out);
    block2000(out, "*Paper_Space", dxf_fixed::kPaperSpaceRecord, true);
    takeTableHandle(out);
    block2000(out, "$MODEL_SPACE", dxf_fixed::kModelSpaceBlockRecord2, false);
    takeTableHandle(out);
    block2000(out, "$PAPER_SPACE", dxf_fixed::kPaperSpaceBlockRecord2, false);
  } else {
    takeTableHandle(out);
    blockR12(out, "$MODEL_SPACE", false);
    takeTableHandle(out);
    blockR12(out, "$PAPER_SPACE", true);
  }
  w.group(0, "ENDSEC");
}

void BeginEntitiesSection(DrawingOutput& out) {
  DxfGroupWriter w(out.file);
  w.group(0, "SECTION");
  w.group(2, "ENTITIES");
}

void EndDxfSection(DrawingOutput& out) { DxfGroupWriter(out.file).group(0, "ENDSEC"); }

void StartEntityHandles(DrawingOutput& out) {
  out.nextEntityHandle =
      std::max({out.nextEntityHandle, out.nextTableHandle, kEntityHandleBase});
}

namespace {

class SkeletonFrame : public DxfFileFrame {
 public:
  void writeFileStart(DrawingOutput& out) override {
    out.dxfHandleSeedOffset = 0;
    WriteHeaderSection(out);
    if (!dxfIsR12(out)) WriteClassesSection(out);
  }
  void writeFileEnd(DrawingOutput& out) override {
    EndDxfSection(out);
    if (!dxfIsR12(out)) WriteObjectsSection(out);
    DxfGroupWriter(out.file).group(0, "EOF");
    FillHandleSeed(out, std::max({out.nextEntityHandle, out.nextTableHandle,
                                  kHighestFixedHandle}) + 1);
  }
};

}  // namespace

DxfFileFrame& dxfSkeletonFrame() {
  static SkeletonFrame frame;
  return frame;
}

void OpenDxfFile(DrawingOutput& out, int drawingFormatVersion) {
  out.nextEntityHandle = 2000;
  out.nextTableHandle = 1000;
  out.modelSpaceOwner = 1;
  out.dxfR12 = drawingFormatVersion;
  dxfSkeletonFrame().writeFileStart(out);
}

void CloseDxfFile(DrawingOutput& out) { dxfSkeletonFrame().writeFileEnd(out); }

}  // namespace output
