#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"

namespace sky {

class WebRequest;

// The account window: checks the typed e-mail address, registers it with the game's account
// endpoint and, on the endpoint's "isok", reports the player logged in for the rest of the run
// (GlobalSettings::_gamerEmail) and hides the entry. Requests run on a timed routine; the
// window stays usable while one is under way, and any other answer changes nothing.
class UserConnection : public Component {
 public:
  static constexpr const char* kEndpoint = "/quorvane/base/zentrauser.php";
  static constexpr const char* kSuccessAnswer = "isok";
  // Texts shown in _info when the interface texts have none of their own.
  static constexpr const char* kNotValid = "Not valid email";
  static constexpr const char* kLoggedIn = "You are logged in";

  Ref<InputField> _userEmail;
  ObjectRef _inputfield;
  ObjectRef _applybutton;
  Ref<Label> _info;
  // Shown instead of the entry once the player is logged in, with the address in _registered.
  ObjectRef _loggedInGroup;
  Ref<Label> _registered;
  // The account endpoint's base address ("http://host:port"), an application setting.
  std::string _baseUrl;

  void OnStarted() override;

  // Bound to the send button.
  void SaveUser();
  static bool IsValidEmail(std::string_view strIn);
  Routine SendBase();
  Routine GetData();
  void ReloadPage();

  // The register location: the address is one percent-encoded query value, so whatever it
  // holds ('&', '#', '+', spaces) cannot add or cut query fields.
  static std::string RegisterUrl(std::string_view baseUrl, std::string_view email);
  static std::string QueryUrl(std::string_view baseUrl);
  // Exactly "isok" after a completed request; "isok " or "isok\n" is not.
  static bool IsSuccess(const WebRequest& request);

  // The last register request sent (tests and the dump follow it).
  const std::shared_ptr<WebRequest>& lastRequest() const { return lastRequest_; }

 private:
  void ShowInfo(size_t textIndex, const char* fallback);
  void ShowLoggedIn(bool logged);
  std::shared_ptr<WebRequest> lastRequest_;
};

}  // namespace sky
