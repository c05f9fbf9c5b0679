/*
 * Renders real scenes through the engine and judges the result from pixels read back, draw
 * statistics and saved pictures. The base fixture connects the renderer to the engine, builds a
 * race-like scene and offers helpers to run frames and compare areas of two pictures. The wall
 * fixtures load a much simpler scene, in which the colour at the centre can be worked out by hand.
 * Render and quality settings are static and so shared between tests, which is why the fixture
 * puts them back around each one.
 */
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include "GlWindowTest.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DisplaySettings.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Window.h"

namespace sky {
namespace {

// Draws for real (see GlWindowTest).
class GlRendererTest : public test::GlWindowTest {
 protected:
  // A skip or fatal failure inside OpenRenderer ends only that helper, so the state is tested here
  // before the renderer is used.
  void SetUp() override {
    OpenRenderer();
    if (IsSkipped() || HasFatalFailure()) return;
    engine.SetFrameRenderer(renderer.get());
    QualitySettings::Reload();
    QualitySettings::SetQualityLevel(2, true);
    RenderSettings::Reset();
  }
  // GoogleTest runs this even when SetUp was skipped. The engine holds a plain pointer to the
  // renderer, so it is detached first.
  void TearDown() override {
    engine.SetFrameRenderer(nullptr);
    RenderSettings::Reset();
    QualitySettings::Reload();
  }

