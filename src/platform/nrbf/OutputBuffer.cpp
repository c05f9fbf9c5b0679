/*
 * Encodes integers byte by byte, lowest first, so the result doesn't depend on the host's byte
 * order.
 */
#include "platform/nrbf/OutputBuffer.h"

namespace sky::nrbf {

void OutputBuffer::Fixed(uint64_t v, int size) {
  for (int i = 0; i < size; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void OutputBuffer::LengthPrefixedString(std::string_view s) {
  uint32_t n = static_cast<uint32_t>(s.size());
  // Seven bits per byte, low group first, high bit meaning more follow: length 300 gives AC 02. An
  // empty string still writes one zero byte.
  do {
    uint8_t b = n & 0x7F;
    n >>= 7;
    if (n != 0) b |= 0x80;
    bytes_.push_back(b);
  } while (n != 0);
  bytes_.insert(bytes_.end(), s.begin(), s.end());
}

}  // namespace sky::nrbf
