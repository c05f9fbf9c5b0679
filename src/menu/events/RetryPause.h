#pragma once

namespace sky {

// The pause before repeating a failed request: 1 s, then twice the last one,
// never more than 60 s; a success starts again from 1 s.
class RetryPause {
 public:
  static constexpr float kFirst = 1.0f;
  static constexpr float kLongest = 60.0f;

  // The pause to wait now; the next one is longer.
  float Next() {
    float now = next_;
    next_ = next_ * 2.0f > kLongest ? kLongest : next_ * 2.0f;
    return now;
  }
  void Reset() { next_ = kFirst; }

 private:
  float next_ = kFirst;
};

}  // namespace sky
