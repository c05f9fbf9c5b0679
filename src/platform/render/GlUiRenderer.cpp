/*
 * Turns the interface objects into coloured triangles in window pixels and draws them in runs that
 * share a program, a texture and a blend state. Draw drives a frame: Build walks the objects,
 * Visit picks the control state and passes graphics on, Quad clips them and adds vertices to the
 * runs, and Submit uploads and draws the result. Pictures, text layouts and raw textures are made
 * on first use and kept for later frames. The GL context must be current from creation to
 * destruction, and Submit relies on the runs that Build has just filled.
 */
#include "platform/render/GlUiRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <map>
#include <memory_resource>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/GlTextureCache.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/UiPictures.h"
#include "platform/render/UiRuns.h"
#include "platform/render/Window.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiWalk.h"

namespace sky {
namespace {

// Positions come in window pixels with the origin at the bottom left. In a window 800 wide, x =
// 200 becomes 200 / 800 * 2 - 1 = -0.5 in clip space.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

// One program per kind of source, so a pixel reads at most one texture and runs no branch
// (a software rasteriser pays for every branch of a shader on every pixel): kSolid a plain
// colour, kPicture an RGBA image (the picture atlas or a raw image), kGlyph glyph coverage.
const char* kFragmentHead[] = {"#version 330 core\n#define SKY_UI_SOURCE 0\n", "#version 330 core\n#define SKY_UI_SOURCE 1\n",
                               "#version 330 core\n#define SKY_UI_SOURCE 2\n"};
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uImage;
out vec4 fragColor;
void main() {
#if SKY_UI_SOURCE == 0
  fragColor = vColor;
#elif SKY_UI_SOURCE == 1
  fragColor = vColor * texture(uImage, vUv);
#else
  fragColor = vec4(vColor.rgb, vColor.a * texture(uImage, vUv).r);
#endif
}
)";

// There are four modes but three programs: kRaw runs the kPicture program and differs in the
// texture it binds. Use makes that mapping.
enum Mode : uint8_t { kSolid = 0, kPicture = 1, kGlyph = 2, kRaw = 3 };
constexpr int kPrograms = 3;

// What the centre of a sliced layer holds: nothing (the quad is left out), colour that is
// the same along each row and changes evenly from the bottom row to the top one (drawn as a
// plain quad with those colours at its edges, no texture read), or a picture.
enum class Centre : uint8_t { Mixed, Empty, Plain };
// Mixed, the default, makes Sliced draw the centre from the texture like the other eight parts, so
// it is the right answer whenever nothing is known about a cell.
struct CellCentre {
  Centre kind = Centre::Mixed;
  Color bottom = Color::White(), top = Color::White();
};


struct Corner {
  float x, y, u, v;
};

// A half-plane: points p with n . (p - o) >= 0 are kept.
struct Plane {
  float nx, ny, ox, oy;
  float Side(float x, float y) const { return nx * (x - ox) + ny * (y - oy); }
};

// The planes are combined, so a point must lie inside every one and the kept area is convex. Add
// needs count below four; the fullest clip built here has three planes, a radial wedge plus the
// edge of a gauge.
struct Clip {
  std::array<Plane, 4> planes{};
  int count = 0;
  void Add(Plane p) { planes[static_cast<size_t>(count++)] = p; }
};

struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  CellCentre centre;  // of a frame layer, between its slice borders
};

// The defaults describe a picture without frame or icon, which is drawn as a plain rectangle of
// the element's colour. An empty picture name gets exactly that through Impl::plain.
struct Picture {
  UiPictureRecipe recipe;
  UvRect body, glow, icon;
  bool hasFrame = false, hasIcon = false, solid = true;
  float border = 0.0f;    // slice border in canvas units
  float borderUv = 0.0f;  // the same in atlas coordinates
};

// Everything before the layout is the request it was made for. LayoutFor compares these values and
// reuses the layout while they match; lastFrame tells Draw when the entry may be dropped.
struct CachedText {
  std::string text;
  int pixelSize = 0;
  FontFace face = FontFace::Regular;
  float width = 0, height = 0;
  TextPlacement placement;
  bool wrap = false;
  int generation = -1;
  uint64_t lastFrame = 0;
  TextLayout layout;
};

constexpr int kAtlasSize = 1024;
constexpr size_t kSpareTexts = 32;       // layouts made ahead for labels first drawn later
constexpr size_t kSpareTextBytes = 128;  // room of each: text bytes and glyph quads
constexpr int kCellsPerRow = kAtlasSize / UiPictures::kCell;
// Keeps frame corners the same size whatever the element's size: a slice border of 20 cell pixels
// becomes 16 canvas units, then is multiplied by the canvas scale.
constexpr float kSliceCanvasUnitsPerCellPixel = 0.8f;
constexpr size_t kInitialVertices = 1 << 16;
constexpr uint64_t kForgetTextAfterFrames = 600;
// The last cell of the picture atlas is white: small plain quads read it and join the picture
// runs instead of breaking them; only large ones (a panel's centre) use the untextured program.
constexpr int kWhiteCell = kCellsPerRow * kCellsPerRow - 1;
// In square pixels, compared with a strict less-than: a 64 by 64 quad already counts as large and
// keeps the untextured program.
constexpr float kSmallPlainArea = 64.0f * 64.0f;

// Alignments are numbered in rows of three from the top left, while placements count rows upwards.
// Value 5 gives column 2 and row 2 - 1 = 1, the right end of the middle row; value 0 gives column
// 0 and row 2, the top left.
TextPlacement PlacementOf(TextAlignment a) {
  int i = static_cast<int>(a);
  return {i % 3, 2 - i / 3};
}

