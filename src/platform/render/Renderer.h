#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/math/Bounds.h"
#include "platform/render/Material.h"

namespace sky {

// Base of the components that draw with a material (mesh and line renderers).
//
// Materials work as in common engines: the renderer draws either a shared material (a library
// entry, a skin) or its own copy. `material()` makes the own copy on first use, from the shared
// one, so changing it never touches other renderers; `SetMaterial` puts a material on the
// renderer (dropping the own copy), and the next `material()` copies that one.
class Renderer : public Component {
 public:
  Renderer() = default;
  ~Renderer() override;

  // The material drawn: the own copy when there is one, else the shared one (may be null).
  Material* sharedMaterial() const { return own_ ? own_.get() : shared_; }
  // Draws `m` itself (no copy); the own copy, if any, is dropped.
  void SetSharedMaterial(Material* m);
  // Same as SetSharedMaterial: the renderer wears `m` until its own material is asked for.
  void SetMaterial(Material* m) { SetSharedMaterial(m); }
  // The renderer's own material, copied on first use from the one it wears (white when none).
  Material& material();
  bool hasOwnMaterial() const { return own_ != nullptr; }

  // World-space bounds of what it draws.
  virtual Bounds bounds() const = 0;
  // Whether any enabled camera's view holds the bounds (the renderer must be enabled and active).
  bool isVisible() const;

 private:
  Material* shared_ = nullptr;
  std::unique_ptr<Material> own_;
};

}  // namespace sky
