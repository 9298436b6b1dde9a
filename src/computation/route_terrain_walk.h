#pragma once
// The terrain interpolation of a whole route at once. Filling the computed
// levels asks InterpolateTerrainAt at every record, and each answer walks the
// terrain cursor from the first record: the fill grew with the square of the
// route's length. This holds what those walks read of every record and walks
// each kind of terrain once; an answer then finds where that walk stops for
// its chainage and reads the few records it would have read.
//
// The answers, the levels read and the place the terrain cursor is left on
// are those of InterpolateTerrainAt with a step limit no smaller than the
// number of records (no search is then ever stopped). Chainages must not be
// NaN (the walk's stops are found by comparing them in order).

#include <cstddef>
#include <optional>
#include <vector>

namespace computation {

class RouteTerrainWalk {
 public:
  // What the interpolation reads of a route record.
  struct Record {
    double mb = 0;               // chainage (N8)
    bool existingEntered = false;  // ORTi (N52) not empty
    bool designEntered = false;    // ORTp (N53) not empty
    double rti = 0, rtp = 0;       // computed levels (N17, N18) as they read now
  };
  // Where a cursor over the records stands, with its flags.
  struct Place {
    std::size_t index = 0;
    bool bof = true, eof = false;
    bool operator==(const Place&) const = default;
  };

  // At least one record. designIndependent: the project option that unties
  // the design terrain from the existing terrain.
  RouteTerrainWalk(std::vector<Record> records, bool designIndependent);

  // InterpolateTerrainAt of the existing (design = false) or design terrain
  // at chainage x.
  double levelAt(bool design, double x);
  // The fill wrote the computed levels of a record: later answers read them.
  void setLevels(std::size_t index, double rti, double rtp);
  // Where the terrain cursor stands after the last answer; nothing before
  // the first.
  const std::optional<Place>& lastPlace() const { return place_; }

 private:
  // One kind's walk over the route from its first record, as far as it goes
  // for any chainage: the place and the state after its first search and
  // after every step, each step's chainage read there.
  struct Stop {
    Place at;
    bool inRun = true;  // tied design terrain: not within a gap
    double mb = 0;
  };
  struct Walk {
    bool found = false;       // the first search found an entered level
    Place start;              // where the first search ended
    std::vector<Stop> stops;  // the last one ends the walk (end of the route, or the search back)
    std::vector<double> reach;  // the largest chainage of the stops up to each (the last excluded)
  };

  bool entered(bool design, std::size_t i) const {
    return design ? records_[i].designEntered : records_[i].existingEntered;
  }
  double level(bool design, std::size_t i) const { return design ? records_[i].rtp : records_[i].rti; }
  void next(Place& p) const;
  void prior(Place& p) const;
  bool findForward(bool design, Place& p) const;
  bool findBackward(bool design, Place& p) const;
  Walk walk(bool design, bool tied) const;
  double answer(double level, const Place& at);  // the level read at `at`, the cursor left there

  std::vector<Record> records_;
  bool designIndependent_;
  // Per kind (0 existing, 1 design): the first entered record at or after
  // each index (records_.size() when none), the last at or before it + 1 (0
  // when none).
  std::vector<std::size_t> nextEntered_[2], lastEnteredEnd_[2];
  Walk walks_[2];
  std::optional<Place> place_;
};

}  // namespace computation
