#pragma once

#include <array>
#include <cstddef>

namespace sky {

// The last releases of a spawner, oldest first, in a fixed ring (nothing is allocated
// while racing). `point` is the spawn point index, or the lane for traffic.
class SpawnLog {
 public:
  static constexpr size_t kCapacity = 64;
  struct Entry {
    double time = 0.0;
    int point = 0;
  };

  void Add(double time, int point) {
    entries_[next_] = {time, point};
    next_ = (next_ + 1) % kCapacity;
    if (count_ < kCapacity) ++count_;
    ++total_;
  }
  size_t size() const { return count_; }
  // Releases ever logged, the overwritten ones included.
  size_t total() const { return total_; }
  // i-th kept entry, oldest first.
  const Entry& operator[](size_t i) const { return entries_[(next_ + kCapacity - count_ + i) % kCapacity]; }

 private:
  std::array<Entry, kCapacity> entries_{};
  size_t next_ = 0;
  size_t count_ = 0;
  size_t total_ = 0;
};

}  // namespace sky
