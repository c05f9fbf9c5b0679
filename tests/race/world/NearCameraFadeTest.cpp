/*
 * Checks the size factor worked out from a distance, first on a bare component and then as the
 * scale of a ball that passes the camera. The second test takes its expected values from SizeAt,
 * so it relies on the first to pin that curve.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "race/world/NearCameraFade.h"

namespace sky {
namespace {

TEST(NearCameraFade, FullSizeBeyondTheStartGoneAtTheEndSmoothBetween) {
  NearCameraFade fade;
  fade.fadeStart = 9.0f;
  fade.fadeEnd = 3.0f;
  struct Case {
    float distance, size;
  } cases[] = {{20.0f, 1.0f}, {9.0f, 1.0f}, {6.0f, 0.5f}, {3.0f, 0.0f}, {1.0f, 0.0f}};
  // Distance 6 is halfway between 3 and 9 and gives half size.
  for (const Case& c : cases) EXPECT_NEAR(fade.SizeAt(c.distance), c.size, 1e-5f) << c.distance;
  EXPECT_LT(fade.SizeAt(4.0f), fade.SizeAt(5.0f));
}

// A glowing ball flown past the camera shrinks away and grows back behind it.
TEST(NearCameraFade, ShrinksTheNodeAsItPassesTheCamera) {
  Engine engine;
  NearCameraFade* fade = nullptr;
  engine.RegisterScene(2, [&](Engine& e) {
    e.CreateObject("Camera")->SetTag("MainCamera");
    GameObject* ball = e.CreateObject("Ball");
    fade = ball->AddComponent<NearCameraFade>();
    // The scale is taken from fullScale, not from the current scale, so a ball shrunk to 0 can
    // grow again.
    fade->fullScale = {2.0f, 2.0f, 2.0f};
    ball->transform().SetLocalScale(fade->fullScale);
  });
  engine.LoadSceneNow(2);
  Node& node = fade->transform();
  for (float z : {30.0f, 6.0f, 2.0f, -12.0f}) {
    node.SetPosition({0.0f, 0.0f, z});
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_NEAR(node.localScale().x, 2.0f * fade->SizeAt(std::abs(z)), 1e-5f) << z;
  }
  node.SetPosition({0.0f, 0.0f, 2.0f});
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(node.localScale().x, 0.0f);
}

}  // namespace
}  // namespace sky
