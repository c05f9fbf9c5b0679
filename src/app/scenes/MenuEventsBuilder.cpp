/*
 * Builds the events part of the main menu: the list of events and prizes, two advert buttons with
 * the buff countdown, keyboard shortcuts, and a section of the state dump. BuildMenuEvents creates
 * the objects and binds them to GameData and to the shared UI references. The events panel stays
 * inactive until EventsCaptions starts, sets the captions and switches it on. While the list is
 * shown, EventRowStack places its rows each frame according to what they display. GameData may
 * fail to load, in which case the menu is still built, with its data pointers left null.
 */
#include "app/scenes/MenuEventsBuilder.h"

#include "app/ApplicationSettings.h"
#include "app/DumpWriter.h"
#include "core/Translator.h"
#include "app/UIReferences.h"
#include "core/GameData.h"
#include "menu/events/AdsManager.h"
#include "menu/events/EventPrizes.h"
#include "menu/events/EventReference.h"
#include "menu/events/EventsPanel.h"
#include "menu/events/LoadSOGP.h"
#include "menu/events/StartMainMenu.h"
#include "menu/events/TimerLink.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/UiBuilder.h"

namespace sky {
namespace {

// Texts of this part (assets/languages.json).
constexpr int kNoEventText = 80;
// These numbers are positions in Translator::_translates, so they have to follow the order of the
// language file.
constexpr int kClaimText = 81;
constexpr int kMoneyAdvertText = 82;
constexpr int kBuffAdvertText = 83;

constexpr float kEventRowHeight = 190.0f;
constexpr float kPrizeRowHeight = 60.0f;
constexpr float kRowGap = 6.0f;

const Color kRowColor{0.08f, 0.05f, 0.20f, 0.9f};
const Color kNeonCyan{0.0f, 0.95f, 1.0f, 1.0f};
const Color kNeonPink{1.0f, 0.2f, 0.75f, 1.0f};

// Measures from the parent's upper left corner with y negative downwards, like the positions used
// throughout this part.
UiLayout TopLeft(Vec2 position, Vec2 size) { return {{0.0f, 1.0f}, {0.0f, 1.0f}, position, size, {0.0f, 1.0f}}; }

Label* LeftLabel(Engine& e, const char* name, Node* parent, Vec2 position, Vec2 size, int fontSize) {
  Label* label = UiBuilder::MakeLabel(e, name, parent, TopLeft(position, size), {}, fontSize);
  label->alignment = TextAlignment::MiddleLeft;
  return label;
}

// One row of the list: the event with its tasks, or a prize (the panel hides
// what a prize row does not use).
GameObject* BuildEventRow(Engine& e) {
  // Built without a parent, since it is the prefab of the events panel. The anchors span the
  // parent's width along its top edge, so a size of 0 in x means full width and only the height is
  // fixed.
  Image* back = UiBuilder::MakeImage(e, "EventRow", nullptr,
                                     {{0.0f, 1.0f}, {1.0f, 1.0f}, {0, 0}, {0, kEventRowHeight}, {0.5f, 1.0f}},
                                     "ui/panel", kRowColor);
  Node* p = &back->transform();
  auto* row = back->gameObject().AddComponent<EventReference>();
  row->_icon = UiBuilder::MakeImage(e, "Icon", p, TopLeft({12, -10}, {70, 70}), "ui/icon_energy");
  row->_icon->raycastTarget = false;
  row->_inform = LeftLabel(e, "Title", p, {96, -6}, {520, 44}, 30);
  for (int i = 0; i < 3; ++i) {
    // Task lines start at 54, 98 and 142 down; the last, 40 high, ends at 182 and just fits the
    // row height of 190.
    const float y = -54.0f - 44.0f * static_cast<float>(i);
    // The caption, bar and percentage lists grow together, so one index means the same task in all
    // three.
    row->_infosE.push_back(LeftLabel(e, "TaskCaption", p, {96, y}, {430, 40}, 24));
    Slider* bar = UiBuilder::MakeSlider(e, "TaskBar", p, TopLeft({540, y - 10}, {230, 20}), 0.0f, 1.0f, 0.0f);
    // A read-out, not a control: it takes no pointer but keeps the lit look.
    bar->targetGraphic->raycastTarget = false;
    // Without its handle the slider looks like a plain progress bar.
    if (bar->handleRect) bar->handleRect->gameObject().SetActive(false);
    row->_perecent.push_back(bar);
    Label* percent = LeftLabel(e, "TaskPercent", p, {786, y}, {100, 40}, 24);
    row->_percentage.push_back(percent);
  }
  GameObject* holder = UiBuilder::MakeGroup(e, "RewardHolder", p, TopLeft({620, -4}, {270, 48}));
  // The translated caption is used only if index 81 exists, that is with at least 82 texts loaded;
  // otherwise the English word stands in. The text is read when the row is built, not updated
  // later.
  Button* reward = UiBuilder::MakeButton(e, "RewardButton", &holder->transform(), UiLayout::Fill(), "ui/button",
                                         Translator::_translates.size() > kClaimText
                                             ? std::string_view(Translator::_translates[kClaimText])
                                             : std::string_view("Claim"));
  if (Label* caption = reward->GetComponentInChildren<Label>()) {
    caption->fontSize = 24;
    row->_buttonTextReward = caption;
  }
  // Holds the surrounding group rather than the button itself, which is why MenuEventsKeys looks
  // for the Button among its children.
  row->_button = holder;
  return &back->gameObject();
}

// A prize row is one line: a smaller picture, the title, and the car's name at the right.
void FitPrizeRow(EventReference& row) {
  if (row._icon) {
    if (auto* rect = row._icon->GetComponent<UiRect>()) {
      // The picture spans 7 to 53 down, which centres it in the prize row of 60.
      rect->anchoredPosition = {14.0f, -7.0f};
      rect->sizeDelta = {46.0f, 46.0f};
    }
  }
  // A prize has no tasks, so the first task caption is free to carry the car's name. It is moved
  // to the right end, from 520 to 880 across.
  if (!row._infosE.empty() && row._infosE[0]) {
    Label& name = *row._infosE[0];
    name.alignment = TextAlignment::MiddleRight;
    if (auto* rect = name.GetComponent<UiRect>()) {
      rect->anchoredPosition = {520.0f, -8.0f};
      rect->sizeDelta = {360.0f, 44.0f};
    }
  }
}

// Stacks the rows of the list from the top, each as tall as what it shows.
class EventRowStack : public Component {
 public:
  // Runs late in the frame, so that rows filled, shown or hidden earlier in the same frame are
  // already placed correctly when drawn.
  void OnLateFrame() override {
    float y = 0.0f;
    for (Node* child : transform().children()) {
      GameObject& row = child->gameObject();
      // Hidden rows take no space, so the ones below them close up.
      if (!row.activeSelf()) continue;
      auto* rect = row.GetComponent<UiRect>();
      auto* ref = row.GetComponent<EventReference>();
      if (!rect || !ref) continue;
      // The first task bar tells the two kinds apart: if it is missing or switched off, the row is
      // a prize.
      bool hasBars = !ref->_perecent.empty() && ref->_perecent[0] && ref->_perecent[0]->gameObject().activeSelf();
      const float height = hasBars ? kEventRowHeight : kPrizeRowHeight;
      rect->sizeDelta = {0.0f, height};
      // Sets fixed values rather than adding to them, so repeating it every frame changes nothing
      // further.
      if (!hasBars) FitPrizeRow(*ref);
      rect->anchoredPosition = {0.0f, -y};
      // An event row followed by two prize rows gives tops at 0, 196 and 262: 190 + 6, then 60 + 6
      // more.
      y += height + kRowGap;
    }
  }
};

// The buttons of this part on keys: 1 the buff advert, 2 the money advert,
// Return the prize when it can be claimed.
class MenuEventsKeys : public Component {
 public:
  Ref<Button> buff;
  Ref<Button> money;
  Ref<EventsPanel> panel;
  ObjectRef popups[2];  // while one is open, its keys are its own

