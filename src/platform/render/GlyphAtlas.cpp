/*
 * Turns UTF-8 text into positioned glyph quads whose pixels live in one shared OpenGL texture.
 * Layout drives the work: it fetches the metrics of the size, breaks the text into lines measured
 * from x = 0, then shifts each line into its rectangle. Glyphs are cached by code point, size and
 * face; one not yet cached is rendered by FreeType and packed into the texture in rows. When no
 * room is left the cache is emptied and packing begins again, which invalidates earlier glyph
 * pointers and texture coordinates. Init must come first, since without a regular face the lookups
 * give nothing.
 */
#include "platform/render/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/log/Log.h"
#include "platform/ui/Utf8.h"

namespace sky {
namespace {

// Tried in order, and the first file that opens is used. Init passes the length of this list and
// the bold one as a literal 3, so a new path needs that number changed too.
const char* const kRegularPaths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
};
const char* const kBoldPaths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
};

const char kCounterGlyphs[] = "0123456789:.,-+%/ ";

// The header keeps FreeType handles as void*, so it includes no FreeType header; these two casts
// turn them back.
FT_Library Lib(void* p) { return static_cast<FT_Library>(p); }
FT_Face FaceOf(void* p) { return static_cast<FT_Face>(p); }

// Decodes the code point at text[pos]; returns its length in bytes (0 for an invalid byte).
size_t Decode(std::string_view text, size_t pos, uint32_t& cp) {
  size_t len = utf8::SequenceLength(text, pos);
  if (len == 0) return 0;
  auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(text[pos + i])); };
  // The lead byte gives its low bits and each following byte six more. The bytes D0 96 give (0x10
  // << 6) | 0x16 = 0x416, the Cyrillic letter Zhe.
  switch (len) {
    case 1: cp = b(0); break;
    case 2: cp = ((b(0) & 0x1Fu) << 6) | (b(1) & 0x3Fu); break;
    case 3: cp = ((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu); break;
    default: cp = ((b(0) & 0x07u) << 18) | ((b(1) & 0x3Fu) << 12) | ((b(2) & 0x3Fu) << 6) | (b(3) & 0x3Fu); break;
  }
  return len;
}

}  // namespace

GlyphAtlas::GlyphAtlas() {
  glyphs_.reserve(1024);
  metrics_.reserve(64);
  // Room for a bitmap of twice the largest size each way, 320 x 320 = 102400 bytes; a larger one
  // would make the vector grow.
  scratch_.reserve(static_cast<size_t>(kMaxPixelSize * 2) * kMaxPixelSize * 2);
  lines_.reserve(64);
}

GlyphAtlas::~GlyphAtlas() {
  // The bold slot may share the regular face; FreeType's shutdown releases the faces.
  if (library_) FT_Done_FreeType(Lib(library_));
  if (texture_) glDeleteTextures(1, &texture_);
}

bool GlyphAtlas::LoadFace(int index, const char* const* paths, int count) {
  for (int i = 0; i < count; ++i) {
    FT_Face face = nullptr;
    if (FT_New_Face(Lib(library_), paths[i], 0, &face) == 0) {
      faces_[index] = face;
      return true;
    }
  }
  return false;
}

// When the regular font is missing, library_ stays set for the destructor to release and faces_[0]
// stays null, which is what Find and MetricsOf test.
bool GlyphAtlas::Init(std::string& error) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) {
    error = "FreeType could not start";
    return false;
  }
  library_ = lib;
  if (!LoadFace(0, kRegularPaths, 3)) {
    error = "no interface font (DejaVuSans.ttf) found";
    return false;
  }
  if (!LoadFace(1, kBoldPaths, 3)) {
    Log::Line("glyph atlas: no bold font, bold text uses the regular face");
    faces_[1] = faces_[0];
  }
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // No pixels are given, so the contents start undefined. That does no harm, because a glyph's
  // upload covers its whole block, padding included.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kTextureSize, kTextureSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
  // The default minification filter wants mipmaps, and a texture without them would be incomplete,
  // so this must be set.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

int GlyphAtlas::ClampSize(int pixelSize) { return std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize); }

