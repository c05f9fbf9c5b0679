#pragma once

#include <cstdint>

namespace sky {

// Names an object by slot index and generation. Index 0 is null, so a default handle
// never refers to a live object; a destroyed object's slot gets a new generation, so
// old handles to it read as absent.
struct ObjectHandle {
  uint32_t index = 0;
  uint32_t generation = 0;

  explicit operator bool() const { return index != 0; }
  bool operator==(const ObjectHandle&) const = default;
};

}  // namespace sky