float Luma(const Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

Color Mix(const Color& c, float r, float g, float b, float t) {
  return {c.r + (r - c.r) * t, c.g + (g - c.g) * t, c.b + (b - c.b) * t, c.a};
}

// A disabled colour goes three quarters of the way to its grey, then loses brightness and opacity:
// opaque white ends as 0.45 grey with alpha 0.75. The other states blend towards white and keep
// the alpha.
Color Tint(const Color& c, SelectionState state) {
  switch (state) {
    case SelectionState::Disabled: {
      float grey = Luma(c);
      Color d = Mix(c, grey, grey, grey, 0.75f);
      return {d.r * 0.45f, d.g * 0.45f, d.b * 0.45f, c.a * 0.75f};
    }
    case SelectionState::Pressed: return Mix(c, 1, 1, 1, 0.35f);
    case SelectionState::Highlighted: return Mix(c, 1, 1, 1, 0.12f);
    case SelectionState::Selected: return Mix(c, 1, 1, 1, 0.08f);
    default: return c;
  }
}

// Tells a strong hue from white, grey and dark colours. (1, 0.5, 0) passes with a spread of 1;
// white fails because its spread is 0, and callers then fall back to the recipe's accent or to
// white.
bool Vivid(const Color& c) {
  float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
  return hi > 0.4f && hi - lo > 0.25f;
}

// Scales the colour so its largest channel becomes 1 while the hue stays: (0.5, 0.25, 0) becomes
// (1, 0.5, 0). The small floor avoids a division by zero, so black stays black.
Color Brightened(const Color& c) {
  float hi = std::max({c.r, c.g, c.b, 1e-4f});
  return {c.r / hi, c.g / hi, c.b / hi, c.a};
}

Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

// Keep each memory block and its resource declared above the container that uses it. Members are
// built in that order and destroyed in reverse, so a container can still give back its entries
// while its memory exists.
struct GlUiRenderer::Impl {
  std::array<GlProgram, kPrograms> programs;
  std::array<int, kPrograms> uScreen{};
  GLuint vao = 0, vbo = 0;
  size_t vboBytes = 0;
  GLuint pictureAtlas = 0;
  std::array<int, 3 * 32> cells{};  // layer * 32 + kind -> cell index, -1 until drawn
  std::array<CellCentre, 3 * 32> centres{};
  int nextCell = 0;
  // Scratch pixels for one cell, reused for each picture layer that is made. Init fills it with
  // 255 for the white cell before any drawing overwrites it.
  std::vector<uint8_t> cellPixels;
  // A picture is made the first time its name is drawn, which may be mid-race (a gauge's next
  // step, the end-of-run pop-up); its entry comes from memory set aside with the renderer
  // (room for a few hundred), so making it allocates nothing.
  std::array<std::byte, 128 * 1024> pictureRoom;
  std::pmr::monotonic_buffer_resource pictureMemory{pictureRoom.data(), pictureRoom.size()};
  std::pmr::map<std::pmr::string, Picture, std::less<>> pictures{&pictureMemory};
  Picture plain;
  GlyphAtlas glyphs;
  bool haveFonts = false;
  GlTextureCache rawTextures;
  UiRuns runs;
  // Layouts by label. A label first drawn mid-race (the end-of-run pop-up) takes a layout
  // made with the renderer, its buffers reserved, and a map entry from memory set aside here;
  // layouts dropped when their labels go are kept for the next ones.
  std::array<std::byte, 64 * 1024> textRoom;
  // The arena by itself does not reuse freed memory. The pool on top of it takes back erased map
  // entries and hands them out again, so labels that come and go do not use up the room.
  std::pmr::monotonic_buffer_resource textArena{textRoom.data(), textRoom.size()};
  std::pmr::unsynchronized_pool_resource textMemory{&textArena};
  std::pmr::unordered_map<const void*, CachedText> texts{&textMemory};
  std::vector<CachedText> spareTexts;
  uint64_t frame = 0;
  double now = 0.0;
  bool anyFocused = false;
  Window* textWindow = nullptr;
  bool textInputOn = true;
  bool sliceShortcuts = true;
  Stats stats;

  bool Init(std::string& error);
  void Build(const Engine& engine, int width, int height);
  int Submit(int width, int height);
  void Visit(GameObject& object, const Rect& rect, float scale);

  // Pictures.
  const Picture& PictureFor(std::string_view name);
  UvRect Cell(int layer, int kind, int border);

  // Elements.
  void DrawImage(const Image& image, Rect rect, float scale, SelectionState state);
  void DrawPictureLayers(const Picture& pic, const Rect& rect, float scale, const Color& color, SelectionState state,
                         const Clip& clip);
  void DrawRaw(const RawImage& raw, const Rect& rect, SelectionState state);
  void DrawLabel(const Label& label, const Rect& rect, float scale, bool bold, SelectionState state,
                 const InputField* caretOf);
  void DrawCaption(const void* owner, const char* caption, const Rect& rect, const Color& color);
  const TextLayout* LayoutFor(const void* owner, std::string_view text, int pixelSize, FontFace face, const Rect& rect,
                              TextPlacement placement, bool wrap);

  // Geometry.
  // `top`, when given, is the colour along b's edge; the colour changes evenly from a's edge.
  void Quad(Corner a, Corner b, const Color& c, uint8_t mode, const Clip& clip, std::optional<Color> top = {});
  void Sliced(const Rect& r, float border, const UvRect& uv, float borderUv, const Color& c, const Clip& clip);
  void Use(uint8_t mode, bool opaque, const std::array<Corner, 12>& poly, int n);
  void Push(const Corner& p, const Color& c, uint8_t mode) {
    runs.Add({p.x, p.y, p.u, p.v, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a), mode, 0, 0, 0});
  }
  unsigned rawTexture = 0;  // of the raw image being drawn
};

