// The engine's frame machinery: the per-frame hook lists, the physics seam, the frame profile and
// the class lists behind lookups of final component classes.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"

namespace sky {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Overrides only the frame hook; its physics-step and late hooks are the base's empty ones.
class FrameOnly : public Component {
 public:
  FrameOnly(std::vector<std::string>* log, std::string label) : log_(log), label_(std::move(label)) {}
  void OnFrame() override { log_->push_back(label_); }

 private:
  std::vector<std::string>* log_;
  std::string label_;
};

class LateOnly : public Component {
 public:
  explicit LateOnly(int* calls) : calls_(calls) {}
  void OnLateFrame() override { ++*calls_; }

 private:
  int* calls_;
};

class Plain : public Component {};

TEST(EngineHookLists, OnlyComponentsWithAHookStayInItsListAndKeepCreationOrder) {
  Engine engine;
  std::vector<std::string> log;
  int late = 0;
  GameObject* a = engine.CreateObject("a");
  a->AddComponent<FrameOnly>(&log, "a");
  a->AddComponent<Plain>();
  GameObject* b = engine.CreateObject("b");
  b->AddComponent<LateOnly>(&late);
  b->AddComponent<FrameOnly>(&log, "b");
  for (int i = 0; i < 3; ++i) engine.RunFrame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a", "b", "a", "b"}));
  EXPECT_EQ(late, 3);
  EXPECT_EQ(engine.frameHookCount(), 2u);
  EXPECT_EQ(engine.lateHookCount(), 1u);
  EXPECT_EQ(engine.physicsHookCount(), 0u);  // three steps in three frames found nobody with one

  // Added during play: joins the lists at the end and gets its hooks from the next frame on.
  GameObject* c = engine.CreateObject("c");
  c->AddComponent<FrameOnly>(&log, "c");
  log.clear();
  engine.RunFrame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));

  // Disabled, inactive and destroyed components get no hook; the first two keep their place.
  a->GetComponent<FrameOnly>()->SetEnabled(false);
  c->SetActive(false);
  engine.Destroy(b);
  log.clear();
  engine.RunFrame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"b"}));  // b goes at the end of this frame
  EXPECT_EQ(engine.frameHookCount(), 2u);
  a->GetComponent<FrameOnly>()->SetEnabled(true);
  c->SetActive(true);
  log.clear();
  engine.RunFrame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
}

// Records the engine's calls through the physics seam.
class FakePhysics : public PhysicsStepper {
 public:
  explicit FakePhysics(std::vector<std::string>* log) : log_(log) {}
  void Step(float dt) override { log_->push_back("step " + std::to_string(static_cast<int>(dt * 1000.0f + 0.5f))); }
  void DispatchEvents() override { log_->push_back("events"); }
  void OnObjectsDestroyed(const std::vector<GameObject*>& objects) override {
    std::string names;
    for (GameObject* o : objects) names += " " + o->name();
    log_->push_back("destroyed" + names);
  }

 private:
  std::vector<std::string>* log_;
};

class StepHook : public Component {
 public:
  explicit StepHook(std::vector<std::string>* log) : log_(log) {}
  void OnPhysicsStep() override { log_->push_back("hook"); }

 private:
  std::vector<std::string>* log_;
};

TEST(EnginePhysicsSeam, StepsHookThenWorldThenEventsAndTellsOfDestroyedObjects) {
  Engine engine;
  EXPECT_EQ(engine.physics(), nullptr);
  engine.RunFrame(0.05f);  // no physics installed: the steps run their hooks only
  std::vector<std::string> log;
  engine.SetPhysics(std::make_unique<FakePhysics>(&log));
  GameObject* parent = engine.CreateObject("parent");
  engine.CreateObject("child", &parent->transform());
  parent->AddComponent<StepHook>(&log);
  engine.RunFrame(kFrame);  // starts the hook; 0.01 left over + 1/60 s: one step, 0.0067 s left
  log.clear();
  engine.RunFrame(0.04f);  // 0.0067 + 0.04 holds two steps of 0.02
  EXPECT_EQ(log, (std::vector<std::string>{"hook", "step 20", "events", "hook", "step 20", "events"}));
  log.clear();
  engine.Destroy(parent);
  engine.RunFrame(0.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"destroyed parent child"}));
}

class Slow : public Component {
 public:
  void OnFrame() override { std::this_thread::sleep_for(std::chrono::milliseconds(3)); }
};

TEST(EngineFrameProfile, TimesEachPhaseAndCountsStepsAndStartsAgainWithEachScene) {
  Engine engine;
  engine.RegisterScene(0, [](Engine& e) { e.CreateObject("slow")->AddComponent<Slow>(); });
  engine.LoadSceneNow(0);
  for (int i = 0; i < 6; ++i) engine.RunFrame(kFrame);
  const FrameProfile& profile = engine.profile();
  EXPECT_EQ(profile.frames(), 6u);
  EXPECT_EQ(profile.physicsSteps(), 5u);  // 0.1 s in steps of 0.02
  EXPECT_GE(profile.MeanMicros(FrameProfile::kFrameHooks), 3000.0);
  EXPECT_GE(profile.Of(FrameProfile::kFrameHooks).maxMicros, profile.Of(FrameProfile::kFrameHooks).lastMicros);
  EXPECT_LT(profile.MeanMicros(FrameProfile::kLateHooks), 3000.0);
  EXPECT_GE(profile.MeanFrameMicros(), profile.MeanMicros(FrameProfile::kFrameHooks));
  EXPECT_GE(profile.MaxFrameMicros(), profile.LastFrameMicros());
  EXPECT_STREQ(FrameProfile::Name(FrameProfile::kRoutines), "routines");
  engine.LoadScene(0);
  engine.RunFrame(kFrame);  // the frame that loads the scene is the new profile's first
  EXPECT_EQ(profile.frames(), 1u);
  EXPECT_GT(profile.Of(FrameProfile::kSceneLoad).lastMicros, 0.0);
}

