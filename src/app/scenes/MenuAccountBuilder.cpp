/*
 * Builds the menu's account window and the button that opens it. The window object carries two
 * components, UserConnection and UserProfile, and the builders fill their fields with the controls
 * they create: an e-mail field with a send button, a group for the logged-in state, and lines of
 * text. Both the button and the Return key end in UserConnection::SaveUser. The entry controls
 * must be built before the profile is given its e-mail field, and the window is hidden once its
 * contents are in place.
 */
#include "app/ApplicationSettings.h"
#include "app/ShellTextBinder.h"
#include "app/ShellTexts.h"
#include "app/UIReferences.h"
#include "app/UserConnection.h"
#include "app/UserProfile.h"
#include "app/scenes/MenuShellBuilders.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiBuilder.h"

namespace sky {
namespace {

// Laid out on the 1920 x 1080 reference canvas; the window is 1100 x 640.
const Color kWindowColor{0.03f, 0.02f, 0.10f, 0.97f};
// Fully opaque, unlike the window colour with its alpha of 0.97.
const Color kBacking{0.02f, 0.01f, 0.07f, 1.0f};
const Color kNeonCyan{0.0f, 0.95f, 1.0f, 1.0f};
const Color kNeonPink{1.0f, 0.2f, 0.75f, 1.0f};
constexpr int kEmailLimit = 254;  // the longest address mail systems carry

// Anchor and pivot are both the parent's upper left corner, so x counts to the right and y is
// negative downwards: {50, -300} starts 50 in and 300 down.
UiLayout TopLeft(Vec2 position, Vec2 size) { return {{0.0f, 1.0f}, {0.0f, 1.0f}, position, size, {0.0f, 1.0f}}; }

Label* WrappedText(Engine& e, const char* name, Node* parent, Vec2 position, Vec2 size, int fontSize) {
  Label* label = UiBuilder::MakeLabel(e, name, parent, TopLeft(position, size), {}, fontSize);
  label->alignment = TextAlignment::MiddleLeft;
  return label;
}

// Hands its results back through the account's fields, which BuildMenuAccount reads afterwards.
void BuildEntry(Engine& e, Node* p, UserConnection& account) {
  InputField* field = UiBuilder::MakeInputField(e, "EmailField", p, TopLeft({50, -300}, {700, 90}),
                                                "name@example.com", kEmailLimit);
  ShellTextBinder::Of(e).Bind(field->placeholder.get(), ShellTexts::kEmailPlaceholder, "name@example.com");
  Button* send = UiBuilder::MakeButton(e, "SendEmailButton", p, TopLeft({780, -300}, {270, 90}), "ui/button",
                                       "Send");
  ShellTextBinder::Of(e).Bind(send->GetComponentInChildren<Label>(), ShellTexts::kSend, "Send");
  // A plain pointer is enough: the controls that hold these listeners are children of the window
  // that carries the component.
  UserConnection* owner = &account;
  send->onClick.AddListener([owner] { owner->SaveUser(); });
  // Return in the field sends, as the button does.
  field->onEndEdit.AddListener([owner](const std::string&) {
    // Editing can end without Return, for instance by leaving the field, so the key is checked to
    // keep that from sending.
    if (owner->engine().input().GetKeyDown(Key::Return)) owner->SaveUser();
  });
  account._userEmail = field;
  // The field and the button are also kept as objects, next to the field's component, so that they
  // can be switched on and off whole.
  account._inputfield = &field->gameObject();
  account._applybutton = &send->gameObject();
}

void BuildLoggedIn(Engine& e, Node* p, UserConnection& account, UserProfile& profile) {
  // Lies over the same band as the entry controls, 290 to 430 down against 300 to 390, so only one
  // of the two can be shown legibly at a time.
  GameObject* group = UiBuilder::MakeGroup(e, "AccountLoggedIn", p, TopLeft({50, -290}, {1000, 140}));
  Label* saved = WrappedText(e, "AccountSaved", &group->transform(), {0, 0}, {1000, 60}, 34);
  saved->color = kNeonCyan;
  Label* address = WrappedText(e, "AccountAddress", &group->transform(), {0, -70}, {1000, 60}, 30);
  account._loggedInGroup = group;
  // The two lines go to different owners: the address to the connection, the saved notice to the
  // profile.
  account._registered = address;
  profile._saveInfo = saved;
}

}  // namespace

void BuildMenuAccount(Engine& e, Node* content, UIReferences&) {
  Image* window = UiBuilder::MakeImage(e, "AccountWindow", content,
                                       UiLayout::At({0.5f, 0.5f}, {0, 0}, {1100, 640}), "ui/popup", kWindowColor);
  // Added first and inset by 12, so the later children are drawn over it and the window's frame
  // stays visible. It takes no pointer, being only a background.
  Node* p = &window->transform();
  // An opaque inside, so that the page under the window does not show through.
  UiBuilder::MakeImage(e, "AccountBacking", p, UiLayout::Fill(12), "", kBacking)->raycastTarget = false;
  Label* title = UiBuilder::MakeLabel(e, "AccountTitle", p, TopLeft({0, -20}, {1100, 80}), "", 52);
  ShellTextBinder::Of(e).Bind(title, ShellTexts::kAccount, "Account");
  title->color = kNeonPink;
  Label* intro = WrappedText(e, "AccountIntro", p, {50, -110}, {1000, 160}, 32);

  auto* account = window->gameObject().AddComponent<UserConnection>();
  // Read once, at build time, so a later change of the settings does not reach this window.
  account->_baseUrl = ApplicationSettings::Current().accountBaseUrl;
  auto* profile = window->gameObject().AddComponent<UserProfile>();
  profile->_labInfo = intro;
  BuildEntry(e, p, *account);
  // Only valid after BuildEntry, which creates the field.
  profile->_emailText = account->_userEmail;
  BuildLoggedIn(e, p, *account, *profile);
  account->_info = WrappedText(e, "AccountInfo", p, {50, -420}, {1000, 60}, 32);

  // The window is only switched off, not destroyed, so the pointer in both listeners stays good
  // while the menu lives and the typed address survives closing.
  GameObject* windowObject = &window->gameObject();
  Button* close = UiBuilder::MakeButton(e, "CloseAccountButton", p, UiLayout::At({0.5f, 0.1f}, {0, 0}, {320, 90}),
                                        "ui/button", "Close");
  ShellTextBinder::Of(e).Bind(close->GetComponentInChildren<Label>(), ShellTexts::kClose, "Close");
  close->onClick.AddListener([windowObject] { windowObject->SetActive(false); });
  windowObject->SetActive(false);

  UiLayout bottomLeft{{0.0f, 0.0f}, {0.0f, 0.0f}, {165, 143}, {110, 70}, {0.0f, 0.0f}};  // beside the settings button
  // A child of the content, not of the window; inside the window it would be hidden along with it
  // and nothing could open it again.
  Button* open = UiBuilder::MakeButton(e, "AccountButton", content, bottomLeft, "ui/tab", "@");
  open->onClick.AddListener([windowObject] { windowObject->SetActive(true); });
}

}  // namespace sky
