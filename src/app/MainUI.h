#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/StaticCallback.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace sky {

class Animator;
class AudioSource;

// The main menu's settings component: the save folders it makes when the object is created,
// the settings panel (post-processing, frame-rate read-out, quality, music and effects
// volumes, screen kept awake) and its file "settings.cfg", the click sound of the menu's
// buttons and the start of the race.
//
// Every control takes effect the moment it changes: the camera's post-processing, the
// counter, the quality level, the music volume (through Reaction_sound), the effects volume
// and the screen-awake choice; the save button writes what is in force.
class MainUI : public Component {
 public:
  static constexpr int kRaceScene = 2;
  static constexpr float kApplyDelay = 1.0f;
  static constexpr int kTargetFrameRate = 120;
  static constexpr const char* kCounterRoutine = "FPSCounter";

  // Raised with the music slider's value (0..1).
  static inline StaticCallback<float> Reaction_sound;

  std::string path = "/gamesettings/";
  std::array<std::string, 6> _pathes = {"as", "vf", "gd", "df", "bs", "ev"};

  Animator* _anim = nullptr;
  bool _animFlag = false;
  AudioSource* _as = nullptr;  // not used
  // The quality level in force: the loaded one once the settings are applied, the chosen one
  // after a choice (the level saved with the settings).
  int _quality = 0;
  Ref<Toggle> _PpsOnOf;
  Ref<Toggle> _FPScounter;
  Ref<Toggle> _ScreenON;
  Ref<Slider> _volumeSound;
  Ref<Slider> _volumeFX;
  std::string _clip = "click";
  AudioSource* _source = nullptr;
  std::vector<Ref<Toggle>> _toggles;  // one per quality level, position = level
  std::vector<Ref<Toggle>> _frames;   // frame-rate choices: no behaviour
  ToggleGroup* _frameRates = nullptr;
  bool _FPS_Counter = false;          // the counter routine runs

  bool _DataPPS = false;
  bool _DataFPS = false;
  int _DataQuality = 0;
  float _DataVolume = 0.0f;
  float _DataFX = 0.0f;
  bool _DataScreenSleep = false;

  MainUI();

  void OnCreated() override;
  void OnStarted() override;

  void OpenSettings();
  void EnablePPS();
  void EnableFPS();
  void ChangeQuality(int param);
  void ChangeFrameRate(int param);
  void OnChangeSound();
  void OnChangeFX();
  void EnableScreen();
  void SaveSettings();
  void OnClick();
  void GoRace();

  void LoadSettings();
  void ApllySettings();

  // "FPS:" and the rate of the last frame, once a second.
  Routine FPSCounter();

 private:
  void StartCounter();
  void StopCounter();
  static void ApplyScreenSleep(bool keepAwake);
  static void ApplyPostProcessing(bool on);
};

}  // namespace sky
