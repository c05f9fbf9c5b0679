#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/math/Vec2.h"
#include "platform/math/Color.h"

namespace sky {

// How the renderer draws a material.
enum class ShaderKind : uint8_t {
  Standard,  // lit dark surface, main texture tinted by colour, emission map tinted by emission colour
  Unlit,     // colour times main texture, no light, no fog
  Additive,  // glowing, blended additively, no depth write (signs, shields, beams)
  Skybox,    // sky: colour at the zenith, emission colour at the horizon, "_StarDensity" stars
};

// Surface description shared by name (a library entry) or owned by one renderer.
//
// Textures are named, not loaded: the renderer generates a texture for each name (see
// docs/rendering.md for the names it knows). Each texture property ("_MainTex", "_EmissionMap",
// "_DisTex", ...) has its own offset and scale. Changing colours, offsets, scales and floats
// never allocates; setting a texture name or a new property name may (done rarely).
class Material {
 public:
  static constexpr int kMaxTextures = 6;
  static constexpr int kMaxFloats = 6;
  static constexpr std::string_view kMainTex = "_MainTex";
  static constexpr std::string_view kEmissionMap = "_EmissionMap";

  Material() = default;
  explicit Material(std::string name, ShaderKind shader = ShaderKind::Standard);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  ShaderKind shader() const { return shader_; }
  void SetShader(ShaderKind s) { shader_ = s; }

  Color color = Color::White();
  Color emissionColor = Color::Black();

  // Main texture ("_MainTex").
  const std::string& mainTexture() const { return GetTexture(kMainTex); }
  void SetMainTexture(std::string_view texture) { SetTexture(kMainTex, texture); }
  Vec2 mainTextureOffset() const { return GetTextureOffset(kMainTex); }
  void SetMainTextureOffset(Vec2 offset) { SetTextureOffset(kMainTex, offset); }
  Vec2 mainTextureScale() const { return GetTextureScale(kMainTex); }
  void SetMainTextureScale(Vec2 scale) { SetTextureScale(kMainTex, scale); }

  // Textures by property name. An unknown property reads as no texture, offset 0, scale 1.
  // An empty texture name removes the texture (the property keeps its offset and scale).
  // Returns false when all kMaxTextures property slots are taken by other names.
  bool SetTexture(std::string_view property, std::string_view texture);
  const std::string& GetTexture(std::string_view property) const;
  bool HasTexture(std::string_view property) const { return !GetTexture(property).empty(); }
  bool SetTextureOffset(std::string_view property, Vec2 offset);
  Vec2 GetTextureOffset(std::string_view property) const;
  bool SetTextureScale(std::string_view property, Vec2 scale);
  Vec2 GetTextureScale(std::string_view property) const;

  // Colours by property name: "_Color" is `color`, "_EmissionColor" is `emissionColor`.
  bool SetColor(std::string_view property, const Color& c);
  Color GetColor(std::string_view property) const;

  // Float properties by name; an unknown one reads as `fallback`.
  bool SetFloat(std::string_view property, float value);
  float GetFloat(std::string_view property, float fallback = 0.0f) const;
  bool HasFloat(std::string_view property) const;

  // Grows whenever a texture name changes; renderers cache resolved textures against it.
  uint32_t textureRevision() const { return textureRevision_; }

  struct TextureSlot {
    std::string property;  // empty: free slot
    std::string texture;
    Vec2 offset;
    Vec2 scale{1.0f, 1.0f};
  };
  const std::array<TextureSlot, kMaxTextures>& textureSlots() const { return textures_; }

 private:
  struct FloatSlot {
    std::string property;
    float value = 0.0f;
  };
  const TextureSlot* FindTexture(std::string_view property) const;
  TextureSlot* FindOrAddTexture(std::string_view property);

  std::string name_;
  ShaderKind shader_ = ShaderKind::Standard;
  std::array<TextureSlot, kMaxTextures> textures_{};
  std::array<FloatSlot, kMaxFloats> floats_{};
  uint32_t textureRevision_ = 0;
};

}  // namespace sky
