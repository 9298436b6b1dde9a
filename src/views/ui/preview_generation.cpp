/*
 * Runs the profile and plan generators against the two preview windows. Each regeneration copies
 * the window's controls and the output settings into the generator's inputs, hands it the window's
 * pending flag and takes the flag back afterwards. The run passes itself along as the host,
 * through which the generator can ask about the window, fit it and repaint it. For the profile,
 * factors and origins go from the drawing to the viewport; for the plan, the factors go from the
 * viewport to the drawing.
 */
#include "views/ui/preview_generation.h"

#include <filesystem>

#include "database/data_modules.h"
#include "windows/window_context.h"
#include "views/ui/application_notices.h"
#include "views/ui/file_drawing.h"
#include "views/ui/print_panel.h"
#include "views/ui/view_panes.h"
#include "views/ui/view_window.h"

namespace views {

// The initialisers depend on the member order in the header: state_ and notices_ have to be
// declared before symbolBlocks_ and run_, which are built from them. app.dp is dereferenced here,
// so it must be set before a run is constructed.
ProfilePreviewRun::ProfilePreviewRun(windows::WindowContext& app, TFormView& view, output::DrawingOutput& out)
    : app_(app),
      view_(view),
      out_(out),
      drawingView_(out, view.Store()),
      notices_(std::make_unique<ApplicationNotices>(app)),
      symbolBlocks_(view.DxfData().blocks, out, {notices_.get(), &app.messages, notices_.get(), notices_.get()}),
      run_(drawingView_, state_, *app.dp, *notices_, *notices_, *this) {
  drawingView_.viewKind = output::kProfileViewKind;
  drawingView_.levels = &state_;
  drawingView_.hints = notices_.get();
  drawingView_.symbolBlocks = &symbolBlocks_;
  // Entities a drawing could not show are reported by "Raport DXF".
  symbolBlocks_.afterRead = [&view](const output::dxf::DxfReadReport& report) {
    if (report.unsupported > 0 || report.rejected > 0) view.SBAlert->setEnabled(true);
  };
}

// Defined here because the header only forward-declares ApplicationNotices, and the unique_ptr
// needs the complete type to delete it.
ProfilePreviewRun::~ProfilePreviewRun() = default;

void ProfilePreviewRun::ReadChoice() {
  ReadProfileViewChoice(view_, run_.choice);
  view_.ApplyDrawingSettings(drawingView_);
}

void ProfilePreviewRun::Regenerate(bool refitX, bool refitY) {
  ReadChoice();
  // Replaces the whole settings struct, so the symbol folder has to be set after it. With no
  // function installed, out_ keeps the settings it already had.
  if (settings) out_.settings = settings();
  // Symbols and the title block come from the run's symbol folder.
  out_.settings.folders.symbol = app_.symbolFolder;
  // An unset geodeticXY counts as false; calling an empty std::function would throw.
  run_.shell.geodeticXY = geodeticXY && geodeticXY();
  run_.shell.projectFileName = std::filesystem::path(app_.topicFile.currentFileName).stem().string();
  generators::SyncDrawingOptions(out_);
  preview_.regenerationPending = view_.RegenerationPending != 0;
  generators::RegenerateProfileView(run_, preview_, *this, refitX, refitY);
  // A generator that leaves the flag set keeps the window pending, and the step below is then
  // skipped. For Regenerate(true, false) that step gets false for X and true for Y, so it treats
  // only the unfitted axis.
  view_.RegenerationPending = preview_.regenerationPending ? 1 : 0;
  // The axes left unfitted keep the view where it is, not the extents of
  // the drawing before: a longer profile drawn in their place (another
  // profile after Cofnij) would be cut where the shorter one ended.
  if (!preview_.regenerationPending && view_.PaneShown() && (!refitX || !refitY))
    view_.Panes().viewport().ComputeExtentsInPlace(view_.Store(), !refitX, !refitY);
}

// Does nothing without a data module, with the table closed or with no edit open.
void ProfilePreviewRun::PostPendingProjectEdit() {
  if (app_.dm && app_.dm->Projekty.isOpen() && app_.dm->Projekty.isEditing()) app_.dm->Projekty.post();
}

bool ProfilePreviewRun::ProfileViewActive() { return view_.isActiveWindow(); }

bool ProfilePreviewRun::RegenerationSuspended() { return app_.state.ViewRegenerationHeld != 0; }

bool ProfilePreviewRun::DrawingPanelShown() { return view_.PaneShown(); }

// The link is optional; while it is unset the form counts as absent.
bool ProfilePreviewRun::DescriptionsFormExists() {
  return view_.Links().DescriptionsListExists && view_.Links().DescriptionsListExists();
}

// Has to run before every fit and repaint, or the viewport would still hold the factors and
// origins of the preceding drawing.
void ProfilePreviewRun::syncViewport() {
  Viewport& vp = view_.Panes().viewport();
  vp.DrawingFactorX = drawingView_.drawingFactorX;
  vp.DrawingFactorY = drawingView_.drawingFactorY;
  vp.ScaleFactor = drawingView_.drawingScaleFactor;
  vp.ComparisonLevelY = drawingView_.profileYOrigin;
  vp.ProfileOriginX = state_.profileStartX;
  vp.DrawingEndX = state_.profileEndX;
  vp.ProfileStartChainage = state_.startChainage;
  vp.ProfileEndChainage = state_.endChainage;
  // Reduced to a sign: -3 becomes -1, while 0 and positive values become 1.
  vp.ProfileDirection = state_.profileDirection < 0 ? -1 : 1;
  vp.ProfileComparisonLevel = state_.initialComparisonLevel;
  view_.Panes().profileStartX = state_.profileStartX;
  view_.Panes().sheetBottomY = state_.sheetBottomY;
}

void ProfilePreviewRun::RefreshSheetCaptions() { view_.RefreshSheetCaptions(); }

void ProfilePreviewRun::ComputeExtents(bool refitX, bool refitY) {
  syncViewport();
  view_.Panes().ComputeExtents(refitX, refitY);
}

void ProfilePreviewRun::RepaintProfileView() {
  syncViewport();
  view_.RepaintView();
}

// --- the plan ------------------------------------------------------------------------

PlanPreviewRun::PlanPreviewRun(windows::WindowContext& app, TFormView& plan, TFormView* profile,
                               output::DrawingOutput& out)
    : app_(app), plan_(plan), profile_(profile), out_(out), drawingView_(out, plan.Store()) {
  drawingView_.viewKind = output::kPlanViewKind;
}

// Without app_.dp it returns at once and leaves the window's pending flag as it was.
void PlanPreviewRun::Regenerate(std::optional<std::int32_t> project, bool force) {
  if (!app_.dp) return;
  if (settings) out_.settings = settings();
  generators::SyncDrawingOptions(out_);
  plan_.ApplyDrawingSettings(drawingView_);
  generators::PlanViewSettings s;
  s.scaleItem = plan_.CmBoxSkalaX->currentIndex();
  // An index of -1 becomes 0, the first item.
  s.routeScope = std::max(0, plan_.RGTrasa->itemIndex());
  s.geodeticCoordinates = geodeticXY && geodeticXY();
  if (profile_) {
    s.collisionMarks = profile_->CBKolizje->isChecked() || profile_->CBKolizjeWewn->isChecked();
    // Read before the generator can call UpdateDrawingScales, which overwrites this factor in the
    // profile's viewport.
    s.profileDrawingFactorX = profile_->Panes().viewport().DrawingFactorX;
  }
  s.planViewActive = plan_.isActiveWindow();
  flags_.regenerationPending = plan_.RegenerationPending != 0;
  generators::PlanRegenerationContext ctx{*app_.dp, drawingView_, s, flags_};
  ctx.waitNotice = app_.waitNotice;
  ctx.window = this;
  // The tables are optional: ctx keeps its initial pointers when a data module is absent.
  if (app_.dm) {
    ctx.userProjects = &app_.dm->Projekty;
    ctx.userProfiles = &app_.dm->Profile;
  }
  if (app_.dmc) ctx.configTable = &app_.dmc->Config;
  generators::RegeneratePlanView(ctx, project, force);
  plan_.RegenerationPending = flags_.regenerationPending ? 1 : 0;
}

bool PlanPreviewRun::PlanViewVisible() { return plan_.PaneShown(); }

void PlanPreviewRun::UpdateDrawingScales() {
  plan_.Panes().UpdateDrawingScale();
  const Viewport& vp = plan_.Panes().viewport();
  drawingView_.drawingFactorX = vp.DrawingFactorX;
  drawingView_.drawingFactorY = vp.DrawingFactorY;
  drawingView_.drawingScaleFactor = vp.ScaleFactor;
  if (profile_) {
    profile_->Panes().UpdateDrawingScale();
    Viewport& p = profile_->Panes().viewport();
    // Set after UpdateDrawingScale, so that it copies the updated ScaleFactor and is not
    // overwritten by that call.
    p.DrawingFactorX = p.ScaleFactor;
  }
}

generators::PlanViewWindow::Extents PlanPreviewRun::PlanExtents() {
  const Viewport& vp = plan_.Panes().viewport();
  return {static_cast<double>(vp.ExtentMinX), static_cast<double>(vp.ExtentMaxX), static_cast<double>(vp.ExtentMaxY)};
}

void PlanPreviewRun::ZoomPlanToExtents() { plan_.Panes().ComputeExtents(true, true); }

// Turns a shift in drawing units into pixels, with opposite signs for X and Y. At 2 pixels per
// unit, dMinX 10 and dMaxY 5 add 20 to ViewOriginX and take 10 from both Y origins, so the split
// pane moves with the main one.
void PlanPreviewRun::KeepPlanInPlace(double dMinX, double dMaxY) {
  Viewport& vp = plan_.Panes().viewport();
  vp.ViewOriginX += dMinX * vp.PixelsPerUnit;
  vp.ViewOriginY -= dMaxY * vp.PixelsPerUnit;
  vp.SplitOriginY -= dMaxY * vp.PixelsPerUnit;
}

void PlanPreviewRun::RepaintPlan() { plan_.RepaintView(); }

// The labels have to be prepared first, because the angle words are then taken from that
// vocabulary.
void ProfilePreviewRun::InitDescriptionLabels() {
  app_.PrepareDescriptionLabels();
  run_.shell.angleWords = app_.descriptionVocabulary.labels().angle;
}

void ProfilePreviewRun::RebuildVerticalDescriptions() { RebuildProfileDescriptions(app_, state_); }

}  // namespace views