  // A small race-like scene: road, three cars, rings, buildings, a beam and an explosion.
  void BuildScene() {
    // The materials are members because the scene's objects and the static render settings keep
    // pointers to them after this method has returned.
    sky_ = Material("sky", ShaderKind::Skybox);
    sky_.color = {0.02f, 0.0f, 0.08f};
    sky_.emissionColor = {0.6f, 0.1f, 0.5f};
    sky_.SetFloat("_StarDensity", 0.8f);
    road_ = Material("road");
    road_.color = {0.5f, 0.5f, 0.6f};
    road_.SetMainTexture("road");
    road_.emissionColor = {0.3f, 0.3f, 0.4f};
    road_.SetTexture("_EmissionMap", "road");
    skinA_ = Material("skin_a");
    skinA_.color = {0.1f, 0.1f, 0.15f};
    skinA_.emissionColor = {0.0f, 1.2f, 1.5f};
    skinA_.SetTexture("_EmissionMap", "glow_edges");
    skinB_ = Material("skin_b");
    skinB_.color = {0.5f, 0.05f, 0.05f};
    skinB_.emissionColor = {2.0f, 0.6f, 0.1f};
    skinB_.SetMainTexture("stripes");
    ring_ = Material("ring", ShaderKind::Additive);
    ring_.color = {1.0f, 0.2f, 0.9f};
    building_[0] = Material("building0");
    building_[0].color = {0.08f, 0.08f, 0.12f};
    building_[0].SetMainTexture("grid_fine");
    building_[0].emissionColor = {0.2f, 0.6f, 1.0f};
    building_[0].SetTexture("_EmissionMap", "grid_fine");
    // The copy takes colour, main texture and the rest; only the glow differs between the two
    // building materials.
    building_[1] = building_[0];
    building_[1].emissionColor = {1.0f, 0.2f, 0.7f};
    building_[1].SetTexture("_EmissionMap", "hex");
    beam_ = Material("beam", ShaderKind::Additive);
    beam_.color = {0.2f, 0.8f, 1.0f};
    beam_.SetTexture("_DisTex", "beam");

    // Only registers the builder. It fills camera, carRenderers and explosion when the scene is
    // loaded, so those pointers are null until then.
    engine.RegisterScene(0, [this](Engine& e) {
      RenderSettings::skybox = &sky_;
      RenderSettings::fogColor = {0.2f, 0.05f, 0.25f};
      RenderSettings::fogStartDistance = 30.0f;
      RenderSettings::fogEndDistance = 180.0f;
      GameObject* cam = e.CreateObject("Main Camera");
      cam->SetTag("MainCamera");
      cam->transform().SetPosition({0, 3.2f, -7.5f});
      cam->transform().LookAt({0, 1.0f, 6.0f});
      camera = cam->AddComponent<Camera>();
      for (int i = 0; i < 4; ++i) {
        GameObject* road = e.CreateObject("road");
        // Four pieces, 50 units apart, at z = -10, 40, 90 and 140.
        road->transform().SetPosition({0, 0, -10.0f + 50.0f * static_cast<float>(i)});
        road->AddComponent<MeshRenderer>("road", &road_);
      }
      const char* cars[] = {"car", "car_a", "car_b"};
      for (int i = 0; i < 3; ++i) {
        GameObject* car = e.CreateObject(cars[i]);
        // The cars stand in a diagonal row: (-3.5, 4), (0, 7) and (3.5, 10) in x and z.
        car->transform().SetPosition({-3.5f + 3.5f * static_cast<float>(i), 0.6f, 4.0f + 3.0f * static_cast<float>(i)});
        carRenderers[i] = car->AddComponent<MeshRenderer>(cars[i], &skinA_);
      }
      for (int i = 0; i < 6; ++i) {
        GameObject* ring = e.CreateObject("ring");
        ring->transform().SetPosition({0, 4.0f, 20.0f + 15.0f * static_cast<float>(i)});
        ring->transform().SetLocalScale({12, 12, 12});
        ring->AddComponent<MeshRenderer>("torus", &ring_);
      }
      for (int i = 0; i < 200; ++i) {
        GameObject* b = e.CreateObject("building");
        float side = (i % 2) ? 1.0f : -1.0f;
        // Heights run from 6 to 28 in a fixed pattern rather than a random one, so the picture is
        // the same on each run. For i = 1 the height is 6 + 37 % 23 = 20.
        float h = 6.0f + static_cast<float>((i * 37) % 23);
        // Even and odd indices form a pair at the same z, left and right of the road, 14 to 22
        // units from its middle. Pairs follow every 2 units, from z = 0 to 198.
        b->transform().SetPosition({side * (14.0f + static_cast<float>((i * 13) % 9)), h * 0.5f, 2.0f * static_cast<float>(i / 2)});
        b->transform().SetLocalScale({5, h, 5});
        // Dividing by two first gives both buildings of a pair the same material and alternates it
        // from pair to pair.
        b->AddComponent<MeshRenderer>("box", &building_[(i / 2) % 2]);
      }
      GameObject* beamObj = e.CreateObject("beam");
      beamObj->transform().SetPosition({0, 1.0f, 7.0f});
      LineRenderer* line = beamObj->AddComponent<LineRenderer>();
      // The points are relative to the beam object, so the line ends at z = 7 + 30 = 37 in the
      // world.
      line->useWorldSpace = false;
      line->SetPosition(1, {0, 0, 30});
      line->startWidth = line->endWidth = 0.3f;
      line->SetMaterial(&beam_);
      // The texture repeats 30 times along the 30 units of the beam, once per unit, and is not
      // repeated across it.
      beam_.SetTextureScale("_DisTex", {30, 1});
      GameObject* boom = e.CreateObject("boom");
      boom->transform().SetPosition({3.5f, 2.0f, 14.0f});
      explosion = boom->AddComponent<ParticleEffect>("explosion");
    });
    engine.LoadSceneNow(0);
    // Has to follow the load, which is what sets the pointer.
    explosion->Play();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60.0f);
  }
  std::vector<uint8_t> Pixels() {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(renderer->ReadPixels(rgba, w, h));
    return rgba;
  }
  // Sum of absolute channel differences in a square around a screen point (bottom-left origin).
  static long Difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, Vec3 at, int radius) {
    int w = DisplaySettings::screenWidth, h = DisplaySettings::screenHeight;
    long sum = 0;
    for (int y = static_cast<int>(at.y) - radius; y <= static_cast<int>(at.y) + radius; ++y) {
      for (int x = static_cast<int>(at.x) - radius; x <= static_cast<int>(at.x) + radius; ++x) {
        // Points outside the screen add nothing, so a square cut off by the edge gives a smaller
        // sum.
        if (x < 0 || y < 0 || x >= w || y >= h) continue;
        // The pixel buffer starts with the top row while y counts from the bottom, hence the flip:
        // y = 0 reads row h - 1.
        size_t i = static_cast<size_t>(((h - 1 - y) * w + x) * 4);
        for (int c = 0; c < 3; ++c) sum += std::abs(a[i + static_cast<size_t>(c)] - b[i + static_cast<size_t>(c)]);
      }
    }
    return sum;
  }

