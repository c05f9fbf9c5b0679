/*
 * Turns a texture name into a square RGBA image by evaluating a colour function at every pixel
 * centre. Find maps a known name to a shader over u and v; for other names Generate falls back to
 * FromHash, which takes hue, frequency and pattern from a hash of the name. The shaders keep no
 * state and share small helpers for grid distance, noise, smooth steps and colour mixing. Their
 * results need not stay within 0..1, because Generate clamps the channels before writing bytes.
 */
#include "platform/render/ProceduralTextures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace sky {

namespace {

struct Rgb {
  float r, g, b;
};

using Shader = std::function<Rgb(float u, float v)>;

float Fract(float x) { return x - std::floor(x); }
// Cubic ease from 0 at e0 to 1 at e1. The edges may be reversed, as the flames decal does with
// (1.0, 0.4): v = 0.4 gives -0.6 / -0.6 = 1 and v = 1 gives 0. Equal edges would divide by zero.
float Smooth(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}
// 32-bit FNV-1a. The unsigned cast keeps bytes above 127 from being sign-extended where char is
// signed, so a name hashes alike on every platform.
uint32_t HashName(std::string_view s) {
  uint32_t h = 2166136261u;
  for (char c : s) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h;
}
// Repeatable pseudo-random value from a position; equal inputs give equal results, which lets
// neighbouring noise cells agree on their shared corners.
float Hash2(float x, float y) {
  float h = std::sin(x * 127.1f + y * 311.7f) * 43758.5453f;
  return Fract(h);
}
// Blends the four corner values of the cell around the point. The eased weights have zero slope at
// both ends, so no creases show at cell borders; at fx = fy = 0 the result is exactly a.
float ValueNoise(float x, float y) {
  float ix = std::floor(x), iy = std::floor(y);
  float fx = x - ix, fy = y - iy;
  float a = Hash2(ix, iy), b = Hash2(ix + 1, iy), c = Hash2(ix, iy + 1), d = Hash2(ix + 1, iy + 1);
  float ux = fx * fx * (3 - 2 * fx), uy = fy * fy * (3 - 2 * fy);
  return a + (b - a) * ux + (c - a) * uy + (a - b - c + d) * ux * uy;
}
// Distance to the nearest line of a grid with `n` cells, in cell units (0 on a line).
float GridLine(float u, float n) {
  // With n = 8 and u = 0.24 the product is 1.92, so f is 0.92 and the nearest line is 0.08 of a
  // cell away.
  float f = Fract(u * n);
  return std::min(f, 1.0f - f);
}
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Scale(Rgb a, float s) { return {a.r * s, a.g * s, a.b * s}; }

// Saturated neon hue from 0..1.
Rgb Hue(float h) {
  // For h = 0 the three values are 2, 0 and -2, which clamp to pure red; h = 1/3 gives 0, 2 and 0,
  // pure green.
  float r = std::fabs(h * 6.0f - 3.0f) - 1.0f;
  float g = 2.0f - std::fabs(h * 6.0f - 2.0f);
  float b = 2.0f - std::fabs(h * 6.0f - 4.0f);
  return {std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f), std::clamp(b, 0.0f, 1.0f)};
}

const Rgb kDark{0.05f, 0.05f, 0.08f};
const Rgb kCyan{0.1f, 0.95f, 1.0f};
const Rgb kPink{1.0f, 0.15f, 0.75f};
const Rgb kWhite{1, 1, 1};
const Rgb kBlack{0, 0, 0};

Rgb GridShader(float u, float v, float n, float width) {
  // The width is in cell units: 8 cells with 0.06 make a line fade out 0.0075 of the texture away
  // on either side.
  float d = std::min(GridLine(u, n), GridLine(v, n));
  return Mix(kDark, kCyan, 1.0f - Smooth(0.0f, width, d));
}

Rgb NeonSign(float u, float v) {
  // Two frames side by side: frame 0 at u 0..0.495, frame 1 beyond. Each is a bordered panel
  // with a bar of letters; frame 1 has them lit in the other colour.
  bool second = u >= 0.495f;
  // The split is not at one half, so the two frames are divided by different widths to bring fu to
  // 0..1 in both.
  float fu = second ? (u - 0.495f) / 0.505f : u / 0.495f;
  float border = std::min({fu, 1.0f - fu, v, 1.0f - v});
  float frame = 1.0f - Smooth(0.02f, 0.05f, border);
  float letters = 0.0f;
  if (v > 0.35f && v < 0.65f && fu > 0.1f && fu < 0.9f) {
    float cell = Fract(fu * 6.0f);
    float row = (v - 0.35f) / 0.3f;
    // A cell holds a block glyph: strokes at its left and right, and bars at the bottom, middle
    // and top. The 0.15 left empty on either side separates neighbours.
    letters = (cell > 0.15f && cell < 0.85f && (cell < 0.3f || cell > 0.7f || row < 0.2f || row > 0.8f ||
                                                 std::fabs(row - 0.5f) < 0.1f))
                  ? 1.0f
                  : 0.0f;
  }
  Rgb on = second ? kPink : kCyan;
  Rgb off = Scale(on, 0.12f);
  // The dim tint is the ground. The border is fully lit in both frames, but the letters reach only
  // a quarter strength in frame 0.
  return Mix(Mix(kBlack, off, 1.0f), on, std::max(frame, letters * (second ? 1.0f : 0.25f)));
}

