#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sky {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // rows top first, 4 bytes a pixel
};

// A PNG file as 8-bit RGBA; nullopt when it cannot be read or decoded.
std::optional<RgbaImage> ReadRgbaPng(const std::string& path);

}  // namespace sky
