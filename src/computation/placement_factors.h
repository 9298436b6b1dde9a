#pragma once
// Where a stored pipe level lies on the pipe: the share of the diameter above
// it and the share below it. The profile computation sets them from the
// project's level reference at its start; object placement, node sizes,
// fitting levels and the manhole composition read them.

namespace computation {

struct PlacementFactors {
  double upper = 1.0;  // share of the diameter above the stored level
  double lower = 0.0;  // share below it
};

// Levels at the pipe axis (project `Kt` non-zero): 0.5 and 0.5; at the
// invert: 1.0 and 0.0.
inline PlacementFactors PlacementFactorsFor(bool axisLevels) {
  return axisLevels ? PlacementFactors{0.5, 0.5} : PlacementFactors{1.0, 0.0};
}

}  // namespace computation
