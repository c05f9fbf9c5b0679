/*
 * Decodes numbers and strings from the span while moving one position forward. Each read first
 * checks the bytes left, so a failed check throws before that read touches memory outside the
 * span.
 */
#include "platform/nrbf/InputCursor.h"

#include "platform/nrbf/FormatError.h"

namespace sky::nrbf {

void InputCursor::Fail(const std::string& message) const {
  throw FormatError(message + " (at byte " + std::to_string(pos_) + ")");
}

void InputCursor::Require(size_t n, const char* what) const {
  if (n > Remaining()) {
    Fail(std::string("stream ends inside ") + what + ": " + std::to_string(n) + " bytes needed, " +
         std::to_string(Remaining()) + " left");
  }
}

void InputCursor::RequireItems(uint64_t count, uint64_t itemSize, const char* what) const {
  // Dividing the bytes left avoids the overflow that count * itemSize could have.
  if (itemSize != 0 && count > Remaining() / itemSize) {
    Fail(std::string(what) + " of " + std::to_string(count) + " items cannot fit in the " +
         std::to_string(Remaining()) + " bytes left");
  }
}

uint8_t InputCursor::U8() {
  Require(1, "a byte");
  return bytes_[pos_++];
}

int32_t InputCursor::I32() { return static_cast<int32_t>(static_cast<uint32_t>(Fixed(4))); }

uint64_t InputCursor::Fixed(int size) {
  Require(static_cast<size_t>(size), "a value");
  uint64_t v = 0;
  for (int i = 0; i < size; ++i) v |= static_cast<uint64_t>(bytes_[pos_ + i]) << (8 * i);
  pos_ += static_cast<size_t>(size);
  return v;
}

std::string InputCursor::LengthPrefixedString() {
  uint32_t length = 0;
  for (int i = 0;; ++i) {
    if (i == 5) Fail("string length prefix longer than 5 bytes");
    uint8_t b = U8();
    // The fifth byte starts at bit 28, so only its low three bits fit into 31; a continuation bit
    // is refused here too.
    if (i == 4 && (b & 0xF8) != 0) Fail("string length prefix exceeds 31 bits");
    // Each byte adds seven bits, lowest first: 0xAC 0x02 gives 44 + 2 * 128 = 300.
    length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
    if ((b & 0x80) == 0) break;
  }
  Require(length, "a string");
  std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
  pos_ += length;
  return s;
}

}  // namespace sky::nrbf
