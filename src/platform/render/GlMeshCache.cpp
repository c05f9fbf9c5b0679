/*
 * Uploads a mesh to the GPU on the first request and returns the same entry afterwards. Entries
 * are keyed by the mesh's address, so later edits to its vertices or indices do not reach the GPU
 * copy. Each vertex array also records the shared instance buffer, so a draw needs just that one
 * binding.
 */
#include "platform/render/GlMeshCache.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "platform/render/Mesh.h"

namespace sky {

// Needs a current GL context; the shared instance buffer is not deleted here.
GlMeshCache::~GlMeshCache() {
  for (auto& [mesh, e] : entries_) {
    glDeleteVertexArrays(1, &e.vao);
    glDeleteBuffers(1, &e.vbo);
    glDeleteBuffers(1, &e.ebo);
  }
}

const GlMeshCache::Entry& GlMeshCache::Get(const Mesh& mesh) {
  auto it = entries_.find(&mesh);
  if (it != entries_.end()) return it->second;
  Entry e;
  e.indexCount = static_cast<int>(mesh.indices.size());
  glGenVertexArrays(1, &e.vao);
  glBindVertexArray(e.vao);
  glGenBuffers(1, &e.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(MeshVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, edge)));
  glGenBuffers(1, &e.ebo);
  // The vertex array records this binding, so it has to be made while e.vao is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  for (int col = 0; col < 4; ++col) {
    // The model matrix takes one location per column: column 2 is location 6 at byte offset 32.
    GLuint loc = static_cast<GLuint>(4 + col);
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, 16 * sizeof(float),
                          reinterpret_cast<void*>(static_cast<size_t>(col) * 4 * sizeof(float)));
    glVertexAttribDivisor(loc, 1);
  }
  glBindVertexArray(0);
  return entries_.emplace(&mesh, e).first->second;
}

}  // namespace sky
