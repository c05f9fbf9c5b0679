/*
 * Keeps three things in step: the settings controls, the values in GlobalSettings and the engine's
 * own state. At start the controls' scene state is applied first; then the file is read into the
 * _Data fields, and ApllySettings spreads those over all three after a delay. From then on the
 * handlers called by the controls carry single changes across, and SaveSettings collects the
 * values for the file. References to controls may be empty, so the helpers above the class methods
 * supply a fallback.
 */
#include "app/MainUI.h"

#include <cmath>
#include <cstdio>

#include "app/UIReferences.h"
#include "core/GlobalSettings.h"
#include "core/SaveFiles.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/io/FileSystem.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/DisplaySettings.h"
#include "platform/render/QualitySettings.h"

namespace sky {
namespace {

// Sets the toggle without notifying, so showing a loaded value does not run the handler for a
// player's change.
void SetToggle(const Ref<Toggle>& toggle, bool on) {
  if (Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(on);
}

void SetSlider(const Ref<Slider>& slider, float value) {
  if (Slider* s = slider.get()) s->SetValueWithoutNotify(value);
}

// With no toggle the fallback is returned. Callers that pass the current global value therefore
// leave that setting as it is.
bool IsOn(const Ref<Toggle>& toggle, bool otherwise) {
  Toggle* t = toggle.get();
  return t ? t->isOn() : otherwise;
}

// Empty when either the shared references or the label itself is absent, so callers must check the
// result.
Label* CounterLabel() {
  UIReferences* refs = UIReferences::_instance.get();
  return refs ? refs->_fpsCounter.get() : nullptr;
}

float ValueOf(const Ref<Slider>& slider, float otherwise) {
  Slider* s = slider.get();
  return s ? s->value() : otherwise;
}

}  // namespace

// LoadSettings invokes the operation by this exact name, so the two spellings must stay equal.
MainUI::MainUI() { RegisterOperation("ApllySettings", [this] { ApllySettings(); }); }

void MainUI::OnCreated() {
  // The parts are joined as they stand, so path must bring its own slashes: the first folder is
  // the data folder followed by "/gamesettings/as".
  for (const std::string& name : _pathes) FileSystem::EnsureFolder(FileSystem::DataFolder() + path + name);
}

void MainUI::OnStarted() {
  DisplaySettings::vSyncCount = 0;
  DisplaySettings::targetFrameRate = kTargetFrameRate;
  // Starts from the level in force, so saving before any choice or load writes that level.
  _quality = QualitySettings::GetQualityLevel();
  // The toggles show the settings in force; the read-out and the screen must agree with them
  // from the start, before any settings file is applied.
  if (IsOn(_FPScounter, false)) StartCounter();
  ApplyScreenSleep(IsOn(_ScreenON, GlobalSettings::_SleepScreen));
  LoadSettings();
}

void MainUI::OpenSettings() {
  if (!_anim) Log::Line("Аниматор не загружен");
  // The flag flips even without an animator; each call means the opposite of the one before.
  _animFlag = !_animFlag;
  if (_anim) _anim->SetBool("GetSettings", _animFlag);
}

void MainUI::EnablePPS() {
  GlobalSettings::_PPS = IsOn(_PpsOnOf, GlobalSettings::_PPS);
  ApplyPostProcessing(GlobalSettings::_PPS);
}

// Unlike the other switches, a missing toggle counts as off here and stops the counter.
void MainUI::EnableFPS() {
  if (IsOn(_FPScounter, false)) {
    GlobalSettings::_FPS = true;
    StartCounter();
  } else {
    GlobalSettings::_FPS = false;
    StopCounter();
  }
}

void MainUI::ChangeQuality(int param) {
  QualitySettings::SetQualityLevel(param, true);
  GlobalSettings::_QualitySet = param;
  _quality = param;
}

void MainUI::ChangeFrameRate(int) {}

void MainUI::OnChangeSound() {
  // Without a slider the stored volume is used and raised again unchanged.
  float volume = ValueOf(_volumeSound, GlobalSettings::_SoundVolume);
  GlobalSettings::_SoundVolume = volume;  // the race's music starts at the volume heard here
  Reaction_sound.Raise(volume);
}

void MainUI::OnChangeFX() {
  // The effects of this scene are the click sound; the race's effects read the value when
  // they start.
  GlobalSettings::_FXVolume = ValueOf(_volumeFX, GlobalSettings::_FXVolume);
  if (_source) _source->SetVolume(GlobalSettings::_FXVolume);
}

void MainUI::EnableScreen() {
  GlobalSettings::_SleepScreen = IsOn(_ScreenON, GlobalSettings::_SleepScreen);
  ApplyScreenSleep(GlobalSettings::_SleepScreen);
}

void MainUI::SaveSettings() {
  // The qualifier is needed because inside this class the plain name means the method, not the
  // record type.
  sky::SaveSettings record;
  record._enablePPs = IsOn(_PpsOnOf, GlobalSettings::_PPS);
  record._enableFPS = IsOn(_FPScounter, GlobalSettings::_FPS);
  // Quality comes from the tracked level because it is spread over several toggles and no single
  // control holds it.
  record._QualityParam = _quality;
  record._SoundVol = ValueOf(_volumeSound, GlobalSettings::_SoundVolume);
  record._FXVol = ValueOf(_volumeFX, GlobalSettings::_FXVolume);
  record._screen = IsOn(_ScreenON, GlobalSettings::_SleepScreen);
  SaveFiles::SaveSettingsFile(record);
  // This flips the panel rather than closing it, so saving from the open panel shuts it.
  OpenSettings();
}

void MainUI::OnClick() {
  if (_source) _source->PlayOneShot(_clip);
}

void MainUI::GoRace() { engine().LoadScene(kRaceScene); }

void MainUI::LoadSettings() {
  sky::SaveSettings record;
  // Without a loaded record nothing is scheduled, and the state set up by OnStarted stays in
  // force.
  if (SaveFiles::LoadSettingsFile(record) != SaveFiles::LoadStatus::Loaded) return;  // a failure is logged
  _DataPPS = record._enablePPs;
  _DataFPS = record._enableFPS;
  _DataQuality = record._QualityParam;
  _DataVolume = record._SoundVol;
  _DataFX = record._FXVol;
  _DataScreenSleep = record._screen;
  // The loaded values wait in the _Data fields until the delayed call reads them.
  Invoke("ApllySettings", kApplyDelay);
}

void MainUI::ApllySettings() {
  // Position equals level, so with 3 toggles level 2 marks the third. A level outside the list
  // marks none, which keeps a bad number in the file from indexing past the end.
  if (_DataQuality >= 0 && static_cast<size_t>(_DataQuality) < _toggles.size()) {
    if (Toggle* t = _toggles[static_cast<size_t>(_DataQuality)].get()) t->SetIsOnWithoutNotify(true);
  }
  QualitySettings::SetQualityLevel(_DataQuality, true);
  // A level the platform refused leaves the one in force; that is the one to save.
  _quality = QualitySettings::GetQualityLevel();

  SetToggle(_ScreenON, _DataScreenSleep);
  SetToggle(_PpsOnOf, _DataPPS);
  SetToggle(_FPScounter, _DataFPS);
  SetSlider(_volumeSound, _DataVolume);
  SetSlider(_volumeFX, _DataFX);

  GlobalSettings::_PPS = _DataPPS;
  GlobalSettings::_FPS = _DataFPS;
  GlobalSettings::_QualitySet = _DataQuality;
  GlobalSettings::_SoundVolume = _DataVolume;
  GlobalSettings::_FXVolume = _DataFX;
  GlobalSettings::_SleepScreen = _DataScreenSleep;

  ApplyScreenSleep(_DataScreenSleep);
  // The counter may already run from the toggle's scene state.
  if (_DataFPS) {
    StartCounter();
  } else {
    // Stopping also blanks the label, which matters if the scene's toggle had started the counter
    // before the file said off.
    StopCounter();
  }
  ApplyPostProcessing(_DataPPS);
  // The music already playing takes the loaded volume, as a slider move would give it.
  Reaction_sound.Raise(_DataVolume);
  if (_source) _source->SetVolume(_DataFX);
}

// Runs until StopCounter ends it by name. The label is looked up on each pass, so the loop carries
// on while there is none and writes again once one exists.
Routine MainUI::FPSCounter() {
  char text[32];
  co_await NextFrame{};  // a frame to measure
  while (true) {
    float dt = engine().time().unscaledDeltaTime;
    if (Label* label = CounterLabel()) {
      // A frame of 0.0167 s gives 59.9, shown as 60. A duration of zero shows 0 instead of
      // dividing by it.
      std::snprintf(text, sizeof text, "FPS:%.0f", dt > 0.0f ? std::round(1.0f / dt) : 0.0f);
      label->SetText(text);
    }
    co_await WaitSeconds{1.0f};
  }
}

void MainUI::StartCounter() {
  // EnableFPS, OnStarted and ApllySettings can each ask for the counter, so a second request must
  // not start another routine.
  if (_FPS_Counter) return;  // at most one runs
  _FPS_Counter = true;
  StartRoutine(FPSCounter(), kCounterRoutine);
}

void MainUI::StopCounter() {
  StopRoutine(kCounterRoutine);
  // Clearing the flag lets StartCounter run again; the empty text removes the last reading, which
  // would otherwise stay on screen.
  _FPS_Counter = false;
  if (Label* label = CounterLabel()) label->SetText("");
}

void MainUI::ApplyScreenSleep(bool keepAwake) {
  DisplaySettings::sleepTimeout = keepAwake ? DisplaySettings::kNeverSleep : DisplaySettings::kSystemSetting;
}

void MainUI::ApplyPostProcessing(bool on) {
  // With no main camera the switch has no effect here; the choice itself is kept by the callers in
  // GlobalSettings.
  if (Camera* camera = Camera::main()) camera->postProcessing = on;
}

}  // namespace sky
