#include "EmailRule.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>

namespace skyserver {
namespace {

// The hyphens are escaped: PCRE2 refuses a range that starts at a class escape.
constexpr const char* kPattern =
    R"(^([\w\-\.]+)@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.)|(([\w\-]+\.)+))([a-zA-Z]{2,4}|[0-9]{1,3})(\]?)$)";

struct CodeDeleter {
  void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};

const pcre2_code* Compiled() {
  static std::unique_ptr<pcre2_code, CodeDeleter> code = [] {
    int error = 0;
    PCRE2_SIZE offset = 0;
    // UTF and UCP: \w takes letters and digits of every script; DOLLAR_ENDONLY: "$" is
    // the end of the text, not also the place before a final newline.
    pcre2_code* c = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kPattern), PCRE2_ZERO_TERMINATED,
                                  PCRE2_UTF | PCRE2_UCP | PCRE2_DOLLAR_ENDONLY, &error, &offset, nullptr);
    return std::unique_ptr<pcre2_code, CodeDeleter>(c);
  }();
  return code.get();
}

}  // namespace

bool IsValidEmail(std::string_view text) {
  if (text.empty() || text.size() > kMaxEmailBytes) return false;
  const pcre2_code* code = Compiled();
  if (!code) return false;
  pcre2_match_data* match = pcre2_match_data_create_from_pattern(code, nullptr);
  if (!match) return false;
  // Without PCRE2_NO_UTF_CHECK the subject's UTF-8 is checked: invalid text does not match.
  int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, match, nullptr);
  pcre2_match_data_free(match);
  return rc >= 0;
}

}  // namespace skyserver
