#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace sky::nrbf {

// Reads little-endian values from a byte span. Every read is checked against
// the bytes left; running past the end throws FormatError naming the offset.
class InputCursor {
 public:
  explicit InputCursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t Offset() const { return pos_; }
  size_t Remaining() const { return bytes_.size() - pos_; }
  bool AtEnd() const { return pos_ == bytes_.size(); }

  uint8_t U8();
  int32_t I32();
  uint64_t Fixed(int size);  // 1, 2, 4 or 8 bytes, zero-extended
  // A string prefixed with its UTF-8 byte length as a 7-bit variable-length integer.
  std::string LengthPrefixedString();
  // Throws unless `count` items of `itemSize` bytes each can still follow.
  void RequireItems(uint64_t count, uint64_t itemSize, const char* what) const;

  [[noreturn]] void Fail(const std::string& message) const;

 private:
  void Require(size_t n, const char* what) const;

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

}  // namespace sky::nrbf
