/*
 * Builds the menu's settings panel around the node that already holds its title label, then
 * completes the rest of the menu shell. BuildMenuShell runs the settings, statistics and account
 * builders in turn and afterwards ties the keyboard focus, the back key and the drawing order to
 * what they made. Toggles and sliders start from the current GlobalSettings or QualitySettings
 * values, are stored in MainUI fields and report changes back to MainUI. Showing and hiding the
 * panel is left to a PanelSwitch, which shares an Animator with MainUI. Captions bound through
 * ShellTextBinder carry an English fallback.
 */
#include <string>

#include "app/KeyboardFocus.h"
#include "app/MainButtons.h"
#include "app/MainUI.h"
#include "app/PanelSwitch.h"
#include "app/ShellBackKey.h"
#include "app/ShellTextBinder.h"
#include "app/ShellTexts.h"
#include "app/UIReferences.h"
#include "app/scenes/MenuShellBuilders.h"
#include "core/GlobalSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/render/Animator.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/UiBuilder.h"

namespace sky {
namespace {

// Laid out on the 1920 x 1080 reference canvas, inside the 820 x 780 settings panel.
const Color kHintColor{0.6f, 0.85f, 1.0f, 1.0f};

// Anchors and pivot all sit at the top-left corner, so position is the offset between the parent's
// corner and the control's own, and y is negative downwards: {30, -150} means 30 to the right and
// 150 down.
UiLayout TopLeft(Vec2 position, Vec2 size) { return {{0.0f, 1.0f}, {0.0f, 1.0f}, position, size, {0.0f, 1.0f}}; }
// The same from the bottom-left corner, where positive y goes up: {40, 143} starts 143 above the
// parent's lower edge.
UiLayout BottomLeft(Vec2 position, Vec2 size) { return {{0.0f, 0.0f}, {0.0f, 0.0f}, position, size, {0.0f, 0.0f}}; }

// Moves a label that already exists. A null label, or one without a UiRect, is skipped, so callers
// can pass references that were not filled.
void Place(Label* label, Vec2 position, Vec2 size) {
  if (!label) return;
  if (UiRect* rect = label->GetComponent<UiRect>()) TopLeft(position, size).ApplyTo(*rect);
}

Label* Caption(Engine& e, const char* name, Node* parent, Vec2 position, Vec2 size, std::string_view text,
               int fontSize) {
  Label* label = UiBuilder::MakeLabel(e, name, parent, TopLeft(position, size), text, fontSize);
  label->alignment = TextAlignment::MiddleLeft;
  return label;
}

// Makes one toggle per quality level, at most four, stepping 260 to the right: x = 30, 290, 550
// for the first three. A box of 50 and a caption of 180 use 230 of each step.
void BuildQualityToggles(Engine& e, Node* panel, MainUI& ui) {
  auto* group = e.CreateObject("QualityGroup", panel)->AddComponent<ToggleGroup>();
  int current = QualitySettings::GetQualityLevel();
  std::vector<std::string> names = QualitySettings::names();
  for (size_t i = 0; i < names.size() && i < 4; ++i) {
    Toggle* t = UiBuilder::MakeToggle(e, "Quality" + std::to_string(i), panel,
                                      TopLeft({30.0f + 260.0f * static_cast<float>(i), -150}, {50, 50}),
                                      static_cast<int>(i) == current, names[i]);
    if (Label* text = t->GetComponentInChildren<Label>()) {
      if (UiRect* r = text->GetComponent<UiRect>()) r->sizeDelta = {180.0f, 50.0f};
      ShellTextBinder::Of(e).Bind(text, ShellTexts::kQualityNames, names[i].c_str(), static_cast<int>(i));
    }
    // The group is joined before the listener is added, so nothing the group does to the toggle
    // here can reach ChangeQuality.
    t->SetGroup(group);
    // Copied for the listener, because i has moved on by the time a toggle is clicked. The
    // listener holds plain pointers, so the MainUI must outlive the toggles.
    int level = static_cast<int>(i);
    MainUI* owner = &ui;
    t->onValueChanged.AddListener([owner, level](bool on) {
      // The listener receives off changes too; acting on them would set the level that is being
      // left.
      if (on) owner->ChangeQuality(level);
    });
    // Added in level order: if the list was empty on entry, the index in _toggles is the quality
    // level.
    ui._toggles.push_back(t);
  }
}

// Returns the toggle without a listener, which the caller adds after the starting state is set.
// The caption is widened to 300: with the box of 50 that makes 350, inside the 370 between the two
// switches at x = 30 and x = 400.
Toggle* SwitchRow(Engine& e, const char* name, Node* panel, Vec2 position, bool on, size_t text,
                  const char* fallback) {
  Toggle* t = UiBuilder::MakeToggle(e, name, panel, TopLeft(position, {50, 50}), on, fallback);
  if (Label* caption = t->GetComponentInChildren<Label>()) {
    if (UiRect* r = caption->GetComponent<UiRect>()) r->sizeDelta = {300.0f, 50.0f};
    caption->fontSize = 28;
    ShellTextBinder::Of(e).Bind(caption, text, fallback);
  }
  return t;
}

// The listeners drop the new value, since the MainUI methods take no argument; the toggles are
// stored in its fields, where their state can be read.
void BuildSwitches(Engine& e, Node* panel, MainUI& ui) {
  MainUI* owner = &ui;
  Toggle* pps = SwitchRow(e, "PostProcessingToggle", panel, {30, -222}, GlobalSettings::_PPS,
                          ShellTexts::kPostProcessing, "Post-processing");
  pps->onValueChanged.AddListener([owner](bool) { owner->EnablePPS(); });
  ui._PpsOnOf = pps;
  Toggle* fps = SwitchRow(e, "FpsToggle", panel, {400, -222}, GlobalSettings::_FPS, ShellTexts::kFpsCounter,
                          "Frame-rate counter");
  fps->onValueChanged.AddListener([owner](bool) { owner->EnableFPS(); });
  ui._FPScounter = fps;
  // Made without a caption: its text is _SettingsScreenInfo, which PlaceCaptions puts at x = 100,
  // 20 past the right edge of this box.
  Toggle* screen = UiBuilder::MakeToggle(e, "ScreenToggle", panel, TopLeft({30, -535}, {50, 50}),
                                         GlobalSettings::_SleepScreen);
  screen->onValueChanged.AddListener([owner](bool) { owner->EnableScreen(); });
  ui._ScreenON = screen;
}

// Both sliders run from 0 to 1 and get their stored volume at creation, before a listener is
// attached, so opening the menu does not count as a change. Their captions end at x = 30 + 390 =
// 420, 10 short of the sliders.
void BuildSliders(Engine& e, Node* panel, MainUI& ui) {
  MainUI* owner = &ui;
  Slider* music = UiBuilder::MakeSlider(e, "MusicSlider", panel, TopLeft({430, -355}, {360, 40}), 0.0f, 1.0f,
                                        GlobalSettings::_SoundVolume);
  music->onValueChanged.AddListener([owner](float) { owner->OnChangeSound(); });
  ui._volumeSound = music;
  Slider* effects = UiBuilder::MakeSlider(e, "EffectsSlider", panel, TopLeft({430, -420}, {360, 40}), 0.0f, 1.0f,
                                          GlobalSettings::_FXVolume);
  effects->onValueChanged.AddListener([owner](float) { owner->OnChangeFX(); });
  ui._volumeFX = effects;
}

void BuildPanelButtons(Engine& e, Node* panel, MainUI& ui, MainButtons* buttons) {
  MainUI* owner = &ui;
  Button* save = UiBuilder::MakeButton(e, "SaveSettingsButton", panel, TopLeft({30, -620}, {360, 80}), "ui/button",
                                       "Save");
  ShellTextBinder::Of(e).Bind(save->GetComponentInChildren<Label>(), ShellTexts::kSave, "Save");
  save->onClick.AddListener([owner] { owner->SaveSettings(); });
  Button* store = UiBuilder::MakeButton(e, "StorePageButton", panel, TopLeft({420, -620}, {370, 80}), "ui/button",
                                        "Store page");
  ShellTextBinder::Of(e).Bind(store->GetComponentInChildren<Label>(), ShellTexts::kStorePage, "Store page");
  // buttons is null when the scene has no MainButtons; the store button is still shown, but a
  // click on it then does nothing.
  store->onClick.AddListener([buttons] {
    if (buttons) buttons->OpenGamePM();
  });
  Button* close = UiBuilder::MakeButton(e, "CloseSettingsButton", panel, TopLeft({720, -20}, {70, 70}), "ui/button",
                                        "\u2715");
  // The button that opens the panel, made in BuildMenuSettings, calls the same OpenSettings, so
  // both directions go through one method.
  close->onClick.AddListener([owner] { owner->OpenSettings(); });
  Label* hint = Caption(e, "SettingsHint", panel, {30, -712}, {760, 50}, "", 24);
  ShellTextBinder::Of(e).Bind(hint, ShellTexts::kSettingsHint, "Tab moves, Enter presses, Left/Right move a slider");
  hint->color = kHintColor;
}

// The captions the interface texts fill, moved beside their controls.
void PlaceCaptions(UIReferences& r) {
  // The title ends at x = 30 + 680 = 710, just before the close button at 720.
  Place(r._SettingsMain.get(), {30, -15}, {680, 70});
  Place(r._SettingsQuality.get(), {30, -95}, {760, 45});
  Place(r._SettingsAudio.get(), {30, -290}, {760, 45});
  Place(r._SettingsSound.get(), {30, -350}, {390, 50});
  Place(r._SettingsFX.get(), {30, -415}, {390, 50});
  for (Label* l : {r._SettingsSound.get(), r._SettingsFX.get()}) {
    if (l) l->fontSize = 30;
  }
  Place(r._SettingsScreen.get(), {30, -480}, {760, 45});
  Place(r._SettingsScreenInfo.get(), {100, -530}, {690, 60});
  if (Label* info = r._SettingsScreenInfo.get()) info->fontSize = 26;
}

}  // namespace

void BuildMenuSettings(Engine& e, Node* content, UIReferences& refs) {
  MainUI* ui = e.FindObjectOfType<MainUI>();
  Label* title = refs._SettingsMain.get();
  // Without a MainUI or a title label nothing is built. The panel is taken to be the title's
  // parent, so the title must hang from it directly.
  if (!ui || !title) return;
  Node* panel = title->transform().parent();
  GameObject& panelObject = panel->gameObject();

  auto* anim = panelObject.AddComponent<Animator>();
  // MainUI and the PanelSwitch below hold this same animator, which is their only link here.
  ui->_anim = anim;
  ui->_source = ui->gameObject().AddComponent<AudioSource>();
  ui->_source->SetVolume(GlobalSettings::_FXVolume);
  // The panel shows while the animator's "GetSettings" is on; it starts closed.
  auto* follow = e.CreateObject("SettingsPanelSwitch", content)->AddComponent<PanelSwitch>();
  // The switch sits on its own object under content, so its activity does not depend on the panel
  // it shows and hides.
  follow->_anim = anim;
  follow->_parameter = "GetSettings";
  follow->_panel = &panelObject;

  PlaceCaptions(refs);
  // The read-out sits in the gap under the tab bar, clear of every control.
  if (Label* fps = refs._fpsCounter.get()) {
    if (UiRect* r = fps->GetComponent<UiRect>()) {
      // Anchored and pivoted at the top-right corner: the read-out ends 40 in from the right edge
      // and spans 120 to 150 below the top.
      UiLayout{{1.0f, 1.0f}, {1.0f, 1.0f}, {-40, -120}, {240, 30}, {1.0f, 1.0f}}.ApplyTo(*r);
    }
    fps->fontSize = 24;
    fps->alignment = TextAlignment::MiddleRight;
  }
  BuildQualityToggles(e, panel, *ui);
  BuildSwitches(e, panel, *ui);
  BuildSliders(e, panel, *ui);
  BuildPanelButtons(e, panel, *ui, e.FindObjectOfType<MainButtons>());

  // The open panel lies over every page of the menu: it goes after them in drawing order.
  panel->SetParent(nullptr, false);
  // Detaching first and attaching again appends the panel after the children content already has.
  // The settings button is created afterwards and so comes later still.
  panel->SetParent(content, false);
  // Bottom left, in the band between the pages' panels and the buttons under them (the shop's
  // Back, the race button); the open panel has its own close button.
  Button* open = UiBuilder::MakeButton(e, "SettingsButton", content, BottomLeft({40, 143}, {110, 70}), "ui/tab",
                                       "\u2699");
  MainUI* owner = ui;
  open->onClick.AddListener([owner] { owner->OpenSettings(); });
  follow->_openers.push_back(&open->gameObject());
}

// The builders have to run first: the lookups after them search by type and by name for objects
// that must already exist. A part that is not found is skipped and the rest is still linked.
void BuildMenuShell(Engine& e, Node* content, UIReferences& refs) {
  BuildMenuSettings(e, content, refs);
  BuildMenuStats(e, content, refs);
  BuildMenuAccount(e, content, refs);
  if (auto* follow = e.FindObjectOfType<PanelSwitch>()) {
    if (GameObject* account = e.Find("AccountButton")) follow->_openers.push_back(account);
  }
  e.CreateObject("KeyboardFocus", content)->AddComponent<KeyboardFocus>();
  ShellBackKey* back = e.FindObjectOfType<ShellBackKey>();
  // A back key already in the scene is reused, so building the shell does not add a second one.
  if (!back) back = e.CreateObject("ShellBackKey", content)->AddComponent<ShellBackKey>();
  for (const char* name : {"RunResultsWindow", "AccountWindow"}) {
    GameObject* window = nullptr;
    e.ForEachObject([&](GameObject& o) {
      // The walk goes on after a match, so the test on window keeps the first object with that
      // name.
      if (!window && o.name() == name) window = &o;
    });
    if (window) back->_windows.push_back(window);
  }
  back->_settings = e.FindObjectOfType<MainUI>();
  // The loading picture stays the last thing drawn: it covers these parts too while it shows.
  GameObject* loading = nullptr;
  e.ForEachObject([&](GameObject& o) {
    // Only a direct child of content counts. The picture is moved after the walk has ended, so the
    // hierarchy does not change while it is being visited.
    if (!loading && o.name() == "LoadingPicture" && o.transform().parent() == content) loading = &o;
  });
  if (loading) {
    loading->transform().SetParent(nullptr, false);
    loading->transform().SetParent(content, false);
  }
}

}  // namespace sky
