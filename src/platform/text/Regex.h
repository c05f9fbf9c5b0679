#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace sky {

// A compiled regular expression over UTF-8 text (PCRE2, Unicode-aware: \p{..} classes
// and \w cover every script). `$` matches only at the very end of the subject, never before
// a final newline. A pattern that does not compile is logged once and matches nothing.
class Regex {
 public:
  explicit Regex(std::string_view pattern);
  ~Regex();
  Regex(const Regex&) = delete;
  Regex& operator=(const Regex&) = delete;

  bool valid() const { return code_ != nullptr; }
  const std::string& error() const { return error_; }
  // True when the pattern matches somewhere in `text` (anchor it to test the whole text).
  // Invalid UTF-8 never matches.
  bool IsMatch(std::string_view text) const;

 private:
  void* code_ = nullptr;  // pcre2_code_8*
  std::string error_;
};

}  // namespace sky
