#pragma once

#include "platform/engine/Engine.h"

namespace sky {

// The root of a road piece: where it joins the previous piece and where the next joins it.
class Chunk : public Component {
 public:
  Node* _begin = nullptr;
  Node* _end = nullptr;
};

}  // namespace sky
