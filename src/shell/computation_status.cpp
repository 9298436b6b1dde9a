#include "shell/computation_status.h"

namespace shell {

void ComputationStatus::SetComputationStatus(std::string_view status) {
  caption_ = std::string(status);
  if (showCaption) showCaption(caption_);
}

bool ComputationStatus::CurrentProfileRangeSelected() {
  return rangeLocalChecked ? rangeLocalChecked() : currentOnly_;
}

void ComputationStatus::SelectComputationRange(bool currentProfileOnly) {
  currentOnly_ = currentProfileOnly;
  if (checkRange) checkRange(currentProfileOnly);
}

void ComputationStatus::RepaintMainWindow() {
  if (repaint) repaint();
}

}  // namespace shell
