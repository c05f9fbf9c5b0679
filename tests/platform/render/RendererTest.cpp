/*
 * Checks the drawing components without drawing: mesh renderers, cameras, lines and the mesh and
 * material libraries behind them. The fixture loads a scene with a tagged camera at one object and
 * a box ten units along +z, and the tests change those objects and query them directly. Most
 * answers are computed at the time of the call, so a frame is run only where an object is
 * destroyed.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderRegistry.h"

namespace sky {
namespace {

class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.RegisterScene(0, [this](Engine& e) {
      GameObject* cam = e.CreateObject("cam");
      cam->SetTag("MainCamera");
      camera = cam->AddComponent<Camera>();
      GameObject* box = e.CreateObject("box");
      box->transform().SetPosition({0, 0, 10});
      renderer = box->AddComponent<MeshRenderer>("box", &skin);
    });
    engine.LoadSceneNow(0);
  }
  // Declared before the engine so that it is destroyed after it: the box's renderer holds a
  // pointer to this material.
  Material skin{"skin"};
  Engine engine;
  Camera* camera = nullptr;
  MeshRenderer* renderer = nullptr;
};

TEST_F(RendererTest, OwnMaterialIsACopySoTheSharedSkinStaysClean) {
  skin.SetTexture("_EmissionMap", "glow_edges");
  // Asking for material() gives the renderer a copy of its own, and from then on sharedMaterial()
  // returns that copy. Writing through it therefore leaves "skin" alone.
  renderer->material().SetTexture("_EmissionMap", "decal_flames");
  EXPECT_EQ(skin.GetTexture("_EmissionMap"), "glow_edges");
  EXPECT_EQ(renderer->sharedMaterial()->GetTexture("_EmissionMap"), "decal_flames");
  EXPECT_TRUE(renderer->hasOwnMaterial());
}

TEST_F(RendererTest, PuttingOnAMaterialDropsTheOwnCopyAndTheNextCopyStartsFromIt) {
  renderer->material().color = Color::Red();
  Material other("other");
  other.color = Color::Green();
  other.SetTexture("_EmissionMap", "own");
  renderer->SetMaterial(&other);
  EXPECT_FALSE(renderer->hasOwnMaterial());
  // The renderer keeps the pointer it was given, not a copy, so the material must outlive its use
  // there.
  EXPECT_EQ(renderer->sharedMaterial(), &other);
  renderer->material().SetTexture("_EmissionMap", "decal");
  // The new copy was taken from "other", so it is green; the red of the dropped copy is gone.
  EXPECT_EQ(renderer->material().color, Color::Green());
  EXPECT_EQ(other.GetTexture("_EmissionMap"), "own");
}

TEST_F(RendererTest, RegistryHoldsOnlyEnabledRenderersOnActiveObjects) {
  // A reference to the live list, so each count below sees the changes without fetching it again.
  auto& list = RenderRegistry::meshRenderers();
  ASSERT_EQ(std::count(list.begin(), list.end(), renderer), 1);
  renderer->SetEnabled(false);
  EXPECT_EQ(std::count(list.begin(), list.end(), renderer), 0);
  renderer->SetEnabled(true);
  renderer->gameObject().SetActive(false);
  EXPECT_EQ(std::count(list.begin(), list.end(), renderer), 0);
  renderer->gameObject().SetActive(true);
  EXPECT_EQ(std::count(list.begin(), list.end(), renderer), 1);
  engine.Destroy(&renderer->gameObject());
  engine.RunFrame(0.016f);
  // By now the renderer has been destroyed with its object. The pointer is only compared with the
  // list's entries and must not be followed.
  EXPECT_EQ(std::count(list.begin(), list.end(), renderer), 0);
}

TEST_F(RendererTest, VisibleOnlyInsideAnEnabledCameraView) {
  struct Case {
    Vec3 position;
    bool visible;
  };
  const Case cases[] = {
      {{0, 0, 10}, true},     // straight ahead
      {{0, 0, -10}, false},   // behind
      {{50, 0, 10}, false},   // far to the right, outside the field of view
      {{0, 0, 2000}, false},  // beyond the far plane
      {{0, 0, 999.8f}, true}, // box reaches inside the far plane
  };
  for (const Case& c : cases) {
    renderer->transform().SetPosition(c.position);
    // The answer follows the new position without a frame in between. In the last case the centre
    // is at 999.8 and the unit box reaches back to 999.3, so the test is on the bounds, not on the
    // centre.
    EXPECT_EQ(renderer->isVisible(), c.visible) << c.position.x << "," << c.position.y << "," << c.position.z;
  }
  renderer->transform().SetPosition({0, 0, 10});
  camera->SetEnabled(false);
  // The box is back in front of the camera, so only the disabled camera can make it invisible.
  EXPECT_FALSE(renderer->isVisible());
}

TEST_F(RendererTest, MainCameraIsTheTaggedEnabledOne) {
  EXPECT_EQ(Camera::main(), camera);
  camera->gameObject().SetTag("Untagged");
  // The camera is still enabled; losing the tag alone is enough for it to stop being the main one.
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RendererTest, WorldToScreenPutsTheViewCentreMidScreen) {
  camera->transform().SetPosition({0, 0, 0});
  // The centre is half of a 1280 x 720 view, and z carries the distance in front of the camera,
  // not a 0 to 1 depth.
  Vec3 s = camera->WorldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(s.x, 640.0f, 0.01f);
  EXPECT_NEAR(s.y, 360.0f, 0.01f);
  EXPECT_NEAR(s.z, 10.0f, 1e-3f);
  Vec3 right = camera->WorldToScreenPoint({1, 1, 10});
  EXPECT_GT(right.x, 640.0f);  // +x is to the right, +y up
  EXPECT_GT(right.y, 360.0f);
  Vec3 dir = camera->ScreenPointToDirection(right);
  // The way back from the screen gives a unit direction. With the camera at the origin it equals
  // the normalised point: 1 / sqrt(102), about 0.099.
  EXPECT_NEAR(dir.x, Vec3(1, 1, 10).Normalized().x, 1e-4f);
}

TEST_F(RendererTest, MeshNamesResolveAndUnknownOnesDrawNothing) {
  EXPECT_NE(renderer->mesh(), nullptr);
  renderer->SetMesh("no_such_mesh");
  // An unknown name replaces the earlier mesh with none; the old one does not linger.
  EXPECT_EQ(renderer->mesh(), nullptr);
  renderer->SetMesh("car_b");
  ASSERT_NE(renderer->mesh(), nullptr);
  EXPECT_EQ(renderer->mesh()->name, "car_b");
}

TEST(LineRenderer, PointsInRangeChangeAndOutOfRangeAreIgnored) {
  Engine engine;
  LineRenderer* line = nullptr;
  engine.RegisterScene(0, [&](Engine& e) { line = e.CreateObject("beam")->AddComponent<LineRenderer>(); });
  engine.LoadSceneNow(0);
  EXPECT_EQ(line->positionCount(), 2);
  line->SetPosition(1, {0, 0, 12});
  // A new line has two points, so index 2 is just past the end: the call must neither write nor
  // lengthen the line.
  line->SetPosition(2, {9, 9, 9});
  EXPECT_EQ(line->GetPosition(1), Vec3(0, 0, 12));
  EXPECT_EQ(line->positionCount(), 2);
  line->useWorldSpace = false;
  line->transform().SetPosition({1, 0, 0});
  line->transform().SetEulerAngles({0, 90, 0});
  std::vector<Vec3> world;
  // In local space the points go through the node: (0, 0, 12) turns to (12, 0, 0) and the node's
  // offset of 1 makes it 13.
  line->WorldPositions(world);
  ASSERT_EQ(world.size(), 2u);
  EXPECT_EQ(world[1], Vec3(13, 0, 0));  // local +z turned to +x by the node
}

TEST(MeshLibrary, ShapesHaveTheirDocumentedSizes) {
  struct Case {
    const char* name;
    Vec3 size;
  };
  const Case cases[] = {{"box", {1, 1, 1}}, {"sphere", {1, 1, 1}}, {"cylinder", {1, 2, 1}}, {"plane", {10, 0, 10}},
                        {"quad", {1, 1, 0}}, {"torus", {1.1f, 1.1f, 0.1f}}};
  for (const Case& c : cases) {
    const Mesh* m = MeshLibrary::Get(c.name);
    ASSERT_NE(m, nullptr) << c.name;
    EXPECT_EQ(m->bounds.Size(), c.size) << c.name;
    EXPECT_GT(m->triangleCount(), 0) << c.name;
  }
  // Repeated lookups give the same mesh object, so pointers can stand for identity.
  EXPECT_EQ(MeshLibrary::Get("car"), MeshLibrary::Get("car"));
  EXPECT_EQ(MeshLibrary::Get("teapot"), nullptr);
}

TEST(MeshLibrary, BoxNormalsPointOutOfEachFace) {
  const Mesh* m = MeshLibrary::Get("box");
  ASSERT_NE(m, nullptr);
  // This works because the origin is inside the box: for a corner at (0.5, 0.5, 0.5) with normal
  // (0, 1, 0) the product is 0.5, and a flipped normal would give -0.5.
  for (const MeshVertex& v : m->vertices) EXPECT_GT(Vec3::Dot(v.normal, v.position), 0.0f);
}

TEST(MaterialLibrary, SameNameGivesTheSameSharedMaterial) {
  Material& a = MaterialLibrary::Get("test_neon_sign");
  a.emissionColor = Color::Magenta();
  EXPECT_EQ(&MaterialLibrary::Get("test_neon_sign"), &a);
  EXPECT_EQ(MaterialLibrary::Find("test_neon_sign")->emissionColor, Color::Magenta());
  // Find does not create what it cannot find, whereas Get above made the material on first use.
  EXPECT_EQ(MaterialLibrary::Find("test_missing"), nullptr);
}

}  // namespace
}  // namespace sky
