/*
 * Stores a material's named textures, with offset and scale, and its named floats in slots
 * searched one by one. An empty property name marks a free slot; a setter claims one on first use
 * and fails when none is left. Getters never claim a slot and fall back to a neutral value.
 * Colours are two plain members reached by name.
 */
#include "platform/render/Material.h"

#include "platform/log/Log.h"

namespace sky {

namespace {
// GetTexture returns a reference, so the answer for an unknown property must be an object that
// outlives the call.
const std::string kNoTexture;
}  // namespace

Material::Material(std::string name, ShaderKind shader) : name_(std::move(name)), shader_(shader) {}

const Material::TextureSlot* Material::FindTexture(std::string_view property) const {
  for (const TextureSlot& s : textures_) {
    // Free slots have an empty name, so without the first test an empty property would match one
    // of them.
    if (!s.property.empty() && s.property == property) return &s;
  }
  return nullptr;
}

Material::TextureSlot* Material::FindOrAddTexture(std::string_view property) {
  if (property.empty()) return nullptr;
  TextureSlot* free = nullptr;
  for (TextureSlot& s : textures_) {
    if (s.property == property) return &s;
    // Only remembers the first free slot and searches on, because the property may sit in a later
    // one and must not be stored twice.
    if (!free && s.property.empty()) free = &s;
  }
  if (!free) {
    Log::Format("material %s: no room for texture property %.*s", name_.c_str(), static_cast<int>(property.size()),
                property.data());
    return nullptr;
  }
  free->property.assign(property);
  return free;
}

bool Material::SetTexture(std::string_view property, std::string_view texture) {
  TextureSlot* s = FindOrAddTexture(property);
  if (!s) return false;
  // Setting the same texture again leaves the revision as it was; offsets and scales do not change
  // it either.
  if (s->texture != texture) {
    s->texture.assign(texture);
    ++textureRevision_;
  }
  return true;
}

const std::string& Material::GetTexture(std::string_view property) const {
  const TextureSlot* s = FindTexture(property);
  return s ? s->texture : kNoTexture;
}

bool Material::SetTextureOffset(std::string_view property, Vec2 offset) {
  TextureSlot* s = FindOrAddTexture(property);
  if (!s) return false;
  s->offset = offset;
  return true;
}

Vec2 Material::GetTextureOffset(std::string_view property) const {
  const TextureSlot* s = FindTexture(property);
  return s ? s->offset : Vec2{};
}

bool Material::SetTextureScale(std::string_view property, Vec2 scale) {
  TextureSlot* s = FindOrAddTexture(property);
  if (!s) return false;
  s->scale = scale;
  return true;
}

Vec2 Material::GetTextureScale(std::string_view property) const {
  const TextureSlot* s = FindTexture(property);
  // Scale 1 leaves texture coordinates unchanged, where a default of zero would collapse them to
  // one point.
  return s ? s->scale : Vec2{1.0f, 1.0f};
}

bool Material::SetColor(std::string_view property, const Color& c) {
  if (property == "_Color") {
    color = c;
    return true;
  }
  if (property == "_EmissionColor") {
    emissionColor = c;
    return true;
  }
  // Other names are not stored; the caller learns it only from the result.
  return false;
}

Color Material::GetColor(std::string_view property) const {
  if (property == "_Color") return color;
  if (property == "_EmissionColor") return emissionColor;
  return Color::Black();
}

// Overwrites a known property, otherwise takes the first free slot. Unlike a texture property, a
// float that finds no room is refused without a log line.
bool Material::SetFloat(std::string_view property, float value) {
  if (property.empty()) return false;
  FloatSlot* free = nullptr;
  for (FloatSlot& s : floats_) {
    if (s.property == property) {
      s.value = value;
      return true;
    }
    if (!free && s.property.empty()) free = &s;
  }
  if (!free) return false;
  free->property.assign(property);
  free->value = value;
  return true;
}

float Material::GetFloat(std::string_view property, float fallback) const {
  for (const FloatSlot& s : floats_) {
    if (!s.property.empty() && s.property == property) return s.value;
  }
  return fallback;
}

// Tells a value that was set from the fallback GetFloat would return, even when the two are equal.
bool Material::HasFloat(std::string_view property) const {
  for (const FloatSlot& s : floats_) {
    if (!s.property.empty() && s.property == property) return true;
  }
  return false;
}

}  // namespace sky
