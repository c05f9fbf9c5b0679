/*
 * Makes a texture the first time its name is asked for, by generating its pixels and uploading
 * them with mipmaps, and hands out the stored id afterwards. The textures live until the cache is
 * destroyed, so the GL context must be current then as well.
 */
#include "platform/render/GlTextureCache.h"

#include <epoxy/gl.h>

#include "platform/render/ProceduralTextures.h"

namespace sky {

GlTextureCache::~GlTextureCache() {
  for (auto& [name, id] : textures_) glDeleteTextures(1, &id);
}

// An empty name shares the fallback's entry. A miss leaves the new texture bound to the active
// unit while a hit binds nothing, so callers bind the id themselves.
unsigned GlTextureCache::Get(std::string_view name, std::string_view fallback) {
  if (name.empty()) name = fallback;
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second;
  ProceduralTextures::Image img = ProceduralTextures::Generate(name);
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  textures_.emplace(std::string(name), id);
  return id;
}

}  // namespace sky