  void OnFrame() override {
    for (const ObjectRef& popup : popups) {
      // Leaves before any key is read, so a Return that confirms a popup does not also claim a
      // prize underneath.
      if (popup && popup->activeInHierarchy()) return;
    }
    const Input& in = engine().input();
    if (in.GetKeyDown(Key::Alpha1)) Press(buff.get());
    if (in.GetKeyDown(Key::Alpha2)) Press(money.get());
    // Only the first row is considered, so Return does nothing for prizes further down the list.
    // An empty list is ruled out before front() is called, which would be undefined on it.
    if (in.GetKeyDown(Key::Return) && panel && !panel->rows().empty()) {
      EventReference* row = panel->rows().front();
      if (row && row->_button) Press(row->_button->GetComponentInChildren<Button>());
    }
  }

 private:
  // Takes the same path as a click, and a disabled button ignores its key just as it ignores the
  // pointer. A null button is accepted, so callers need not check what they found.
  static void Press(Button* b) {
    if (b && b->IsInteractable()) b->onClick.Invoke();
  }
};

// Captions from the texts, once they are loaded (the language loader starts first).
// The events panel opens once the texts are there, as a tab opening it would.
class EventsCaptions : public Component {
 public:
  Ref<Label> money, buff, noEvent;
  ObjectRef panel;
  void OnStarted() override {
    Set(money, kMoneyAdvertText);
    Set(buff, kBuffAdvertText);
    Set(noEvent, kNoEventText);
    // Comes after the captions, so the panel finds the placeholder text already set when it opens.
    if (panel) panel->SetActive(true);
  }

