/*
 * Checks the language-dependent side of the real menu scene: captions, button pictures, and what
 * appears when the texts cannot be loaded. Each test makes an AppTestState, stores a language
 * preference, and only then loads the scene, because the language is picked up during the load.
 * Results are read from the static UIReferences and StartingMainGlobal instances, or by object
 * name through UiSystem, as a driver would see them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "AppTestSupport.h"
#include "app/IMGLangiage.h"
#include "app/StartingMainGlobal.h"
#include "core/Translator.h"
#include "app/UIReferences.h"
#include "app/scenes/MenuScene.h"
#include "platform/engine/Engine.h"
#include "platform/io/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiSystem.h"

namespace sky {
namespace {

using test::AppTestState;

// Reads the expected texts from the languages file in the source tree, so a reworded caption needs
// no change in the tests.
std::vector<std::string> FileTexts(const char* language) {
  std::ifstream in(SKYWAY_SOURCE_DIR "/assets/languages.json");
  return nlohmann::json::parse(in)[language].get<std::vector<std::string>>();
}

struct Menu {
  Menu() {
    UiSystem::SetScreenSize({1920, 1080});
    engine.RegisterScene(1, BuildMenuScene);
  }
  void Load() { engine.LoadSceneNow(1); }
  // Queued presses and releases become visible in the interface only after a frame, so tests call
  // this between an action and its check.
  void Frame() { engine.RunFrame(1.0f / 60.0f); }
  Engine engine;
};

TEST(MenuScene, CaptionsShowTheTextsOfTheStoredLanguage) {
  for (const char* language : {"RU", "EN"}) {
    AppTestState state;
    PreferenceStore::SetString("language", language);
    Menu menu;
    menu.Load();
    std::vector<std::string> texts = FileTexts(language);
    UIReferences* r = UIReferences::_instance.get();
    ASSERT_NE(r, nullptr);
    struct Caption {
      // A pointer to the reference itself, so the loop can check that it is set before reading the
      // label behind it.
      Ref<Label>* label;
      // Position in the language's text list. A tab and the title of its panel can share one, as
      // index 9 does for _events and _PanelEvents, so reordering the list changes several captions
      // at once.
      size_t index;
    } captions[] = {
        {&r->_SettingsMain, 0}, {&r->_SettingsQuality, 1}, {&r->_SettingsAudio, 2}, {&r->_SettingsSound, 3},
        {&r->_SettingsFX, 4},   {&r->_SettingsScreen, 5},  {&r->_SettingsScreenInfo, 6}, {&r->_garage, 7},
        {&r->_shop, 8},         {&r->_events, 9},          {&r->_PanelEvents, 9},     {&r->_leaders, 10},
        {&r->_PanelLeaderboard, 10}, {&r->_stats, 11},     {&r->_PanelSatas, 11},     {&r->_ButtonUpgradeText, 12},
    };
    for (const Caption& c : captions) {
      // Stops here on an unset reference, since the next line would dereference it.
      ASSERT_TRUE(*c.label) << c.index;
      EXPECT_EQ((*c.label)->text(), texts[c.index]) << language << " " << c.index;
    }
    // The driver sees the captions by object name (the settings captions once the panel is
    // open); the upgrade button is on the garage page.
    UiSystem::PressOn(menu.engine, "SettingsButton");
    UiSystem::ReleaseOn(menu.engine, "SettingsButton");
    menu.Frame();
    menu.Frame();
    nlohmann::json named;
    UiSystem::DescribeNamed(menu.engine, named);
    EXPECT_EQ(named["GarageTab"]["text"], texts[7]);
    EXPECT_EQ(named["SettingsTitle"]["text"], texts[0]);
    // The page has to be switched and a frame run before the description is taken again, because
    // the upgrade button is not usable from the start page.
    ASSERT_TRUE(UiSystem::PressOn(menu.engine, "GarageTab"));
    UiSystem::ReleaseOn(menu.engine, "GarageTab");
    menu.Frame();
    UiSystem::DescribeNamed(menu.engine, named);
    EXPECT_EQ(named["UpgradeButton"]["usable"], true);
  }
}

// The text list is static and a load adds to its end without clearing it, so two loads give twice
// the size. Index 7 still finds the right caption because the second copy lies behind the first.
TEST(MenuScene, SecondLoadAppendsTheTextsAgainAndRegistersAgain) {
  AppTestState state;
  PreferenceStore::SetString("language", "RU");
  Menu menu;
  menu.Load();
  UIReferences* first = UIReferences::_instance.get();
  menu.Load();
  EXPECT_EQ(Translator::_translates.size(), 2 * FileTexts("RU").size());
  ASSERT_NE(UIReferences::_instance.get(), nullptr);
  // The old pointer is only compared and never dereferenced, as its object went away with the
  // first scene.
  EXPECT_NE(UIReferences::_instance.get(), first);
  EXPECT_EQ(UIReferences::_instance->_garage->text(), FileTexts("RU")[7]);
}

TEST(MenuScene, MissingLanguagesFileShowsTheReasonInsteadOfTheMenu) {
  AppTestState state;
  PreferenceStore::SetString("language", "EN");
  // The language preference is valid, so the absent file is the one reason for the load to fail.
  Assets::SetFolder(state.dataFolder());  // holds no languages.json
  Menu menu;
  menu.Load();
  menu.Frame();
  // The normal content must not be built at all, and the failure panel takes its place with the
  // file name in its text.
  EXPECT_EQ(menu.engine.Find("MenuContent"), nullptr);
  GameObject* panel = menu.engine.Find("LoadFailurePanel");
  ASSERT_NE(panel, nullptr);
  nlohmann::json named;
  UiSystem::DescribeNamed(menu.engine, named);
  std::string shown = named["LoadFailureText"]["text"];
  EXPECT_NE(shown.find("languages.json"), std::string::npos) << shown;
  EXPECT_FALSE(named.contains("GarageTab"));
  EXPECT_TRUE(Translator::_translates.empty());
}

TEST(MenuScene, HoveringTheBuyButtonShowsThePictureOfTheLanguage) {
  struct Case {
    const char* language;
    // "DE" gets the Russian picture: only "EN" selects the English one.
    const char* picture;
  } cases[] = {{"EN", "ui/btn_buy_hover_en"}, {"RU", "ui/btn_buy_hover_ru"}, {"DE", "ui/btn_buy_hover_ru"}};
  for (const Case& c : cases) {
    AppTestState state;
    PreferenceStore::SetString("language", c.language);
    Menu menu;
    menu.Load();
    GameObject* buyObject = UIReferences::_instance->_btnBuy.get();
    ASSERT_NE(buyObject, nullptr);
    Button* buy = buyObject->GetComponent<Button>();
    // Marker values that the hover must clear. Without them the empty checks below would pass even
    // if nothing had been touched.
    buy->pictureStates.pressedPicture = "old_pressed";
    buy->pictureStates.disabledPicture = "old_disabled";
    EXPECT_EQ(buy->pictureStates.highlightedPicture, "") << "nothing is done before the hover";
    ASSERT_TRUE(UiSystem::PressOn(menu.engine, "ShopTab"));  // the buy button is on the shop page
    UiSystem::ReleaseOn(menu.engine, "ShopTab");
    menu.Frame();

    // The press puts the pointer on the button, which also counts as the hover, and the picture is
    // set by the time the next frame has run.
    ASSERT_TRUE(UiSystem::PressOn(menu.engine, "BuyButton"));
    menu.Frame();
    EXPECT_EQ(buy->pictureStates.highlightedPicture, c.picture) << c.language;
    EXPECT_EQ(buy->pictureStates.pressedPicture, "");
    EXPECT_EQ(buy->pictureStates.disabledPicture, "");
    ASSERT_TRUE(UiSystem::ReleaseOn(menu.engine, "BuyButton"));
    menu.Frame();
  }
}

// The pictures that carry words follow the language at every position, the Buy and Select
// buttons included: a language other than "EN" shows the Russian ones.
TEST(MenuScene, ButtonsWithWordsWearThePicturesOfTheLanguage) {
  struct Case {
    const char* language;
    const char* suffix;
  } cases[] = {{"EN", "_en"}, {"RU", "_ru"}, {"DE", "_ru"}};
  // The order is the contract of LanguagePicture: position 0 is Buy, 1 its hover picture, 3
  // Select. Inserting a picture in the middle would shift those after it.
  const char* positions[] = {"ui/btn_buy", "ui/btn_buy_hover", "ui/btn_owned", "ui/btn_select", "ui/btn_selected"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    AppTestState state;
    PreferenceStore::SetString("language", c.language);
    Menu menu;
    menu.Load();
    StartingMainGlobal* global = StartingMainGlobal::_instance.get();
    ASSERT_NE(global, nullptr);
    for (size_t i = 0; i < std::size(positions); ++i) {
      EXPECT_EQ(global->LanguagePicture(i), std::string(positions[i]) + c.suffix) << i;
    }
    // The first index past the end, 5 for these five pictures, must give an empty name and not
    // read beyond the list.
    EXPECT_EQ(global->LanguagePicture(std::size(positions)), "") << "a position the list lacks";
    GameObject* buy = UIReferences::_instance->_btnBuy.get();
    GameObject* select = UIReferences::_instance->_btnSelect.get();
    ASSERT_TRUE(buy && select);
    // Checks the picture the button really wears after the load, not just the list it is chosen
    // from.
    EXPECT_EQ(buy->GetComponent<Image>()->picture, std::string("ui/btn_buy") + c.suffix);
    EXPECT_EQ(select->GetComponent<Image>()->picture, std::string("ui/btn_select") + c.suffix);
  }
}

}  // namespace
}  // namespace sky
