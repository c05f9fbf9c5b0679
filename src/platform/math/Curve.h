#pragma once

#include <vector>

namespace sky {

// A curve of (time, value) keys, evaluated by linear interpolation and clamped at the ends.
class Curve {
 public:
  struct Key {
    float time;
    float value;
  };
  Curve() = default;
  Curve(std::initializer_list<Key> keys) : keys_(keys) {}
  void AddKey(float time, float value);
  float Evaluate(float time) const;
  const std::vector<Key>& keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

}  // namespace sky
