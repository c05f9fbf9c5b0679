#pragma once

#include <string>
#include <string_view>

#include "platform/render/Mat4.h"
#include "platform/render/Renderer.h"

namespace sky {

struct Mesh;

// Draws a library mesh (MeshLibrary, by name) with its node's world transform.
class MeshRenderer : public Renderer {
 public:
  MeshRenderer();
  explicit MeshRenderer(std::string_view mesh, Material* material = nullptr);
  ~MeshRenderer() override;

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

  const std::string& meshName() const { return meshName_; }
  void SetMesh(std::string_view name);
  // The mesh of that name; nullptr for none or an unknown name.
  const Mesh* mesh() const;

  // World transform of the node.
  Mat4 localToWorld() const;
  Bounds bounds() const override;

 private:
  std::string meshName_;
  mutable const Mesh* mesh_ = nullptr;
  mutable bool resolved_ = false;
};

}  // namespace sky