// The code point fills the low 32 bits, the size the next 16 and the face the bits above. Bold 'A'
// at 20 pixels is 0x0001001400000041. Sizes must be clamped first, so that 200 and 160 share one
// entry.
uint64_t GlyphAtlas::Key(uint32_t codePoint, int pixelSize, FontFace face) {
  return (static_cast<uint64_t>(face) << 48) | (static_cast<uint64_t>(pixelSize) << 32) | codePoint;
}

// The pointer stays good while other glyphs are added, because unordered_map does not move its
// elements, but StartAfresh ends its life. Copy what is needed before the next call.
const GlyphAtlas::Glyph* GlyphAtlas::Find(uint32_t codePoint, int pixelSize, FontFace face) {
  if (!faces_[0]) return nullptr;
  pixelSize = ClampSize(pixelSize);
  uint64_t key = Key(codePoint, pixelSize, face);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return &it->second;
  Glyph g;
  if (!Rasterise(codePoint, pixelSize, face, g)) {
    // A first failure is taken as a full texture: empty it and try once more. A second failure
    // gives up, so a glyph that cannot be made does not loop.
    StartAfresh();
    if (!Rasterise(codePoint, pixelSize, face, g)) return nullptr;
  }
  return &glyphs_.emplace(key, g).first->second;
}

GlyphAtlas::Metrics GlyphAtlas::MetricsOf(int pixelSize, FontFace face) {
  if (!faces_[0]) return {};
  pixelSize = ClampSize(pixelSize);
  // Metrics live in their own map, so code point 0 here cannot clash with a glyph's key.
  uint64_t key = Key(0, pixelSize, face);
  auto it = metrics_.find(key);
  if (it != metrics_.end()) return it->second;
  FT_Face f = FaceOf(faces_[static_cast<int>(face)]);
  FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize));
  Metrics m;
  // FreeType gives these in 1/64 pixel: 1216 becomes 19.0.
  m.ascender = static_cast<float>(f->size->metrics.ascender) / 64.0f;
  m.descender = static_cast<float>(f->size->metrics.descender) / 64.0f;
  m.lineHeight = static_cast<float>(f->size->metrics.height) / 64.0f;
  metrics_.emplace(key, m);
  // Counters (timers, money, frame rates) change every second: their glyphs are made with
  // the first text of a size, so a changing number never rasterises mid-race.
  for (const char* c = kCounterGlyphs; *c; ++c) Find(static_cast<unsigned char>(*c), pixelSize, face);
  return m;
}

// Packs blocks left to right on shelves, one pixel apart. From the pen at (1, 1) a 12 x 15 block
// moves the pen to x = 14; once a block no longer fits across, the next shelf starts at y = 1 + 15
// + 1 = 17. A shelf is as high as its tallest block.
bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  if (penX_ + w + 1 > kTextureSize) {
    penX_ = 1;
    penY_ += shelfHeight_ + 1;
    shelfHeight_ = 0;
  }
  if (penY_ + h + 1 > kTextureSize || w + 2 > kTextureSize) return false;
  x = penX_;
  y = penY_;
  penX_ += w + 1;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

// Metrics are kept, since they do not depend on places in the texture. The raised generation is
// how Layout notices that quads it has already built point at old places.
void GlyphAtlas::StartAfresh() {
  // Old glyphs stay in the texture until overwritten; every new glyph uploads its padding.
  glyphs_.clear();
  penX_ = penY_ = 1;
  shelfHeight_ = 0;
  ++generation_;
  Log::Format("glyph atlas full: started afresh (generation %d)", generation_);
}

