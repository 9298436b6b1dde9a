#include "views/ui/preview_views.h"

#include <algorithm>

#include "database/data_modules.h"
#include "database/number_text.h"
#include "windows/window_context.h"
#include "views/ui/editor_panel.h"
#include "views/ui/plan_options_panel.h"
#include "views/ui/print_panel.h"
#include "views/ui/view_panes.h"
#include "views/ui/view_window.h"

namespace views {

// The project file's view settings over the windows: the plan window's
// controls hold the scale list and the detail level.
class PreviewViews::WindowSettings : public ProjectViewSettings {
 public:
  WindowSettings(windows::WindowContext& app, TFormView& plan, TFormView& profile, database::WaitNotice& notice)
      : ProjectViewSettings({plan.Panes().viewport(), plan.Store()}, {profile.Panes().viewport(), profile.Store()},
                            app.dm->TableDest, notice,
                            [&app] { return app.dm && app.dm->Projekty.isOpen() && !app.dm->Projekty.isEmpty(); }),
        plan_(plan) {}
  int HorizontalScaleItem() override { return plan_.CmBoxSkalaX->currentIndex(); }
  void SetHorizontalScaleItem(int item) override { plan_.CmBoxSkalaX->setCurrentIndex(item >= 0 && item < 8 ? item : 3); }
  int DetailLevelItem() override { return plan_.CmBoxRysunek->currentIndex(); }
  void SetDetailLevelItem(int item) override { plan_.CmBoxRysunek->setCurrentIndex(item >= 0 && item < 4 ? item : 0); }

