#pragma once

#include <unordered_map>

namespace sky {

struct Mesh;

// GPU copies of library meshes (vertex array, vertex and index buffers), made on first draw.
// The vertex array also binds the shared per-instance buffer (model matrices at locations 4..7).
class GlMeshCache {
 public:
  struct Entry {
    unsigned vao = 0;
    unsigned vbo = 0;
    unsigned ebo = 0;
    int indexCount = 0;
  };

  explicit GlMeshCache(unsigned instanceBuffer) : instanceBuffer_(instanceBuffer) {}
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;
  ~GlMeshCache();

  const Entry& Get(const Mesh& mesh);
  int size() const { return static_cast<int>(entries_.size()); }

 private:
  unsigned instanceBuffer_;
  std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace sky