// A program that fails to build ends the setup with false, but missing fonts do not: haveFonts
// then keeps labels and captions from being drawn while pictures still work.
bool GlUiRenderer::Impl::Init(std::string& error) {
  for (int i = 0; i < kPrograms; ++i) {
    std::string fragment = std::string(kFragmentHead[i]) + kFragment;
    GlProgram& p = programs[static_cast<size_t>(i)];
    if (!p.Build(kVertex, fragment.c_str(), error)) return false;
    p.Use();
    uScreen[static_cast<size_t>(i)] = p.Uniform("uScreen");
    glUniform1i(p.Uniform("uImage"), 0);
  }
  glUseProgram(0);

  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  const GLsizei stride = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, u)));
  glEnableVertexAttribArray(2);
  // Colours are stored as bytes and normalised by GL, so 255 arrives in the shader as 1.0. The
  // vertex's mode byte is not an attribute; the program is chosen by run instead.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UiVertex, r)));
  glBindVertexArray(0);

  glGenTextures(1, &pictureAtlas);
  glBindTexture(GL_TEXTURE_2D, pictureAtlas);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasSize, kAtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  cells.fill(-1);
  // Upload an opaque white cell into the reserved last place. Cell stops handing out places before
  // it reaches this one, so the white stays intact for small plain quads.
  cellPixels.assign(static_cast<size_t>(UiPictures::kCell) * UiPictures::kCell * 4, 255);
  glTexSubImage2D(GL_TEXTURE_2D, 0, (kWhiteCell % kCellsPerRow) * UiPictures::kCell,
                  (kWhiteCell / kCellsPerRow) * UiPictures::kCell, UiPictures::kCell, UiPictures::kCell, GL_RGBA,
                  GL_UNSIGNED_BYTE, cellPixels.data());

  std::string fontError;
  haveFonts = glyphs.Init(fontError);
  if (!haveFonts) Log::Format("ui renderer: %s; labels are not drawn", fontError.c_str());

  runs.Reserve(kInitialVertices, 256);
  texts.reserve(256);
  spareTexts.resize(kSpareTexts);
  // Reserve the buffers now so that a label of ordinary length can be laid out later without
  // allocating. There is one more stop than bytes, for the caret position after the last
  // character.
  for (CachedText& t : spareTexts) {
    t.text.reserve(kSpareTextBytes);
    t.layout.quads.reserve(kSpareTextBytes);
    t.layout.stops.reserve(kSpareTextBytes + 1);
  }
  return true;
}

// --- Pictures ---------------------------------------------------------------------------

// What the pixels of a cell between its slice borders hold.
CellCentre CentreOf(const std::vector<uint8_t>& pixels, int border) {
  CellCentre c;
  // Without a border, as for icons, or with borders that meet, there is no centre to examine and
  // the cell stays Mixed.
  if (border <= 0 || border * 2 >= UiPictures::kCell) return c;
  auto at = [&](int x, int y) { return &pixels[(static_cast<size_t>(y) * UiPictures::kCell + static_cast<size_t>(x)) * 4]; };
  const int lo = border, hi = UiPictures::kCell - border - 1;
  const uint8_t *bottom = at(lo, lo), *top = at(lo, hi);
  bool empty = true, plain = true;
  for (int y = lo; y <= hi; ++y) {
    // Each pixel is compared with a blend of the centre's lower left and upper left pixels, with t
    // going from 0 at the bottom row to 1 at the top. If a channel goes from 100 to 200, the
    // halfway row must hold 149 to 151; one step of tolerance absorbs rounding.
    float t = static_cast<float>(y - lo) / static_cast<float>(hi - lo);
    for (int x = lo; x <= hi; ++x) {
      const uint8_t* p = at(x, y);
      empty = empty && p[3] == 0;
      for (int k = 0; k < 4; ++k) {
        float expected = static_cast<float>(bottom[k]) + (static_cast<float>(top[k]) - static_cast<float>(bottom[k])) * t;
        plain = plain && std::fabs(static_cast<float>(p[k]) - expected) <= 1.0f;
      }
    }
  }
  auto color = [](const uint8_t* p) { return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f}; };
  // Empty is tested first because a fully transparent centre can also pass as plain, and leaving
  // the quad out is cheaper than drawing it.
  if (empty) c.kind = Centre::Empty;
  else if (plain) c = {Centre::Plain, color(bottom), color(top)};
  return c;
}

// Draws and uploads a cell on the first request for its layer and kind, then answers from the
// stored index. The border matters on that first request alone, since the verdict on the centre is
// stored with the slot. Once the free places are used up, a default rectangle is returned and the
// slot stays at -1.
UvRect GlUiRenderer::Impl::Cell(int layer, int kind, int border) {
  size_t slot = static_cast<size_t>(layer * 32 + kind);
  int& cell = cells[slot];
  if (cell < 0) {
    if (nextCell >= kWhiteCell) return {};
    cell = nextCell++;
    if (layer == 0) UiPictures::DrawBody(static_cast<UiFrameKind>(kind), cellPixels.data());
    if (layer == 1) UiPictures::DrawGlow(static_cast<UiFrameKind>(kind), cellPixels.data());
    if (layer == 2) UiPictures::DrawIcon(static_cast<UiIconKind>(kind), cellPixels.data());
    centres[slot] = CentreOf(cellPixels, border);
    int x = (cell % kCellsPerRow) * UiPictures::kCell, y = (cell / kCellsPerRow) * UiPictures::kCell;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, pictureAtlas);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, UiPictures::kCell, UiPictures::kCell, GL_RGBA, GL_UNSIGNED_BYTE,
                    cellPixels.data());
  }
  // Half a texel in, so filtering never reads the neighbouring cell.
  const float inv = 1.0f / kAtlasSize;
  float x = static_cast<float>((cell % kCellsPerRow) * UiPictures::kCell);
  float y = static_cast<float>((cell / kCellsPerRow) * UiPictures::kCell);
  return {(x + 0.5f) * inv, (y + 0.5f) * inv, (x + UiPictures::kCell - 0.5f) * inv,
          (y + UiPictures::kCell - 0.5f) * inv, centres[slot]};
}

