#pragma once

#include <string_view>

namespace skyserver {

// The longest address the endpoint takes, in bytes (the limit of a forward path in mail).
constexpr size_t kMaxEmailBytes = 254;

// The game's e-mail pattern, checked again on the server: a local part of word
// characters (letters and digits of any script, connector punctuation),
// hyphens and points; "@"; labels of word characters and hyphens each followed
// by a point (or a bracketed numeric prefix); a final part of 2-4 Latin letters
// or 1-3 digits; an optional closing bracket. The text must be valid UTF-8 and
// at most kMaxEmailBytes long; a trailing newline is not allowed.
bool IsValidEmail(std::string_view text);

}  // namespace skyserver
