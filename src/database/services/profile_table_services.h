#pragma once
// What the project and profile table events of the main data module ask of
// the layers above the database: the main window's recomputations and
// project change (the shell implements ProjectTableHost) and the network
// computation's steps on the work cursors (the computation implements
// ProfileTableComputation).

#include <cstdint>
#include <string>

namespace database {

class ProjectTableHost {
 public:
  virtual ~ProjectTableHost() = default;
  // Drawing configuration, captions and switches of the current project.
  virtual void ApplyProjectChange() = 0;
  // Every profile of the work project recomputed after a project-wide
  // setting changed (the catalogue cards first when they are pending).
  virtual void RecomputeAfterSettingChange() = 0;
  // The catalogue cards of every profile of the work project applied again,
  // then every profile recomputed.
  virtual void ReapplyCatalogCards() = 0;
  // The next RecomputeAfterSettingChange re-applies the catalogue cards.
  virtual void SetCatalogueCardsPending() = 0;
  virtual void ApplyRouteModel() = 0;
  // The connection texts of the current profile (the segments form's run
  // caption and level captions follow the profile's type letter).
  virtual void ShowProfileConnection() = 0;
  // The folder of the title-block drawings ("Path6").
  virtual std::string SymbolFolder() = 0;
  // Keeps a hint readable before the work goes on.
  virtual void PauseAfterHint(int milliseconds) = 0;
};

class ProfileTableComputation {
 public:
  virtual ~ProfileTableComputation() = default;
  // The reference level of the work profile.
  virtual void ComputeReferenceLevel() = 0;
  // The terrain levels of every route record of the work profile, forced;
  // `limit` bounds the walk.
  virtual void InterpolateRouteTerrain(int limit) = 0;
  // Renumbers the profiles of the current project as collectors 1..n.
  virtual void AnalyseNetworkStructure() = 0;
  // The work profile's inflow slot 1 from its first node.
  virtual void UpdateConnectionInflow() = 0;
  // Whether the work route holds a connection point from the node under
  // TrasaPom on.
  virtual bool FindRouteConnections() = 0;
  // Deletes every profile joined to the work profile at the node under
  // TrasaPom, with the profiles joined to those, each with its objects,
  // vertical descriptions and route.
  virtual void DeleteConnectedProfiles() = 0;
  // The user's profile table onto the profile of the current project whose
  // record number is `nr`.
  virtual void SelectProfileByNumber(std::int32_t nr) = 0;
  // Clears the inflow slot named by `slotWord` ("pierwszy".."czwarty") at
  // the node `pointName` of profile (collector, profile, branch) of the work
  // project; nothing when all three numbers are 0 or below.
  virtual void UpdateInflowAtReceivingPoint(std::int32_t collector, std::int32_t profile, std::int32_t branch,
                                            const std::string& slotWord, const std::string& pointName) = 0;
};

}  // namespace database