bool GlyphAtlas::Rasterise(uint32_t codePoint, int pixelSize, FontFace face, Glyph& out) {
  FT_Face f = FaceOf(faces_[static_cast<int>(face)]);
  FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize));
  FT_UInt index = FT_Get_Char_Index(f, codePoint);
  // A code point the font lacks has index 0, the missing-glyph box. If a glyph fails to load, that
  // same box is tried before giving up.
  if (FT_Load_Glyph(f, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
    if (FT_Load_Glyph(f, 0, FT_LOAD_RENDER) != 0) return false;
  }
  const FT_Bitmap& bm = f->glyph->bitmap;
  int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
  // One pixel of empty padding on each side, so filtering never reaches a neighbour.
  int pw = w + 2, ph = h + 2;
  int x = 0, y = 0;
  if (!Place(pw, ph, x, y)) return false;
  // Zeroing the whole block makes the padding blank and wipes whatever an older glyph left at this
  // place.
  scratch_.assign(static_cast<size_t>(pw) * ph, 0);
  for (int row = 0; row < h; ++row) {
    // With a negative pitch the rows are stored bottom first, so the top row is the last one in
    // the buffer.
    const unsigned char* src = bm.buffer + (bm.pitch >= 0 ? row * bm.pitch : (h - 1 - row) * -bm.pitch);
    // Atlas rows run bottom-up (v = 0 at the bottom): the bitmap's top row goes highest.
    std::memcpy(&scratch_[static_cast<size_t>(ph - 2 - row) * pw + 1], src, static_cast<size_t>(w));
  }
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Rows are packed without gaps, while OpenGL by default expects each to start on a multiple of
  // four bytes; a block 13 wide would come out slanted. The default is put back afterwards.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, pw, ph, GL_RED, GL_UNSIGNED_BYTE, scratch_.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  const float inv = 1.0f / kTextureSize;
  // The window includes the padding, so BreakLines must make its quads one pixel larger on each
  // side to match.
  out.u0 = x * inv;
  out.v0 = y * inv;
  out.u1 = (x + pw) * inv;
  out.v1 = (y + ph) * inv;
  out.width = w;
  out.height = h;
  out.bearingX = f->glyph->bitmap_left;
  out.bearingY = f->glyph->bitmap_top;
  // Whole-pixel steps keep the glyphs after this one on the pixel grid.
  out.advance = std::round(static_cast<float>(f->glyph->advance.x) / 64.0f);
  ++rasterised_;
  return true;
}

bool GlyphAtlas::Layout(std::string_view text, int pixelSize, FontFace face, float width, float height,
                        TextPlacement placement, bool wrap, TextLayout& out) {
  // Two passes at most, so a text with more glyphs than the texture holds still ends.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Read before MetricsOf, which also makes the counter glyphs and can itself restart the atlas.
    int generation = generation_;
    Metrics m = MetricsOf(pixelSize, face);
    BreakLines(text, pixelSize, face, width, wrap, out);
    PlaceLines(m, width, height, placement, out);
    out.ascender = m.ascender;
    out.descender = m.descender;
    if (generation == generation_) break;  // otherwise earlier glyphs moved: once more
  }
  return !brokeWord_;
}