// An unrecognised kind is black everywhere. Find lists the accepted kinds separately, so a new one
// must be added in both places or its name gets the hashed pattern.
Rgb Decal(std::string_view kind, float u, float v) {
  if (kind == "flames") {
    float wave = 0.25f + 0.12f * std::sin(v * 25.0f) + 0.08f * std::sin(v * 61.0f + 1.3f);
    // The distance from the centre is weighted by 1.2 at v = 0 but 0.2 at v = 1, so the body
    // widens as v rises while the fade darkens it to black.
    float body = 1.0f - Smooth(wave - 0.05f, wave + 0.02f, std::fabs(u - 0.5f) * (1.2f - v));
    float fade = Smooth(1.0f, 0.4f, v);
    return Scale(Mix({1.0f, 0.2f, 0.0f}, {1.0f, 0.9f, 0.2f}, body * 0.6f), body * fade);
  }
  if (kind == "stripes") {
    float d = std::min(std::fabs(u - 0.4f), std::fabs(u - 0.6f));
    return Scale(kCyan, 1.0f - Smooth(0.02f, 0.04f, d));
  }
  if (kind == "lightning") {
    float path = 0.5f + 0.18f * std::sin(v * 9.0f) * std::cos(v * 23.0f);
    return Scale({0.6f, 0.7f, 1.0f}, 1.0f - Smooth(0.01f, 0.035f, std::fabs(u - path)));
  }
  if (kind == "stars") {
    float cx = Fract(u * 5.0f) - 0.5f, cy = Fract(v * 5.0f) - 0.5f;
    float ang = std::atan2(cy, cx);
    float r = std::sqrt(cx * cx + cy * cy);
    // The edge radius swings between 0.06 and 0.30 five times around the centre, which makes the
    // five points.
    float star = 0.18f + 0.12f * std::cos(ang * 5.0f);
    return Scale({1.0f, 0.85f, 0.2f}, 1.0f - Smooth(star - 0.03f, star, r));
  }
  if (kind == "circuit") {
    // Successive quarters of v shift u by 0.125, half of one of the 4 cells, so the vertical lines
    // alternate like brick joints.
    float d = std::min(GridLine(u + 0.5f * std::floor(v * 4.0f) / 4.0f, 4.0f), GridLine(v, 8.0f));
    float pad = Hash2(std::floor(u * 8), std::floor(v * 8)) > 0.7f ? 1.0f : 0.0f;
    return Scale({0.2f, 1.0f, 0.4f}, std::max(1.0f - Smooth(0.02f, 0.06f, d), pad * 0.5f));
  }
  if (kind == "chevrons") {
    // The phase grows with distance from u = 0.5, so lines of equal phase bend into a V whose tip
    // points to higher v.
    float c = Fract(v * 4.0f + std::fabs(u - 0.5f) * 2.0f);
    return Scale(kPink, Smooth(0.4f, 0.45f, c) * (1.0f - Smooth(0.6f, 0.65f, c)));
  }
  if (kind == "dots") {
    float cx = Fract(u * 8.0f) - 0.5f, cy = Fract(v * 8.0f) - 0.5f;
    return Scale({1.0f, 0.4f, 1.0f}, 1.0f - Smooth(0.2f, 0.3f, std::sqrt(cx * cx + cy * cy)));
  }
  return kBlack;
}

// Shifted copies of the hash choose hue, frequency (2 to 8), pattern and stripe direction. The
// frequency is whole, so stripes and dots join up when the texture repeats.
Rgb FromHash(uint32_t h, float u, float v) {
  Rgb c = Hue(static_cast<float>(h % 360u) / 360.0f);
  float freq = 2.0f + static_cast<float>((h >> 9) % 7u);
  switch ((h >> 16) % 3u) {
    case 0: {  // diagonal stripes
      float s = Fract((u + v * (((h >> 20) & 1u) ? 1.0f : -1.0f)) * freq);
      return Mix(kDark, c, Smooth(0.45f, 0.5f, s) * (1.0f - Smooth(0.7f, 0.75f, s)));
    }
    case 1: {  // rings
      float r = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f));
      float s = Fract(r * freq * 2.0f);
      return Mix(kDark, c, 1.0f - Smooth(0.0f, 0.2f, std::fabs(s - 0.5f)));
    }
    default: {  // dots
      float cx = Fract(u * freq) - 0.5f, cy = Fract(v * freq) - 0.5f;
      return Mix(kDark, c, 1.0f - Smooth(0.15f, 0.25f, std::sqrt(cx * cx + cy * cy)));
    }
  }
}

