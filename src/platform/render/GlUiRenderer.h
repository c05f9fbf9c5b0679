#pragma once

#include <memory>
#include <string>

namespace sky {

class Engine;
class GlRenderer;
class GlyphAtlas;
class Window;

// Draws the UI model over the finished 3D picture: images (state tints, fills horizontal,
// vertical and radial), named neon pictures (sliced frames with a glowing border, icons,
// printed captions), raw images, labels through FreeType, and the caret of the focused input
// field, laid out on each canvas's reference resolution and scaled to the window.
//
// Everything goes into one vertex buffer per frame, drawn in runs: a run changes only when the
// source changes (plain colour, picture atlas or raw image, glyphs: one small program each, so
// a pixel reads at most one texture) or when plain opaque quads need no blending. The empty
// centres of nine-sliced frames are left out and the plain ones drawn without a texture read,
// so a large translucent panel costs little more than its area of plain colour. Steady frames
// allocate nothing: the buffers keep their capacity, pictures and glyphs are made once, and a
// label whose text, size and rectangle did not change keeps its layout.
//
// Element states: an unusable control is drawn greyed and dimmed (with its caption and
// check mark); a pressed one brighter, a highlighted or selected one a little brighter.
// Needs a current OpenGL 3.3 context for its whole life.
class GlUiRenderer {
 public:
  struct Stats {
    int drawCalls = 0;
    int vertices = 0;
    int layoutsBuilt = 0;       // labels laid out this frame (text or rectangle changed)
    int glyphsRasterised = 0;   // since the renderer was made
    int picturesMade = 0;       // since the renderer was made
    int shortCentres = 0;       // slice centres left out or drawn plain this frame
    size_t vertexCapacity = 0;  // grows only when a frame needs more than ever before
    float cpuMs = 0.0f;         // building and submitting the frame
  };

  // nullptr (with `error`) when the program cannot be built. Without fonts it still draws
  // everything but text (and logs why).
  static std::unique_ptr<GlUiRenderer> Create(std::string* error);
  ~GlUiRenderer();
  GlUiRenderer(const GlUiRenderer&) = delete;
  GlUiRenderer& operator=(const GlUiRenderer&) = delete;

  // Draws the UI of `engine` into the bound framebuffer of `width` x `height` pixels;
  // returns the draw calls made.
  int Draw(const Engine& engine, int width, int height);
  // Slice centres that are empty are left out and plain ones drawn without a texture read
  // (on by default); off draws every centre from the picture, to check the shortcut by.
  void SetSliceShortcuts(bool on);
  // When set, SDL text input runs only while an input field is focused.
  void SetTextInputWindow(Window* window);

  const Stats& stats() const;
  GlyphAtlas& glyphs();

 private:
  struct Impl;
  explicit GlUiRenderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// Puts the UI of `engine` on top of every frame `renderer` draws. With `window`, SDL text
// input is switched on while an input field is focused and off otherwise. Needs the window's
// context current. False (logged) when the UI renderer cannot start.
bool InstallUiOverlay(GlRenderer& renderer, Engine& engine, Window* window = nullptr);

}  // namespace sky
