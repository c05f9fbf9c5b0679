/*
 * Covers the player's Car and the ReferenceCamera that follows its pivot. Load builds both in one
 * scene, with the camera created first, and the tests then set inputs on the car, run 0.02 s
 * frames and read velocity, angles or camera position. Rotations blend over many frames, so tests
 * of a settled angle run 30 s, while speed tests look at single steps. The camera registers itself
 * in a static that the car uses to hand over its pivot.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "race/player/Car.h"
#include "race/player/ReferenceCamera.h"

namespace sky {
namespace {

struct CarFixture : ::testing::Test {
  Engine engine;
  Car* car = nullptr;
  RigidBody* body = nullptr;
  GameObject* pivot = nullptr;
  ReferenceCamera* camera = nullptr;
  // Like damping below, this is read while the scene is being built, so a test has to set it
  // before calling Load.
  Vec3 startRotation;
  float damping = 5.0f;

  void Load() {
    engine.RegisterScene(2, [this](Engine& e) {
      GameObject* cam = e.CreateObject("cam");
      camera = cam->AddComponent<ReferenceCamera>();
      camera->defaultCamera.cameraOffset = {0, 2, -8};
      camera->defaultCamera.Damping = damping;
      GameObject* o = e.CreateObject("Player");
      o->SetTag("Player");
      body = o->AddComponent<RigidBody>(1.0f, false, false);
      o->AddComponent<BoxCollider>(Vec3{2, 1, 4}, true);
      pivot = e.CreateObject("pivot", &o->transform());
      pivot->transform().SetLocalPosition({0, 1, 0});
      car = o->AddComponent<Car>();
      car->_rb = body;
      car->pivot = pivot;
      car->returnRotation = startRotation;
    });
    engine.LoadSceneNow(2);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(0.02f);
  }
};

// The value 36 is 10 * 3.6. The half-unit tolerance on the distance covers the two steps run
// before the 60 s.
TEST_F(CarFixture, CruisesAtItsSpeedConstantWithNoInput) {
  Load();
  Steps(2);
  EXPECT_EQ(body->velocity(), (Vec3{0, 0, 10}));
  EXPECT_FLOAT_EQ(car->_spd, 36.0f);
  Steps(3000);  // 60 s
  EXPECT_NEAR(car->transform().position().z, 600.0f, 0.5f);
  EXPECT_EQ(car->transform().eulerAngles(), (Vec3{0, 0, 0}));
}

// Forward 10 with 5 sideways and 5 upward gives sqrt(100 + 25 + 25) = sqrt(150).
TEST_F(CarFixture, SidewaysAndUpwardHalfSpeedsAddUp) {
  Load();
  car->_direction = 1;
  car->_vertical = 1;
  Steps(1);
  // The pitch blend has started, but the three axes stay orthonormal: the speed is exact.
  EXPECT_NEAR(body->velocity().Length(), std::sqrt(150.0f), 1e-3f);
}

TEST_F(CarFixture, SpeedLimitAlternatesAboveTheLimit) {
  Load();
  car->_speedConstanta = 50.0f;
  std::vector<float> speeds;
  // The speed is recorded after every step because the cruise speed and the clamp take turns;
  // sampling every second step would show just one of the two values.
  for (int i = 0; i < 5; ++i) {
    Steps(1);
    speeds.push_back(body->velocity().Length());
  }
  // The first step starts from rest; then clamped to the whole-number 41 and back.
  EXPECT_NEAR(speeds[0], 50.0f, 1e-3f);
  EXPECT_NEAR(speeds[1], 41.0f, 1e-3f);
  EXPECT_NEAR(speeds[2], 50.0f, 1e-3f);
  EXPECT_NEAR(speeds[3], 41.0f, 1e-3f);
}

// Angles are reported from 0 to 360, so 345 means -15 degrees. The left turn starts from the
// settled right tilt, which shows that the tilt reverses fully to +15.
TEST_F(CarFixture, TurningRightEveryFrameSettlesAtHalfTheTiltAngle) {
  Load();
  for (int i = 0; i < 1500; ++i) {
    car->Turn(+1, true);
    engine.RunFrame(0.02f);
  }
  EXPECT_NEAR(car->transform().eulerAngles().z, 345.0f, 0.1f);
  EXPECT_FLOAT_EQ(car->_direction, 1.0f);
  for (int i = 0; i < 1500; ++i) {
    car->Turn(-1, true);
    engine.RunFrame(0.02f);
  }
  EXPECT_NEAR(car->transform().eulerAngles().z, 15.0f, 0.1f);
}

// 330 is -30 degrees about x, and a negative pitch points forward upward, hence the positive
// vertical velocity.
TEST_F(CarFixture, VerticalInputPitchesTheNoseUp) {
  Load();
  for (int i = 0; i < 1500; ++i) {
    car->Vertical(1);
    engine.RunFrame(0.02f);
  }
  float pitch = car->transform().eulerAngles().x;
  EXPECT_NEAR(pitch, 330.0f, 1.0f);  // about -30 degrees
  EXPECT_GT(body->velocity().y, 0.0f);
}

// The yaw is dropped outright instead of being blended away like the tilt, so a single frame is
// enough.
TEST_F(CarFixture, YawFromTheStartRotationIsGoneAfterOneFrame) {
  startRotation = {0, 40, 0};
  Load();
  engine.RunFrame(0.02f);
  EXPECT_NEAR(car->transform().rotation().y, 0.0f, 1e-6f);
  EXPECT_NEAR(car->transform().eulerAngles().y, 0.0f, 1e-3f);
}

// The direct call takes 90 degrees to about 45, and the queued key halves that again to about
// 22.5. The limit of 0.6 * 45 = 27 leaves room for the car's own rotation during the same frame.
TEST_F(CarFixture, EachPressOfFMovesHalfwayTowardUpright) {
  Load();
  car->transform().SetRotation(Quat::Euler(0, 0, 90));
  float before = Quat::Angle(car->transform().rotation(), Quat::Identity());
  car->RotationPlayer();
  float after = Quat::Angle(car->transform().rotation(), Quat::Identity());
  EXPECT_NEAR(after, before / 2.0f, 1.0f);
  engine.input().QueueKey(Key::F, true);
  engine.RunFrame(0.02f);
  EXPECT_LT(Quat::Angle(car->transform().rotation(), Quat::Identity()), after * 0.6f);
}

TEST_F(CarFixture, CarHandsItsPivotToTheCamera) {
  Load();
  ASSERT_EQ(ReferenceCamera::_camera.get(), camera);
  EXPECT_EQ(camera->pivot.get(), &pivot->transform());
}

// The blend factor reaches 1, so the camera lands on the target in one step. The 20 degree roll
// tilts the pivot's up axis, so an offset applied along the world axes would miss the target.
TEST_F(CarFixture, CameraWithFullDampingSitsOnTheTarget) {
  damping = 60.0f;  // 60 * 0.02 >= 1
  Load();
  car->_speedConstanta = 0.0f;  // a still pivot: the camera's step sees where it stays
  car->transform().SetRotation(Quat::Euler(0, 0, 20));
  Steps(1);
  Node& p = pivot->transform();
  Vec3 target = p.position() + p.forward() * -8.0f + p.up() * 2.0f;
  EXPECT_EQ(camera->transform().position(), target);
  EXPECT_TRUE(camera->transform().rotation() == p.rotation());
}

// A blend factor of 0 holds the camera still while the car flies about 10 units away in that
// second.
TEST_F(CarFixture, CameraWithZeroDampingStaysPut) {
  damping = 0.0f;
  Load();
  Vec3 start = camera->transform().position();
  Steps(50);
  EXPECT_EQ(camera->transform().position(), start);
}

TEST(ReferenceCameraRegistry, SecondCameraRemovesItselfAndANewSceneRegistersAgain) {
  Engine engine;
  ReferenceCamera* first = nullptr;
  ReferenceCamera* second = nullptr;
  engine.RegisterScene(2, [&](Engine& e) {
    first = e.CreateObject("cam1")->AddComponent<ReferenceCamera>();
    second = e.CreateObject("cam2")->AddComponent<ReferenceCamera>();
  });
  engine.LoadSceneNow(2);
  EXPECT_EQ(ReferenceCamera::_camera.get(), first);
  // The duplicate is gone from the engine after a frame has run, so the lookup has to come after
  // this.
  engine.RunFrame(0.02f);
  EXPECT_EQ(engine.Find("cam2"), nullptr);
  // LoadScene takes effect during the next frame. If the first registration outlived its scene,
  // the new cam1 would be treated as the duplicate and no camera would be registered.
  engine.LoadScene(2);
  engine.RunFrame(0.02f);
  ASSERT_NE(ReferenceCamera::_camera.get(), nullptr);
  EXPECT_EQ(ReferenceCamera::_camera->gameObject().name(), "cam1");
}

}  // namespace
}  // namespace sky