// Returns an empty function for an unknown name, which IsNamed and Generate both test for.
Shader Find(std::string_view name) {
  if (name == "white") return [](float, float) { return kWhite; };
  if (name == "black") return [](float, float) { return kBlack; };
  if (name == "grid") return [](float u, float v) { return GridShader(u, v, 8.0f, 0.06f); };
  if (name == "grid_fine") return [](float u, float v) { return GridShader(u, v, 32.0f, 0.1f); };
  if (name == "stripes") {
    return [](float u, float) { return Mix(kDark, kPink, Smooth(0.4f, 0.45f, Fract(u * 6.0f)) * (1 - Smooth(0.55f, 0.6f, Fract(u * 6.0f)))); };
  }
  if (name == "checker") {
    return [](float u, float v) { return (static_cast<int>(u * 8) + static_cast<int>(v * 8)) % 2 ? kWhite : kDark; };
  }
  if (name == "hex") {
    return [](float u, float v) {
      float x = u * 10.0f, y = v * 10.0f * 1.1547f;
      float row = std::floor(y);
      // Odd rows move by half a cell. Below, 0.866 and 0.5 form a unit normal at 30 degrees, so
      // the larger of that projection and |cy| is a hexagon's distance measure.
      float cx = Fract(x + (static_cast<int>(row) % 2 ? 0.5f : 0.0f)) - 0.5f;
      float cy = Fract(y) - 0.5f;
      float d = std::max(std::fabs(cx) * 0.866f + std::fabs(cy) * 0.5f, std::fabs(cy));
      return Mix(kDark, {0.6f, 0.2f, 1.0f}, Smooth(0.4f, 0.48f, d));
    };
  }
  if (name == "glow_edges") {
    return [](float u, float v) {
      float d = std::min({u, 1.0f - u, v, 1.0f - v});
      return Mix(kBlack, kCyan, std::exp(-d * 40.0f));
    };
  }
  if (name == "noise") {
    return [](float u, float v) {
      // The weights add up to 1, so the sum stays in the range of a single noise layer.
      float n = 0.5f * ValueNoise(u * 16, v * 16) + 0.25f * ValueNoise(u * 32, v * 32) + 0.25f * ValueNoise(u * 64, v * 64);
      return Scale(kWhite, n);
    };
  }
  if (name == "circuit") return [](float u, float v) { return Mix(kDark, Decal("circuit", u, v), 1.0f); };
  if (name == "neon_sign") return NeonSign;
  if (name == "beam") {
    return [](float, float v) {
      float d = std::fabs(v - 0.5f) * 2.0f;
      // At the edges d = 1 and the core is e^-12, practically black. Its square falls off faster,
      // which confines the white to the middle.
      float core = std::exp(-d * d * 12.0f);
      return Mix(Scale(kCyan, core), kWhite, core * core * 0.6f);
    };
  }
  if (name == "road") {
    return [](float u, float v) {
      float lane = std::min(std::fabs(u - 0.333f), std::fabs(u - 0.667f));
      float dash = Fract(v * 10.0f) < 0.5f ? 1.0f : 0.0f;
      float side = std::min(u, 1.0f - u);
      Rgb c = GridShader(u, v, 20.0f, 0.04f);
      c = Scale(c, 0.35f);
      // Later layers cover earlier ones: dashed lane lines over the dimmed grid, then the pink
      // sides over both.
      c = Mix(c, kCyan, (1.0f - Smooth(0.004f, 0.01f, lane)) * dash);
      return Mix(c, kPink, 1.0f - Smooth(0.01f, 0.03f, side));
    };
  }
  if (name == "sky_stars") {
    return [](float u, float v) {
      float s = Hash2(std::floor(u * 256), std::floor(v * 256));
      return Scale(kWhite, s > 0.995f ? 1.0f : 0.0f);
    };
  }
  if (name.substr(0, 6) == "decal_") {
    std::string_view kind = name.substr(6);
    if (kind == "flames" || kind == "stripes" || kind == "lightning" || kind == "stars" || kind == "circuit" ||
        kind == "chevrons" || kind == "dots") {
      // The shader holds a view into the caller's name, not a copy, so it must not outlive that
      // text. Generate finishes with it before returning.
      return [kind](float u, float v) { return Decal(kind, u, v); };
    }
  }
  return nullptr;
}

}  // namespace

bool ProceduralTextures::IsNamed(std::string_view name) { return static_cast<bool>(Find(name)); }

ProceduralTextures::Image ProceduralTextures::Generate(std::string_view name) {
  Shader shader = Find(name);
  uint32_t hash = HashName(name);
  Image img;
  img.width = kSize;
  img.height = kSize;
  img.rgba.resize(static_cast<size_t>(kSize * kSize * 4));
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Sampling at centres keeps u and v strictly between 0 and 1, so a cell index such as u * 8
      // never reaches 8.
      float u = (static_cast<float>(x) + 0.5f) / kSize;
      float v = (static_cast<float>(y) + 0.5f) / kSize;
      Rgb c = shader ? shader(u, v) : FromHash(hash, u, v);
      uint8_t* p = &img.rgba[static_cast<size_t>((y * kSize + x) * 4)];
      // Clamping comes first because converting an out-of-range float to a byte is undefined;
      // adding 0.5 rounds to nearest.
      p[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
      p[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
      p[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
      p[3] = 255;
    }
  }
  return img;
}

}  // namespace sky
