/*
 * Draws interface elements with the real renderer and judges them by the colours that reach the
 * screen and by the interface renderer's statistics. The fixture hangs GlUiRenderer into the scene
 * renderer as its overlay, so each engine frame also draws the canvas. Frame then reads the
 * picture back into the pixels member, and the colour helpers work on that copy. A test therefore
 * builds its elements first, calls Frame, and only then measures. Text layout is also tested
 * directly on the glyph atlas, without looking at pixels.
 */
#include <gtest/gtest.h>

#include "GlWindowTest.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/GlUiRenderer.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/Window.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"

namespace sky {
namespace {

struct Rgb {
  double r = 0, g = 0, b = 0;
  // The weights add up to 1, so white has a luma of 1 and a saturated blue only 0.11.
  double Luma() const { return 0.3 * r + 0.59 * g + 0.11 * b; }
};

// Draws for real (see GlWindowTest).
class GlUiRendererTest : public test::GlWindowTest {
 protected:
  void SetUp() override {
    OpenRenderer();
    // A skip or failure in OpenRenderer returns only from that call; without this line Create
    // would run with no window ready.
    if (IsSkipped() || HasFatalFailure()) return;
    std::string error;
    ui = GlUiRenderer::Create(&error);
    ASSERT_NE(ui, nullptr) << error;
    // The lambda reads ui and engine through this fixture, so it may only run while the fixture
    // lives.
    renderer->SetOverlay([this](int w, int h) { return ui->Draw(engine, w, h); });
    engine.SetFrameRenderer(renderer.get());
    screen = {static_cast<float>(window_->drawableWidth()), static_cast<float>(window_->drawableHeight())};
    // The screen size is static state. It has to match the drawable, or the rectangles worked out
    // here would not match the pixels; TearDown sets it to 1920 x 1080 for the tests that follow.
    UiSystem::SetScreenSize(screen);
    canvas = UiBuilder::MakeCanvas(engine, "Canvas");
  }
  void TearDown() override {
    engine.SetFrameRenderer(nullptr);
    UiSystem::SetScreenSize({1920.0f, 1080.0f});
  }

  Node* root() { return &canvas->transform(); }
  static UiLayout At(float x, float y, float w, float h) { return UiLayout::At({0, 0}, {x, y}, {w, h}); }
  // Runs one frame and replaces the stored picture, so a test that compares two frames must copy
  // pixels in between. The ASSERT leaves only this helper; the test itself goes on.
  void Frame() {
    engine.RunFrame(1.0f / 60.0f);
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->ReadPixels(pixels, w, h));
    width = w;
    height = h;
  }
  // Turns an element's layout into screen pixels, the unit that At, Mean and LitShare expect.
  Rect ScreenRectOf(const Component& c) const { return c.GetComponent<UiRect>()->ScreenRectFor(screen); }
  // Colour at a screen point (origin bottom-left), 0..1.
  Rgb At(Vec2 p) const {
    // Cutting off the fraction picks the pixel that contains the point. The point must lie on the
    // screen, as the index is not checked.
    int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    size_t i = static_cast<size_t>(((height - 1 - y) * width + x) * 4);
    return {pixels[i] / 255.0, pixels[i + 1] / 255.0, pixels[i + 2] / 255.0};
  }
  // A point at fractions (fx, fy) of a rectangle.
  static Vec2 In(const Rect& r, float fx, float fy) { return {r.x + r.width * fx, r.y + r.height * fy}; }
  // Leaves out a border of about one pixel, where an edge may cover pixels only partly. The
  // rectangle needs at least one pixel inside that border, because the sum is divided by their
  // number.
  Rgb Mean(const Rect& r) const {
    Rgb sum;
    int n = 0;
    for (int y = static_cast<int>(r.y) + 1; y < static_cast<int>(r.yMax()) - 1; ++y) {
      for (int x = static_cast<int>(r.x) + 1; x < static_cast<int>(r.xMax()) - 1; ++x) {
        Rgb c = At({static_cast<float>(x), static_cast<float>(y)});
        sum.r += c.r;
        sum.g += c.g;
        sum.b += c.b;
        ++n;
      }
    }
    return {sum.r / n, sum.g / n, sum.b / n};
  }
  // Share of the rectangle's pixels brighter than `threshold`.
  double LitShare(const Rect& r, double threshold = 0.5) const {
    int lit = 0, n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y) {
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
        lit += At({static_cast<float>(x), static_cast<float>(y)}).Luma() > threshold;
        ++n;
      }
    }
    return static_cast<double>(lit) / n;
  }

  Engine engine;
  std::unique_ptr<GlUiRenderer> ui;
  GameObject* canvas = nullptr;
  Vec2 screen;
  // RGBA bytes, four to a pixel, top row first; width and height belong to the same frame.
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
};

