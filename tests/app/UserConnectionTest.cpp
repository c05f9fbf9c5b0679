#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "AppTestSupport.h"
#include "app/UserConnection.h"
#include "core/GlobalSettings.h"
#include "platform/engine/Engine.h"
#include "platform/net/PercentEncoding.h"
#include "platform/net/WebRequest.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"

namespace sky {
namespace {

TEST(UserConnection, EmailPatternTable) {
  struct Case {
    const char* address;
    bool valid;
  } cases[] = {
      // points and hyphens in the local part, two domain labels, a three-letter final part
      {"john.smith-jr@mail.example.com", true},
      {"a@b.cd", true},
      {"no-at-sign.example.com", false},
      {"player@example.abcde", false},  // five-letter final part
      {"player@example.c", false},      // one letter
      {"player@[10.0.0.1]", true},      // bracketed numeric form with its closing bracket
      {"player@[10.0.0.123", true},     // the closing bracket is optional
      {"player@10.0.0.1", true},        // labels of digits, a numeric final part
      {"player@example.1234", false},   // four digits
      {"игрок@почта.рф", false},        // the final part must be Latin
      {"игрок@почта.com", true},        // word characters of any script
      {"ｐｌａｙｅｒ１２@example.com", true},  // full-width letters and digits are word characters
      {"pl_ay-er@ex_ample.org", true},  // connector punctuation
      {"pl ayer@example.com", false},
      {"player@example.com\n", false},  // '$' does not match before a final newline
      {"player@@example.com", false},
      {"@example.com", false},
      {"player@.com", false},
      {"player@example..com", false},
      {"player&x=1@example.com", false},
      {"", false},
      {"\xff\xfe@example.com", false},  // invalid UTF-8
  };
  for (const Case& c : cases) EXPECT_EQ(UserConnection::IsValidEmail(c.address), c.valid) << c.address;
}

TEST(UserConnection, TheAddressIsOneQueryValue) {
  EXPECT_EQ(UserConnection::RegisterUrl("http://h:1", "a&b=c#d+e f%@x.io"),
            "http://h:1/quorvane/base/zentrauser.php?op=reg&email=a%26b%3Dc%23d%2Be%20f%25%40x.io");
  EXPECT_EQ(UserConnection::QueryUrl("http://h:1"), "http://h:1/quorvane/base/zentrauser.php?op=email");
  EXPECT_EQ(PercentEncode("Az09-_.~"), "Az09-_.~");
  EXPECT_EQ(PercentEncode("\xd0\xb9"), "%D0%B9");
}

constexpr float kDt = 1.0f / 60.0f;

// A loopback stand-in for the account endpoint: records what each request carried and answers
// with the text it is given.
class StubEndpoint {
 public:
  explicit StubEndpoint(std::string answer) : answer_(std::move(answer)) {
    server_.Post("/quorvane/base/zentrauser.php", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex_);
      Seen seen;
      seen.op = req.get_param_value("op");
      seen.target = req.target;
      seen.body = req.body;
      seen.contentType = req.get_header_value("Content-Type");
      auto range = req.params.equal_range("email");
      for (auto it = range.first; it != range.second; ++it) seen.emails.push_back(it->second);
      seen_.push_back(seen);
      res.set_content(answer_, "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~StubEndpoint() {
    server_.stop();
    thread_.join();
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

  struct Seen {
    std::string op;
    std::string target;
    std::string body;
    std::string contentType;
    std::vector<std::string> emails;  // the query's value and the form's, in that order
  };
  std::vector<Seen> seen() {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
  }

 private:
  httplib::Server server_;
  std::string answer_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::vector<Seen> seen_;
};

// The account window: field, send button, result label, in a scene of its own.
struct AccountScene {
  explicit AccountScene(std::string baseUrl) {
    engine.RegisterScene(1, [this, baseUrl](Engine& e) {
      GameObject* window = e.CreateObject("AccountWindow");
      account = window->AddComponent<UserConnection>();
      field = e.CreateObject("EmailField", &window->transform())->AddComponent<InputField>();
      send = e.CreateObject("SendEmailButton", &window->transform());
      info = e.CreateObject("AccountInfo", &window->transform())->AddComponent<Label>();
      account->_userEmail = field;
      account->_inputfield = &field->gameObject();
      account->_applybutton = send;
      account->_info = info;
      account->_baseUrl = baseUrl;
    });
    engine.LoadSceneNow(1);
    engine.RunFrame(kDt);
  }
  // Runs frames until the last request is answered and seen on this thread (bounded).
  bool RunUntilAnswered() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      engine.RunFrame(kDt);
      const std::shared_ptr<WebRequest>& r = account->lastRequest();
      if (r && r->isDone()) {
        engine.RunFrame(kDt);  // the routine sees the answer at its next resume
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

  test::AppTestState state;
  Engine engine;
  UserConnection* account = nullptr;
  InputField* field = nullptr;
  GameObject* send = nullptr;
  Label* info = nullptr;
};

// The pattern lets no '&' through, so the register routine is started directly: whatever
// text reaches it must arrive as one value.
TEST(UserConnection, AnAddressWithAmpersandReachesTheServerIntact) {
  StubEndpoint endpoint("isok");
  AccountScene scene(endpoint.base());
  const std::string address = "tom&op=del#x+y@mail.example.com";
  scene.field->SetText(address);
  scene.account->StartRoutine(scene.account->SendBase(), "SendBase");
  ASSERT_TRUE(scene.RunUntilAnswered());

  std::vector<StubEndpoint::Seen> seen = endpoint.seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].op, "reg");
  ASSERT_EQ(seen[0].emails.size(), 2u) << seen[0].target;  // the query's and the form's, nothing more
  EXPECT_EQ(seen[0].emails[0], address);
  EXPECT_EQ(seen[0].emails[1], address);
  EXPECT_NE(seen[0].contentType.find("application/x-www-form-urlencoded"), std::string::npos);
  EXPECT_EQ(scene.info->text(), "You are logged in");
  EXPECT_EQ(GlobalSettings::_gamerEmail, address);
  EXPECT_FALSE(scene.field->gameObject().activeSelf());
  EXPECT_FALSE(scene.send->activeSelf());
}

TEST(UserConnection, AValidAddressInAnotherScriptIsRegistered) {
  StubEndpoint endpoint("isok");
  AccountScene scene(endpoint.base());
  const std::string address = "игрок-1.тест@почта.example.com";
  scene.field->SetText(address);
  scene.account->SaveUser();
  ASSERT_TRUE(scene.RunUntilAnswered());
  std::vector<StubEndpoint::Seen> seen = endpoint.seen();
  ASSERT_EQ(seen.size(), 1u);
  ASSERT_EQ(seen[0].emails.size(), 2u);
  EXPECT_EQ(seen[0].emails[0], address);
  EXPECT_EQ(seen[0].emails[1], address);
  EXPECT_EQ(GlobalSettings::_gamerEmail, address);
}

TEST(UserConnection, OnlyExactlyIsokIsASuccess) {
  for (const char* answer : {"isok ", "isok\n", "isok\r\n", " isok", "ISOK", "isnotok", ""}) {
    StubEndpoint endpoint(answer);
    AccountScene scene(endpoint.base());
    scene.field->SetText("player@example.com");
    scene.account->SaveUser();
    ASSERT_TRUE(scene.RunUntilAnswered()) << answer;
    EXPECT_EQ(endpoint.seen().size(), 1u);
    EXPECT_FALSE(UserConnection::IsSuccess(*scene.account->lastRequest())) << '"' << answer << '"';
    EXPECT_FALSE(GlobalSettings::_gamerEmail.has_value()) << '"' << answer << '"';
    EXPECT_EQ(scene.info->text(), "");  // nothing shown
    EXPECT_TRUE(scene.field->gameObject().activeSelf());  // the player can send again
    EXPECT_TRUE(scene.send->activeSelf());
  }
}

TEST(UserConnection, AnInvalidAddressIsRefusedAndNothingIsSent) {
  StubEndpoint endpoint("isok");
  AccountScene scene(endpoint.base());
  int before = WebRequest::Made();
  scene.field->SetText("player@example.abcde");
  scene.account->SaveUser();
  for (int i = 0; i < 10; ++i) scene.engine.RunFrame(kDt);
  EXPECT_EQ(scene.info->text(), "Not valid email");
  EXPECT_EQ(WebRequest::Made(), before);
  EXPECT_TRUE(endpoint.seen().empty());
}

TEST(UserConnection, AnUnreachableEndpointChangesNothing) {
  std::string base;
  {
    StubEndpoint gone("isok");  // a port that was free a moment ago and is closed now
    base = gone.base();
  }
  AccountScene scene(base);
  scene.field->SetText("player@example.com");
  scene.account->SaveUser();
  ASSERT_TRUE(scene.RunUntilAnswered());
  EXPECT_NE(scene.account->lastRequest()->result(), WebRequest::Result::Success);
  EXPECT_FALSE(GlobalSettings::_gamerEmail.has_value());
  EXPECT_TRUE(scene.field->gameObject().activeSelf());
}

TEST(UserConnection, TheEntryStaysHiddenWhileLoggedInAndShowsAfterARestart) {
  AccountScene scene("http://127.0.0.1:9");
  EXPECT_TRUE(scene.field->gameObject().activeSelf());
  GlobalSettings::_gamerEmail = "player@example.com";  // registered earlier in this run
  scene.engine.LoadSceneNow(1);
  scene.engine.RunFrame(kDt);
  EXPECT_FALSE(scene.field->gameObject().activeSelf());
  EXPECT_FALSE(scene.send->activeSelf());
  GlobalSettings::_gamerEmail.reset();  // a new start begins logged out
  scene.engine.LoadSceneNow(1);
  scene.engine.RunFrame(kDt);
  EXPECT_TRUE(scene.field->gameObject().activeSelf());
  EXPECT_TRUE(scene.send->activeSelf());
}

}  // namespace
}  // namespace sky
