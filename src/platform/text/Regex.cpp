/*
 * Compiles a pattern once with PCRE2 and reuses it for every match; a refused pattern leaves code_
 * null, which IsMatch treats as no match.
 */
#include "platform/text/Regex.h"

// Must come before pcre2.h, which uses it to map the generic names to the 8-bit functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "platform/log/Log.h"

namespace sky {

Regex::Regex(std::string_view pattern) {
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  // The length is passed explicitly, so the view need not be null-terminated.
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                   PCRE2_UTF | PCRE2_UCP | PCRE2_DOLLAR_ENDONLY, &errorCode, &errorOffset, nullptr);
  if (!code) {
    PCRE2_UCHAR message[256];
    pcre2_get_error_message(errorCode, message, sizeof message);
    error_ = std::string(reinterpret_cast<const char*>(message)) + " at offset " + std::to_string(errorOffset);
    Log::Warning("regular expression refused: %s", error_.c_str());
    return;
  }
  code_ = code;
}

// PCRE2 accepts null here, so a refused pattern needs no check.
Regex::~Regex() { pcre2_code_free(static_cast<pcre2_code*>(code_)); }

bool Regex::IsMatch(std::string_view text) const {
  if (!code_) return false;
  auto* code = static_cast<pcre2_code*>(code_);
  // Match data is made per call, so calls share only the compiled pattern, which matching does not
  // modify.
  pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
  if (!data) return false;
  int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, data, nullptr);
  pcre2_match_data_free(data);
  return rc >= 0;  // PCRE2_ERROR_NOMATCH and the UTF-8 errors are all negative
}

}  // namespace sky
