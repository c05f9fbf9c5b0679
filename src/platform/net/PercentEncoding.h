#pragma once

#include <string>
#include <string_view>

namespace sky {

// Percent-encodes every byte but the unreserved A-Z a-z 0-9 - _ . ~ (upper-case hex digits),
// so that any text, whatever '&', '#', '=', '+', '%' or spaces it holds, is exactly one value
// of a query string.
std::string PercentEncode(std::string_view text);

}  // namespace sky