  Engine engine;
  Material sky_, road_, skinA_, skinB_, ring_, building_[2], beam_;
  Camera* camera = nullptr;
  MeshRenderer* carRenderers[3] = {};
  ParticleEffect* explosion = nullptr;
};

TEST_F(GlRendererTest, RaceSceneRendersInFewDrawCallsAndSavesAScreenshot) {
  BuildScene();
  // Twelve frames are 0.2 s of play, which gives the explosion time to develop.
  Frames(12);
  const RenderStats& s = renderer->stats();
  EXPECT_GT(s.triangles, 1000);
  // The scene has 213 mesh renderers: 4 roads, 3 cars, 6 rings and 200 buildings. Staying under
  // 150 calls with at least 100 of them counted needs buildings to share calls.
  EXPECT_LT(s.drawCalls, 150);
  EXPECT_GE(s.meshRenderers, 100);  // most buildings are in view, drawn instanced
  std::string path = std::string(SKYWAY_BUILD_DIR) + "/render-race-scene.png";
  ASSERT_TRUE(renderer->SaveScreenshot(path));
  EXPECT_GT(std::filesystem::file_size(path), 10000u);
  std::vector<uint8_t> px = Pixels();
  int distinct = 0;
  // Samples every 97th pixel and counts those that differ from the first one, so a picture of one
  // flat colour fails.
  for (size_t i = 4; i < px.size(); i += 4 * 97) distinct += px[i] != px[0] || px[i + 1] != px[1] || px[i + 2] != px[2];
  EXPECT_GT(distinct, 1000);
}

TEST_F(GlRendererTest, SkinAndDecalVisiblyChangeTheCar) {
  BuildScene();
  // Moving particles would add differences of their own to the before and after pictures.
  explosion->Stop();
  Frames(2);
  Vec3 at = camera->WorldToScreenPoint(carRenderers[0]->transform().position());
  std::vector<uint8_t> before = Pixels();
  carRenderers[0]->SetMaterial(&skinB_);
  Frames(1);
  std::vector<uint8_t> skinned = Pixels();
  // Radius 20 covers 41 x 41 pixels with three channels, 5043 values, so the limit asks for an
  // average change of about 4 steps out of 255.
  EXPECT_GT(Difference(before, skinned, at, 20), 20000);
  // The decal goes through material(), which must give this renderer a copy of its own: the check
  // on skinB_ below fails if the shared material is written instead.
  carRenderers[0]->material().SetTexture("_EmissionMap", "decal_flames");
  Frames(1);
  std::vector<uint8_t> decaled = Pixels();
  EXPECT_GT(Difference(skinned, decaled, at, 20), 5000);
  EXPECT_EQ(skinB_.GetTexture("_EmissionMap"), "");  // the shared skin stays clean
  renderer->SaveScreenshot(std::string(SKYWAY_BUILD_DIR) + "/render-car-decal.png");
}

