#pragma once
// The situation plan: the routes of a project's profiles in plan coordinates
// with their node symbols and descriptions, the pipe runs with their slope,
// length and size texts, the levels of terrain points and the objects on the
// routes. One PlanDrawing draws through the primitives of a DrawingView into
// its preview store (target 0: row = project number, slot = profile ordinal)
// or into the open drawing file, reading the project tables through the work
// cursors. It keeps nothing between generations but the view's settings.
//
// Lengths follow one rule: real lengths (coordinates, node and pipe sizes)
// stay as they are in the preview and are divided by the scale factor f for
// a file; paper lengths (text heights, leaders, gaps) stay as they are in a
// file and are multiplied by f in the preview. The store thus holds metres of
// the plan and the file paper units at the chosen scale.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "database/drawing_config.h"
#include "generators/plan_rules.h"
#include "output/drawing_file.h"
#include "output/drawing_view.h"
#include "platform/db/dataset.h"

namespace database {
class TDP;
}

namespace generators {

// The cursors the plan reads: the work projects and profiles, the route
// nodes ("PZ"/"PW") and every route record of the profile, and its objects.
// The profiles follow the projects and the other three the profiles.
struct PlanCursors {
  db::Dataset& projects;
  db::Dataset& profiles;
  db::Dataset& nodes;
  db::Dataset& routeRecords;
  db::Dataset& objects;
  // The work module, when the cursors are its own: the generation then puts
  // the profiles cursor on the current profile first.
  database::TDP* work = nullptr;
};
PlanCursors PlanCursorsOf(database::TDP& dp);

// What the plan reads of the windows: the plan view's controls that are no
// option word, the main window's coordinate switch and the profile view's
// collision boxes and horizontal factor.
struct PlanViewSettings {
  int scaleItem = 3;                   // CmBoxSkalaX: 0 "1 : 100" .. 7 "1 : 10000"
  int routeScope = 0;                  // RGTrasa: 0 "Profil", 1 "Projekt", 2 "Temat"
  bool geodeticCoordinates = false;    // CBGeoXY "Wsp. geodezyjne": X= shows Y and Y= shows X
  bool collisionMarks = false;         // profile view CBKolizje or CBKolizjeWewn
  double profileDrawingFactorX = 1.0;  // profile view's DrawingFactorX (rounded lengths)
  bool planViewActive = false;         // the plan view is the active form
};

// The pipe size of a run as the plan writes it: the node's size text, else
// the profile's or project's; a plain number gets the diameter sign.
std::string PlanPipeSizeText(std::string_view odnText, std::string_view defaultText);

// The texts of the run drawn last, carried from one run of a route to the
// next; the run routine may clear the current ones.
struct RunTexts {
  std::string pipeSize;
  std::string slope;
};

// What the route walk hands to the run routine besides the cursor.
struct PipeRunInput {
  double nextSize = 0.0;   // the node's _D0: size of the next run
  double nextSlope = 0.0;  // the node's ORN3: slope of the next run
  RunTexts* current = nullptr;
  const RunTexts* previous = nullptr;
  std::string previousKind;  // the previous node's _Rodz
  double startSize = 0.0;    // size the run starts from (m)
  double endSize = 0.0;      // this node's _Dn (m)
  double runAzimuth = 0.0;   // the profile's run azimuth (second node's Az)
  bool runFlip = false;      // its text flip
  int ordinal = 0;           // i of the end node
  int nodeCount = 0;
  std::int32_t colour = 0;
};

class PlanDrawing {
 public:
  PlanDrawing(output::DrawingView& view, PlanCursors cursors, PlanViewSettings settings);

  // The chosen profiles of the project on which the projects cursor stands:
  // into row `project` of the preview store, or into the open file.
  void GeneratePlanDrawing(output::DrawTarget target, std::int32_t project);
  // The profile on which the profiles cursor stands, as the ordinal-th.
  void DrawPlanProfile(output::DrawTarget target, std::int32_t project, std::int32_t ordinal);
  void DrawPlanRoutePoints(output::DrawTarget target, std::int32_t project, std::int32_t ordinal);

