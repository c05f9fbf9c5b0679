#pragma once

#include <stdexcept>
#include <string>

namespace sky::nrbf {

// A stream that does not follow the format, or holds something this reader
// refuses (a cycle, a count beyond what the input can hold, an unknown id).
// The message says what was wrong and at which byte offset.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace sky::nrbf
