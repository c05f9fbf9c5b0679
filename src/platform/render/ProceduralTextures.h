#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace sky {

// Pixels of a texture made from its name, so materials can name textures without image files.
//
// Known names: "white", "black", "grid", "grid_fine", "stripes", "checker", "hex", "glow_edges",
// "noise", "circuit", "neon_sign" (two frames side by side, shown by a main texture offset
// of 0 or 0.495), "beam" (a soft band across v for lines), "sky_stars", "road", and decals
// "decal_flames", "decal_stripes", "decal_lightning", "decal_stars", "decal_circuit",
// "decal_chevrons", "decal_dots" (bright marks on black: emission maps). Any other name gets a
// pattern of stripes, rings or dots whose kind, colour and frequency follow from the name, so
// two different names look different and one name always looks the same.
class ProceduralTextures {
 public:
  static constexpr int kSize = 256;

  struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows bottom-up (texture coordinate v = 0 first)
  };

  static Image Generate(std::string_view name);
  static bool IsNamed(std::string_view name);
};

}  // namespace sky
