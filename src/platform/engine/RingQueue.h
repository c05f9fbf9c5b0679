#pragma once

#include <cassert>
#include <cstddef>
#include <vector>

namespace sky {

// A first-in first-out queue over a growable ring: once it has held its largest size,
// taking from the head and putting back at the tail never allocates.
template <class T>
class RingQueue {
 public:
  void Reserve(size_t n) {
    if (n > items_.size()) Grow(n);
  }
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  void Enqueue(const T& v) {
    if (count_ == items_.size()) Grow(items_.empty() ? 4 : items_.size() * 2);
    items_[(head_ + count_) % items_.size()] = v;
    ++count_;
  }
  T Dequeue() {
    assert(count_ > 0 && "dequeue from an empty queue");
    T v = items_[head_];
    head_ = (head_ + 1) % items_.size();
    --count_;
    return v;
  }
  const T& Peek() const {
    assert(count_ > 0);
    return items_[head_];
  }
  // i-th item from the head.
  const T& operator[](size_t i) const { return items_[(head_ + i) % items_.size()]; }

 private:
  void Grow(size_t capacity) {
    std::vector<T> next(capacity);
    for (size_t i = 0; i < count_; ++i) next[i] = items_[(head_ + i) % items_.size()];
    items_.swap(next);
    head_ = 0;
  }
  std::vector<T> items_;
  size_t head_ = 0;
  size_t count_ = 0;
};

}  // namespace sky
