#pragma once

#include <stdexcept>

namespace sky {

// A catalogue lookup that did not find exactly one entry, or authored content
// that breaks a rule the game relies on. It stops the operation that met it.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace sky
