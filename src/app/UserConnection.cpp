#include "app/UserConnection.h"

#include "app/ShellTexts.h"
#include "core/Translator.h"
#include "core/GlobalSettings.h"
#include "platform/log/Log.h"
#include "platform/net/PercentEncoding.h"
#include "platform/net/WebRequest.h"
#include "platform/text/Regex.h"

namespace sky {
namespace {

// The address pattern: a local part of word characters, hyphens and points; "@"; a
// bracketed numeric prefix of three groups or one or more labels, each followed by a point;
// a final part of 2 to 4 Latin letters or 1 to 3 digits; an optional closing bracket. A word
// character is a letter or decimal digit of any script or connector punctuation, spelt out as
// Unicode classes; the hyphens in the classes are escaped because PCRE2 refuses a hyphen
// after a class escape.
constexpr const char* kEmailPattern =
    "^([\\p{L}\\p{Nd}\\p{Pc}\\-\\.]+)@((\\[[0-9]{1,3}\\.[0-9]{1,3}\\.[0-9]{1,3}\\.)|"
    "(([\\p{L}\\p{Nd}\\p{Pc}\\-]+\\.)+))([a-zA-Z]{2,4}|[0-9]{1,3})(\\]?)$";

const Regex& EmailPattern() {
  static const Regex pattern(kEmailPattern);
  return pattern;
}

}  // namespace

void UserConnection::OnStarted() {
  bool logged = GlobalSettings::_gamerEmail.has_value();
  if (GameObject* field = _inputfield.get()) field->SetActive(!logged);
  if (GameObject* button = _applybutton.get()) button->SetActive(!logged);
  ShowLoggedIn(logged);
}

void UserConnection::ShowLoggedIn(bool logged) {
  if (GameObject* group = _loggedInGroup.get()) group->SetActive(logged);
  Label* registered = _registered.get();
  if (!registered || !logged) return;
  std::string format = ShellTexts::Text(ShellTexts::kLoggedInAs, "{0}");
  try {
    registered->SetText(Translator::Format(format, *GlobalSettings::_gamerEmail));
  } catch (const std::exception&) {
    registered->SetText(*GlobalSettings::_gamerEmail);  // a broken text, logged by the reader
  }
}

void UserConnection::SaveUser() {
  InputField* field = _userEmail.get();
  if (field && IsValidEmail(field->text())) {
    StartRoutine(SendBase(), "SendBase");
  } else {
    ShowInfo(ShellTexts::kNotValidEmail, kNotValid);
  }
}

bool UserConnection::IsValidEmail(std::string_view strIn) { return EmailPattern().IsMatch(strIn); }

std::string UserConnection::RegisterUrl(std::string_view baseUrl, std::string_view email) {
  return std::string(baseUrl) + kEndpoint + "?op=reg&email=" + PercentEncode(email);
}

std::string UserConnection::QueryUrl(std::string_view baseUrl) { return std::string(baseUrl) + kEndpoint + "?op=email"; }

bool UserConnection::IsSuccess(const WebRequest& request) {
  return request.isDone() && request.result() == WebRequest::Result::Success && request.text() == kSuccessAnswer;
}

Routine UserConnection::SendBase() {
  InputField* field = _userEmail.get();
  std::string email = field ? field->text() : std::string();
  std::shared_ptr<WebRequest> request =
      WebRequest::PostForm(RegisterUrl(_baseUrl, email), WebRequest::Fields{{"email", email}});
  lastRequest_ = request;
  // Frame by frame (a WaitUntil temporary with a capturing lambda is destroyed twice by
  // GCC 12's coroutines).
  while (!request->isDone()) co_await NextFrame{};
  if (!IsSuccess(*request)) {
    Log::Format("account: registration not confirmed (%s)",
                request->result() == WebRequest::Result::Success ? "another answer" : request->error().c_str());
    co_return;
  }
  ShowInfo(ShellTexts::kLoggedIn, kLoggedIn);
  GlobalSettings::_gamerEmail = email;
  ReloadPage();
}

Routine UserConnection::GetData() {
  std::shared_ptr<WebRequest> request = WebRequest::Get(QueryUrl(_baseUrl));
  while (!request->isDone()) co_await NextFrame{};
  std::string answer = request->text();  // read and not used
  (void)answer;
}

void UserConnection::ReloadPage() {
  if (GameObject* field = _inputfield.get()) field->SetActive(false);
  if (GameObject* button = _applybutton.get()) button->SetActive(false);
  ShowLoggedIn(GlobalSettings::_gamerEmail.has_value());
}

void UserConnection::ShowInfo(size_t textIndex, const char* fallback) {
  if (Label* info = _info.get()) info->SetText(ShellTexts::Text(textIndex, fallback));
}

}  // namespace sky