TEST_F(GlRendererTest, BloomFollowsTheCameraSwitchAndTheQualityLevel) {
  BuildScene();
  // With the explosion stopped the scene stands still, which the exact comparison at the end of
  // this test relies on.
  explosion->Stop();
  Frames(1);
  // The ring's centre is at y = 4 and its scale of 12 puts the top 6 higher.
  Vec3 ring = camera->WorldToScreenPoint({0, 4.0f + 6.0f, 20.0f});  // top of the first ring
  std::vector<uint8_t> on = Pixels();
  camera->postProcessing = false;
  Frames(1);
  std::vector<uint8_t> off = Pixels();
  EXPECT_GT(Difference(on, off, ring, 30), 10000);
  QualitySettings::SetQualityLevel(0, true);  // Low: no bloom
  camera->postProcessing = true;
  Frames(1);
  std::vector<uint8_t> lowOn = Pixels();
  camera->postProcessing = false;
  Frames(1);
  // Without bloom at this level the camera's switch must not change a single channel, so the sum
  // is exactly 0.
  EXPECT_EQ(Difference(lowOn, Pixels(), ring, 30), 0);
}

TEST_F(GlRendererTest, FogColourTintsTheDistance) {
  BuildScene();
  explosion->Stop();
  Frames(1);
  // A spot beside the left row of buildings, 177.5 units in front of the camera along z. That is
  // close to the fog's end at 180, where its colour shows most.
  Vec3 far = camera->WorldToScreenPoint({-16.0f, 3.0f, 170.0f});
  std::vector<uint8_t> purple = Pixels();
  RenderSettings::fogColor = {0.0f, 0.6f, 0.2f};
  Frames(1);
  EXPECT_GT(Difference(purple, Pixels(), far, 10), 5000);
}

// The interface is drawn over the finished picture on every path: composed (Medium), composed
// at the window's size (High) and display-ready (Low). The overlay here fills a square green.
TEST_F(GlRendererTest, OverlayLiesOverTheSceneOnEveryPath) {
  BuildScene();
  explosion->Stop();
  renderer->SetOverlay([](int, int) {
    // glClear ignores the viewport but obeys the scissor box, so only the 40 x 40 square turns
    // green. The test has to be switched off again, or it would clip whatever is drawn later in
    // the same context.
    glEnable(GL_SCISSOR_TEST);
    glScissor(20, 20, 40, 40);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    return 1;
  });
  int w = DisplaySettings::screenWidth, h = DisplaySettings::screenHeight;
  // Takes y from the bottom, as glScissor does, and flips it to the buffer's top-first rows.
  auto at = [&](const std::vector<uint8_t>& rgba, int x, int y) { return &rgba[static_cast<size_t>(((h - 1 - y) * w + x) * 4)]; };
  for (int level : {0, 1, 2}) {
    QualitySettings::SetQualityLevel(level, true);
    Frames(1);
    std::vector<uint8_t> rgba = Pixels();
    // The middle of the square, which covers 20 to 59 both ways. Exact values are expected, since
    // an overlay drawn before tone mapping or bloom could come out changed.
    const uint8_t* square = at(rgba, 40, 40);
    EXPECT_EQ(square[0], 0) << "level " << level;
    EXPECT_EQ(square[1], 255) << "level " << level;
    const uint8_t* sky = at(rgba, w / 2, h - 10);  // the sky above the road
    // The lower limit shows that the scene was drawn, the limit on green that the overlay did not
    // spill over it.
    EXPECT_GT(sky[0] + sky[1] + sky[2], 30) << "level " << level;
    EXPECT_LT(sky[1], 200) << "level " << level;
  }
  renderer->SetOverlay(nullptr);
}

