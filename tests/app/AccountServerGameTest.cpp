/*
 * Runs the account window against a real server process over local HTTP. Window builds the scene
 * and wires the component's fields by hand; its Send submits one address and runs frames until the
 * answer is in. The test then compares three visible results of a login: the stored address, the
 * info text and whether the input field is still shown.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "AppTestSupport.h"
#include "app/UserConnection.h"
#include "core/GlobalSettings.h"
#include "platform/engine/Engine.h"
#include "platform/net/WebRequest.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "server/ServerProcess.h"

namespace sky {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// The account window in a scene of its own, talking to a real skyway-server.
struct Window {
  explicit Window(const std::string& base) {
    // The builder runs inside LoadSceneNow below and fills the pointers of this Window, so they
    // are usable only after that call.
    engine.RegisterScene(1, [this, base](Engine& e) {
      GameObject* o = e.CreateObject("AccountWindow");
      account = o->AddComponent<UserConnection>();
      field = e.CreateObject("EmailField", &o->transform())->AddComponent<InputField>();
      info = e.CreateObject("AccountInfo", &o->transform())->AddComponent<Label>();
      account->_userEmail = field;
      account->_inputfield = &field->gameObject();
      account->_info = info;
      account->_baseUrl = base;
    });
    engine.LoadSceneNow(1);
    engine.RunFrame(kDt);
  }
  // Sends `email` (through the check, or straight to the register routine) and waits for the
  // answer; the answer text.
  std::string Send(const std::string& email, bool checked = true) {
    // Undoes what an earlier case left behind: a successful login stores the address, sets the
    // text and hides the field.
    GlobalSettings::_gamerEmail.reset();
    info->SetText("");
    field->gameObject().SetActive(true);
    field->SetText(email);
    // Remembers the earlier request, which may already be done, so that its answer is not taken
    // for the new one.
    const WebRequest* before = account->lastRequest().get();
    if (checked) {
      account->SaveUser();
    } else {
      // Skips the window's own check, so that an address it might stop still reaches the server.
      account->StartRoutine(account->SendBase(), "SendBase");
    }
    // The limit is in real time, since the server runs outside the engine's simulated clock.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      engine.RunFrame(kDt);
      const std::shared_ptr<WebRequest>& r = account->lastRequest();
      if (r && r.get() != before && r->isDone()) {
        // One more frame lets the window act on the finished request before the caller looks at
        // the results.
        engine.RunFrame(kDt);
        return r->text();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return "<no answer>";
  }
  // Declared before the engine, so it is destroyed after it and the test settings outlast the
  // scene.
  test::AppTestState state;
  Engine engine;
  UserConnection* account = nullptr;
  InputField* field = nullptr;
  Label* info = nullptr;
};

TEST(AccountAgainstTheServer, RegistrationsAndRefusalsReachTheWindow) {
  test::ServerProcess server;
  // Without a port there is no address to connect to, so the test stops here.
  ASSERT_GT(server.port(), 0);
  Window w("http://127.0.0.1:" + std::to_string(server.port()));
  struct Case {
    const char* email;
    bool checked;   // through the window's own check first
    bool loggedIn;
  } cases[] = {
      {"player.one-x@mail.example.com", true, true},
      {"player.one-x@mail.example.com", true, true},  // already known: "isok" again
      {"игрок@почта.example.com", true, true},
      {"tom&op=del@mail.example.com", false, false},  // arrives whole, and the server's check refuses it
      {"nobody@example.abcde", false, false},
  };
  // All cases share one window and one server, which is why the repeated address in the second
  // case is already known.
  for (const Case& c : cases) {
    std::string answer = w.Send(c.email, c.checked);
    EXPECT_EQ(GlobalSettings::_gamerEmail.has_value(), c.loggedIn) << c.email << " -> " << answer;
    EXPECT_EQ(w.info->text(), c.loggedIn ? "You are logged in" : "") << c.email;
    EXPECT_EQ(w.field->gameObject().activeSelf(), !c.loggedIn) << c.email;
    if (c.loggedIn) {
      EXPECT_EQ(*GlobalSettings::_gamerEmail, c.email);
    }
  }
}

}  // namespace
}  // namespace sky