bool IsColour(const Rgb& c, const Color& want) {
  // 0.03 is between 7 and 8 steps of 255, which leaves room for rounding and slight filtering.
  return std::abs(c.r - want.r) < 0.03 && std::abs(c.g - want.g) < 0.03 && std::abs(c.b - want.b) < 0.03;
}

TEST_F(GlUiRendererTest, HorizontalAndVerticalFillsShowTheirShareFromTheOrigin) {
  // Origin 0 fills from the left or the bottom, origin 1 from the right or the top. At half fill
  // the edge runs through the middle, so points at a quarter and at three quarters lie clearly on
  // either side of it.
  struct Case {
    FillMethod method;
    int origin;
    Vec2 filled, empty;  // fractions of the rectangle
  } cases[] = {
      {FillMethod::Horizontal, 0, {0.25f, 0.5f}, {0.75f, 0.5f}},
      {FillMethod::Horizontal, 1, {0.75f, 0.5f}, {0.25f, 0.5f}},
      {FillMethod::Vertical, 0, {0.5f, 0.25f}, {0.5f, 0.75f}},
      {FillMethod::Vertical, 1, {0.5f, 0.75f}, {0.5f, 0.25f}},
  };
  const Color red{1.0f, 0.1f, 0.1f, 1.0f};
  std::vector<Image*> images;
  for (int i = 0; i < 4; ++i) {
    // The four images stand side by side, 400 apart and 300 wide, so no fill can cover a
    // neighbour's sample point.
    Image* img = UiBuilder::MakeImage(engine, "Fill", root(), At(300.0f + 400.0f * i, 800, 300, 200), "", red);
    img->fillMethod = cases[i].method;
    img->fillOrigin = cases[i].origin;
    img->SetFillAmount(0.5f);
    images.push_back(img);
  }
  Frame();
  for (int i = 0; i < 4; ++i) {
    Rect r = ScreenRectOf(*images[static_cast<size_t>(i)]);
    EXPECT_TRUE(IsColour(At(In(r, cases[i].filled.x, cases[i].filled.y)), red)) << "case " << i;
    EXPECT_FALSE(IsColour(At(In(r, cases[i].empty.x, cases[i].empty.y)), red)) << "case " << i;
  }
}

