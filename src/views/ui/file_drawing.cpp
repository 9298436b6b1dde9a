/*
 * Supplies a drawing file run with its plan and profile windows and with the two generators that
 * draw them. The windows' controls are read again at each generation and copied into the run's
 * choice or the plan settings before the generator is called, so it works on the state of that
 * moment. The profile run is handed this object as its host, through which it can have labels
 * prepared, descriptions rebuilt or an open project edit posted.
 */
#include "views/ui/file_drawing.h"

#include <algorithm>

#include "database/data_modules.h"
#include "forms/vertical_descriptions.h"
#include "windows/window_context.h"
#include "views/ui/application_notices.h"
#include "views/ui/view_panes.h"
#include "views/ui/view_window.h"

namespace views {

// fromCurrent and variant count a disabled box as unticked, even if its tick still shows. A
// negative group index, as when no item is chosen, becomes 0, the first item. The rows per sheet
// are held to 1 to 3: 0 becomes 1 and 7 becomes 3.
void ReadProfileViewChoice(const TFormView& view, generators::ProfileViewChoice& c) {
  c.scope = std::max(0, view.RGTrasa->itemIndex());
  c.fromCurrent = view.CBBiezacy->isEnabled() && view.CBBiezacy->isChecked();
  c.exactRange = view.CBPZ->isChecked();
  c.rangeFirst = view.CmBoxPZ1->currentText().toStdString();
  c.rangeLast = view.CmBoxPZ2->currentText().toStdString();
  c.plotBoundary = std::max(0, view.RGGranica->itemIndex());
  c.variant = view.CBTrasa->isEnabled() && view.CBTrasa->isChecked();
  c.perRow = std::max(0, view.SNrKol->value());
  c.rowsPerSheet = std::clamp(view.SNrRow->value(), 1, 3);
  c.reportLength = view.CBInfo->isChecked();
}

// app.dp is dereferenced here, so it must be set before construction. Members are initialised in
// class order, and run_ and both generators take earlier members, so they must stay declared after
// the views, state_ and planSettings_.
FileDrawing::FileDrawing(windows::WindowContext& app, TFormView& plan, TFormView& profile,
                         std::function<bool()> geodeticXY)
    : app_(app),
      plan_(plan),
      profile_(profile),
      geodeticXY_(std::move(geodeticXY)),
      notices_(std::make_unique<ApplicationNotices>(app)),
      profileView_(app.drawingOutput, profile.Store()),
      planView_(app.drawingOutput, plan.Store()),
      run_(profileView_, state_, *app.dp, *notices_, *notices_, *this),
      planGenerators_(planView_, *app.dp, planSettings_),
      profileGenerators_(run_, &planGenerators_) {
  profileView_.viewKind = output::kProfileViewKind;
  profileView_.levels = &state_;
  profileView_.hints = notices_.get();
  planView_.viewKind = output::kPlanViewKind;
  planView_.hints = notices_.get();
}

// Defined here because unique_ptr needs the complete ApplicationNotices type to delete it, and the
// header only forward-declares it.
FileDrawing::~FileDrawing() = default;

void FileDrawing::UpdateProfileScale(bool) { generators::UpdateProfileDrawingScale(profileView_, *app_.dp); }

// The panes recompute their viewport first and the new factors are then copied into planView_.
// PlanScaleFactor returns that copy, so it is as fresh as the last call here.
void FileDrawing::UpdatePlanScale(bool withGenerator) {
  const int scaleItem = static_cast<int>(app_.drawingOutput.settings.planScale);
  plan_.Panes().UpdateDrawingScale(withGenerator, scaleItem);
  const Viewport& vp = plan_.Panes().viewport();
  planView_.drawingFactorX = vp.DrawingFactorX;
  planView_.drawingFactorY = vp.DrawingFactorY;
  planView_.drawingScaleFactor = vp.ScaleFactor;
}

double FileDrawing::PlanScaleFactor() { return planView_.drawingScaleFactor; }

int FileDrawing::PlanScope() { return std::max(0, plan_.RGTrasa->itemIndex()); }

// The project is a zero-based row number: with 2 rows present, project 1 already has its row and
// project 2 makes the store grow.
bool FileDrawing::SizePlanStore(std::int32_t project, std::int32_t profiles) {
  if (project < 0) return false;
  output::PreviewStore& store = plan_.Store();
  // Rows are only added: the other projects' previews stay.
  if (store.rows.size() <= static_cast<std::size_t>(project) && !store.EnsureDrawings(static_cast<unsigned>(project)))
    return false;
  return store.EnsureProfiles(project, profiles);
}

void FileDrawing::GenerateProfileDrawing(output::DrawTarget target, std::int32_t unused, std::int32_t fullContent) {
  ReadProfileViewChoice(profile_, run_.choice);
  profile_.ApplyDrawingSettings(profileView_);
  generators::SyncDrawingOptions(app_.drawingOutput);
  profileGenerators_.GenerateProfileDrawing(target, unused, fullContent);
}

void FileDrawing::GeneratePlanDrawing(output::DrawTarget target, std::int32_t project) {
  plan_.ApplyDrawingSettings(planView_);
  generators::SyncDrawingOptions(app_.drawingOutput);
  planSettings_.scaleItem = plan_.CmBoxSkalaX->currentIndex();
  planSettings_.routeScope = std::max(0, plan_.RGTrasa->itemIndex());
  planSettings_.geodeticCoordinates = geodeticXY_ && geodeticXY_();
  // The collision marks of the plan follow the profile window's boxes, and either one is enough.
  planSettings_.collisionMarks = profile_.CBKolizje->isChecked() || profile_.CBKolizjeWewn->isChecked();
  planSettings_.profileDrawingFactorX = profile_.Panes().viewport().DrawingFactorX;
  planSettings_.planViewActive = plan_.isActiveWindow();
  planGenerators_.GeneratePlanDrawing(target, project);
}

void FileDrawing::PostPendingProjectEdit() {
  if (app_.dm && app_.dm->Projekty.isOpen() && app_.dm->Projekty.isEditing()) app_.dm->Projekty.post();
}

bool FileDrawing::ProfileViewActive() { return profile_.isActiveWindow(); }

void FileDrawing::InitDescriptionLabels() {
  app_.PrepareDescriptionLabels();
  run_.shell.angleWords = app_.descriptionVocabulary.labels().angle;
}

void FileDrawing::RebuildVerticalDescriptions() { RebuildProfileDescriptions(app_, state_); }

// If dp is null or OpisyPom is closed, the level reference keeps its earlier value.
void RebuildProfileDescriptions(windows::WindowContext& app, generators::ProfileDrawingState& state) {
  if (!app.dp || !app.dp->OpisyPom.isOpen()) return;
  const bool axis = forms::RebuildVerticalDescriptions(
      {*app.dp, app.drawingConfig.optionFlags, app.descriptionVocabulary.labels().angle});
  state.setLevelReference(axis ? 1 : 0);
  if (app.dm && app.dm->Opisy.isOpen()) app.dm->Opisy.refresh();
}

}  // namespace views