// Asking for a new name may draw cells and upload them, so the GL context must be current during
// Build too. The returned reference stays valid when more pictures are added, because map entries
// do not move.
const Picture& GlUiRenderer::Impl::PictureFor(std::string_view name) {
  if (name.empty()) return plain;
  auto it = pictures.find(name);
  if (it != pictures.end()) return it->second;
  Picture p;
  p.recipe = UiPictures::RecipeFor(name);
  p.hasFrame = p.recipe.frame != UiFrameKind::None;
  p.hasIcon = p.recipe.icon != UiIconKind::None;
  // A name whose recipe has neither frame nor icon is drawn as a plain colour, just like an empty
  // name.
  p.solid = !p.hasFrame && !p.hasIcon;
  if (p.hasFrame) {
    int border = UiPictures::SliceBorder(p.recipe.frame);
    p.body = Cell(0, static_cast<int>(p.recipe.frame), border);
    p.glow = Cell(1, static_cast<int>(p.recipe.frame), border);
    p.border = border * kSliceCanvasUnitsPerCellPixel;
    p.borderUv = static_cast<float>(border) / kAtlasSize;
  }
  if (p.hasIcon) p.icon = Cell(2, static_cast<int>(p.recipe.icon), 0);
  ++stats.picturesMade;
  return pictures.emplace(name, p).first->second;
}

// --- Geometry ---------------------------------------------------------------------------

// Puts the quad into its run: by program, texture and blend state (a plain quad of full
// opacity is drawn without blending).
void GlUiRenderer::Impl::Use(uint8_t mode, bool opaque, const std::array<Corner, 12>& poly, int n) {
  // The mode picks both program and texture: kRaw and kPicture share program 1, but kRaw takes the
  // texture that DrawRaw has just set. A solid quad has texture 0, which Submit reads as nothing
  // to bind.
  UiRuns::Key key;
  key.program = mode == kSolid ? 0 : mode == kGlyph ? 2 : 1;
  key.texture = mode == kGlyph ? glyphs.texture() : mode == kRaw ? rawTexture : mode == kPicture ? pictureAtlas : 0;
  key.blend = !(mode == kSolid && opaque);
  // The bounds are those of the clipped polygon, not of the original quad, so the run is told
  // about the area that is really covered.
  float x0 = poly[0].x, y0 = poly[0].y, x1 = poly[0].x, y1 = poly[0].y;
  for (int i = 1; i < n; ++i) {
    const Corner& p = poly[static_cast<size_t>(i)];
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  runs.Begin(key, x0, y0, x1, y1);
}

// Corner a is the lower left and b the upper right. The rectangle is cut by one clip plane after
// another, then split into triangles. Cutting a convex shape with a plane adds at most one corner,
// so four corners and four planes give at most eight, within the room of twelve.
void GlUiRenderer::Impl::Quad(Corner a, Corner b, const Color& c, uint8_t mode, const Clip& clip,
                              std::optional<Color> top) {
  // With a gradient, both ends must be transparent before the quad can be skipped. Empty or
  // inverted rectangles are dropped here too, which lets callers pass collapsed slices and makes
  // the division by the height below valid.
  if ((c.a <= 0.0f && (!top || top->a <= 0.0f)) || a.x >= b.x || a.y >= b.y) return;
  // Both corners get the same point of the white cell, so the texture read yields white and the
  // vertex colour comes through unchanged. This must happen before Use, which picks the run from
  // the mode.
  if (mode == kSolid && (b.x - a.x) * (b.y - a.y) < kSmallPlainArea) {
    const float u = (static_cast<float>((kWhiteCell % kCellsPerRow) * UiPictures::kCell) + 64.0f) / kAtlasSize;
    const float v = (static_cast<float>((kWhiteCell / kCellsPerRow) * UiPictures::kCell) + 64.0f) / kAtlasSize;
    a.u = b.u = u;
    a.v = b.v = v;
    mode = kPicture;
  }
  std::array<Corner, 12> poly{}, next{};
  poly[0] = a;
  poly[1] = {b.x, a.y, b.u, a.v};
  poly[2] = b;
  poly[3] = {a.x, b.y, a.u, b.v};
  int n = 4;
  for (int k = 0; k < clip.count && n > 0; ++k) {
    const Plane& pl = clip.planes[static_cast<size_t>(k)];
    int m = 0;
    for (int i = 0; i < n; ++i) {
      const Corner& p = poly[static_cast<size_t>(i)];
      const Corner& q = poly[static_cast<size_t>((i + 1) % n)];
      // An edge whose ends lie on different sides gets a new corner where it crosses the plane.
      // With distances 3 and -1, t is 3 / 4, three quarters of the way from p to q; texture
      // coordinates move by the same share, so clipping does not shift the picture. The signs
      // differ, so the divisor is not zero.
      float sp = pl.Side(p.x, p.y), sq = pl.Side(q.x, q.y);
      if (sp >= 0.0f) next[static_cast<size_t>(m++)] = p;
      if ((sp >= 0.0f) != (sq >= 0.0f) && m < 12) {
        float t = sp / (sp - sq);
        next[static_cast<size_t>(m++)] = {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.u + (q.u - p.u) * t,
                                          p.v + (q.v - p.v) * t};
      }
    }
    poly = next;
    n = m;
  }
  if (n < 3) return;
  // Opacity is judged on the rounded byte that will be stored: an alpha of 0.999 becomes 255 and
  // counts as opaque. For a gradient, both ends must reach 255 before blending can be left off.
  Use(mode, Byte(c.a) == 255 && (!top || Byte(top->a) == 255), poly, n);
  auto colorAt = [&](const Corner& p) {
    if (!top) return c;
    // The colour follows the height in the unclipped quad, so corners made by clipping get the
    // value the gradient has at that place.
    float t = (p.y - a.y) / (b.y - a.y);
    return Color{c.r + (top->r - c.r) * t, c.g + (top->g - c.g) * t, c.b + (top->b - c.b) * t, c.a + (top->a - c.a) * t};
  };
  // The convex polygon becomes a fan around its first corner: four corners give the triangles 0 1
  // 2 and 0 2 3, six vertices in all.
  for (int i = 1; i + 1 < n; ++i) {
    Push(poly[0], colorAt(poly[0]), mode);
    Push(poly[static_cast<size_t>(i)], colorAt(poly[static_cast<size_t>(i)]), mode);
    Push(poly[static_cast<size_t>(i + 1)], colorAt(poly[static_cast<size_t>(i + 1)]), mode);
  }
}

void GlUiRenderer::Impl::Sliced(const Rect& r, float border, const UvRect& uv, float borderUv, const Color& c,
                                const Clip& clip) {
  // The border may not exceed half of either side, or the corners would overlap. A 100 by 20
  // rectangle with a border of 16 uses 10; its middle row then has no height and Quad drops it.
  float b = std::min({border, r.width * 0.5f, r.height * 0.5f});
  if (b <= 0.0f || borderUv <= 0.0f) {
    Quad({r.xMin(), r.yMin(), uv.u0, uv.v0}, {r.xMax(), r.yMax(), uv.u1, uv.v1}, c, kPicture, clip);
    return;
  }
  const float xs[4] = {r.xMin(), r.xMin() + b, r.xMax() - b, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + b, r.yMax() - b, r.yMax()};
  const float us[4] = {uv.u0, uv.u0 + borderUv, uv.u1 - borderUv, uv.u1};
  const float vs[4] = {uv.v0, uv.v0 + borderUv, uv.v1 - borderUv, uv.v1};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      Corner lo{xs[i], ys[j], us[i], vs[j]}, hi{xs[i + 1], ys[j + 1], us[i + 1], vs[j + 1]};
      // A plain centre is multiplied by the element's colour here, as the shader would do with the
      // texture, so it looks the same without reading one. An empty centre adds no quad at all;
      // both count as shortCentres.
      if (i == 1 && j == 1 && sliceShortcuts && uv.centre.kind != Centre::Mixed) {
        ++stats.shortCentres;
        if (uv.centre.kind == Centre::Plain) Quad(lo, hi, Times(c, uv.centre.bottom), kSolid, clip, Times(c, uv.centre.top));
        continue;
      }
      Quad(lo, hi, c, kPicture, clip);
    }
  }
}

