/*
 * Drives the start of the main menu through its language choice and its loading of the interface
 * texts. A choice goes from the stored preference or the locale variables into GlobalSettings and
 * back to PreferenceStore; a load then appends the texts of that language to the shared Translator
 * list. Since these stores are static, each test begins with a fresh AppTestState, and preferences
 * and the assets folder have to be set before LoaderScene loads its scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "AppTestSupport.h"
#include "app/StartingMainGlobal.h"
#include "core/Translator.h"
#include "app/UIReferences.h"
#include "core/GlobalSettings.h"
#include "platform/engine/Engine.h"
#include "platform/io/PreferenceStore.h"

namespace sky {
namespace {

using test::AppTestState;
using test::ScopedLocale;

TEST(LanguageChoice, StoredValueOrSystemLanguageDecides) {
  struct Case {
    const char* stored;  // nullptr: first start
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expect;
  } cases[] = {
      {nullptr, nullptr, nullptr, "uk_UA.UTF-8", "RU"},
      {nullptr, "be_BY.UTF-8", nullptr, "en_US.UTF-8", "RU"},
      {nullptr, nullptr, nullptr, "ru_RU.UTF-8", "RU"},
      {nullptr, nullptr, "ru_RU", "en_US", "RU"},   // LC_MESSAGES before LANG
      {nullptr, "", "", "ru", "RU"},                  // empty variables do not count
      {nullptr, "en_US.UTF-8", nullptr, "ru_RU", "EN"},  // LC_ALL before everything
      {nullptr, nullptr, nullptr, "de_DE.UTF-8", "EN"},
      {nullptr, nullptr, nullptr, "C", "EN"},
      {nullptr, nullptr, nullptr, nullptr, "EN"},
      {"EN", nullptr, nullptr, "ru_RU.UTF-8", "EN"},
      {"RU", nullptr, nullptr, "en_US.UTF-8", "RU"},
  };
  // Each row needs its own state because the call under test stores its result. If "RU" from the
  // first five rows survived, the LC_ALL row with en_US would find a stored value and never look
  // at the locale.
  for (const Case& c : cases) {
    AppTestState state;
    ScopedLocale locale(c.lcAll, c.lcMessages, c.lang);
    // A null entry leaves the key unwritten, which is what makes the row a first start.
    if (c.stored) PreferenceStore::SetString("language", c.stored);
    StartingMainGlobal::ChooseLanguage();
    EXPECT_EQ(GlobalSettings::_language, c.expect) << (c.lang ? c.lang : "-");
    EXPECT_EQ(PreferenceStore::GetString("language"), c.expect) << "the choice is stored";
  }
}

TEST(LanguageChoice, FirstChoiceStaysWhenTheSystemLanguageChanges) {
  AppTestState state;
  ScopedLocale locale(nullptr, nullptr, "uk_UA.UTF-8");
  StartingMainGlobal::ChooseLanguage();
  ASSERT_EQ(GlobalSettings::_language, "RU");
  // On a first start an English locale gives "EN", as the table above shows, so "RU" at the end
  // can only come from the preference stored by the first call. The reset drops the value in
  // memory, so the second call has to find it again.
  locale.Set(nullptr, nullptr, "en_GB.UTF-8");
  GlobalSettings::ResetToDefaults();
  StartingMainGlobal::ChooseLanguage();
  EXPECT_EQ(GlobalSettings::_language, "RU");
}

// A scene with just the loader, to see what it loads.
struct LoaderScene {
  // The builder runs on each LoadSceneNow(1), not at registration, and it captures this, so the
  // struct must stay where it was built. A later load does not update first, so read through it
  // before loading the scene again.
  explicit LoaderScene(int loaders = 1) {
    engine.RegisterScene(1, [this, loaders](Engine& e) {
      for (int i = 0; i < loaders; ++i) {
        GameObject* o = e.CreateObject("Loader" + std::to_string(i));
        auto* g = o->AddComponent<StartingMainGlobal>();
        g->_menuContent = e.CreateObject("Content");
        if (!first) first = g;
      }
    });
  }
  Engine engine;
  StartingMainGlobal* first = nullptr;
};

// Reads the shipped file without the loader, to have an independent expectation. A language that
// is not in the file becomes a null entry, and its conversion to a vector throws, so the calling
// test fails instead of comparing with an empty list.
std::vector<std::string> FileTexts(const char* language) {
  std::ifstream in(SKYWAY_SOURCE_DIR "/assets/languages.json");
  nlohmann::json j = nlohmann::json::parse(in);
  return j[language].get<std::vector<std::string>>();
}

TEST(LoadingTexts, ChosenLanguageIsAppendedOnEveryMenuLoad) {
  for (const char* language : {"RU", "EN"}) {
    AppTestState state;
    PreferenceStore::SetString("language", language);
    LoaderScene scene;
    scene.engine.LoadSceneNow(1);
    std::vector<std::string> expected = FileTexts(language);
    ASSERT_GE(expected.size(), Language::kTextCount);
    EXPECT_EQ(Translator::_translates, expected) << language;
    // This is a reference into the component and not a copy of the texts, so it is used only
    // before the second load.
    const Language& copy = scene.first->_lngIMG;
    EXPECT_EQ(std::string(language) == "RU" ? copy.RU : copy.EN, expected);
    EXPECT_TRUE((std::string(language) == "RU" ? copy.EN : copy.RU).empty());
    EXPECT_FALSE(scene.first->json.empty());
    // lng holds the RU list even when EN was chosen, while _lngIMG above has only the chosen
    // language filled.
    EXPECT_EQ(scene.first->lng.RU, FileTexts("RU"));

    // The menu again: the list grows and the first entries keep their indices.
    scene.engine.LoadSceneNow(1);
    ASSERT_EQ(Translator::_translates.size(), 2 * expected.size());
    // With n texts in the file the list now has 2n entries, and indices 0 to n-1 must still give
    // the same texts, because callers look texts up by index.
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Translator::Text(i), expected[i]);
  }
}

// Both loaders are built in one scene and the first one stays the instance. A duplicate that also
// loaded would leave twice the expected number of texts.
TEST(LoadingTexts, SecondLoaderInASceneDestroysItsOwnObject) {
  AppTestState state;
  LoaderScene scene(2);
  scene.engine.LoadSceneNow(1);
  scene.engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(StartingMainGlobal::_instance.get(), scene.first);
  EXPECT_EQ(scene.engine.Find("Loader1"), nullptr);
  EXPECT_NE(scene.engine.Find("Loader0"), nullptr);
  EXPECT_EQ(Translator::_translates.size(), FileTexts("EN").size()) << "the duplicate loads nothing";
}

// UIReferences follows the same rule as the loader. It is checked without a scene, by adding the
// two components directly and running one frame.
TEST(LoadingTexts, SecondRegisterDestroysItsOwnObject) {
  AppTestState state;
  Engine engine;
  UIReferences* first = engine.CreateObject("A")->AddComponent<UIReferences>();
  engine.CreateObject("B")->AddComponent<UIReferences>();
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(UIReferences::_instance.get(), first);
  EXPECT_EQ(engine.Find("B"), nullptr);
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Texts(3) gives ["t0","t1","t2"], so entry i can be recognised by its number. The dump has no
// spaces, and the number case below relies on that: substr(1) drops just the opening bracket.
std::string Texts(int count) {
  nlohmann::json a = nlohmann::json::array();
  for (int i = 0; i < count; ++i) a.push_back("t" + std::to_string(i));
  return a.dump();
}

// Each content breaks one rule, and the message must say which. The number case becomes
// [1,"t0",...,"t25"], which has 27 entries and so passes the length rule, leaving only the type of
// entry 0 to refuse. No language is stored here, yet faults in either list must stop the load, so
// both lists are checked whichever one is chosen.
TEST(LoadingTexts, MissingOrDamagedFileStopsTheMenuWithAMessage) {
  struct Case {
    const char* what;
    std::optional<std::string> content;  // nullopt: no file
    const char* mentions;
  } cases[] = {
      {"missing", std::nullopt, "No such file"},
      {"not JSON", std::string("{\"RU\": [\"a\""), "not valid JSON"},
      {"an array", std::string("[]"), "not a JSON object"},
      {"no EN", "{\"RU\": " + Texts(26) + "}", "\"EN\" is missing"},
      {"short EN", "{\"RU\": " + Texts(26) + ", \"EN\": " + Texts(25) + "}", "25 texts, 26 are needed"},
      {"RU not a list", "{\"RU\": \"x\", \"EN\": " + Texts(26) + "}", "\"RU\" is not an array"},
      {"a number among the texts", "{\"RU\": " + Texts(26) + ", \"EN\": [1," + Texts(26).substr(1) + "}",
       "entry 0 is not a text"},
      {"empty", std::string(""), "not valid JSON"},
  };
  for (const Case& c : cases) {
    AppTestState state;
    std::string assets = state.dataFolder() + "/package/assets";
    // The folder is made for the missing case as well, so that only the file itself is absent.
    std::filesystem::create_directories(assets);
    Assets::SetFolder(assets);
    if (c.content) WriteFile(assets + "/languages.json", *c.content);

    LoaderScene scene;
    Engine& e = scene.engine;
    e.LoadSceneNow(1);
    e.RunFrame(1.0f / 60.0f);
    StartingMainGlobal* g = scene.first;
    EXPECT_TRUE(g->loadFailed()) << c.what;
    EXPECT_NE(g->loadError().find("languages.json"), std::string::npos) << c.what << ": " << g->loadError();
    EXPECT_NE(g->loadError().find(c.mentions), std::string::npos) << c.what << ": " << g->loadError();
    // A refused file must not leave part of its texts in the shared list.
    EXPECT_TRUE(Translator::_translates.empty()) << c.what;
    EXPECT_EQ(e.Find("Content"), nullptr) << c.what << ": the menu content is stopped";
  }
}

TEST(LoadingTexts, ValidFileOutsideTheSourceTreeIsReadThroughThePackageLocation) {
  AppTestState state;
  std::string assets = state.dataFolder() + "/package/assets";
  std::filesystem::create_directories(assets);
  Assets::SetFolder(assets);
  // The two lists differ in length on purpose: 27 entries can only be the RU list. It also shows
  // that 26 is a minimum, since the extra text "t26" is kept at index 26.
  WriteFile(assets + "/languages.json", "{\"RU\": " + Texts(27) + ", \"EN\": " + Texts(26) + "}");
  PreferenceStore::SetString("language", "RU");
  LoaderScene scene;
  scene.engine.LoadSceneNow(1);
  EXPECT_FALSE(scene.first->loadFailed()) << scene.first->loadError();
  EXPECT_EQ(Translator::_translates.size(), 27u);  // every text of the file, in order
  EXPECT_EQ(Translator::Text(26), "t26");
}

}  // namespace
}  // namespace sky
