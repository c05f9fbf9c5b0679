#pragma once

#include "platform/engine/Engine.h"

namespace sky {

class LineRenderer;
class Material;
class Renderer;

// A line that reaches to a target: every frame the node turns to look at `target`, the
// line's second point sits at the target's distance straight ahead (the points are local to
// the node) and the "_DisTex" texture of `mat` is stretched over that length.
class LineRenderControl : public Component {
 public:
  static constexpr const char* kDistanceTexture = "_DisTex";

  ObjectRef target;
  Material* mat = nullptr;
  LineRenderer* lR = nullptr;
  Renderer* rend = nullptr;

  void OnStarted() override;
  void OnFrame() override;
};

}  // namespace sky