TEST_F(GlUiRendererTest, RadialFillIsASectorFromTheTopInTheFillDirection) {
  const Color green{0.1f, 1.0f, 0.2f, 1.0f};
  Image* cw = UiBuilder::MakeImage(engine, "Clockwise", root(), At(400, 600, 300, 300), "", green);
  Image* ccw = UiBuilder::MakeImage(engine, "Anticlockwise", root(), At(900, 600, 300, 300), "", green);
  Image* most = UiBuilder::MakeImage(engine, "ThreeQuarters", root(), At(1400, 600, 300, 300), "", green);
  for (Image* img : {cw, ccw, most}) img->fillMethod = FillMethod::Radial360;
  cw->SetFillAmount(0.25f);
  ccw->SetFillAmount(0.25f);
  ccw->fillClockwise = false;
  most->SetFillAmount(0.7f);
  Frame();
  Rect a = ScreenRectOf(*cw), b = ScreenRectOf(*ccw), c = ScreenRectOf(*most);
  // A quarter clockwise from the top is the upper right quarter; anticlockwise the upper left.
  EXPECT_TRUE(IsColour(At(In(a, 0.7f, 0.8f)), green));
  // This point is the mirror image of the filled one, about 326 degrees clockwise from the top, so
  // it would light up if the sector ran the wrong way.
  EXPECT_FALSE(IsColour(At(In(a, 0.3f, 0.8f)), green));
  // Sits about 146 degrees clockwise from the top, past the 90 degrees that a quarter covers.
  EXPECT_FALSE(IsColour(At(In(a, 0.7f, 0.2f)), green));
  EXPECT_TRUE(IsColour(At(In(b, 0.3f, 0.8f)), green));
  EXPECT_FALSE(IsColour(At(In(b, 0.7f, 0.8f)), green));
  // 70 %: clockwise from the top to 252 degrees, short of the left edge's middle.
  EXPECT_TRUE(IsColour(At(In(c, 0.9f, 0.5f)), green));
  // Lower left, at 225 degrees, is still inside the 252; the two points after it, at 270 and about
  // 333 degrees, are outside.
  EXPECT_TRUE(IsColour(At(In(c, 0.2f, 0.2f)), green));
  EXPECT_FALSE(IsColour(At(In(c, 0.1f, 0.5f)), green));
  EXPECT_FALSE(IsColour(At(In(c, 0.3f, 0.9f)), green));
}

TEST_F(GlUiRendererTest, UnusableButtonIsDarkerAndPressedBrighter) {
  Button* usable = UiBuilder::MakeButton(engine, "Usable", root(), At(300, 500, 360, 110), "ui/button", "OK");
  Button* unusable = UiBuilder::MakeButton(engine, "Unusable", root(), At(800, 500, 360, 110), "ui/button", "OK");
  Button* pressed = UiBuilder::MakeButton(engine, "Pressed", root(), At(1300, 500, 360, 110), "ui/button", "OK");
  unusable->SetInteractable(false);
  // The press is sent straight to the button and no release follows, so it is still held down when
  // the frame is drawn.
  pressed->OnPointerPressed(PointerEvent{});
  Frame();
  // The buttons share picture, size and caption, so any difference in mean brightness comes from
  // their state. The limits are relative to the usable button and don't depend on the picture's
  // own brightness.
  double normal = Mean(ScreenRectOf(*usable)).Luma();
  EXPECT_GT(normal, 0.02);
  EXPECT_LT(Mean(ScreenRectOf(*unusable)).Luma(), normal * 0.7);
  EXPECT_GT(Mean(ScreenRectOf(*pressed)).Luma(), normal * 1.3);
}

TEST_F(GlUiRendererTest, CyrillicLabelDrawsGlyphs) {
  Label* garage = UiBuilder::MakeLabel(engine, "Garage", root(), At(400, 250, 500, 160), "Гараж", 96);
  Label* zhe = UiBuilder::MakeLabel(engine, "Zhe", root(), At(1100, 250, 200, 160), "Ж", 96);
  Frame();
  double share = LitShare(ScreenRectOf(*garage));
  EXPECT_GT(share, 0.04);  // glyph pixels, not an empty area
  EXPECT_LT(share, 0.6);   // and not a filled block
  EXPECT_GT(LitShare(ScreenRectOf(*zhe)), 0.03);
  // The font really has the letter: it is not the missing-glyph box.
  const GlyphAtlas::Glyph* g = ui->glyphs().Find(U'Ж', 64, FontFace::Regular);
  // U+10FFFD is a private use code point at the very end of Unicode, for which a font normally has
  // no glyph. What Find returns for it stands for the missing-glyph box, and a different width
  // shows that the letter is not that box.
  const GlyphAtlas::Glyph* missing = ui->glyphs().Find(0x10FFFD, 64, FontFace::Regular);
  ASSERT_NE(g, nullptr);
  ASSERT_NE(missing, nullptr);
  EXPECT_GT(g->width, 20);
  EXPECT_NE(g->width, missing->width);
}

