#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sky {

// Font faces of the interface.
enum class FontFace : uint8_t { Regular = 0, Bold = 1 };

// Where a block of text sits in its rectangle: 0 = left / bottom, 1 = centre, 2 = right / top.
struct TextPlacement {
  int horizontal = 1;
  int vertical = 1;
};

// One laid-out glyph: a quad in pixels relative to the text rectangle's lower-left corner,
// and its window in the glyph atlas.
struct GlyphQuad {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

// A laid-out text: glyph quads, and for each code point boundary (count + 1 of them) the
// pen position, where a caret stands before that code point.
struct TextLayout {
  struct Stop {
    float x = 0;
    float baseline = 0;
  };
  std::vector<GlyphQuad> quads;
  std::vector<Stop> stops;
  float ascender = 0;   // of the font size used, in pixels
  float descender = 0;  // negative
};

// The glyphs of the interface fonts (DejaVu Sans, which covers Latin and Cyrillic, regular
// and bold), rasterised by FreeType on first use into one single-channel OpenGL texture and
// kept there. When the texture is full it is started afresh and `generation()` grows, so
// anything that kept texture coordinates knows to lay its text out again. Layout breaks lines
// at '\n' and, when wrapping, at the last space that fits (a word wider than the line breaks
// between letters). Needs a current OpenGL context from Init on.
class GlyphAtlas {
 public:
  static constexpr int kTextureSize = 1024;
  static constexpr int kMinPixelSize = 4;
  static constexpr int kMaxPixelSize = 160;

  struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int width = 0;      // bitmap size in pixels, without the padding
    int height = 0;
    int bearingX = 0;   // bitmap's left edge from the pen
    int bearingY = 0;   // bitmap's top edge above the baseline
    float advance = 0;  // pen step in pixels
  };
  struct Metrics {
    float ascender = 0;
    float descender = 0;  // negative, below the baseline
    float lineHeight = 0;
  };

  GlyphAtlas();
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // Loads the fonts and makes the texture. False (with `error`) when no font can be loaded;
  // text then lays out empty.
  bool Init(std::string& error);

  // The glyph of a code point at a pixel size (clamped to kMinPixelSize..kMaxPixelSize);
  // a code point the font lacks gets the font's missing-glyph box. nullptr without fonts.
  const Glyph* Find(uint32_t codePoint, int pixelSize, FontFace face);
  Metrics MetricsOf(int pixelSize, FontFace face);

  // Lays out UTF-8 text into `out` (its storage is reused) for a rectangle of `width` x
  // `height` pixels. Invalid bytes are skipped. False when a word wider than the line had
  // to be broken between letters.
  bool Layout(std::string_view text, int pixelSize, FontFace face, float width, float height, TextPlacement placement,
              bool wrap, TextLayout& out);

  unsigned texture() const { return texture_; }
  int generation() const { return generation_; }
  int glyphsRasterised() const { return rasterised_; }
  static int ClampSize(int pixelSize);

 private:
  struct LineSpan {
    size_t firstQuad = 0, quadCount = 0;
    size_t firstStop = 0, stopCount = 0;
    float width = 0;
  };
  static uint64_t Key(uint32_t codePoint, int pixelSize, FontFace face);
  bool LoadFace(int index, const char* const* paths, int count);
  bool Rasterise(uint32_t codePoint, int pixelSize, FontFace face, Glyph& out);
  bool Place(int w, int h, int& x, int& y);
  void StartAfresh();
  void BreakLines(std::string_view text, int pixelSize, FontFace face, float width, bool wrap, TextLayout& out);
  void PlaceLines(const Metrics& m, float width, float height, TextPlacement placement, TextLayout& out);

  void* library_ = nullptr;        // FT_Library
  void* faces_[2] = {nullptr, nullptr};  // FT_Face, regular and bold (bold falls back to regular)
  unsigned texture_ = 0;
  int penX_ = 1, penY_ = 1, shelfHeight_ = 0;
  int generation_ = 0;
  int rasterised_ = 0;
  bool brokeWord_ = false;
  // The glyphs and sizes are made the first time a text needs them, which may be mid-race (the
  // end-of-run pop-up's title); their entries come from memory set aside with the atlas, so
  // that allocates nothing (a fresh start hands the entries back to the pool).
  std::array<std::byte, 192 * 1024> entryRoom_;
  std::pmr::monotonic_buffer_resource entryArena_{entryRoom_.data(), entryRoom_.size()};
  std::pmr::unsynchronized_pool_resource entryMemory_{&entryArena_};
  std::pmr::unordered_map<uint64_t, Glyph> glyphs_{&entryMemory_};
  std::pmr::unordered_map<uint64_t, Metrics> metrics_{&entryMemory_};
  std::vector<uint8_t> scratch_;
  std::vector<LineSpan> lines_;
};

}  // namespace sky