// --- Elements ---------------------------------------------------------------------------

void GlUiRenderer::Impl::DrawPictureLayers(const Picture& pic, const Rect& r, float scale, const Color& color,
                                           SelectionState state, const Clip& clip) {
  if (pic.solid) {
    Quad({r.xMin(), r.yMin(), 0, 0}, {r.xMax(), r.yMax(), 1, 1}, Tint(color, state), kSolid, clip);
    return;
  }
  const UiPictureRecipe& rc = pic.recipe;
  // The glow and a framed icon fade more slowly than the body: alpha 0.25 gives 0.55, and from
  // about 0.46 upwards they are at full strength.
  float boost = std::min(1.0f, color.a * 2.2f);
  if (pic.hasFrame) {
    float border = pic.border * scale;
    Sliced(r, border, pic.body, pic.borderUv, Tint(Times(color, rc.body), state), clip);
    // A strongly coloured element lends its own hue to the glow; a white or grey one gets the
    // accent of the recipe.
    Color glow = Vivid(color) ? Brightened(color) : rc.accent;
    glow.a = rc.accent.a * boost;
    Sliced(r, border, pic.glow, pic.borderUv, Tint(glow, state), clip);
    if (rc.level > 0.0f) {
      // The gauge: a bright bar inside the frame, lit from the left to the level.
      float inset = std::min(r.height, r.width) * 0.2f;
      // The inset is a fifth of the shorter side: in a 200 by 40 frame it is 8, leaving a bar of
      // 184 by 24. At level 0.5 the plane keeps what lies within 92 pixels of the bar's left end.
      // The clip is copied first so that the icon drawn afterwards is not cut by the level.
      Rect in{r.x + inset, r.y + inset, r.width - 2.0f * inset, r.height - 2.0f * inset};
      Clip lit = clip;
      lit.Add({-1, 0, in.x + in.width * rc.level, 0});
      Color bright = Vivid(color) ? Brightened(color) : rc.accent;
      bright.a = color.a;
      Sliced(in, border, pic.body, pic.borderUv, Tint(bright, state), lit);
    }
  }
  if (pic.hasIcon) {
    // Inside a frame the icon leaves a margin: in a 100 by 50 frame its side is 31. It also turns
    // to a bright or white colour there, to stand out from the body tinted with the element's
    // colour; without a frame it keeps that colour.
    float side = std::min(r.width, r.height) * (pic.hasFrame ? 0.62f : 1.0f);
    Vec2 c = r.center();
    Color ic = color;
    if (pic.hasFrame) {
      ic = Vivid(color) ? Brightened(color) : Color::White();
      ic.a = boost;
    }
    Quad({c.x - side * 0.5f, c.y - side * 0.5f, pic.icon.u0, pic.icon.v0},
         {c.x + side * 0.5f, c.y + side * 0.5f, pic.icon.u1, pic.icon.v1}, Tint(ic, state), kPicture, clip);
  }
}

