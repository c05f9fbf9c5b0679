/*
 * Assembles the whole menu scene in a fixed order. The language loader comes first, then the
 * canvas with one content node, and under it the tabs, panels and pop-ups, whose labels are
 * recorded in UIReferences. The garage, flow, events and shell builders then work on that content
 * and those references. The failure panel is the exception: it hangs on the canvas itself, beside
 * the content.
 */
#include "app/scenes/MenuScene.h"

#include "app/IMGLangiage.h"
#include "app/ShellBackKey.h"
#include "app/StartingMainGlobal.h"
#include "app/TranslatorUI.h"
#include "app/UIReferences.h"
#include "app/scenes/MenuEventsBuilder.h"
#include "app/scenes/MenuGarage.h"
#include "app/scenes/MenuShellBuilders.h"
#include "app/scenes/StartupScene.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"

namespace sky {
namespace {

// The menu is laid out on the 1920 x 1080 reference canvas.
const Color kPanelColor{0.03f, 0.02f, 0.10f, 0.85f};
const Color kNeonCyan{0.0f, 0.95f, 1.0f, 1.0f};
const Color kNeonPink{1.0f, 0.2f, 0.75f, 1.0f};

UiLayout TopLeft(Vec2 position, Vec2 size) {
  return {{0.0f, 1.0f}, {0.0f, 1.0f}, position, size, {0.0f, 1.0f}};
}

UiLayout TopRight(Vec2 position, Vec2 size) {
  return {{1.0f, 1.0f}, {1.0f, 1.0f}, position, size, {1.0f, 1.0f}};
}

// The label starts empty and is reached later through the UIReferences field it is assigned to.
// Position counts from the parent's top left corner, so y is negative going down.
Label* Caption(Engine& e, const char* name, Node* parent, Vec2 position, Vec2 size, int fontSize = 34) {
  Label* label = UiBuilder::MakeLabel(e, name, parent, TopLeft(position, size), {}, fontSize);
  label->alignment = TextAlignment::MiddleLeft;
  return label;
}

StartingMainGlobal* BuildLanguageLoader(Engine& e) {
  // First object of the scene: its start loads the texts before anyone reads them.
  auto* global = e.CreateObject("StartingMainGlobal")->AddComponent<StartingMainGlobal>();
  // Positions: buy (not owned), buy (highlighted), owned, select, selected.
  global->_lngIMG._RU = {"ui/btn_buy_ru", "ui/btn_buy_hover_ru", "ui/btn_owned_ru", "ui/btn_select_ru",
                         "ui/btn_selected_ru"};
  global->_lngIMG._EN = {"ui/btn_buy_en", "ui/btn_buy_hover_en", "ui/btn_owned_en", "ui/btn_select_en",
                         "ui/btn_selected_en"};
  // The buttons below wear the pictures of the language from the start, so it is settled now
  // (the same choice the loader's creation makes: the stored one, or the system's, stored).
  StartingMainGlobal::ChooseLanguage();
  return global;
}

void BuildTabs(Engine& e, Node* content, UIReferences& r) {
  Image* bar = UiBuilder::MakeImage(e, "TabBar", content, TopLeft({0, 0}, {1920, 120}), "ui/tab_bar", kPanelColor);
  Node* parent = &bar->transform();
  // Pointers to the reference fields, paired by position with the names below: entry 1 puts the
  // label of ShopTab into r._shop. The names are also what BuildMenuGarage searches for, so a
  // renamed tab would get no click handling there.
  Ref<Label>* captions[] = {&r._garage, &r._shop, &r._events, &r._leaders, &r._stats};
  const char* names[] = {"GarageTab", "ShopTab", "EventsTab", "LeadersTab", "StatsTab"};
  for (int i = 0; i < 5; ++i) {
    // Tabs are 240 wide and 260 apart. The fifth covers 1080 to 1320, just short of the money
    // label, which starts at 1330; a sixth would run into it.
    Button* tab = UiBuilder::MakeButton(e, names[i], parent, TopLeft({40.0f + 260.0f * i, -20}, {240, 80}), "ui/tab");
    *captions[i] = tab->GetComponentInChildren<Label>();
  }
  Label* money = UiBuilder::MakeLabel(e, "Money", parent, TopRight({-320, -20}, {270, 80}), "CM: 0", 36);
  money->color = kNeonCyan;
  r._textM = money;
  Label* rating = UiBuilder::MakeLabel(e, "Rating", parent, TopRight({-20, -20}, {280, 80}), "0", 36);
  rating->color = kNeonPink;
  r._textRT = rating;
}

void BuildSettingsPanel(Engine& e, Node* content, UIReferences& r) {
  // Covers x from 40 to 860, which leaves it clear of the events panel starting at 900.
  Image* panel = UiBuilder::MakeImage(e, "SettingsPanel", content, TopLeft({40, -150}, {820, 780}), "ui/panel",
                                      kPanelColor);
  Node* p = &panel->transform();
  r._SettingsMain = Caption(e, "SettingsTitle", p, {30, -20}, {760, 80}, 48);
  r._SettingsQuality = Caption(e, "QualityCaption", p, {30, -120}, {760, 60});
  r._SettingsAudio = Caption(e, "AudioCaption", p, {30, -260}, {760, 60});
  r._SettingsSound = Caption(e, "MusicCaption", p, {30, -340}, {760, 60});
  r._SettingsFX = Caption(e, "EffectsCaption", p, {30, -440}, {760, 60});
  r._SettingsScreen = Caption(e, "ScreenCaption", p, {30, -560}, {760, 60});
  r._SettingsScreenInfo = Caption(e, "ScreenInfo", p, {30, -630}, {760, 120}, 28);
}

void BuildPanels(Engine& e, Node* content, UIReferences& r) {
  Image* events = UiBuilder::MakeImage(e, "EventsPanel", content, TopLeft({900, -150}, {980, 560}), "ui/panel",
                                       kPanelColor);
  r._PanelEvents = Caption(e, "EventsPanelTitle", &events->transform(), {30, -20}, {920, 80}, 48);
  // A bare group inset by 40 on all sides, to which event entries can be added without touching
  // the title.
  r._ListEvents = &UiBuilder::MakeGroup(e, "ListEvents", &events->transform(), UiLayout::Fill(40))->transform();

  // The leaderboard, stats and events panels share one rectangle, so these two are built hidden
  // and the events panel is the one that shows at first.
  Image* leaders = UiBuilder::MakeImage(e, "LeaderboardPanel", content, TopLeft({900, -150}, {980, 560}),
                                        "ui/panel", kPanelColor);
  r._PanelLeaderboard = Caption(e, "LeaderboardPanelTitle", &leaders->transform(), {30, -20}, {920, 80}, 48);
  leaders->gameObject().SetActive(false);

  Image* stats = UiBuilder::MakeImage(e, "StatsPanel", content, TopLeft({900, -150}, {980, 560}), "ui/panel",
                                      kPanelColor);
  r._PanelSatas = Caption(e, "StatsPanelTitle", &stats->transform(), {30, -20}, {920, 80}, 48);
  stats->gameObject().SetActive(false);
}

// The garage's and the shop's panels are built by BuildMenuGarage.
void BuildFpsCounter(Engine& e, Node* content, UIReferences& r) {
  // Measured from the top of the 1080 high canvas, so -960 puts it between 120 and 60 units above
  // the bottom edge.
  r._fpsCounter = UiBuilder::MakeLabel(e, "FpsCounter", content, TopRight({-40, -960}, {260, 60}), {}, 28);
}

GameObject* BuildPopup(Engine& e, const char* name, Node* content) {
  Image* window = UiBuilder::MakeImage(e, name, content, UiLayout::At({0.5f, 0.5f}, {0, 0}, {900, 480}),
                                       "ui/popup", kPanelColor);
  Node* p = &window->transform();
  // The text label is the first child, the confirm button follows.
  UiBuilder::MakeLabel(e, "Message", p, UiLayout::At({0.5f, 0.65f}, {0, 0}, {820, 220}), {}, 36);
  UiBuilder::MakeButton(e, "Confirm", p, UiLayout::At({0.5f, 0.18f}, {0, 0}, {320, 90}), "ui/button", "OK");
  // Hidden last, once its children exist. Code that searches it before it is opened has to include
  // inactive objects.
  window->gameObject().SetActive(false);
  return &window->gameObject();
}

void BuildFailurePanel(Engine& e, Node* canvas, StartingMainGlobal& global) {
  // Opaque black over the full canvas, so nothing of the menu shows through while it is up.
  Image* panel = UiBuilder::MakeImage(e, "LoadFailurePanel", canvas, UiLayout::Fill(), "", Color{0, 0, 0, 1});
  Label* text = UiBuilder::MakeLabel(e, "LoadFailureText", &panel->transform(), UiLayout::Fill(160), {}, 40);
  text->color = kNeonPink;
  panel->gameObject().SetActive(false);
  // The loader holds both objects, so it can show the failure without searching the scene.
  global._failurePanel = &panel->gameObject();
  global._failureText = text;
}

}  // namespace

void BuildMenuScene(Engine& e) {
  StartingMainGlobal* global = BuildLanguageLoader(e);
  e.CreateObject("EventSystem")->AddComponent<UiSystem>();

  GameObject* canvas = UiBuilder::MakeCanvas(e, "MenuCanvas");
  GameObject* content = UiBuilder::MakeGroup(e, "MenuContent", &canvas->transform(), UiLayout::Fill());
  // Gives the loader a single node through which the whole menu can be hidden or shown.
  global->_menuContent = content;
  Node* c = &content->transform();

  // Created before the builders below, because each of them writes its labels into it or reads
  // from it.
  auto* refs = e.CreateObject("UIReferences", c)->AddComponent<UIReferences>();
  e.CreateObject("TranslatorUI", c)->AddComponent<TranslatorUI>();
  // Created before the panels, so it is drawn behind them. It covers the whole screen and is taken
  // out of hit testing, so it does not catch touches.
  UiBuilder::MakeImage(e, "Background", c, UiLayout::Fill(), "ui/menu_background")->raycastTarget = false;
  BuildTabs(e, c, *refs);
  BuildSettingsPanel(e, c, *refs);
  BuildPanels(e, c, *refs);
  BuildFpsCounter(e, c, *refs);
  // Both pop-ups must be set before BuildMenuGarage, which passes them to its controllers and adds
  // their cancel buttons. Left empty, they would be skipped there and stay unlinked.
  refs->_popupWindow = BuildPopup(e, "PopupWindow", c);
  refs->_popupWindow2 = BuildPopup(e, "PopupWindow2", c);
  // Before the garage's keys: the shell's windows lie over the pages and take Escape first.
  e.CreateObject("ShellBackKey", c)->AddComponent<ShellBackKey>();
  // Finds the background, tab bar, settings, events, leaderboard and stats panels by name, so it
  // has to follow the builders that create them.
  BuildMenuGarage(e, c, *global, *refs);
  // A child of the canvas, so hiding the content leaves it visible; added after the content, it is
  // drawn over it.
  BuildFailurePanel(e, &canvas->transform(), *global);
  BuildMenuFlow(e, c, *refs);
  BuildMenuEvents(e, c, *refs);
  BuildMenuShell(e, c, *refs);
}

}  // namespace sky
