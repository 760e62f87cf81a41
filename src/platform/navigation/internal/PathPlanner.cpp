#include "platform/navigation/internal/PathPlanner.h"

#include <algorithm>

namespace hs::nav {

void PathPlanner::QueryFree::operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }

PathPlanner::PathPlanner(int maxPolys, const dtQueryFilter& filter)
    : maxPolys_(maxPolys), filter_(filter), polys_(static_cast<std::size_t>(maxPolys)) {}

PathPlanner::~PathPlanner() = default;

// A query of its own: a sliced search keeps its state in the query between updates, and the
// crowd's other queries would overwrite it.
bool PathPlanner::init(const dtNavMesh* mesh, int maxNodes) {
  query_.reset(dtAllocNavMeshQuery());
  if (query_ && dtStatusSucceed(query_->init(mesh, maxNodes))) return true;
  query_.reset();
  return false;
}

void PathPlanner::grow(std::uint32_t slot) {
  if (slot < ticket_.size()) return;
  ticket_.resize(slot + 1, 0);
  waiting_.resize(slot + 1, false);
}

void PathPlanner::request(std::uint32_t slot) {
  grow(slot);
  if (waiting_[slot]) return;
  waiting_[slot] = true;
  ++count_;
  queue_.push_back({slot, ++ticket_[slot]});
}

void PathPlanner::cancel(std::uint32_t slot) {
  if (slot >= waiting_.size() || !waiting_[slot]) return;
  waiting_[slot] = false;
  --count_;
  ++ticket_[slot];  // its queue entry, if any, is skipped from now on
  if (searching_ && slot_ == slot) searching_ = false;
}

bool PathPlanner::waiting(std::uint32_t slot) const {
  return slot < waiting_.size() && waiting_[slot];
}

bool PathPlanner::startNext(const Begin& begin) {
  while (!queue_.empty()) {
    const Entry e = queue_.front();
    queue_.pop_front();
    if (!waiting_[e.slot] || ticket_[e.slot] != e.ticket) continue;
    ++ticket_[e.slot];  // from here on the slot is the search, not a queue entry
    search_ = Search{};
    if (!begin(e.slot, search_)) {
      waiting_[e.slot] = false;
      --count_;
      continue;
    }
    slot_ = e.slot;
    status_ = query_->initSlicedFindPath(search_.startRef, search_.targetRef, &search_.startPos.x,
                                         &search_.targetPos.x, &filter_);
    searching_ = true;
    return true;
  }
  return false;
}

void PathPlanner::update(int iterations, const Begin& begin, const Finish& finish) {
  if (!query_) return;
  int left = iterations;
  while (left > 0) {
    if (!searching_ && !startNext(begin)) return;
    if (dtStatusInProgress(status_)) {
      int done = 0;
      status_ = query_->updateSlicedFindPath(left, &done);
      left -= std::max(done, 1);
      if (dtStatusInProgress(status_)) return;  // goes on in the next update
    }
    int count = 0;
    if (dtStatusSucceed(status_) &&
        dtStatusFailed(query_->finalizeSlicedFindPath(polys_.data(), &count, maxPolys_)))
      count = 0;
    searching_ = false;
    waiting_[slot_] = false;
    --count_;
    left -= count;
    // The crowd may ask again for this very slot from here (its destination moved on while it
    // was being searched); that goes to the back of the queue like any other request.
    finish(slot_, search_, polys_.data(), count);
  }
}

}  // namespace hs::nav