TEST_F(GlUiRendererTest, SteadyFramesReuseLayoutsGlyphsAndDrawRuns) {
  Label* label = UiBuilder::MakeLabel(engine, "Timer", root(), At(400, 300, 500, 100), "09:59", 48);
  UiBuilder::MakeButton(engine, "Race", root(), At(1000, 300, 300, 100), "ui/btn_buy_ru");
  UiBuilder::MakeToggle(engine, "Music", root(), At(400, 600, 60, 60), true, "Музыка");
  UiBuilder::MakeSlider(engine, "Volume", root(), At(1000, 600, 400, 40), 0, 1, 0.4f);
  UiBuilder::MakeInputField(engine, "Name", root(), At(1000, 800, 500, 80), "Имя");
  // The first frames lay out the text and fill the caches; only after them can a frame be expected
  // to reuse everything.
  Frame();
  Frame();
  // A copy, so that the next frame can't change the numbers it is compared with.
  GlUiRenderer::Stats first = ui->stats();
  Frame();
  const GlUiRenderer::Stats& s = ui->stats();
  // A run per change of source, never one per element: five controls with their captions.
  EXPECT_EQ(s.drawCalls, first.drawCalls);
  EXPECT_LE(s.drawCalls, 6);
  // This counter starts again with each frame: nothing changed, so nothing may be laid out.
  EXPECT_EQ(s.layoutsBuilt, 0);
  EXPECT_EQ(s.glyphsRasterised, first.glyphsRasterised);
  EXPECT_EQ(s.picturesMade, first.picturesMade);
  EXPECT_EQ(s.vertexCapacity, first.vertexCapacity);
  EXPECT_EQ(s.vertices, first.vertices);
  label->SetText("09:58");
  Frame();
  // Only the label whose text changed is laid out again; the other captions keep their layouts.
  EXPECT_EQ(ui->stats().layoutsBuilt, 1);
}

TEST_F(GlUiRendererTest, RawImagesBreakTheBatchOnlyWhenTheirTextureChanges) {
  // The same images with a second texture in the last one: exactly one more run.
  int calls[2] = {};
  for (int variant = 0; variant < 2; ++variant) {
    // Variant 0 gives grid, grid, grid and one run. Variant 1 ends in checker, so the source
    // changes once and there are two.
    const char* textures[] = {"grid", "grid", variant ? "checker" : "grid"};
    std::vector<GameObject*> made;
    for (int i = 0; i < 3; ++i) {
      GameObject* o = UiBuilder::MakeGroup(engine, "Raw", root(), At(300.0f + 400.0f * i, 500, 300, 300));
      o->AddComponent<RawImage>(textures[i]);
      made.push_back(o);
    }
    Frame();
    calls[variant] = ui->stats().drawCalls;
    // The first variant's images must be gone before the second is drawn, or its run count would
    // include them.
    for (GameObject* o : made) engine.Destroy(o);
    Frame();
  }
  EXPECT_EQ(calls[0], 1);
  EXPECT_EQ(calls[1], 2);
}

// Empty slice centres left out and plain ones drawn untextured must look exactly like the
// centres drawn from the picture, for every sliced frame, tinted and translucent alike.
TEST_F(GlUiRendererTest, SliceCentreShortcutsLookLikeThePicture) {
  const char* pictures[] = {"ui/panel", "ui/button", "ui/pad", "ui/field", "ui/toggle_box", "ui/tab"};
  // The first colour leaves the picture as it is; the second tints it and, at alpha 0.35, lets the
  // background through, so a centre drawn twice or left out by mistake would show.
  const Color colours[] = {{1, 1, 1, 1}, {0.2f, 0.8f, 1.0f, 0.35f}};
  for (int p = 0; p < 6; ++p) {
    for (int c = 0; c < 2; ++c) {
      Image* image = UiBuilder::MakeImage(engine, "Frame", root(), At(300, 200, 900, 700), pictures[p]);
      image->color = colours[c];
      // The picture drawn without shortcuts is the reference, and it is copied because the next
      // Frame overwrites pixels.
      ui->SetSliceShortcuts(false);
      Frame();
      std::vector<uint8_t> full = pixels;
      ui->SetSliceShortcuts(true);
      Frame();
      // Makes sure that a shortcut was really taken; otherwise two identical frames would pass
      // without testing anything.
      EXPECT_GT(ui->stats().shortCentres, 0) << pictures[p];
      int worst = 0;
      // Looks for the largest difference in any channel of the whole screen instead of a sum, so
      // one wrong pixel is enough to fail.
      for (size_t i = 0; i < pixels.size(); ++i) worst = std::max(worst, std::abs(pixels[i] - full[i]));
      EXPECT_LE(worst, 3) << pictures[p] << " colour " << c;
      engine.Destroy(&image->gameObject());
      Frame();
    }
  }
}

