/*
 * Sorts quads into runs of equal key, then copies their vertices so that each run is contiguous in
 * one array. Begin must come before the first Add after Clear, because Add writes to the run Begin
 * picked.
 */
#include "platform/render/UiRuns.h"

#include <algorithm>

namespace sky {

void UiRuns::Reserve(size_t vertices, size_t runs) {
  vertices_.reserve(vertices);
  ordered_.reserve(vertices);
  runOf_.reserve(vertices);
  runs_.reserve(runs);
}

void UiRuns::Clear() {
  vertices_.clear();
  runOf_.clear();
  runs_.clear();
  current_ = 0;
}

void UiRuns::Begin(const Key& key, float x0, float y0, float x1, float y1) {
  // With 100 runs the search covers indices 99 down to 36.
  size_t stop = runs_.size() > kLookBack ? runs_.size() - kLookBack : 0;
  for (size_t i = runs_.size(); i > stop; --i) {
    Run& r = runs_[i - 1];
    if (r.key == key) {
      r.x0 = std::min(r.x0, x0);
      r.y0 = std::min(r.y0, y0);
      r.x1 = std::max(r.x1, x1);
      r.y1 = std::max(r.y1, y1);
      current_ = static_cast<uint32_t>(i - 1);
      return;
    }
    // A run of another kind over this quad must stay on top of it.
    if (r.x0 < x1 && x0 < r.x1 && r.y0 < y1 && y0 < r.y1) break;
  }
  runs_.push_back({key, x0, y0, x1, y1, 0, 0});
  current_ = static_cast<uint32_t>(runs_.size() - 1);
}

void UiRuns::Add(const UiVertex& v) {
  vertices_.push_back(v);
  runOf_.push_back(current_);
  ++runs_[current_].count;
}

const std::vector<UiVertex>& UiRuns::Order() {
  // Runs of 6, 12 and 6 vertices start at 0, 6 and 18. Inside a run the vertices keep the order
  // they were added in.
  size_t first = 0;
  for (Run& r : runs_) {
    r.first = first;
    first += r.count;
  }
  ordered_.resize(vertices_.size());
  // Each run's next free slot; counts are rebuilt as the vertices land.
  for (Run& r : runs_) r.count = 0;
  for (size_t i = 0; i < vertices_.size(); ++i) {
    Run& r = runs_[runOf_[i]];
    ordered_[r.first + r.count++] = vertices_[i];
  }
  return ordered_;
}

}  // namespace sky
