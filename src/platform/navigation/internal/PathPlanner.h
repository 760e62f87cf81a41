#pragma once
// The crowd's path searches, a slice at a time. Agents that were given a destination wait in a
// queue, first come first served, and each update spends at most a fixed number of search
// iterations on them, carrying a search that is not done over to the next update. A burst of
// new destinations (a whole crowd turning away from the bull at once) then costs every frame
// the same bounded amount instead of one full search per agent in a single frame.
//
// The planner only searches; the crowd says where a search starts and ends when its turn comes
// (so it always plans the newest destination) and takes the polygons when it is done.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include <DetourNavMeshQuery.h>

#include "platform/math/Math.h"

namespace hs::nav {

class PathPlanner {
public:
  struct Search {
    dtPolyRef startRef = 0;
    Vec3 startPos{0.0f};
    dtPolyRef targetRef = 0;
    Vec3 targetPos{0.0f};
  };
  // Fills in the search for the slot whose turn it is; false when there is nothing to search
  // (the crowd has settled that slot by itself).
  using Begin = std::function<bool(std::uint32_t slot, Search& search)>;
  // The corridor found, from search.startRef towards search.targetRef; count 0 when none.
  using Finish = std::function<void(std::uint32_t slot, const Search& search,
                                    const dtPolyRef* polys, int count)>;

  PathPlanner(int maxPolys, const dtQueryFilter& filter);
  ~PathPlanner();
  PathPlanner(const PathPlanner&) = delete;
  PathPlanner& operator=(const PathPlanner&) = delete;

  bool init(const dtNavMesh* mesh, int maxNodes);

  // Queues the slot at the back unless it already waits or is being searched.
  void request(std::uint32_t slot);
  // Forgets the slot's request, searched or not (the agent left, or starts over elsewhere).
  void cancel(std::uint32_t slot);
  bool waiting(std::uint32_t slot) const;
  std::size_t queued() const { return count_; }

  // Spends up to `iterations` on the queue. A finished path costs its length in polygons on
  // top of the search, for the string pulls the crowd does with it.
  void update(int iterations, const Begin& begin, const Finish& finish);

private:
  struct Entry {
    std::uint32_t slot;
    std::uint32_t ticket;
  };
  struct QueryFree {
    void operator()(dtNavMeshQuery* q) const;
  };
  bool startNext(const Begin& begin);
  void grow(std::uint32_t slot);

  int maxPolys_;
  const dtQueryFilter& filter_;
  std::unique_ptr<dtNavMeshQuery, QueryFree> query_;
  std::deque<Entry> queue_;
  // Per slot: the ticket of its live queue entry (older entries are skipped), and whether it
  // waits at all. A slot being searched has no live entry but still waits.
  std::vector<std::uint32_t> ticket_;
  std::vector<bool> waiting_;
  std::size_t count_ = 0;

  bool searching_ = false;
  std::uint32_t slot_ = 0;
  Search search_;
  dtStatus status_ = 0;
  std::vector<dtPolyRef> polys_;
};

}  // namespace hs::nav