TEST_F(GlUiRendererTest, WrappedTextBreaksAtSpacesAndFollowsTheAlignment) {
  Frame();  // the atlas works once a frame ran with the context
  GlyphAtlas& atlas = ui->glyphs();
  TextLayout layout;
  EXPECT_TRUE(atlas.Layout("one two three", 32, FontFace::Regular, 100.0f, 200.0f, {0, 2}, true, layout));
  // There is a stop before each character and one after the last: 13 characters give 14 stops.
  // Stop 4 is therefore the start of "two".
  ASSERT_EQ(layout.stops.size(), 14u);
  EXPECT_EQ(layout.stops[0].baseline, layout.stops[2].baseline);
  EXPECT_LT(layout.stops[4].baseline, layout.stops[0].baseline);   // "two" on a lower line
  EXPECT_FLOAT_EQ(layout.stops[4].x, 0.0f);                      // starting at the left edge
  // Glyph quads may reach slightly past the 100 units of the line, hence the slack of 2.
  for (const GlyphQuad& q : layout.quads) EXPECT_LE(q.x1, 100.0f + 2.0f);
  TextLayout right;
  atlas.Layout("one", 32, FontFace::Regular, 300.0f, 100.0f, {2, 1}, false, right);
  // With right alignment the stop after the last letter lands on the right edge of the 300 wide
  // box.
  EXPECT_NEAR(right.stops.back().x, 300.0f, 1.0f);
  TextLayout unwrapped;
  atlas.Layout("one two three", 32, FontFace::Regular, 120.0f, 200.0f, {0, 2}, false, unwrapped);
  // With wrapping off, the text stays on one baseline however narrow the box is.
  EXPECT_EQ(unwrapped.stops.front().baseline, unwrapped.stops.back().baseline);
  // A word wider than the line is split between letters, and the layout says so.
  TextLayout split;
  EXPECT_FALSE(atlas.Layout("Leaderboard", 40, FontFace::Bold, 100.0f, 100.0f, {1, 1}, true, split));
  EXPECT_LT(split.stops.back().baseline, split.stops.front().baseline);
}

TEST_F(GlUiRendererTest, ACaptionTooWideForItsButtonShrinksInsteadOfSplitting) {
  Button* tab = UiBuilder::MakeButton(engine, "Tab", root(), At(400, 500, 240, 80), "ui/tab", "Leaderboard");
  Frame();
  Rect r = ScreenRectOf(*tab);
  // One line: the lit rows of the caption span less than one line of text.
  int top = -1, bottom = -1;
  // y grows upwards, so the first lit row found is the caption's bottom and the last one its top.
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y) {
    // Skips 20 pixels at each side so that the button's own bright edges don't count as text.
    Rect row{r.x + 20, static_cast<float>(y), r.width - 40, 1};
    if (LitShare(row, 0.8) > 0.0) {
      if (bottom < 0) bottom = y;
      top = y;
    }
  }
  // Without a lit row there would be no caption to measure, and the height check below would pass
  // with -1 - -1 = 0.
  ASSERT_GE(bottom, 0);
  // The button is 80 units high in the layout, so r.height / 80 is the scale from layout units to
  // pixels. If it covers 40 pixels, the caption may span less than 18.
  EXPECT_LT(top - bottom, 36 * r.height / 80.0f);
}

