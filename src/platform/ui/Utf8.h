#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sky::utf8 {

// Number of code points of a valid UTF-8 text.
size_t CodePointCount(std::string_view text);
// Byte offset of code point `index` (the text's size when index >= CodePointCount).
size_t ByteOffset(std::string_view text, size_t index);
// Length in bytes of the sequence starting at text[pos], or 0 when it is not a valid
// UTF-8 sequence (bad lead byte, truncated, overlong, surrogate or above U+10FFFF).
size_t SequenceLength(std::string_view text, size_t pos);
// Appends the valid sequences of `text` to `out`, dropping invalid bytes and control
// characters (below U+0020 and U+007F); at most `maxCodePoints` are appended.
// Returns the number of code points appended.
size_t AppendPrintable(std::string& out, std::string_view text, size_t maxCodePoints);

}  // namespace sky::utf8
