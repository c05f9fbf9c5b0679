/*
 * Tests components that report changes of an object's state, either as log lines or through
 * handlers. The log is recorded as one string, so a single comparison checks the lines, their
 * number and their order. Capture begins a recording, and Take ends it and returns the text.
 * SetActive reports at once, whereas the tests run a frame after Destroy before they look at the
 * result. TestListener hears about its watched object through an ObjectStateListener on that
 * object, which the last test uses directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/engine/ObjectStateListener.h"
#include "race/world/OnStarting.h"
#include "race/world/TestListener.h"

namespace sky {
namespace {

struct LogFixture : ::testing::Test {
  Engine engine;
  void TearDown() override {
    // Ends a recording that a test left open, so it does not run on into the next test.
    if (capturing) Log::StopCapture();
  }
  void Capture() {
    Log::StartCapture();
    capturing = true;
  }
  std::string Take() {
    // Cleared first, so that TearDown does not stop the same recording a second time.
    capturing = false;
    return Log::StopCapture();
  }
  bool capturing = false;
};

// --- OnStarting -------------------------------------------------------------------------

TEST_F(LogFixture, OnStartingLogsEachLifeCycleMoment) {
  GameObject* o = nullptr;
  OnStarting* c = nullptr;
  // Recording has to begin before the load, because the awake and enable lines are written during
  // it.
  Capture();
  engine.RegisterScene(2, [&](Engine& e) {
    o = e.CreateObject("probe");
    c = o->AddComponent<OnStarting>();
  });
  engine.LoadSceneNow(2);
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(Take(), "awake\nenable\nstart\n") << "scene load: created, enabled, then started";

  struct Case {
    const char* what;
    std::function<void()> act;
    const char* log;
  };
  // The cases share one object and build on each other: each off is undone by the following on,
  // and destroy comes last because the object is gone afterwards.
  const Case cases[] = {
      {"object off", [&] { o->SetActive(false); }, "disable\n"},
      {"object on", [&] { o->SetActive(true); }, "enable\n"},  // awake and start only once
      {"component off", [&] { c->SetEnabled(false); }, "disable\n"},
      {"component on", [&] { c->SetEnabled(true); }, "enable\n"},
      {"destroy", [&] { engine.Destroy(o); }, "disable\n"},
  };
  for (const Case& k : cases) {
    Capture();
    k.act();
    // Gives the destroy time to finish, and would also bring out a line that came late, such as a
    // second start.
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(Take(), k.log) << k.what;
  }
}

TEST_F(LogFixture, OnStartingMadeInactiveWaitsForItsFirstActivationToAwake) {
  GameObject* o = nullptr;
  engine.RegisterScene(2, [&](Engine& e) {
    o = e.CreateObject("probe");
    o->AddComponent<OnStarting>();
    // Switched off while the scene is still being built, so the load finds it inactive and not
    // even awake is logged.
    o->SetActive(false);
  });
  Capture();
  engine.LoadSceneNow(2);
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(Take(), "");
  Capture();
  o->SetActive(true);
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(Take(), "awake\nenable\nstart\n");
}

// --- TestListener -----------------------------------------------------------------------

struct ListenerFixture : LogFixture {
  GameObject* watched = nullptr;
  GameObject* parent = nullptr;
  GameObject* listenerObject = nullptr;
  void SetUp() override {
    engine.RegisterScene(2, [&](Engine& e) {
      parent = e.CreateObject("parent");
      watched = e.CreateObject("watched", &parent->transform());
      listenerObject = e.CreateObject("listener");
      // _go is set during the build, so TestListener already has it when it subscribes.
      listenerObject->AddComponent<TestListener>()->_go = watched;
    });
    engine.LoadSceneNow(2);
  }
};

TEST_F(ListenerFixture, LogsEachTimeTheWatchedObjectIsDisabled) {
  Capture();
  watched->SetActive(false);
  EXPECT_EQ(Take(), "Object disabled!\n");
  watched->SetActive(true);
  // A new recording begins only now, but re-enabling adds no line anyway, as the two disables
  // below yield exactly two.
  Capture();
  watched->SetActive(false);
  watched->SetActive(true);
  parent->SetActive(false);  // disabled through its parent
  parent->SetActive(true);
  EXPECT_EQ(Take(), "Object disabled!\nObject disabled!\n");
  Capture();
  // The object is active again at this point, so destroying it causes one more disable.
  engine.Destroy(watched);
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(Take(), "Object disabled!\n") << "a destroy disables first";
}

TEST_F(ListenerFixture, SubscribesThroughTheWatchedObjectsListener) {
  auto* listener = watched->GetComponent<ObjectStateListener>();
  ASSERT_NE(listener, nullptr);
  EXPECT_EQ(listener->disabledListenerCount(), 1);
  // Asking again returns the component already there instead of adding a second one.
  EXPECT_EQ(&ObjectStateListener::Of(*watched), listener) << "one listener per object";
}

TEST_F(ListenerFixture, DestroyedListenerUnsubscribes) {
  engine.Destroy(listenerObject);
  engine.RunFrame(1.0f / 60.0f);
  // The watched object outlives the listener; a handler left behind would be called for a
  // destroyed component.
  EXPECT_EQ(watched->GetComponent<ObjectStateListener>()->disabledListenerCount(), 0);
  Capture();
  watched->SetActive(false);
  EXPECT_EQ(Take(), "");
}

TEST_F(LogFixture, ListenerWithoutAnObjectDoesNothing) {
  TestListener* t = nullptr;
  engine.RegisterScene(2, [&](Engine& e) { t = e.CreateObject("listener")->AddComponent<TestListener>(); });
  Capture();
  engine.LoadSceneNow(2);
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(Take(), "");
  // With nothing to watch, no ObjectStateListener is added to its own object either.
  EXPECT_EQ(t->gameObject().GetComponent<ObjectStateListener>(), nullptr);
}

// --- ObjectStateListener ----------------------------------------------------------------

TEST_F(LogFixture, ObjectStateListenerRunsHandlersOnTheListAsItWasWhenItBegan) {
  GameObject* o = nullptr;
  engine.RegisterScene(2, [&](Engine& e) { o = e.CreateObject("watched"); });
  engine.LoadSceneNow(2);
  ObjectStateListener& listener = ObjectStateListener::Of(*o);
  std::vector<std::string> calls;
  // Filled in only after the first handler is registered. That handler captures it by reference
  // and so reads the real id when it runs.
  int second = 0;
  listener.AddDisabledListener([&](GameObject& g) {
    calls.push_back("first " + g.name());
    listener.RemoveDisabledListener(second);  // still runs in this notification
    listener.AddDisabledListener([&](GameObject&) { calls.push_back("added"); });  // waits
  });
  second = listener.AddDisabledListener([&](GameObject&) { calls.push_back("second"); });
  o->SetActive(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"first watched", "second"}));
  // Two handlers, less the removed one, plus the added one.
  EXPECT_EQ(listener.disabledListenerCount(), 2);
  calls.clear();
  o->SetActive(true);
  o->SetActive(false);
  // The removed handler is gone now and the one added last time takes its turn. The first handler
  // adds yet another in this round, which again has to wait.
  EXPECT_EQ(calls[0], "first watched");
  EXPECT_EQ(calls[1], "added");
}

}  // namespace
}  // namespace sky