TEST_F(GlUiRendererTest, MenuLikeSceneSavesAScreenshot) {
  UiBuilder::MakeImage(engine, "Background", root(), UiLayout::Fill(), "ui/menu_background");
  Image* panel = UiBuilder::MakeImage(engine, "Panel", root(), At(560, 540, 1000, 900), "ui/panel",
                                      Color{0.03f, 0.02f, 0.10f, 0.85f});
  // The elements below are children of the panel, so their anchors are fractions of the panel and
  // not of the screen: {0.5, 1} with an offset of -70 lies 70 units below the middle of its top
  // edge.
  Node* p = &panel->transform();
  Label* title = UiBuilder::MakeLabel(engine, "Title", p, UiLayout::At({0.5f, 1}, {0, -70}, {900, 100}), "Гараж / Garage", 64);
  title->color = {0.0f, 0.95f, 1.0f, 1.0f};
  Image* bar = UiBuilder::MakeImage(engine, "Health", p, UiLayout::At({0.5f, 1}, {0, -170}, {800, 50}), "ui/slider_fill");
  bar->fillMethod = FillMethod::Horizontal;
  bar->SetFillAmount(0.6f);
  UiBuilder::MakeButton(engine, "Buy", p, UiLayout::At({0.3f, 0.62f}, {0, 0}, {300, 100}), "ui/btn_buy_ru");
  UiBuilder::MakeButton(engine, "Select", p, UiLayout::At({0.7f, 0.62f}, {0, 0}, {300, 100}), "ui/btn_select_en")
      ->SetInteractable(false);
  UiBuilder::MakeToggle(engine, "Music", p, UiLayout::At({0.1f, 0.45f}, {0, 0}, {60, 60}), true, "Музыка");
  UiBuilder::MakeSlider(engine, "Volume", p, UiLayout::At({0.65f, 0.45f}, {0, 0}, {500, 40}), 0, 1, 0.7f);
  InputField* field =
      UiBuilder::MakeInputField(engine, "Name", p, UiLayout::At({0.5f, 0.32f}, {0, 0}, {800, 90}), "Ваше имя");
  // Activated before the text goes in, so the screenshot shows the field as it looks during
  // typing.
  field->ActivateInputField();
  field->InsertText("Гонщик 7");
  const char* icons[] = {"ui/arrow_left", "ui/radar", "ui/attack", "ui/fire", "ui/shield", "ui/energy", "ui/health",
                         "ui/arrow_right"};
  for (int i = 0; i < 8; ++i) {
    // Eight icons in a row, their anchors running from 0.1 to 0.1 + 0.114 * 7 = 0.898 of the
    // panel's width.
    Image* icon = UiBuilder::MakeImage(engine, icons[i], p, UiLayout::At({0.1f + 0.114f * i, 0.14f}, {0, 0}, {100, 100}),
                                       icons[i], Color{0.1f, 0.9f, 1.0f, 0.6f});
    // The second icon gets a partial radial fill, so the screenshot shows one next to the whole
    // icons.
    if (i == 1) {
      icon->fillMethod = FillMethod::Radial360;
      icon->SetFillAmount(0.65f);
    }
  }
  UiBuilder::MakeImage(engine, "Pad", root(), At(1650, 540, 440, 900), "ui/pad", Color{0.8f, 0.2f, 1.0f, 0.12f});
  for (int i = 0; i < 3; ++i) Frame();
  std::string path = std::string(SKYWAY_BUILD_DIR) + "/render-ui.png";
  ASSERT_TRUE(renderer->SaveScreenshot(path));
  EXPECT_GT(std::filesystem::file_size(path), 10000u);
  // Runs break only where one source lies over another (text and icons over plain centres):
  // a handful for a whole screen, not one per element.
  EXPECT_LE(ui->stats().drawCalls, 10);
  // Time and vertex count go into the test report without a limit, since the time depends on the
  // machine.
  RecordProperty("ui_cpu_ms", std::to_string(ui->stats().cpuMs));
  RecordProperty("ui_vertices", std::to_string(ui->stats().vertices));
}

}  // namespace
}  // namespace sky