 private:
  TFormView& plan_;
};

void PreviewViews::NoticeForwarder::ShowWaitNotice(std::string_view heading, std::string_view line2,
                                                   std::string_view line3) {
  if (app_.waitNotice) app_.waitNotice->ShowWaitNotice(heading, line2, line3);
}

void PreviewViews::NoticeForwarder::CloseWaitNotice() {
  if (app_.waitNotice) app_.waitNotice->CloseWaitNotice();
}

PreviewViews::PreviewViews(windows::WindowContext& app, TFormView& plan, TFormView& profile)
    : app_(app), plan_(&plan), profile_(&profile),
      settings_(std::make_unique<WindowSettings>(app, plan, profile, notice_)),
      out_(app.drawingConfig),
      profileRun_(std::make_unique<ProfilePreviewRun>(app, profile, out_)),
      planRun_(std::make_unique<PlanPreviewRun>(app, plan, &profile, out_)) {}

void PreviewViews::SetGeneratorSettings(std::function<output::GeneratorSettings()> settings) {
  profileRun_->settings = settings;
  planRun_->settings = std::move(settings);
}

void PreviewViews::SetGeodeticXY(std::function<bool()> geodetic) {
  profileRun_->geodeticXY = geodetic;
  planRun_->geodeticXY = std::move(geodetic);
}

PreviewViews::~PreviewViews() = default;

database::ProjectFileViewSettings& PreviewViews::FileSettings() { return *settings_; }

bool PreviewViews::held() const { return app_.state.ViewRegenerationHeld != 0; }

void PreviewViews::RegenerateProfileView(std::uint8_t, std::uint8_t fitX, std::uint8_t fitY) {
  if (!profile_) return;
  TFormView& view = *profile_;
  if (!GenerateProfile) {
    if (view.PaneShown()) view.LoadProjectSettings();
    profileRun_->Regenerate(fitX != 0, fitY != 0);
    placeIfNeverPlaced(view);
    return;
  }
  view.RegenerationPending = 1;
  if (held() || !view.PaneShown()) return;
  view.LoadProjectSettings();
  view.Panes().UpdateDrawingScale();
  GenerateProfile(view);
  view.RegenerationPending = 0;
  if (fitX || fitY) view.Panes().ComputeExtents(fitX != 0, fitY != 0);
  if (!fitX || !fitY) view.Panes().viewport().ComputeExtentsInPlace(view.Store(), !fitX, !fitY);
  view.RepaintView();
  placeIfNeverPlaced(view);
}

void PreviewViews::RegeneratePlanView(std::optional<std::int32_t> project, bool forced) {
  if (!plan_) return;
  TFormView& view = *plan_;
  if (!GeneratePlan) {
    planRun_->Regenerate(project, forced);
    placeIfNeverPlaced(view);
    return;
  }
  const bool everyProject = !project || *project == 0;
  view.RegenerationPending = 1;
  if (held() || (!view.PaneShown() && !(forced && !everyProject))) return;
  view.Panes().UpdateDrawingScale();
  GeneratePlan(view, everyProject ? std::nullopt : project);
  view.RegenerationPending = 0;
  if (everyProject) view.Panes().ComputeExtents(true, true);
  view.RepaintView();
  placeIfNeverPlaced(view);
}

// A shown window whose placement was given up draws its new drawing whole.
void PreviewViews::placeIfNeverPlaced(TFormView& view) {
  if (!view.PaneShown() || view.RegenerationPending || view.Panes().viewport().PixelsPerUnit != -1.0) return;
  view.Panes().LayOutPanes();
  view.Panes().PlaceIfNeverPlaced();
  view.RepaintView();
}

// The placement read with the topic (or reset for a new one) would now be
// paired with the scale of the topic shown before: a window shows the new
// topic's drawing whole, as "Całość" does, when it is next drawn on the
// screen. What the editor pointed and the status line told were places of
// the topic before and go with it.
void PreviewViews::forgetTopic() {
  for (TFormView* view : {plan_, profile_}) {
    if (!view) continue;
    view->Panes().ForgetPlacement();
    view->Editor().ForgetTopic();
    view->STView1->clear();
  }
}

// An opened topic is looked at before it is edited: the profile view's
// editor goes off, and both editors start on "1. Edycja".
void PreviewViews::ResetViewsAfterOpen() {
  forgetTopic();
  ResetEditorsAfterOpenCommand();
  MarkViewsForRegeneration();
}

void PreviewViews::ResetEditorsAfterOpenCommand() {
  if (profile_ && profile_->SBEdytor->isChecked()) profile_->SBEdytor->setChecked(false);
  for (TFormView* view : {plan_, profile_})
    if (view) view->Editor().ChooseMode(editor::Mode::Edit);
}

// A new topic has nothing to edit yet: an editor left on starts adding.
void PreviewViews::ResetViewsAfterNewTopic() {
  forgetTopic();
  for (TFormView* view : {plan_, profile_})
    if (view && view->SBEdytor->isChecked()) view->Editor().ChooseMode(editor::Mode::Add);
  MarkViewsForRegeneration();
}

// As a click on "Nazwa punktu" would: the project's word stored and the
// plan drawn again.
void PreviewViews::CheckPlanFirstPoint() {
  PlanOptionsPanel* options = plan_ ? plan_->PlanOptions() : nullptr;
  if (options) options->SwitchOn("CBoxPZ1");
}

void PreviewViews::MarkViewsForRegeneration() {
  for (TFormView* view : {plan_, profile_}) {
    if (!view) continue;
    view->RegenerationPending = 1;
    // A window that shows draws the new topic at once.
    if (view->PaneShown()) {
      if (view->IsPlan())
        RegeneratePlanView(std::nullopt, false);
      else
        RegenerateProfileView(0, 1, 1);
    }
  }
}

void PreviewViews::ClearLayers(database::PreviewWindow which, int row, int profileIndex) {
  TFormView* view = which == database::PreviewWindow::Plan ? plan_ : profile_;
  if (view) view->Store().ClearLayers(row, profileIndex);
}

int PreviewViews::RouteRangeItem() { return profile_ ? std::max(0, profile_->RGTrasa->itemIndex()) : 0; }

void PreviewViews::ClearRangePoints() {
  if (!profile_) return;
  profile_->CmBoxPZ1->clear();
  profile_->CmBoxPZ2->clear();
}

bool PreviewViews::ViewVisible(database::PreviewWindow view) {
  TFormView* w = view == database::PreviewWindow::Plan ? plan_ : profile_;
  return w && w->isVisible();
}

void PreviewViews::RepaintProfilePaintBox() {
  if (profile_) profile_->RepaintView();
}

void PreviewViews::UpdatePixelScale(database::PreviewWindow view) {
  TFormView* w = view == database::PreviewWindow::Plan ? plan_ : profile_;
  if (!w) return;
  // A view waiting to show its drawing whole (after an open or a new
  // topic) keeps waiting: a scale set now would stand in for the fit at its
  // next showing.
  if (w->Panes().viewport().PixelsPerUnit == -1.0) return;
  w->Panes().viewport().UpdatePixelScale();
}

void PreviewViews::RepaintProfileView(int flag) {
  if (flag == 0 && profile_ && profile_->PaneShown()) {
    profile_->Panes().RequestRepaint();
    profile_->Printing().RepaintPreview();
  }
}

bool PreviewViews::EditorDown(database::PreviewWindow view) {
  TFormView* window = view == database::PreviewWindow::Plan ? plan_ : profile_;
  return window && window->SBEdytor->isChecked();
}

void PreviewViews::FindNearestRoutePoint() {
  if (plan_) plan_->Editor().RefindRoutePoint();
}

void PreviewViews::RepaintPlanGrid() {
  if (plan_) plan_->RepaintView();
}

}  // namespace views
