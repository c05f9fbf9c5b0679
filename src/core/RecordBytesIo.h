#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "platform/nrbf/ObjectWriter.h"

namespace sky {

// The two directions in which SaveRecordStream runs a record's layout. Both
// offer the same steps: constants (U8, I32, Str) that the writer emits and the
// reader compares, values that the writer emits and the reader takes, and the
// counts, capacities and fills of lists.

inline uint32_t LoadLittle32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// Writing: constants and values are appended as they come.
class RecordBytesOut {
 public:
  static constexpr bool kReading = false;

  explicit RecordBytesOut(std::vector<uint8_t>& bytes) : b_(bytes) {
    b_.clear();
    if (b_.capacity() < 512) b_.reserve(512);
  }

  void U8(uint8_t v) { b_.push_back(v); }
  void I32(int32_t v) {
    auto u = static_cast<uint32_t>(v);
    const uint8_t x[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                          static_cast<uint8_t>(u >> 24)};
    b_.insert(b_.end(), x, x + 4);
  }
  void Str(std::string_view s) {
    auto n = static_cast<uint32_t>(s.size());
    do {
      uint8_t byte = n & 0x7F;
      n >>= 7;
      b_.push_back(n != 0 ? static_cast<uint8_t>(byte | 0x80) : byte);
    } while (n != 0);
    b_.insert(b_.end(), s.begin(), s.end());
  }
  void Value(const int32_t& v) { I32(v); }
  void Value(const float& v) {
    uint32_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    I32(static_cast<int32_t>(u));
  }
  void Value(const bool& v) { U8(v ? 1 : 0); }
  template <typename T>
  size_t Count(const std::vector<T>& items, size_t /*minBytesEach*/) {
    I32(static_cast<int32_t>(items.size()));
    return items.size();
  }
  void Version(size_t count) { I32(static_cast<int32_t>(count)); }
  size_t Capacity(size_t count, bool /*exact*/ = false) {
    auto capacity = static_cast<size_t>(nrbf::ObjectWriter::GrownCapacity(count));
    I32(static_cast<int32_t>(capacity));
    return capacity;
  }
  void Fill(size_t bytes) { b_.insert(b_.end(), bytes, uint8_t{0}); }
  void Check(bool) {}

 private:
  std::vector<uint8_t>& b_;
};

// Reading: constants must match byte for byte, values are taken; the first
// mismatch turns the read into a refusal and every later step into a no-op.
class RecordBytesIn {
 public:
  static constexpr bool kReading = true;

  explicit RecordBytesIn(std::span<const uint8_t> bytes) : b_(bytes) {}

  bool Done() const { return ok_ && p_ == b_.size(); }

  void U8(uint8_t v) {
    const uint8_t* p = Take(1);
    if (p && *p != v) ok_ = false;
  }
  void I32(int32_t v) {
    const uint8_t* p = Take(4);
    if (p && LoadLittle32(p) != static_cast<uint32_t>(v)) ok_ = false;
  }
  void Str(std::string_view s) {
    auto n = static_cast<uint32_t>(s.size());
    do {
      uint8_t byte = n & 0x7F;
      n >>= 7;
      U8(n != 0 ? static_cast<uint8_t>(byte | 0x80) : byte);
    } while (n != 0);
    const uint8_t* p = Take(s.size());
    if (p && std::memcmp(p, s.data(), s.size()) != 0) ok_ = false;
  }
  void Value(int32_t& v) {
    if (const uint8_t* p = Take(4)) v = static_cast<int32_t>(LoadLittle32(p));
  }
  void Value(float& v) {
    if (const uint8_t* p = Take(4)) {
      uint32_t u = LoadLittle32(p);
      std::memcpy(&v, &u, sizeof v);
    }
  }
  void Value(bool& v) {
    const uint8_t* p = Take(1);
    if (!p) return;
    if (*p > 1) ok_ = false;
    v = *p != 0;
  }
  template <typename T>
  size_t Count(std::vector<T>& items, size_t minBytesEach) {
    int32_t n = 0;
    Value(n);
    if (!ok_ || n < 0 || static_cast<uint64_t>(n) * minBytesEach > b_.size() - p_) {
      ok_ = false;
      return 0;
    }
    items.resize(static_cast<size_t>(n));
    return static_cast<size_t>(n);
  }
  void Version(size_t) { Take(4); }
  // `exact`: only the capacity our writer gives (an array of references,
  // whose spare slots cost the stream almost nothing); else any capacity at
  // least `count`, its slots being bytes of the stream.
  size_t Capacity(size_t count, bool exact = false) {
    int32_t capacity = 0;
    Value(capacity);
    if (!ok_ || capacity < 0 || static_cast<size_t>(capacity) < count ||
        (exact && capacity != nrbf::ObjectWriter::GrownCapacity(count))) {
      ok_ = false;
      return count;
    }
    return static_cast<size_t>(capacity);
  }
  void Fill(size_t bytes) { Take(bytes); }
  void Check(bool condition) { ok_ = ok_ && condition; }

 private:
  const uint8_t* Take(size_t n) {
    if (!ok_ || n > b_.size() - p_) {
      ok_ = false;
      return nullptr;
    }
    const uint8_t* p = b_.data() + p_;
    p_ += n;
    return p;
  }

  std::span<const uint8_t> b_;
  size_t p_ = 0;
  bool ok_ = true;
};

}  // namespace sky
