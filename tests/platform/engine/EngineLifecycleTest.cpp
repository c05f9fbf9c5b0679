/*
 * Drives a whole Engine through scene loads, frames, activation, copying and destruction, and
 * checks the exact order in which components hear of it. Each test registers a scene builder,
 * loads it at once with LoadSceneNow, then acts on the objects it captured. Most tests attach
 * recording components that append "label.hook" strings to a local journal, so comparing the whole
 * vector proves the order and also that no extra hook fired. Clearing the journal after the load
 * drops the setup hooks, leaving only what the tested step caused.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/engine/Engine.h"

namespace sky {
namespace {

using test::Recorder;
using Journal = std::vector<std::string>;

TEST(EngineLifecycle, SceneLoadCreatesAllThenEnablesAllThenNotifiesThenStarts) {
  Journal j;  // outlives the engine, whose teardown still reports hooks
  Engine engine;
  engine.RegisterScene(1, [&](Engine& e) {
    e.CreateObject("a")->AddComponent<Recorder>(&j, "a");
    GameObject* b = e.CreateObject("b");
    b->AddComponent<Recorder>(&j, "b");
    // Pushed while the builder is still running, yet expected first: adding a component inside a
    // builder fires no hook. Hooks wait until the whole scene is built, so OnCreated of "a" can
    // already find "b".
    j.push_back("built");
  });
  engine.AddSceneLoadedListener([&](int index) { j.push_back("loaded." + std::to_string(index)); });
  engine.LoadSceneNow(1);
  // No RunFrame has been called, so the started hooks belong to LoadSceneNow itself and come after
  // the scene-loaded listeners. Each phase finishes for all objects before the next one begins.
  EXPECT_EQ(j, (Journal{"built", "a.created", "b.created", "a.enabled", "b.enabled", "loaded.1", "a.started",
                        "b.started"}));
}

TEST(EngineLifecycle, InactiveObjectIsCreatedOnlyWhenFirstActivated) {
  Journal j;  // outlives the engine, whose teardown still reports hooks
  Engine engine;
  GameObject* sleeper = nullptr;
  engine.RegisterScene(2, [&](Engine& e) {
    sleeper = e.CreateObject("sleeper");
    sleeper->AddComponent<Recorder>(&j, "s");
    // Switched off before the builder returns, so the load passes the object by and even OnCreated
    // is held back.
    sleeper->SetActive(false);
  });
  engine.LoadSceneNow(2);
  EXPECT_TRUE(j.empty());
  engine.RunFrame(0.016f);
  // The missed created and enabled hooks run inside this call; started waits for the next frame.
  sleeper->SetActive(true);
  EXPECT_EQ(j, (Journal{"s.created", "s.enabled"}));
  engine.RunFrame(0.016f);
  EXPECT_EQ(j.back(), "s.started");
  sleeper->SetActive(false);
  sleeper->SetActive(true);
  // Created and started happen once in a component's life. Switching off and on again adds only
  // the disabled and enabled pair.
  EXPECT_EQ(j, (Journal{"s.created", "s.enabled", "s.started", "s.disabled", "s.enabled"}));
}

TEST(EngineLifecycle, CopyMadeDuringPlayIsCreatedAndEnabledAtOnceAndStartedNextFrame) {
  Journal j;  // outlives the engine, whose teardown still reports hooks
  Engine engine;
  // The builder returns the root of what it made. The child hangs under that root, so both belong
  // to the copy, and their hooks wait until the builder is done, just as in a scene load.
  Template templ{"thing", [&](Engine& e) {
                   GameObject* root = e.CreateObject("thing");
                   root->AddComponent<Recorder>(&j, "root");
                   e.CreateObject("child", &root->transform())->AddComponent<Recorder>(&j, "child");
                   return root;
                 }};
  // An empty scene is enough here: the copy must be made after a load has finished, not while a
  // scene is being built.
  engine.RegisterScene(0, [](Engine&) {});
  engine.LoadSceneNow(0);
  GameObject* copy = engine.Instantiate(templ, Vec3{1, 2, 3}, Quat::Identity());
  EXPECT_EQ(j, (Journal{"root.created", "child.created", "root.enabled", "child.enabled"}));
  EXPECT_EQ(copy->transform().position(), (Vec3{1, 2, 3}));
  j.clear();
  auto* rec = copy->GetComponent<Recorder>();
  // Lets the root journal its per-frame hooks too. The first two entries must still be the started
  // ones, which shows that new components start before the frame's own hooks reach them.
  rec->recordFrames = true;
  engine.RunFrame(0.016f);
  ASSERT_GE(j.size(), 2u);
  EXPECT_EQ(j[0], "root.started");
  EXPECT_EQ(j[1], "child.started");
}

TEST(EngineLifecycle, DestroyIsDeferredToTheEndOfTheFrameAndHandlesGoStale) {
  Journal j;  // outlives the engine, whose teardown still reports hooks
  Engine engine;
  GameObject* victim = nullptr;
  engine.RegisterScene(0, [&](Engine& e) {
    victim = e.CreateObject("victim");
    victim->AddComponent<Recorder>(&j, "v");
    e.CreateObject("kid", &victim->transform())->AddComponent<Recorder>(&j, "k");
  });
  engine.LoadSceneNow(0);
  ObjectRef ref(victim);
  // Both kinds of reference are taken while the object is alive. After the next RunFrame the raw
  // victim pointer is not used again; only the reference and the handle may still be asked.
  ObjectHandle handle = victim->handle();
  j.clear();
  engine.Destroy(victim);
  EXPECT_TRUE(ref);  // still there until the frame ends
  engine.RunFrame(0.016f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(engine.IsAlive(handle));
  // Destroying the parent takes the kid along. Both are disabled before either is destroyed,
  // parent first in each phase, so a component being disabled can still reach its relatives.
  EXPECT_EQ(j, (Journal{"v.disabled", "k.disabled", "v.destroyed", "k.destroyed"}));
  // The slot is reused with a new generation: the old handle stays dead.
  GameObject* first = engine.CreateObject("fresh1");
  GameObject* second = engine.CreateObject("fresh2");
  // Two slots were freed, the victim's and the kid's, so two objects are made and either one may
  // have received the victim's index. The test does not depend on the order of reuse.
  EXPECT_TRUE(first->handle().index == handle.index || second->handle().index == handle.index);
  EXPECT_FALSE(engine.IsAlive(handle));
}

TEST(EngineLifecycle, SceneLoadReplacesSceneButKeepsMarkedObjects) {
  Journal j;  // outlives the engine, whose teardown still reports hooks
  Engine engine;
  engine.RegisterScene(0, [&](Engine& e) {
    GameObject* keeper = e.CreateObject("keeper");
    keeper->AddComponent<Recorder>(&j, "keeper");
    e.KeepAcrossLoads(keeper);
    e.CreateObject("temp")->AddComponent<Recorder>(&j, "temp");
  });
  engine.RegisterScene(1, [&](Engine& e) { e.CreateObject("next"); });
  engine.LoadSceneNow(0);
  j.clear();
  engine.LoadScene(1);
  EXPECT_NE(engine.Find("temp"), nullptr);  // the load waits for the end of the frame
  engine.RunFrame(0.016f);
  EXPECT_EQ(engine.activeSceneIndex(), 1);
  EXPECT_EQ(engine.Find("temp"), nullptr);
  EXPECT_NE(engine.Find("keeper"), nullptr);
  EXPECT_NE(engine.Find("next"), nullptr);
  // The keeper adds nothing: it is neither disabled nor created again by the load.
  EXPECT_EQ(j, (Journal{"temp.disabled", "temp.destroyed"}));
}

TEST(EngineLifecycle, FrameRunsHooksInOrder) {
  Journal j;  // outlives the engine, whose teardown still reports hooks
  Engine engine;
  Recorder* rec = nullptr;
  engine.RegisterScene(0, [&](Engine& e) { rec = e.CreateObject("r")->AddComponent<Recorder>(&j, "r"); });
  engine.LoadSceneNow(0);
  rec->recordFrames = true;
  j.clear();
  // 0.02 s is exactly one fixed physics step, so r.physics appears once. A shorter first frame
  // would leave it out and a much longer one would repeat it.
  engine.RunFrame(0.02f);
  EXPECT_EQ(j, (Journal{"r.physics", "r.frame", "r.late"}));
}

TEST(EngineLifecycle, LookupsSeeActiveObjectsOnly) {
  Engine engine;
  engine.RegisterScene(0, [&](Engine& e) {
    GameObject* a = e.CreateObject("car");
    a->SetTag("Player");
    GameObject* hidden = e.CreateObject("hidden");
    hidden->SetTag("Enemy");
    // Made before visibleEnemy and given the same tag, so a lookup that took the first match
    // without checking activity would return this one.
    hidden->SetActive(false);
    e.CreateObject("visibleEnemy")->SetTag("Enemy");
  });
  engine.LoadSceneNow(0);
  EXPECT_EQ(engine.FindWithTag("Player")->name(), "car");
  EXPECT_EQ(engine.FindWithTag("Enemy")->name(), "visibleEnemy");
  EXPECT_EQ(engine.Find("hidden"), nullptr);
  std::vector<GameObject*> enemies;
  engine.FindAllWithTag("Enemy", enemies);
  EXPECT_EQ(enemies.size(), 1u);
}

TEST(EngineLifecycle, ParentDeactivationDeactivatesChildrenInHierarchy) {
  Journal j;  // outlives the engine, whose teardown still reports hooks
  Engine engine;
  GameObject* parent = nullptr;
  GameObject* child = nullptr;
  engine.RegisterScene(0, [&](Engine& e) {
    parent = e.CreateObject("p");
    child = e.CreateObject("c", &parent->transform());
    child->AddComponent<Recorder>(&j, "c");
  });
  engine.LoadSceneNow(0);
  j.clear();
  parent->SetActive(false);
  EXPECT_TRUE(child->activeSelf());
  // activeSelf is the object's own switch, while activeInHierarchy also needs its ancestors to be
  // active. The disabled hook follows the second, so it fires although the child's own switch is
  // still on.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(j, (Journal{"c.disabled"}));
}

}  // namespace
}  // namespace sky