// Partial fills are expressed as clip planes rather than smaller rectangles, so the picture is cut
// off and not squeezed. A fill of zero or less draws nothing, and one of 1 or more needs no plane.
void GlUiRenderer::Impl::DrawImage(const Image& image, Rect r, float scale, SelectionState state) {
  const Picture& pic = PictureFor(image.shownPicture());
  if (image.preserveAspect && !pic.solid) {
    // Pictures are square: the largest centred square.
    float side = std::min(r.width, r.height);
    Vec2 c = r.center();
    r = {c.x - side * 0.5f, c.y - side * 0.5f, side, side};
  }
  float fill = image.fillAmount();
  Clip clip;
  switch (image.fillMethod) {
    case FillMethod::None: break;
    case FillMethod::Horizontal:
      if (fill <= 0.0f) return;
      if (fill < 1.0f) {
        // With a left edge at 100, a width of 200 and a fill of 0.25, origin 1 keeps x from 250 to
        // the right edge, and other origins keep x up to 150.
        clip.Add(image.fillOrigin == 1 ? Plane{1, 0, r.xMax() - r.width * fill, 0}
                                        : Plane{-1, 0, r.xMin() + r.width * fill, 0});
      }
      break;
    case FillMethod::Vertical:
      if (fill <= 0.0f) return;
      if (fill < 1.0f) {
        clip.Add(image.fillOrigin == 1 ? Plane{0, 1, 0, r.yMax() - r.height * fill}
                                        : Plane{0, -1, 0, r.yMin() + r.height * fill});
      }
      break;
    case FillMethod::Radial360: {
      if (fill <= 0.0f) return;
      if (fill >= 1.0f) break;
      // Angles clockwise from the top; origins 0..3 start at the top, right, bottom, left.
      constexpr float kPi = 3.14159265358979f;
      // Two half-planes can cut out a wedge of less than half a turn, so larger sweeps are split
      // into pieces of at most 120 degrees. A fill of 0.75 is 270 degrees, 2.25 pieces, rounded up
      // to three of 90 degrees.
      float span = 2.0f * kPi * fill;
      // The double remainder brings negative origins into 0..3 as well: -1 becomes 3.
      float start = static_cast<float>(((image.fillOrigin % 4) + 4) % 4) * 0.5f * kPi;
      // For an anticlockwise fill the start moves back by the whole sweep, so the loop can still
      // go clockwise and end at the origin.
      if (!image.fillClockwise) start -= span;
      int pieces = static_cast<int>(std::ceil(span / (2.0f * kPi / 3.0f)));
      Vec2 c = r.center();
      for (int i = 0; i < pieces; ++i) {
        float a0 = start + span * static_cast<float>(i) / pieces;
        float a1 = start + span * static_cast<float>(i + 1) / pieces;
        Clip wedge;
        // Keep what lies clockwise of the first ray and anticlockwise of the second.
        wedge.Add({std::cos(a0), -std::sin(a0), c.x, c.y});
        // For a quarter from the top, a0 = 0 keeps points right of the centre and a1 = 90 degrees
        // keeps points above it: together the upper right quarter.
        wedge.Add({-std::cos(a1), std::sin(a1), c.x, c.y});
        DrawPictureLayers(pic, r, scale, image.color, state, wedge);
      }
      // The wedges have already drawn the layers, so the common call below is skipped, and with it
      // the caption.
      return;
    }
  }
  DrawPictureLayers(pic, r, scale, image.color, state, clip);
  // The caption is laid out in the full rectangle and is not cut by the fill. The image's address
  // is its key among the cached layouts.
  if (pic.recipe.caption && haveFonts) DrawCaption(&image, pic.recipe.caption, r, Tint(Color::White(), state));
}

void GlUiRenderer::Impl::DrawRaw(const RawImage& raw, const Rect& r, SelectionState state) {
  // Set before Quad, because Use takes the texture of a kRaw quad from this member. The texture
  // repeats, so a uvRect reaching beyond 0..1 tiles the picture.
  rawTexture = rawTextures.Get(raw.texture, "white");
  const Rect& uv = raw.uvRect;
  Quad({r.xMin(), r.yMin(), uv.xMin(), uv.yMin()}, {r.xMax(), r.yMax(), uv.xMax(), uv.yMax()}, Tint(raw.color, state),
       kRaw, Clip{});
}

// Each owner has one layout, found by its address and rebuilt when the request changes. The
// returned pointer stays valid while other layouts are added, and Draw removes entries after the
// frame has been submitted.
const TextLayout* GlUiRenderer::Impl::LayoutFor(const void* owner, std::string_view text, int pixelSize,
                                                FontFace face, const Rect& r, TextPlacement placement, bool wrap) {
  auto [entry, made] = texts.try_emplace(owner);
  CachedText& t = entry->second;
  if (made && !spareTexts.empty()) {
    t = std::move(spareTexts.back());
    spareTexts.pop_back();
  }
  t.lastFrame = frame;
  // The rectangle's position is left out on purpose: quads are stored relative to its corner, so a
  // label that merely moves keeps its layout. A new atlas generation forces a rebuild because the
  // stored texture coordinates no longer fit.
  bool same = t.generation == glyphs.generation() && t.pixelSize == pixelSize && t.face == face &&
              t.width == r.width && t.height == r.height && t.placement.horizontal == placement.horizontal &&
              t.placement.vertical == placement.vertical && t.wrap == wrap && std::string_view(t.text) == text;
  if (!same) {
    t.text.assign(text.data(), text.size());
    t.pixelSize = pixelSize;
    t.face = face;
    t.width = r.width;
    t.height = r.height;
    t.placement = placement;
    t.wrap = wrap;
    // A word too wide for its line is shown whole in a smaller size rather than split.
    int size = pixelSize;
    // Layout runs before the size is tested, so the last size tried is the one kept. From 40 the
    // limit is 24 if the atlas minimum is lower, and the sizes are 36, 32, 28, 25 and 22: the
    // final step may land just below the limit. The requested size stays in pixelSize, so the
    // shrinking is not repeated next frame.
    while (!glyphs.Layout(text, size, face, r.width, r.height, placement, wrap, t.layout) &&
           size > std::max(GlyphAtlas::kMinPixelSize, pixelSize * 6 / 10)) {
      size = std::max(GlyphAtlas::kMinPixelSize, size * 9 / 10);
    }
    // Read after the layout, since adding glyphs may have started the atlas afresh and the quads
    // belong to the newer generation.
    t.generation = glyphs.generation();
    ++stats.layoutsBuilt;
  }
  return &t.layout;
}

