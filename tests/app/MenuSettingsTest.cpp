/*
 * Checks the settings panel of the real menu scene from the controls to the saved file and back.
 * SettingsMenu loads the scene and reaches the controls by name, even while the panel is closed.
 * Some changes act at once through the sliders and toggles, while saved settings are applied one
 * second after the menu starts, so tests count frames of 1/60 s around that moment. Volumes,
 * quality and display values are process-wide, which is why the tests and the fixture reset them.
 * AppTestState has to exist before the fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "AppTestSupport.h"
#include "app/MainUI.h"
#include "app/SoundManager.h"
#include "app/UIReferences.h"
#include "app/scenes/MenuScene.h"
#include "core/GlobalSettings.h"
#include "core/SaveFiles.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/io/FileSystem.h"
#include "platform/io/PreferenceStore.h"
#include "platform/render/DisplaySettings.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"

namespace sky {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// The real menu scene, with its settings panel, its music player and a fresh data folder.
struct SettingsMenu {
  SettingsMenu() {
    UiSystem::SetScreenSize({1920, 1080});
    PreferenceStore::SetString("language", "EN");
    engine.RegisterScene(1, BuildMenuScene);
  }
  // Display and quality values are static and would otherwise carry over into the next test.
  ~SettingsMenu() {
    DisplaySettings::Reset();
    QualitySettings::Reload();
  }
  // Returns void because ASSERT_NE needs that. The menu object is looked up again on each load.
  void Load() {
    engine.LoadSceneNow(1);
    ui = engine.FindObjectOfType<MainUI>();
    ASSERT_NE(ui, nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kDt);
  }
  // Controls of the panel, also while it is closed (hidden).
  GameObject* Named(const char* name) {
    // Goes through all objects, hidden ones included, and keeps the first one with the name.
    GameObject* found = nullptr;
    engine.ForEachObject([&](GameObject& o) {
      if (!found && o.name() == name) found = &o;
    });
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  Toggle* toggle(const char* name) { return Named(name)->GetComponent<Toggle>(); }
  Slider* slider(const char* name) { return Named(name)->GetComponent<Slider>(); }
  std::string counterText() { return UIReferences::_instance->_fpsCounter->text(); }

  Engine engine;
  MainUI* ui = nullptr;
};

// Reads the settings back from the file, so the checks see what was really written and not what
// the menu holds in memory.
SaveSettings Stored() {
  SaveSettings s;
  EXPECT_EQ(SaveFiles::LoadSettingsFile(s), SaveFiles::LoadStatus::Loaded);
  return s;
}

TEST(MenuSettings, SavedSettingsComeBackOneSecondAfterTheMenuStarts) {
  test::AppTestState state;
  {
    SettingsMenu menu;
    menu.Load();
    menu.Frames(2);
    // The controls are changed while the panel is still closed. Opening it afterwards matters only
    // for the check that saving closes it.
    menu.toggle("Quality2")->SetIsOn(true);
    menu.toggle("PostProcessingToggle")->SetIsOn(false);
    menu.toggle("FpsToggle")->SetIsOn(false);
    menu.toggle("ScreenToggle")->SetIsOn(false);
    menu.slider("MusicSlider")->SetValue(0.8f);
    menu.slider("EffectsSlider")->SetValue(0.1f);
    menu.ui->OpenSettings();
    ASSERT_TRUE(menu.ui->_animFlag);
    menu.ui->SaveSettings();
    EXPECT_FALSE(menu.ui->_animFlag);  // saving closes the panel
  }
  SaveSettings saved = Stored();
  EXPECT_FALSE(saved._enablePPs);
  EXPECT_FALSE(saved._enableFPS);
  EXPECT_EQ(saved._QualityParam, 2);
  EXPECT_FLOAT_EQ(saved._SoundVol, 0.8f);
  EXPECT_FLOAT_EQ(saved._FXVol, 0.1f);
  EXPECT_FALSE(saved._screen);

  // A new start: the process-wide values are back to their defaults.
  GlobalSettings::ResetToDefaults();
  QualitySettings::SetQualityLevel(0);
  DisplaySettings::Reset();
  SettingsMenu menu;
  menu.Load();
  // 59 frames are just under one second, so the defaults must still hold. Frame 60 applies the
  // whole file at once.
  menu.Frames(59);
  EXPECT_TRUE(menu.toggle("PostProcessingToggle")->isOn());
  EXPECT_FLOAT_EQ(GlobalSettings::_SoundVolume, 0.3f);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  menu.Frames(1);
  EXPECT_FALSE(menu.toggle("PostProcessingToggle")->isOn());
  EXPECT_FALSE(menu.toggle("FpsToggle")->isOn());
  EXPECT_FALSE(menu.toggle("ScreenToggle")->isOn());
  EXPECT_TRUE(menu.toggle("Quality2")->isOn());
  // The quality toggles act as a group: turning on level 2 must leave level 0 off.
  EXPECT_FALSE(menu.toggle("Quality0")->isOn());
  EXPECT_FLOAT_EQ(menu.slider("MusicSlider")->value(), 0.8f);
  EXPECT_FLOAT_EQ(menu.slider("EffectsSlider")->value(), 0.1f);
  EXPECT_FALSE(GlobalSettings::_PPS);
  EXPECT_FALSE(GlobalSettings::_FPS);
  EXPECT_FALSE(GlobalSettings::_SleepScreen);
  EXPECT_EQ(GlobalSettings::_QualitySet, 2);
  EXPECT_FLOAT_EQ(GlobalSettings::_SoundVolume, 0.8f);
  EXPECT_FLOAT_EQ(GlobalSettings::_FXVolume, 0.1f);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  // The saved screen toggle is off, so the device's own sleep setting applies again.
  EXPECT_EQ(DisplaySettings::sleepTimeout, DisplaySettings::kSystemSetting);
  EXPECT_EQ(DisplaySettings::vSyncCount, 0);
  EXPECT_EQ(DisplaySettings::targetFrameRate, 120);
  // The counter ran from the toggle's scene state until the saved "off" was applied.
  menu.Frames(180);
  EXPECT_EQ(menu.counterText(), "");
}

TEST(MenuSettings, SavingAfterOnlyAVolumeChangeKeepsTheQualityInForce) {
  struct Case {
    bool withFile;  // a settings file with level 2, or none (the level in force is the default)
    // The -1 marks the case without a file, where the expected level is the one read into inForce
    // before the menu was built.
    int expected;
  } cases[] = {{true, 2}, {false, -1}};
  for (const Case& c : cases) {
    test::AppTestState state;
    // Brings back the default level, so inForce does not depend on the tests that ran before.
    QualitySettings::Reload();
    int inForce = QualitySettings::GetQualityLevel();
    if (c.withFile) {
      SaveSettings file;
      file._QualityParam = 2;
      // Different from the 0.9 set later, so the saved volume can be told apart from the one in
      // the file.
      file._SoundVol = 0.5f;
      file._FXVol = 0.5f;
      ASSERT_TRUE(SaveFiles::CreateSettingsFolders());
      ASSERT_TRUE(SaveFiles::SaveSettingsFile(file));
    }
    SettingsMenu menu;
    menu.Load();
    // One frame past the delayed apply. If the slider moved earlier, the file's 0.5 would
    // overwrite it and the level 2 would not be in force yet.
    menu.Frames(61);
    menu.slider("MusicSlider")->SetValue(0.9f);
    menu.ui->SaveSettings();
    SaveSettings saved = Stored();
    // The player touched only the volume, so the quality written must be the level in force and
    // not a fixed default.
    EXPECT_EQ(saved._QualityParam, c.expected >= 0 ? c.expected : inForce) << c.withFile;
    EXPECT_FLOAT_EQ(saved._SoundVol, 0.9f);
  }
}

TEST(MenuSettings, TheMusicSliderChangesThePlayingTrackAtOnce) {
  test::AppTestState state;
  SettingsMenu menu;
  menu.Load();
  menu.Frames(90);  // the first track starts after its 1 s gap
  SoundManager* music = menu.engine.FindObjectOfType<SoundManager>();
  ASSERT_NE(music, nullptr);
  ASSERT_TRUE(music->_as->isPlaying());
  EXPECT_FLOAT_EQ(music->_as->volume(), GlobalSettings::_SoundVolume);
  menu.slider("MusicSlider")->SetValue(0.75f);
  // The slider raises its event directly, so the source follows within the SetValue call.
  EXPECT_FLOAT_EQ(music->_as->volume(), 0.75f);  // no frame in between
  EXPECT_FLOAT_EQ(GlobalSettings::_SoundVolume, 0.75f);
  // The effects slider reaches the menu's own effect, the click sound.
  menu.slider("EffectsSlider")->SetValue(0.2f);
  EXPECT_FLOAT_EQ(menu.ui->_source->volume(), 0.2f);
  // The two volumes are separate: moving the effects slider must leave the music as it was.
  EXPECT_FLOAT_EQ(music->_as->volume(), 0.75f);

  // A disabled music player hears the slider no more.
  size_t before = MainUI::Reaction_sound.Count();
  // Disabling must unsubscribe, which the count shows directly and the unchanged volume confirms.
  music->SetEnabled(false);
  EXPECT_EQ(MainUI::Reaction_sound.Count(), before - 1);
  menu.slider("MusicSlider")->SetValue(0.1f);
  EXPECT_FLOAT_EQ(music->_as->volume(), 0.75f);
}

TEST(MenuSettings, CounterAndScreenTogglesActAtOnce) {
  test::AppTestState state;
  SettingsMenu menu;
  menu.Load();
  menu.Frames(2);
  // Frames of 1/60 s make the expected reading exactly 60.
  EXPECT_EQ(menu.counterText(), "FPS:60");  // the toggle starts on, and so does the read-out
  menu.toggle("FpsToggle")->SetIsOn(false);
  EXPECT_EQ(menu.counterText(), "");
  menu.Frames(150);
  EXPECT_EQ(menu.counterText(), "");  // and stays empty
  // Taken while the counter is off, so it is the base for the check after the toggling.
  int routines = menu.engine.activeRoutineCount();
  menu.toggle("FpsToggle")->SetIsOn(true);
  menu.toggle("FpsToggle")->SetIsOn(false);
  menu.toggle("FpsToggle")->SetIsOn(true);
  // Turning on a toggle that is already on must not start a second counter. The sequence on, off,
  // on, on therefore ends with one routine more than the base.
  menu.toggle("FpsToggle")->SetIsOn(true);
  EXPECT_EQ(menu.engine.activeRoutineCount(), routines + 1);  // at most one counter runs
  menu.Frames(1);
  EXPECT_EQ(menu.counterText(), "FPS:60");

  // The toggle starts on (the default), and the screen is kept awake from the start.
  EXPECT_EQ(DisplaySettings::sleepTimeout, DisplaySettings::kNeverSleep);
  // Switching off hands the sleep time back to the system setting and also updates the global
  // value that is saved later.
  menu.toggle("ScreenToggle")->SetIsOn(false);
  EXPECT_EQ(DisplaySettings::sleepTimeout, DisplaySettings::kSystemSetting);
  EXPECT_FALSE(GlobalSettings::_SleepScreen);
  menu.toggle("ScreenToggle")->SetIsOn(true);
  EXPECT_EQ(DisplaySettings::sleepTimeout, DisplaySettings::kNeverSleep);
}

TEST(MenuSettings, ADamagedSettingsFileChangesNothingAndStaysAsItWas) {
  test::AppTestState state;
  ASSERT_TRUE(SaveFiles::CreateSettingsFolders());
  const std::string path = SaveFiles::PathOf(SaveFiles::Kind::Settings);
  // Plain text in place of a record, so the load has to fail on its content and not for lack of a
  // file.
  ASSERT_TRUE(FileSystem::WriteFileAtomic(path, std::string("not a settings record")));
  SettingsMenu menu;
  menu.Load();
  // 90 frames go well past the one second mark at which valid settings would have been applied.
  menu.Frames(90);
  EXPECT_FALSE(menu.ui->IsInvoking("ApllySettings"));
  // 0.3 is the default volume, which shows that nothing from the broken file reached the global
  // values.
  EXPECT_FLOAT_EQ(GlobalSettings::_SoundVolume, 0.3f);
  // The menu must not replace the unreadable file with defaults by itself, so its text is compared
  // in full.
  EXPECT_EQ(*FileSystem::ReadTextFile(path), "not a settings record");
}

}  // namespace
}  // namespace sky