  // One route node (the nodes cursor's record).
  void DrawPlanNode(output::DrawTarget target, std::int32_t project, std::int32_t ordinal, double nodeSize,
                    double secondAzimuth, int i);
  // The run that ends at the node on which the nodes cursor stands.
  void DrawPlanPipeRun(output::DrawTarget target, std::int32_t project, std::int32_t ordinal,
                       const PipeRunInput& in);
  // The level label of a terrain point (the route records cursor's record).
  void DrawPlanElevationLabel(output::DrawTarget target, std::int32_t project, std::int32_t ordinal);
  // One object record (the objects cursor's record); b and c are a quarter
  // and an eighth of the height of text style 19.
  void DrawPlanObjects(output::DrawTarget target, std::int32_t project, std::int32_t ordinal, double b, double c);
  void DrawPerMilleSign(output::DrawTarget target, std::int32_t project, std::int32_t ordinal, double angleRadians,
                        double size, PlanPoint p);

  // Leader of an object label along `angle` (degrees): the field's value x 10
  // when it is entered, else 3 x the style's height (x 0.7 for the strips
  // "droga" and "teren").
  PlanPoint PlanLabelOffset(std::string_view kindText, std::string_view field, int style, double angle) const;
  // Half the object's length `_RC4` along `angle`.
  PlanPoint PlanSymbolHalfVector(double angle) const;

  // Set for one target by GeneratePlanDrawing (or by a test): f and the
  // scale list factor, the flags of a file.
  void PrepareScale(output::DrawTarget target);
  double scaleFactor() const { return f_; }

  // Crown and invert factors of the project (axis or invert levels).
  double crownFactor = 1.0;
  double invertFactor = 0.0;

 private:
  void drawNodeDescription(output::DrawTarget target, std::int32_t project, std::int32_t ordinal, PlanPoint c,
                           const std::string& type, double nodeSize, bool symbolType);
  void drawNodeRectangle(output::DrawTarget target, std::int32_t project, std::int32_t ordinal, double angle,
                         PlanPoint centre, double length, double width);
  void drawInletOutline(output::DrawTarget target, std::int32_t project, std::int32_t ordinal, double angle,
                        PlanPoint centre, double d, double p);
  void drawClosed(output::DrawTarget target, std::int32_t project, std::int32_t ordinal,
                  std::initializer_list<PlanPoint> points);
  void drawOpen(output::DrawTarget target, std::int32_t project, std::int32_t ordinal,
                std::initializer_list<PlanPoint> points);
  void drawLine(output::DrawTarget target, std::int32_t project, std::int32_t ordinal, PlanPoint a, PlanPoint b,
                double width, std::int32_t colour);
  void drawText(output::DrawTarget target, std::int32_t project, std::int32_t ordinal, std::string_view text,
                PlanPoint at, double rotation, bool right, int style);
  void drawObjectPipe(output::DrawTarget target, std::int32_t project, std::int32_t ordinal, bool coupled,
                      int style, double labelAngle);
  void drawProfileList(output::DrawTarget target, std::int32_t project, int profileCount);

  // Lengths by the units rule.
  double real(double v) const { return file_ ? v / f_ : v; }
  double paper(double v) const { return file_ ? v : v * f_; }
  PlanPoint position(db::Dataset& ds) const;
  // A leader length typed in centimetres (x 10), at the file's scale.
  double typedLength(double centimetres) const;
  // The label lengths' rule for the current target.
  PlanLabelScale labelScale() const;

  bool option(database::OptionBit bit) const;
  double styleHeight(int style) const;
  double styleWidth(int style) const;
  int textMode() const;

  output::DrawingView& view_;
  output::DrawingOutput& out_;
  PlanCursors cur_;
  PlanViewSettings settings_;
  bool file_ = false;
  double f_ = 1.0;
  double scaleListFactor_ = 1.0;
};

}  // namespace generators
