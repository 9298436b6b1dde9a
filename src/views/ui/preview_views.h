#pragma once
// The two preview windows as the rest of the program reaches them: the
// regeneration of the profile and the plan (a view that is hidden, or
// while the main window holds the regenerations, is only marked pending and
// draws at its next show), the views' state after a topic was opened or
// made anew, the emptying of a store's layers, and the view settings and
// placement that the project file keeps.
//
// The drawing itself is done by the generators, handed in as functions;
// without one a regeneration only repaints what the store holds.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "database/services/drawing_output_services.h"
#include "database/services/preview_view_services.h"
#include "database/services/profile_view_range.h"
#include "database/services/view_regeneration.h"
#include "database/services/wait_notice.h"
#include "output/drawing_output.h"
#include "views/ui/preview_generation.h"
#include "views/view_placement.h"

namespace windows {
struct WindowContext;
}

namespace views {

class TFormView;

class PreviewViews : public database::ViewRegeneration,
                     public database::ViewsAfterTopicChange,
                     public database::PreviewStoreLayers,
                     public database::ProfileViewRange,
                     public database::ViewsProfileChange,
                     public database::ViewScales {
 public:
  PreviewViews(windows::WindowContext& app, TFormView& plan, TFormView& profile);
  ~PreviewViews() override;

  // The settings and placement the project file keeps: the plan window's
  // scale list and detail level, both windows' origins and widths.
  database::ProjectFileViewSettings& FileSettings();

  TFormView* Plan() const { return plan_; }
  TFormView* Profile() const { return profile_; }

  // In place of the generators (tests): draws into the window's store; the
  // pending rule and the repaint stay the windows'.
  std::function<void(TFormView& view)> GenerateProfile;
  std::function<void(TFormView& view, std::optional<std::int32_t> project)> GeneratePlan;

  // The settings of CAD output the previews draw with (the generator
  // panel's), and the main window's geodetic axes.
  void SetGeneratorSettings(std::function<output::GeneratorSettings()> settings);
  void SetGeodeticXY(std::function<bool()> geodetic);
  ProfilePreviewRun& ProfileRun() { return *profileRun_; }

  // --- database::ViewRegeneration ------------------------------------------------
  void RegenerateProfileView(std::uint8_t drawFlag, std::uint8_t fitX, std::uint8_t fitY) override;
  void RegeneratePlanView(std::optional<std::int32_t> project, bool forced) override;

  // --- database::ViewsAfterTopicChange --------------------------------------------
  void ResetViewsAfterOpen() override;
  void ResetEditorsAfterOpenCommand() override;
  void ResetViewsAfterNewTopic() override;
  void CheckPlanFirstPoint() override;
  void MarkViewsForRegeneration() override;

  // --- database::PreviewStoreLayers ------------------------------------------------
  void ClearLayers(database::PreviewWindow view, int row, int profileIndex) override;

  // --- database::ProfileViewRange --------------------------------------------------
  int RouteRangeItem() override;
  void ClearRangePoints() override;
  bool ViewVisible(database::PreviewWindow view) override;
  void RepaintProfilePaintBox() override;

  // --- database::ViewsProfileChange ------------------------------------------------
  bool EditorDown(database::PreviewWindow view) override;
  // The views have no import tool: never down, nothing to select again.
  bool ImportDown(database::PreviewWindow) override { return false; }
  void RedoImportSelection() override {}
  // The plan editor's nearest route point, found again in the new profile.
  void FindNearestRoutePoint() override;
  // The plan drawn again from its store (the current profile marked anew).
  void RepaintPlanGrid() override;

  // --- database::ViewScales ----------------------------------------------------------
  void UpdatePixelScale(database::PreviewWindow view) override;
  // The profile drawn again from its store with the colours, widths and
  // fonts of the configuration as it is now.
  void RepaintProfileView(int flag) override;

 private:
  bool held() const;
  void placeIfNeverPlaced(TFormView& view);
  void forgetTopic();
  // The wait notice as it is when the placement is prepared (the notices
  // are made after the windows).
  class NoticeForwarder : public database::WaitNotice {
   public:
    explicit NoticeForwarder(windows::WindowContext& app) : app_(app) {}
    void ShowWaitNotice(std::string_view heading, std::string_view line2, std::string_view line3) override;
    void CloseWaitNotice() override;

   private:
    windows::WindowContext& app_;
  };
  class WindowSettings;

  windows::WindowContext& app_;
  TFormView* plan_;
  TFormView* profile_;
  NoticeForwarder notice_{app_};
  std::unique_ptr<WindowSettings> settings_;
  // The previews' drawing output over the application's configuration.
  output::DrawingOutput out_;
  std::unique_ptr<ProfilePreviewRun> profileRun_;
  std::unique_ptr<PlanPreviewRun> planRun_;
};

}  // namespace views