void GlUiRenderer::Impl::DrawLabel(const Label& label, const Rect& r, float scale, bool bold, SelectionState state,
                                   const InputField* caretOf) {
  // An empty label still goes on when its input field has the focus, because the caret has to be
  // shown.
  if (!haveFonts || (label.text().empty() && !caretOf)) return;
  int pixelSize = GlyphAtlas::ClampSize(static_cast<int>(std::lround(static_cast<float>(label.fontSize) * scale)));
  FontFace face = bold ? FontFace::Bold : FontFace::Regular;
  const TextLayout* layout =
      LayoutFor(&label, label.text(), pixelSize, face, r, PlacementOf(label.alignment), label.wrap);
  Color c = Tint(label.color, state);
  // The origin is rounded to whole pixels, so a label that slides slowly keeps its glyphs at the
  // same place within the pixel grid and does not shimmer.
  float ox = std::round(r.x), oy = std::round(r.y);
  for (const GlyphQuad& q : layout->quads) {
    Quad({ox + q.x0, oy + q.y0, q.u0, q.v0}, {ox + q.x1, oy + q.y1, q.u1, q.v1}, c, kGlyph, Clip{});
  }
  // The caret shows for the first 0.55 of each second. Its position is held within the stops:
  // position 7 with five stops uses the last one, index 4, and a negative position uses the first.
  if (caretOf && std::fmod(now, 1.0) < 0.55 && !layout->stops.empty()) {
    size_t i = std::min(static_cast<size_t>(std::max(caretOf->caretPosition(), 0)), layout->stops.size() - 1);
    const TextLayout::Stop& s = layout->stops[i];
    // The caret is about 7 percent of the text size wide, 2 pixels at size 30, and at least one
    // pixel so that it does not vanish in small text.
    float w = std::max(1.0f, std::round(pixelSize * 0.07f));
    Color cc = label.color;
    cc.a = std::max(cc.a, 0.9f);
    Quad({ox + s.x, oy + s.baseline + layout->descender, 0, 0}, {ox + s.x + w, oy + s.baseline + layout->ascender, 1, 1},
         cc, kSolid, Clip{});
  }
}

void GlUiRenderer::Impl::DrawCaption(const void* owner, const char* caption, const Rect& r, const Color& color) {
  // The rectangle is already in window pixels, so no canvas scale is applied: a height of 50 gives
  // size 19. The placement {1, 1} centres the text both ways.
  int pixelSize = GlyphAtlas::ClampSize(static_cast<int>(std::lround(r.height * 0.38f)));
  const TextLayout* layout = LayoutFor(owner, caption, pixelSize, FontFace::Bold, r, {1, 1}, false);
  float ox = std::round(r.x), oy = std::round(r.y);
  for (const GlyphQuad& q : layout->quads) {
    Quad({ox + q.x0, oy + q.y0, q.u0, q.v0}, {ox + q.x1, oy + q.y1, q.u1, q.v1}, color, kGlyph, Clip{});
  }
}

// The rectangle arrives in canvas units and is scaled to window pixels here. An object's image is
// added first, then its raw image and its label, so text lies over the picture of the same object.
void GlUiRenderer::Impl::Visit(GameObject& object, const Rect& canvasRect, float scale) {
  Rect r = canvasRect.Scaled(scale);
  // The control on this object gives its state to its own graphic; an unusable control
  // also greys what sits directly under it (its caption, its check mark).
  const Selectable* own = object.GetComponent<Selectable>();
  const Selectable* parent = nullptr;
  if (Node* p = object.transform().parent()) parent = p->gameObject().GetComponent<Selectable>();
  bool parentDisabled = parent && parent->enabled() && !parent->interactable();

  // The flag gathers over the whole walk and Draw uses it afterwards to switch text input. The
  // cast gives null when there is no control, so no separate test is needed.
  if (const auto* field = dynamic_cast<const InputField*>(own); field && field->isFocused()) anyFocused = true;

  if (const Image* image = object.GetComponent<Image>(); image && image->enabled()) {
    SelectionState state = SelectionState::Normal;
    // Hover and press colours go to the image that the control names as its target. Being unusable
    // overrides them and applies to the object's image even when it is not the target.
    if (own && own->enabled() && own->targetGraphic.get() == image) state = own->state();
    if (parentDisabled || (own && own->enabled() && !own->interactable())) state = SelectionState::Disabled;
    DrawImage(*image, r, scale, state);
  }
  if (const RawImage* raw = object.GetComponent<RawImage>(); raw && raw->enabled()) {
    DrawRaw(*raw, r, parentDisabled ? SelectionState::Disabled : SelectionState::Normal);
  }
  if (const Label* label = object.GetComponent<Label>(); label && label->enabled()) {
    const auto* field = dynamic_cast<const InputField*>(parent);
    const InputField* caretOf = field && field->isFocused() && field->textComponent.get() == label ? field : nullptr;
    // A label directly under a control such as a button is drawn bold; under an input field it
    // keeps the regular face, as it holds the typed text.
    bool caption = parent != nullptr && field == nullptr;
    DrawLabel(*label, r, scale, caption, parentDisabled ? SelectionState::Disabled : SelectionState::Normal, caretOf);
  }
}

// --- Frame ------------------------------------------------------------------------------

void GlUiRenderer::Impl::Build(const Engine& engine, int width, int height) {
  Vec2 screen{static_cast<float>(width), static_cast<float>(height)};
  // A second walk repairs a frame in which the atlas restarted, with stale layouts rebuilt because
  // their generation differs. There are at most two walks, so a screen that overfills the atlas
  // cannot loop forever. Runs and the focus flag are cleared per walk so nothing is counted twice.
  for (int attempt = 0; attempt < 2; ++attempt) {
    int generation = glyphs.generation();
    runs.Clear();
    anyFocused = false;
    ForEachUiObject(engine, screen,
                    [this](GameObject& o, const Rect& rect, float scale, const Canvas&) { Visit(o, rect, scale); });
    // The glyph atlas started afresh mid-frame: earlier text points at moved glyphs.
    if (generation == glyphs.generation()) break;
  }
}