class Marker final : public Component {};
class Other : public Component {};

TEST(EngineClassLists, FinalClassLookupsSeeWhatAScanWouldInCreationOrder) {
  Engine engine;
  GameObject* first = engine.CreateObject("first");
  first->AddComponent<Other>();
  auto* m1 = first->AddComponent<Marker>();
  GameObject* hidden = engine.CreateObject("hidden");
  hidden->AddComponent<Marker>();
  hidden->SetActive(false);
  GameObject* third = engine.CreateObject("third");
  auto* m3 = third->AddComponent<Marker>();
  std::vector<Marker*> found;
  engine.FindObjectsOfType<Marker>(found);
  EXPECT_EQ(found, (std::vector<Marker*>{m1, m3}));
  EXPECT_EQ(engine.FindObjectOfType<Marker>(), m1);

  engine.Destroy(first);
  engine.RunFrame(kFrame);
  EXPECT_EQ(engine.FindObjectOfType<Marker>(), m3);
  Template later{"later", [](Engine& e) {
                   GameObject* o = e.CreateObject("later");
                   o->AddComponent<Marker>();
                   return o;
                 }};
  GameObject* copy = engine.Instantiate(later);
  found.clear();
  engine.FindObjectsOfType<Marker>(found);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], m3);
  EXPECT_EQ(&found[1]->gameObject(), copy);
  engine.Destroy(third);
  engine.Destroy(copy);
  engine.RunFrame(kFrame);
  EXPECT_EQ(engine.FindObjectOfType<Marker>(), nullptr);
}

// The world values a node keeps are those of a fresh walk up the parents' local values,
// whatever changed: the node, an ancestor, or the parent itself.
Quat WalkedRotation(const Node& n) {
  Quat q = n.localRotation();
  for (const Node* p = n.parent(); p; p = p->parent()) q = p->localRotation() * q;
  return q;
}

TEST(NodeWorldValues, FollowEveryChangeOfTheNodeOrAnAncestor) {
  Engine engine;
  Node& root = engine.CreateObject("root")->transform();
  Node& mid = engine.CreateObject("mid", &root)->transform();
  Node& leaf = engine.CreateObject("leaf", &mid)->transform();
  Node& other = engine.CreateObject("other")->transform();
  mid.SetLocalPosition({0, 0, 2});
  leaf.SetLocalPosition({1, 0, 0});
  other.SetLocalPosition({0, 5, 0});
  root.SetLocalPosition({10, 0, 0});
  Vec3 p = leaf.position();
  EXPECT_NEAR(p.x, 11.0f, 1e-5f);
  EXPECT_NEAR(p.z, 2.0f, 1e-5f);
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const std::vector<Change> changes = {
      {"root turned", [&] { root.SetLocalEulerAngles({0, 90, 0}); }},
      {"root rotated by", [&] { root.Rotate({0, 0, 30}); }},
      {"mid scaled", [&] { mid.SetLocalScale({2, 1, 2}); }},
      {"mid placed in the world", [&] { mid.SetPosition({3, 4, 5}); }},
      {"mid turned in the world", [&] { mid.SetRotation(Quat::Euler(10, 20, 30)); }},
      {"leaf moved", [&] { leaf.Translate({0, 1, 0}); }},
      {"mid moved to another parent", [&] { mid.SetParent(&other, false); }},
      {"mid moved back keeping its place", [&] { mid.SetParent(&root, true); }},
      {"old parent moved", [&] { other.SetLocalPosition({7, 7, 7}); }},
      {"root moved", [&] { root.SetPositionAndRotation({-4, 0, 1}, Quat::Euler(0, -45, 0)); }},
  };
  for (const Change& change : changes) {
    (void)leaf.position();  // the values kept before the change
    (void)leaf.rotation();
    (void)leaf.lossyScale();
    change.apply();
    Vec3 walked = leaf.parent()->TransformPoint(leaf.localPosition());
    Vec3 got = leaf.position();
    EXPECT_NEAR(got.x, walked.x, 1e-4f) << change.what;
    EXPECT_NEAR(got.y, walked.y, 1e-4f) << change.what;
    EXPECT_NEAR(got.z, walked.z, 1e-4f) << change.what;
    EXPECT_NEAR(std::fabs(Quat::Dot(leaf.rotation(), WalkedRotation(leaf))), 1.0f, 1e-5f) << change.what;
    Vec3 scale = Vec3::Scale(Vec3::Scale(leaf.parent()->parent() ? leaf.parent()->parent()->localScale() : Vec3::One(),
                                         mid.localScale()),
                             leaf.localScale());
    EXPECT_NEAR(leaf.lossyScale().x, scale.x, 1e-5f) << change.what;
    EXPECT_NEAR(leaf.lossyScale().z, scale.z, 1e-5f) << change.what;
  }
}

}  // namespace
}  // namespace sky