// Builds quads and stops with x from the start of their line and y from its baseline; PlaceLines
// adds the rest. lines_ records which range of quads and stops belongs to each line.
void GlyphAtlas::BreakLines(std::string_view text, int pixelSize, FontFace face, float width, bool wrap,
                            TextLayout& out) {
  out.quads.clear();
  out.stops.clear();
  lines_.clear();
  brokeWord_ = false;
  LineSpan line;
  float pen = 0.0f;
  // The last space of the current line: where a wrapped line breaks.
  bool haveSpace = false;
  size_t spaceQuad = 0, spaceStop = 0;
  float beforeSpace = 0.0f, afterSpace = 0.0f;
  // Closes the current line at the given ends and opens the next one exactly there, so the ranges
  // stay contiguous even when the break lies behind what has already been added.
  auto endLine = [&](size_t quadEnd, size_t stopEnd, float lineWidth) {
    line.quadCount = quadEnd - line.firstQuad;
    line.stopCount = stopEnd - line.firstStop;
    line.width = lineWidth;
    lines_.push_back(line);
    line = LineSpan{};
    line.firstQuad = quadEnd;
    line.firstStop = stopEnd;
    haveSpace = false;
  };
  for (size_t pos = 0; pos < text.size();) {
    uint32_t cp = 0;
    size_t len = Decode(text, pos, cp);
    if (len == 0) {
      ++pos;
      continue;
    }
    pos += len;
    if (cp == '\r') continue;
    // Added before the glyph lookup, so a code point without a glyph still has a caret position.
    // The stop of a '\n' belongs to the line it ends.
    out.stops.push_back({pen, 0.0f});
    if (cp == '\n') {
      endLine(out.quads.size(), out.stops.size(), pen);
      pen = 0.0f;
      continue;
    }
    const Glyph* g = Find(cp, pixelSize, face);
    if (!g) continue;
    if (cp == ' ') {
      haveSpace = true;
      beforeSpace = pen;
      afterSpace = pen + g->advance;
      spaceQuad = out.quads.size();
      spaceStop = out.stops.size();
      pen += g->advance;
      continue;
    }
    // The first visible glyph of a line is accepted even when it is too wide, so a very narrow
    // rectangle gives one glyph a line and no empty lines.
    bool lineHasInk = out.quads.size() > line.firstQuad;
    if (wrap && lineHasInk && pen + static_cast<float>(g->bearingX + g->width) > width) {
      if (haveSpace) {
        // Break at the last space: what followed it moves to the new line.
        size_t quadEnd = spaceQuad, stopEnd = spaceStop;
        // With a space at 60 that is 6 wide, the finished line is 60 wide and the letters after it
        // move left by 66, so a pen at 98 goes on at 32. The space's own stop stays on the old
        // line.
        endLine(quadEnd, stopEnd, beforeSpace);
        for (size_t i = quadEnd; i < out.quads.size(); ++i) {
          out.quads[i].x0 -= afterSpace;
          out.quads[i].x1 -= afterSpace;
        }
        for (size_t i = stopEnd; i < out.stops.size(); ++i) out.stops[i].x -= afterSpace;
        pen -= afterSpace;
      } else {
        brokeWord_ = true;
        // The stop of the current letter is already in the list; it is held back from the old line
        // and becomes the first of the new one, at x = 0.
        size_t stopEnd = out.stops.size() - 1;
        endLine(out.quads.size(), stopEnd, pen);
        out.stops.back().x = 0.0f;
        pen = 0.0f;
      }
    }
    if (g->width > 0 && g->height > 0) {
      GlyphQuad q;
      q.x0 = pen + static_cast<float>(g->bearingX - 1);
      q.y1 = static_cast<float>(g->bearingY + 1);
      q.x1 = q.x0 + static_cast<float>(g->width + 2);
      q.y0 = q.y1 - static_cast<float>(g->height + 2);
      q.u0 = g->u0;
      q.v0 = g->v0;
      q.u1 = g->u1;
      q.v1 = g->v1;
      out.quads.push_back(q);
    }
    pen += g->advance;
  }
  // The closing stop is added for empty text too, so there is at least one line and one place for
  // a caret.
  out.stops.push_back({pen, 0.0f});
  endLine(out.quads.size(), out.stops.size(), pen);
}

void GlyphAtlas::PlaceLines(const Metrics& m, float width, float height, TextPlacement placement, TextLayout& out) {
  float count = static_cast<float>(lines_.size());
  // Height from the first ascender to the last descender. With ascender 19, descender -5 and line
  // height 24, two lines take 24 + 19 + 5 = 48; centred in 100 the top is 74 and the baselines are
  // 55 and 31, leaving 26 free above and below.
  float block = (count - 1.0f) * m.lineHeight + m.ascender - m.descender;
  float top = placement.vertical == 2 ? height : placement.vertical == 1 ? (height + block) * 0.5f : block;
  for (size_t k = 0; k < lines_.size(); ++k) {
    const LineSpan& line = lines_[k];
    float baseline = std::round(top - m.ascender - static_cast<float>(k) * m.lineHeight);
    // Rounded to whole pixels to keep glyphs sharp. A line wider than the rectangle gets a
    // negative offset here and sticks out on both sides when centred.
    float left = placement.horizontal == 0 ? 0.0f
                 : placement.horizontal == 1 ? std::round((width - line.width) * 0.5f)
                                             : std::round(width - line.width);
    for (size_t i = line.firstQuad; i < line.firstQuad + line.quadCount; ++i) {
      GlyphQuad& q = out.quads[i];
      q.x0 += left;
      q.x1 += left;
      q.y0 += baseline;
      q.y1 += baseline;
    }
    for (size_t i = line.firstStop; i < line.firstStop + line.stopCount; ++i) {
      out.stops[i].x += left;
      out.stops[i].baseline = baseline;
    }
  }
}

}  // namespace sky