 private:
  static void Set(Ref<Label>& label, int index) {
    // A text that is not loaded leaves the label as it was built. The size check must stay ahead
    // of the index, since the list can be shorter than expected.
    if (label && Translator::_translates.size() > static_cast<size_t>(index)) {
      label->SetText(Translator::_translates[static_cast<size_t>(index)]);
    }
  }
};

// Turns a failed load into null, so the menu can still come up without its data. Callers have to
// check the result before using it.
GameData* SharedData() {
  try {
    return &GameData::Instance();
  } catch (const std::exception&) {
    return nullptr;  // the reason is in the log
  }
}

Button* AdvertButton(Engine& e, const char* name, Node* parent, Vec2 position, Vec2 size) {
  // Starts with a blank caption; EventsCaptions puts in the translated text once it starts.
  Button* b = UiBuilder::MakeButton(e, name, parent, TopLeft(position, size), "ui/button", " ");
  if (Label* caption = b->GetComponentInChildren<Label>()) caption->fontSize = 22;
  return b;
}

template <class Item>
nlohmann::json PrizeFlags(const std::vector<Item>& items) {
  nlohmann::json out = nlohmann::json::array();
  for (const Item& item : items) {
    // Lists only items that are given through events; those obtained in other ways would say
    // nothing about prizes.
    if (item._methodGive != Item::MethodGive::_events) continue;
    out.push_back({{"_eventId", item._eventId}, {"_CarIdentifier", item._CarIdentifier}, {"_skinId", item._skinId},
                   {"_isRecieved", item._isRecieved}, {"_isActive", item._isActive}, {"_isDressed", item._isDressed}});
  }
  return out;
}

// The dump's "events" section: the events and their prizes, the advert counters and the buff.
void DumpEvents(Engine& e, nlohmann::json& out) {
  nlohmann::json j;
  if (GameData* data = SharedData()) {
    j["IsActive"] = data->eventsDataBase.IsActive;
    for (const EventBase& ev : data->eventsDataBase._bdEventBase) {
      // The array comes into being with the first push, so with no events the key is absent from
      // the dump. The "skins" and "decals" arrays, by contrast, are written even when empty.
      j["events"].push_back({{"_id", ev._id}, {"IsActive", ev.IsActive}});
    }
    j["skins"] = PrizeFlags(data->textureBase._bdSkinsBase);
    j["decals"] = PrizeFlags(data->textureBase._bdDecalBase);
    for (const ListMusic& m : data->musicBase._listMusic) {
      j["music"].push_back({{"_ID", m._ID}, {"_EventID", m._EventID}, {"_isRecieved", m._isRecieved}});
    }
  }
  if (AdsManager* ads = e.FindObjectOfType<AdsManager>()) {
    j["ads"] = {{"count", ads->count},
                {"currentDate", ads->currentDate},
                {"GetCurrentData", ads->GetCurrentData},
                {"failedTimeRequests", ads->failedTimeRequests()}};
  }
  // The countdown object may not exist, and the key is then left out.
  if (StartMainMenu* buff = StartMainMenu::instane.get()) j["buffTimer"] = buff->timer;
  if (EventsPanel* panel = e.FindObjectOfType<EventsPanel>()) {
    // Set explicitly, so that a panel without rows shows as an empty list and can be told from a
    // missing panel.
    j["rows"] = nlohmann::json::array();
    for (EventReference* row : panel->rows()) {
      if (row && row->_inform) j["rows"].push_back(row->_inform->text());
    }
  }
  out["events"] = j;
}

}  // namespace

// The countdown component is created in either case; the label and its TimerLink are added only
// when there is a canvas to hold them.
void BuildBuffCountdown(Engine& e, Node* canvas) {
  e.CreateObject("StartMainMenu")->AddComponent<StartMainMenu>();
  if (!canvas) return;
  Label* label = UiBuilder::MakeLabel(e, "BuffTimerStartup", canvas,
                                      {{0.0f, 0.0f}, {0.0f, 0.0f}, {40, 40}, {300, 60}, {0.0f, 0.0f}}, {}, 32);
  label->color = kNeonPink;
  label->alignment = TextAlignment::MiddleLeft;
  auto* link = label->gameObject().AddComponent<TimerLink>();
  link->_LinkText = label;
}

void BuildMenuEvents(Engine& e, Node* content, UIReferences& refs) {
  // The section is registered as a function, so the values are read when a dump is taken, not now.
  DumpWriter::AddSection("events", DumpEvents);
  GameData* data = SharedData();
  // Done before the panel is given these bases, so the list starts from prizes that are already
  // marked as claimed.
  if (data) RestoreClaimedPrizes(data->textureBase, data->musicBase);
  // Runs that start in the menu get their countdown object here.
  BuildBuffCountdown(e, nullptr);

  Node* list = refs._ListEvents.get();
  // The controls sit beside the list in its parent, or directly in the content if the references
  // name no list.
  Node* panelNode = list ? list->parent() : content;

  auto* labels = e.CreateObject("LoadSOGP", content)->AddComponent<LoadSOGP>();
  // Stays null when the data did not load, as do the other pointers taken from it below.
  labels->_sogp = data ? &data->player : nullptr;
  labels->_textM = refs._textM;
  labels->_textRT = refs._textRT;

  // The advert buttons share the panel's title line.
  Button* money = AdvertButton(e, "MoneyAdvertButton", panelNode, {290, -16}, {290, 74});
  // Starts 15 to the right of the money button, which ends at 290 + 290 = 580, and runs to 955.
  Button* buff = AdvertButton(e, "BuffAdvertButton", panelNode, {595, -16}, {360, 74});
  if (auto* caption = buff->GetComponentInChildren<Label>()) {
    if (auto* rect = caption->GetComponent<UiRect>()) {
      // The caption keeps the left part; the countdown sits at the right.
      rect->anchorMin = {0.0f, 0.0f};
      rect->anchorMax = {1.0f, 1.0f};
      rect->anchoredPosition = {-50.0f, 0.0f};
      // Stretched anchors make this relative to the button: 360 - 120 leaves 240, and the shift of
      // 50 puts the caption between 10 and 250 if its pivot is centred. The countdown begins at
      // 847 - 595 = 252, so the two do not overlap.
      rect->sizeDelta = {-120.0f, 0.0f};
    }
  }
  // Over the button's right end, not inside it: an unusable button dims its children,
  // and the countdown is what matters while the button waits.
  Label* countdown = UiBuilder::MakeLabel(e, "BuffTimer", panelNode, TopLeft({847, -33}, {96, 40}), {}, 28);
  countdown->color = kNeonPink;
  countdown->alignment = TextAlignment::MiddleRight;
  // The label lies on top of the button, so it must let the pointer through or it would block
  // clicks on that end.
  countdown->raycastTarget = false;
  // Uses StartMainMenu's own constant, so the label's tag cannot drift from the one that class
  // declares.
  countdown->gameObject().SetTag(StartMainMenu::kTimerTag);

  auto* ads = e.CreateObject("AdsManager", content)->AddComponent<AdsManager>();
  ads->_AdID = ApplicationSettings::Current().advertUnitId;
  ads->_worldTimeUrl = ApplicationSettings::Current().worldTimeBaseUrl;
  ads->_buttonADS = buff;
  ads->_buttonGetMoney = money;
  ads->_sogp = data ? &data->player : nullptr;
  ads->_textM = refs._textM;
  // The argument tells the two rewards apart, 0 for the buff and 1 for the money, so it has to
  // match the button it is attached to.
  buff->onClick.AddListener([ads] { ads->UserChoseToWatchAd(0); });
  money->onClick.AddListener([ads] { ads->UserChoseToWatchAd(1); });

  // The list: rows stacked under the title line, or the placeholder.
  Node* listParent = list ? list : panelNode;
  // Fills the parent except for 60 at the top, kept for the title line: the height shrinks by 60
  // and the centre moves down by 30, so the lower edge stays where it was.
  GameObject* scroll = UiBuilder::MakeGroup(e, "EventsScroll", listParent,
                                            {{0.0f, 0.0f}, {1.0f, 1.0f}, {0, -30}, {0, -60}, {0.5f, 0.5f}});
  GameObject* rows = UiBuilder::MakeGroup(e, "EventRows", &scroll->transform(), UiLayout::Fill());
  rows->AddComponent<EventRowStack>();
  Label* placeholder = UiBuilder::MakeLabel(e, "EventsPlaceholder", listParent, UiLayout::Fill(60), {}, 34);
  placeholder->color = kNeonCyan;
  // Hidden at first; it shares the list's area, so showing it together with the rows would put one
  // over the other.
  placeholder->gameObject().SetActive(false);

  GameObject* panelObject = e.CreateObject("EventsPanelLogic", panelNode);
  // Switched off before the component is added, so the panel cannot become active with its fields
  // still unbound. EventsCaptions switches it on later.
  panelObject->SetActive(false);
  auto* panel = panelObject->AddComponent<EventsPanel>();
  // Rows go under the object that carries EventRowStack, which places only its direct children.
  panel->_parent = &rows->transform();
  panel->_prefab = Template{"EventRow", BuildEventRow};
  if (data) {
    panel->_carBase = &data->carBase;
    panel->_buyedCars = &data->buyedCars;
    panel->_textureBase = &data->textureBase;
    panel->_EventsBase = &data->eventsDataBase;
    panel->_MusicBase = &data->musicBase;
    panel->_musicStudio = &data->musicStudio;
    panel->_sogp = &data->player;
  }
  panel->_panelScroll = scroll;
  panel->_panelZaglushka = &placeholder->gameObject();
  // Points at the shared list instead of copying it, so texts loaded after this call are seen too.
  panel->_texts = &Translator::_translates;

  auto* keys = e.CreateObject("MenuEventsKeys", content)->AddComponent<MenuEventsKeys>();
  keys->buff = buff;
  keys->money = money;
  keys->panel = panel;
  // These two slots are what MenuEventsKeys checks each frame; an unset one is skipped there.
  keys->popups[0] = refs._popupWindow;
  keys->popups[1] = refs._popupWindow2;

  auto* captions = e.CreateObject("EventsCaptions", content)->AddComponent<EventsCaptions>();
  captions->money = money->GetComponentInChildren<Label>();
  captions->buff = buff->GetComponentInChildren<Label>();
  captions->noEvent = placeholder;
  // The object rather than the component, because it is the object that has to be activated.
  captions->panel = panelObject;
}

}  // namespace sky
