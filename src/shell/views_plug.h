/*
 * Passes calls on five view interfaces to the objects plugged in at that moment, so callers can
 * keep one object for longer than the windows exist. Each method tests its own pointer on every
 * call: with a null one a void call does nothing and a question answers false. The five pointers
 * are independent, so one interface may be served while another is not.
 */
#pragma once
// The preview windows as the data modules, the file commands and the
// forms reach them. The windows are made after the main window; until they
// plug in (and after they go) each call is taken and nothing happens.

#include <cstdint>
#include <optional>

#include "database/services/drawing_output_services.h"
#include "database/services/preview_view_services.h"
#include "database/services/view_regeneration.h"

namespace shell {

// Owns none of its targets. Whoever plugs an object in must set the pointer back to null before
// that object is destroyed, because the methods test for null and nothing else.
class PluggedViews : public database::ViewsAfterTopicChange,
                     public database::ViewRegeneration,
                     public database::PreviewStoreLayers,
                     public database::ViewsProfileChange,
                     public database::ViewScales {
 public:
  database::ViewsAfterTopicChange* afterTopicChange = nullptr;
  database::ViewRegeneration* regeneration = nullptr;
  database::PreviewStoreLayers* storeLayers = nullptr;
  database::ViewsProfileChange* profileChange = nullptr;
  database::ViewScales* scales = nullptr;

  void UpdatePixelScale(database::PreviewWindow view) override {
    if (scales) scales->UpdatePixelScale(view);
  }
  void RepaintProfileView(int flag) override {
    if (scales) scales->RepaintProfileView(flag);
  }

  // False means either that the plugged object said no or that none is plugged in; the caller
  // cannot tell the two apart.
  bool EditorDown(database::PreviewWindow view) override { return profileChange && profileChange->EditorDown(view); }
  bool ImportDown(database::PreviewWindow view) override { return profileChange && profileChange->ImportDown(view); }
  void FindNearestRoutePoint() override {
    if (profileChange) profileChange->FindNearestRoutePoint();
  }
  void RedoImportSelection() override {
    if (profileChange) profileChange->RedoImportSelection();
  }
  void RepaintPlanGrid() override {
    if (profileChange) profileChange->RepaintPlanGrid();
  }

  void ResetViewsAfterOpen() override {
    if (afterTopicChange) afterTopicChange->ResetViewsAfterOpen();
  }
  void ResetEditorsAfterOpenCommand() override {
    if (afterTopicChange) afterTopicChange->ResetEditorsAfterOpenCommand();
  }
  void ResetViewsAfterNewTopic() override {
    if (afterTopicChange) afterTopicChange->ResetViewsAfterNewTopic();
  }
  void CheckPlanFirstPoint() override {
    if (afterTopicChange) afterTopicChange->CheckPlanFirstPoint();
  }
  void MarkViewsForRegeneration() override {
    if (afterTopicChange) afterTopicChange->MarkViewsForRegeneration();
  }
  void RegenerateProfileView(std::uint8_t drawFlag, std::uint8_t fitX, std::uint8_t fitY) override {
    if (regeneration) regeneration->RegenerateProfileView(drawFlag, fitX, fitY);
  }
  // An empty project number is handed on as it came; what it means is left to the plugged object.
  void RegeneratePlanView(std::optional<std::int32_t> project, bool forced) override {
    if (regeneration) regeneration->RegeneratePlanView(project, forced);
  }
  void ClearLayers(database::PreviewWindow view, int row, int profileIndex) override {
    if (storeLayers) storeLayers->ClearLayers(view, row, profileIndex);
  }
};

}  // namespace shell