int GlUiRenderer::Impl::Submit(int width, int height) {
  if (runs.vertexCount() == 0) return 0;
  // The run offsets used for drawing below refer to this ordered array, so it is what must be
  // uploaded.
  const std::vector<UiVertex>& ordered = runs.Order();
  size_t bytes = ordered.size() * sizeof(UiVertex);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  // The size follows the capacity of the runs and does not shrink, so the buffer keeps its size
  // while the number of vertices changes from frame to frame.
  vboBytes = std::max(vboBytes, runs.vertexCapacity() * sizeof(UiVertex));
  // Orphan the old storage so the driver need not wait for last frame's draw.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), ordered.data());

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  // Colour is blended by source alpha, while alpha itself adds up as coverage: 0.5 over 0.5 gives
  // 0.5 + 0.5 * 0.5 = 0.75. A single function for both would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  int calls = 0;
  // These start values match no real run, so the first one sets its program and blending, and the
  // first textured one binds its texture. That is needed because making pictures or glyphs may
  // have left other bindings behind.
  int program = -1;
  unsigned texture = 0;
  int blend = -1;
  for (const UiRuns::Run& run : runs.runs()) {
    if (run.count == 0) continue;
    const UiRuns::Key& k = run.key;
    if (k.program != program) {
      program = k.program;
      programs[k.program].Use();
      // A uniform belongs to its program, so the screen size is set again on each switch.
      glUniform2f(uScreen[k.program], static_cast<float>(width), static_cast<float>(height));
    }
    if (k.texture && k.texture != texture) {
      texture = k.texture;
      glBindTexture(GL_TEXTURE_2D, texture);
    }
    if (static_cast<int>(k.blend) != blend) {
      blend = k.blend;
      if (k.blend) glEnable(GL_BLEND);
      else glDisable(GL_BLEND);
    }
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    ++calls;
  }
  // Depth writes are turned on again because they also govern clearing the depth buffer. The depth
  // test and face culling stay off, so whoever draws next has to enable them when needed.
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  return calls;
}

GlUiRenderer::GlUiRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GlUiRenderer::~GlUiRenderer() {
  // Deletes the GL objects held as bare ids; the raw texture cache deletes its own when Impl goes.
  Impl& s = *impl_;
  if (s.vbo) glDeleteBuffers(1, &s.vbo);
  if (s.vao) glDeleteVertexArrays(1, &s.vao);
  if (s.pictureAtlas) glDeleteTextures(1, &s.pictureAtlas);
}

// On failure the message goes to the log as well as to error, which may be null.
std::unique_ptr<GlUiRenderer> GlUiRenderer::Create(std::string* error) {
  auto impl = std::make_unique<Impl>();
  std::string err;
  if (!impl->Init(err)) {
    if (error) *error = err;
    Log::Format("ui renderer: %s", err.c_str());
    return nullptr;
  }
  return std::unique_ptr<GlUiRenderer>(new GlUiRenderer(std::move(impl)));
}

int GlUiRenderer::Draw(const Engine& engine, int width, int height) {
  Impl& s = *impl_;
  auto start = std::chrono::steady_clock::now();
  ++s.frame;
  s.now = engine.time().unscaledTime;
  // These two counters describe a single frame; picturesMade is not reset and counts since
  // creation.
  s.stats.layoutsBuilt = 0;
  s.stats.shortCentres = 0;
  // A window of size zero is treated as one pixel, which keeps the vertex shader from dividing by
  // zero.
  s.Build(engine, std::max(1, width), std::max(1, height));
  int calls = s.Submit(std::max(1, width), std::max(1, height));
  // The sweep runs every 600 frames and drops entries unused for more than 600, so a layout goes
  // 601 to 1200 frames after its last use. One last drawn in frame 599 goes in frame 1200; one
  // last drawn in frame 600 stays until 1800.
  if (s.frame % kForgetTextAfterFrames == 0) {
    // Layouts of labels that were not drawn for a while (destroyed or hidden) are dropped.
    for (auto it = s.texts.begin(); it != s.texts.end();) {
      if (s.frame - it->second.lastFrame <= kForgetTextAfterFrames) {
        ++it;
        continue;
      }
      // Moving the entry keeps its text and quad buffers for the next new label. Beyond the limit
      // of 32 the layout is simply freed.
      if (s.spareTexts.size() < kSpareTexts) {
        CachedText& spare = s.spareTexts.emplace_back(std::move(it->second));
        spare.generation = -1;  // laid out afresh when taken
      }
      it = s.texts.erase(it);
    }
  }
  // The window is told when the focus state changes, not in every frame. Without a window the
  // renderer still draws, but leaves text input alone.
  if (s.textWindow && s.anyFocused != s.textInputOn) {
    s.textInputOn = s.anyFocused;
    if (s.textInputOn) s.textWindow->StartTextInput();
    else s.textWindow->StopTextInput();
  }
  s.stats.drawCalls = calls;
  s.stats.vertices = static_cast<int>(s.runs.vertexCount());
  s.stats.vertexCapacity = s.runs.vertexCapacity();
  s.stats.glyphsRasterised = s.glyphs.glyphsRasterised();
  // Covers the walk, the upload and the issuing of draw calls on this thread; it does not wait for
  // the GPU to finish.
  s.stats.cpuMs = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
  return calls;
}

void GlUiRenderer::SetTextInputWindow(Window* window) {
  impl_->textWindow = window;
  // With this start value the first Draw without a focused field turns text input off.
  impl_->textInputOn = true;  // SDL starts with text input on
}

const GlUiRenderer::Stats& GlUiRenderer::stats() const { return impl_->stats; }
void GlUiRenderer::SetSliceShortcuts(bool on) { impl_->sliceShortcuts = on; }
GlyphAtlas& GlUiRenderer::glyphs() { return impl_->glyphs; }

bool InstallUiOverlay(GlRenderer& renderer, Engine& engine, Window* window) {
  std::string error;
  // Shared ownership is needed because std::function requires a callable that can be copied. The
  // overlay then keeps the interface renderer alive.
  std::shared_ptr<GlUiRenderer> ui = GlUiRenderer::Create(&error);
  if (!ui) return false;
  ui->SetTextInputWindow(window);
  // The engine is captured by reference and must outlive the overlay.
  renderer.SetOverlay([ui, &engine](int width, int height) { return ui->Draw(engine, width, height); });
  return true;
}

}  // namespace sky
