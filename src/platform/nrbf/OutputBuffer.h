#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace sky::nrbf {

// Appends little-endian values to a byte vector.
class OutputBuffer {
 public:
  void U8(uint8_t v) { bytes_.push_back(v); }
  void I32(int32_t v) { Fixed(static_cast<uint32_t>(v), 4); }
  void Fixed(uint64_t v, int size);
  void LengthPrefixedString(std::string_view s);

  std::vector<uint8_t>& Bytes() { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace sky::nrbf
