#include "computation/route_terrain_walk.h"

#include <algorithm>
#include <utility>

namespace computation {

RouteTerrainWalk::RouteTerrainWalk(std::vector<Record> records, bool designIndependent)
    : records_(std::move(records)), designIndependent_(designIndependent) {
  const std::size_t n = records_.size();
  for (int kind = 0; kind < 2; ++kind) {
    const bool design = kind == 1;
    std::vector<std::size_t>& ahead = nextEntered_[kind];
    std::vector<std::size_t>& behind = lastEnteredEnd_[kind];
    ahead.assign(n + 1, n);
    behind.assign(n, 0);
    for (std::size_t i = n; i-- > 0;) ahead[i] = entered(design, i) ? i : ahead[i + 1];
    for (std::size_t i = 0; i < n; ++i) behind[i] = entered(design, i) ? i + 1 : (i > 0 ? behind[i - 1] : 0);
  }
  walks_[0] = walk(false, false);
  walks_[1] = walk(true, !designIndependent_);
}

// The moves of a cursor over the records: after a move that cannot be made
// it stays where it was with the flag raised.
void RouteTerrainWalk::next(Place& p) const {
  if (p.eof) return;
  if (p.index + 1 < records_.size()) p = {p.index + 1, false, false};
  else p.eof = true;
}

void RouteTerrainWalk::prior(Place& p) const {
  if (p.index > 0) p = {p.index - 1, false, false};
  else p = {p.index, true, false};
}

// FindTerrainForward and FindTerrainBackward without their step limit, in
// one step each.
bool RouteTerrainWalk::findForward(bool design, Place& p) const {
  if (entered(design, p.index)) return true;
  if (p.eof) return false;
  const std::size_t n = records_.size();
  const std::size_t found = nextEntered_[design ? 1 : 0][p.index + 1];
  if (found < n) {
    p = {found, false, false};
    return true;
  }
  if (p.index + 1 < n) p = {n - 1, false, false};
  p.eof = true;
  return false;
}

bool RouteTerrainWalk::findBackward(bool design, Place& p) const {
  if (entered(design, p.index)) return true;
  const std::size_t end = p.index > 0 ? lastEnteredEnd_[design ? 1 : 0][p.index - 1] : 0;
  if (end > 0) {
    p = {end - 1, false, false};
    return true;
  }
  p = {0, true, false};
  return false;
}

// The loop of InterpolateTerrainAt with the chainage test left out: it runs
// until the end of the route or the search back, and every stop is where the
// loop ends for a chainage below the stop's.
RouteTerrainWalk::Walk RouteTerrainWalk::walk(bool design, bool tied) const {
  Walk w;
  Place p;
  w.found = findForward(design, p);
  w.start = p;
  if (!w.found) return w;
  bool run = true, previousRun = true, stopped = false;
  auto markEntered = [&]() {
    if (run) previousRun = true;
    if (!previousRun) run = true;
  };
  w.stops.push_back({p, true, records_[p.index].mb});
  while (!p.eof && !stopped) {
    if (tied) {
      next(p);
      if (!p.eof) {
        if (entered(true, p.index)) {
          markEntered();
        } else {
          next(p);
          if (!p.eof) {
            if (entered(true, p.index))
              markEntered();
            else
              run = previousRun = false;
          }
        }
      }
    } else {
      next(p);
      if (!findForward(design, p)) {
        findBackward(design, p);
        stopped = true;
      }
    }
    w.stops.push_back({p, run && previousRun, records_[p.index].mb});
  }
  double reach = w.stops.front().mb;
  for (std::size_t k = 0; k + 1 < w.stops.size(); ++k) {
    reach = std::max(reach, w.stops[k].mb);
    w.reach.push_back(reach);
  }
  return w;
}

double RouteTerrainWalk::answer(double level, const Place& at) {
  place_ = at;
  return level;
}

double RouteTerrainWalk::levelAt(bool design, double x) {
  const bool tied = design && !designIndependent_;
  const Walk& w = walks_[design ? 1 : 0];
  // Design terrain falls back to the existing terrain, existing terrain to
  // the level of the record the cursor stands on.
  auto fallback = [&](const Place& at) {
    return design ? levelAt(false, x) : answer(records_[at.index].rti, at);
  };
  if (!w.found) return fallback(w.start);
  const Stop& first = w.stops.front();
  if (x <= first.mb && !design) return answer(level(false, first.at.index), first.at);

  // The loop goes on while x is not below the chainage it reached: it ends
  // at the first stop whose chainage, or that of a stop before it, is above x.
  const auto k = static_cast<std::size_t>(std::upper_bound(w.reach.begin(), w.reach.end(), x) - w.reach.begin());
  const Stop& stop = w.stops[k];
  if (tied && !stop.inRun) return fallback(stop.at);
  if (k == 0) return fallback(stop.at);
  if (x >= stop.mb) return design ? fallback(stop.at) : answer(level(false, stop.at.index), stop.at);

  Place p = stop.at;
  double m1 = 0, h1 = 0;
  prior(p);
  if (findBackward(design, p)) {
    m1 = records_[p.index].mb;
    h1 = level(design, p.index);
    next(p);
    findForward(design, p);
  } else {
    next(p);
    findForward(design, p);
    m1 = records_[p.index].mb;
    h1 = level(design, p.index);
  }
  const double m2 = records_[p.index].mb;
  const double h2 = level(design, p.index);
  place_ = p;
  if (m2 - m1 <= 0.0001) return h2;
  return h1 + (h2 - h1) * (x - m1) / (m2 - m1);
}

void RouteTerrainWalk::setLevels(std::size_t index, double rti, double rtp) {
  records_[index].rti = rti;
  records_[index].rtp = rtp;
}

}  // namespace computation
