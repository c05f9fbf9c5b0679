#pragma once

#include <array>

#include "platform/engine/Engine.h"

namespace sky {

class Material;
class MeshRenderer;

// A neon sign that blinks by shifting its texture: every `timer` seconds the main texture's
// x offset switches between the two `tile` values, starting with tile[1].
class NeonSibgnsTile : public Component {
 public:
  MeshRenderer* _Render = nullptr;
  Material* _mat = nullptr;  // the renderer's own material (its copy, not the shared one)
  int index = 0;
  std::array<float, 2> tile{0.495f, 1.0f};
  float timer = 1.4f;

  void OnStarted() override;

  // One blink: flips `index`, shows its tile, waits `timer` seconds, then starts the next.
  Routine ChangeNeon();
};

}  // namespace sky