// A wall facing the camera at `distance`, black fog and a black background; returns the
// colour at the screen's centre (0..255, red channel).
class GlWallTest : public GlRendererTest {
 protected:
  // Each call registers scene 0 again with its own wall and distance, then loads it and draws one
  // frame. Fog mode, density and range are left as the caller set them. The lambda may capture by
  // reference because the load happens before this method returns.
  double Centre(Material* wall, float distance, int level) {
    engine.RegisterScene(0, [&](Engine& e) {
      RenderSettings::fogColor = {0, 0, 0};
      GameObject* cam = e.CreateObject("Main Camera");
      cam->SetTag("MainCamera");
      Camera* camera = cam->AddComponent<Camera>();
      camera->clearFlags = CameraClear::SolidColor;
      camera->backgroundColor = {0, 0, 0};
      camera->postProcessing = postProcessing;
      GameObject* o = e.CreateObject("wall");
      o->transform().SetPosition({0, 0, distance});
      o->transform().SetLocalScale({200, 200, 1});
      o->AddComponent<MeshRenderer>("quad", wall);
    });
    QualitySettings::SetQualityLevel(level, true);
    engine.LoadSceneNow(0);
    Frames(1);
    std::vector<uint8_t> rgba = Pixels();
    int w = DisplaySettings::screenWidth, h = DisplaySettings::screenHeight;
    // Offset 0 of the centre pixel is its red channel, which is enough because the walls used here
    // are grey or white.
    return rgba[static_cast<size_t>(((h / 2) * w + w / 2) * 4)];
  }
  bool postProcessing = true;
};

// Low draws its scene display-ready, Medium composes a linear one: the tone mapper's shoulder
// bends a white wall the same on both paths, once.
TEST_F(GlWallTest, ToneMapperBendsWhiteOnceOnEveryPath) {
  Material white("wall", ShaderKind::Unlit);
  white.color = {1, 1, 1};
  // 0.8 + 0.2 / 1.5 is about 0.933, or 238 of 255. White that skipped the tone mapper would read
  // 255, far outside the tolerance of 3.
  const double mapped = (0.8 + 0.2 / 1.5) * 255.0;
  postProcessing = false;  // no bloom over the white
  for (int level : {0, 1, 2}) EXPECT_NEAR(Centre(&white, 30.0f, level), mapped, 3.0) << "level " << level;
}

// One fog formula serves every mode, for an unlit and an additive surface, on the
// display-ready path (Low) and the composed one (Medium).
struct FogCase {
  const char* name;
  bool on;
  FogMode mode;
  float density;
  double expectedFog;  // share of fog at the wall's distance
};

class GlFogTest : public GlWallTest, public ::testing::WithParamInterface<FogCase> {};

TEST_P(GlFogTest, WallFadesByTheModesFormula) {
  const FogCase& c = GetParam();
  constexpr float kShade = 0.7f;  // below the tone mapper's shoulder, so the picture is linear
  Material unlit("wall", ShaderKind::Unlit), additive("glow", ShaderKind::Additive);
  // One expected value fits both surfaces: the additive one is added to a black background, and
  // black fog takes both towards 0.
  unlit.color = additive.color = {kShade, kShade, kShade};
  RenderSettings::fog = c.on;
  RenderSettings::fogMode = c.mode;
  RenderSettings::fogDensity = c.density;
  RenderSettings::fogStartDistance = 10.0f;
  RenderSettings::fogEndDistance = 50.0f;
  // Without fog this is 0.7 * 255 = 178.5; the linear case, (30 - 10) / (50 - 10) = 0.5, halves it
  // to 89.25.
  double expected = kShade * (1.0 - c.expectedFog) * 255.0;
  for (int level : {0, 1}) {
    for (Material* wall : {&unlit, &additive}) {
      EXPECT_NEAR(Centre(wall, 30.0f, level), expected, 3.0) << wall->name() << " at level " << level;
    }
  }
}

// The wall is 30 units away, which gives the exponents: 0.02 * 30 = 0.6 for the exponential mode
// and (0.03 * 30) squared = 0.81 for the squared one. Density has no part in the linear case, nor
// the start and end distances in the other two.
INSTANTIATE_TEST_SUITE_P(
    Modes, GlFogTest,
    ::testing::Values(FogCase{"off", false, FogMode::Linear, 0.0f, 0.0},
                      FogCase{"linear", true, FogMode::Linear, 0.0f, 0.5},  // halfway from 10 to 50
                      FogCase{"exponential", true, FogMode::Exponential, 0.02f, 1.0 - std::exp(-0.6)},
                      FogCase{"squared", true, FogMode::ExponentialSquared, 0.03f, 1.0 - std::exp(-0.81)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sky
