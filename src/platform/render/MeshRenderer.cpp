/*
 * Connects a node to a library mesh and keeps the renderer listed in RenderRegistry while it is
 * enabled. The mesh is looked up by name on first use and remembered until the name changes.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/engine/Node.h"
#include "platform/render/BoundsUtil.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/RenderRegistry.h"

namespace sky {

namespace {

std::size_t gRenderers = 0;  // mesh renderers in existence, enabled or not

// The count goes up first, so MakeRoom receives a total that includes the new renderer, even
// though it is not yet registered.
void NoteMade() { RenderRegistry::MakeRoom(RenderRegistry::meshRenderers(), ++gRenderers); }

}  // namespace

MeshRenderer::MeshRenderer() { NoteMade(); }

MeshRenderer::MeshRenderer(std::string_view mesh, Material* material) : meshName_(mesh) {
  SetSharedMaterial(material);
  NoteMade();
}

MeshRenderer::~MeshRenderer() {
  --gRenderers;
  // Removing here as well keeps the registry from holding a pointer to a destroyed renderer,
  // whichever callbacks ran before.
  RenderRegistry::Remove(RenderRegistry::meshRenderers(), this);
}

void MeshRenderer::OnEnabled() { RenderRegistry::Add(RenderRegistry::meshRenderers(), this); }
void MeshRenderer::OnDisabled() { RenderRegistry::Remove(RenderRegistry::meshRenderers(), this); }
void MeshRenderer::OnDestroyed() { RenderRegistry::Remove(RenderRegistry::meshRenderers(), this); }

void MeshRenderer::SetMesh(std::string_view name) {
  if (name == meshName_) return;
  meshName_.assign(name);
  resolved_ = false;
  mesh_ = nullptr;
}

const Mesh* MeshRenderer::mesh() const {
  if (!resolved_) {
    // An unknown name is remembered as nullptr too, so a mesh added later under it is not picked
    // up until SetMesh changes the name.
    mesh_ = meshName_.empty() ? nullptr : MeshLibrary::Get(meshName_);
    resolved_ = true;
  }
  return mesh_;
}

Mat4 MeshRenderer::localToWorld() const {
  const Node& n = transform();
  return Mat4::TRS(n.position(), n.rotation(), n.lossyScale());
}

Bounds MeshRenderer::bounds() const {
  const Mesh* m = mesh();
  // Without a mesh, a default Bounds is transformed instead.
  Bounds local = m ? m->bounds : Bounds{};
  return TransformBounds(local, localToWorld());
}

}  // namespace sky
