#pragma once
// What data changes need of the profile and plan generators: the
// regeneration of the two previews, and the profile drawing's direction and
// comparison level. The generators implement these.

#include <cstdint>
#include <optional>

namespace database {

class ViewRegeneration {
 public:
  virtual ~ViewRegeneration() = default;
  // Marks the profile view for regeneration (and returns while the main
  // window's ViewRegenerationHeld is set); draws the work profile when its
  // pane shows: `drawFlag` goes to the profile generator, `fitHorizontally`
  // and `fitVertically` fit the view to the drawing. Never fails visibly.
  virtual void RegenerateProfileView(std::uint8_t drawFlag, std::uint8_t fitHorizontally,
                                     std::uint8_t fitVertically) = 0;
  // The situation plan of one project, or of every project (nullopt or 0).
  // `forced` draws while the plan view is hidden and keeps its position.
  virtual void RegeneratePlanView(std::optional<std::int32_t> project, bool forced) = 0;
};

}  // namespace database
