/*
 * Reads a whole PNG file into memory and has stb_image expand it to four channels, whatever the
 * file holds.
 */
#include "platform/render/ImageReader.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "platform/io/FileSystem.h"

namespace sky {

std::optional<RgbaImage> ReadRgbaPng(const std::string& path) {
  auto bytes = FileSystem::ReadFile(path);
  // The limit of 64 MiB also keeps the size well inside the int that stb_image takes.
  if (!bytes || bytes->empty() || bytes->size() > 64u << 20) return std::nullopt;
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &w, &h, &channels, 4);
  if (!data) return std::nullopt;
  RgbaImage image;
  image.width = w;
  image.height = h;
  image.pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  return image;
}

}  // namespace sky
