/*
 * Validates, counts and filters UTF-8 text without decoding it into another form. SequenceLength
 * is the strict check that AppendPrintable relies on; CodePointCount and ByteOffset only skip
 * continuation bytes, so they expect text that is already valid.
 */
#include "platform/ui/Utf8.h"

#include <cstdint>

namespace sky::utf8 {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

size_t SequenceLength(std::string_view text, size_t pos) {
  if (pos >= text.size()) return 0;
  auto at = [&](size_t i) { return static_cast<unsigned char>(text[pos + i]); };
  unsigned char c = at(0);
  size_t len;
  uint32_t cp;
  if (c < 0x80) return 1;
  // C0 and C1 could only start overlong forms, and bytes above F4 only values beyond U+10FFFF, so
  // neither is accepted as a lead byte.
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    cp = c & 0x07;
  } else {
    return 0;
  }
  if (pos + len > text.size()) return 0;
  for (size_t i = 1; i < len; ++i) {
    if (!IsContinuation(at(i))) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    cp = (cp << 6) | (at(i) & 0x3F);
  }
  if ((len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000)) return 0;  // overlong
  if (cp >= 0xD800 && cp <= 0xDFFF) return 0;                             // surrogate
  if (cp > 0x10FFFF) return 0;
  return len;
}

size_t CodePointCount(std::string_view text) {
  size_t n = 0;
  for (unsigned char c : text) n += IsContinuation(c) ? 0 : 1;
  return n;
}

size_t ByteOffset(std::string_view text, size_t index) {
  size_t seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsContinuation(static_cast<unsigned char>(text[i]))) continue;
    // For the bytes 61 C3 A9, index 1 gives offset 1 and index 2 gives the size, 3.
    if (seen == index) return i;
    ++seen;
  }
  return text.size();
}

size_t AppendPrintable(std::string& out, std::string_view text, size_t maxCodePoints) {
  size_t added = 0;
  size_t pos = 0;
  while (pos < text.size() && added < maxCodePoints) {
    size_t len = SequenceLength(text, pos);
    if (len == 0) {
      // Advancing a single byte lets a valid sequence right after a broken one survive.
      ++pos;  // invalid byte: dropped
      continue;
    }
    unsigned char c = static_cast<unsigned char>(text[pos]);
    bool control = len == 1 && (c < 0x20 || c == 0x7F);
    if (!control) {
      out.append(text.data() + pos, len);
      ++added;
    }
    pos += len;
  }
  return added;
}

}  // namespace sky::utf8
