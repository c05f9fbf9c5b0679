#pragma once

#include "platform/engine/Engine.h"

namespace sky {

// Authoring helper: makes an empty object and a copy of it named "newRoad" at the origin.
class MapCreator : public Component {
 public:
  ObjectRef _parent;

  void CreateEmpty();
};

}  // namespace sky
