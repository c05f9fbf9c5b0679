/*
 * Builds the music player for the menu or the race, and adds engine and gun sound to a player car.
 * Both music builders go through one helper and differ only in parent and main flag. The car's gun
 * child must exist before the car is decorated.
 */
#include "app/scenes/SoundBuilders.h"

#include <exception>

#include "app/CarSoundEffects.h"
#include "app/GunSoundFX.h"
#include "app/SoundManager.h"
#include "core/GameData.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"

namespace sky {
namespace {

constexpr const char* kEngineHum = "engine_hum";
constexpr const char* kGunSoundObject = "GunSound";  // the player gun's shot source

SoundManager* BuildSoundManager(Engine& e, Node* parent, bool isMain) {
  GameObject* holder = e.CreateObject("SoundManager", parent);
  auto* music = holder->AddComponent<SoundManager>();
  music->_as = holder->AddComponent<AudioSource>();
  music->_isMain = isMain;
  // Without game data the music player is still built and returned, but its two catalogue pointers
  // are not set here.
  if (GameData* data = GameData::TryInstance()) {
    music->_musicStudio = &data->musicStudio;
    music->_MusicBase = &data->musicBase;
  }
  return music;
}

// Searches direct children only, not deeper levels; the first match wins, null if none.
GameObject* ChildNamed(GameObject& root, const char* name) {
  for (Node* child : root.transform().children()) {
    if (child->gameObject().name() == name) return &child->gameObject();
  }
  return nullptr;
}

}  // namespace

SoundManager* BuildMenuSound(Engine& e, Node* parent) { return BuildSoundManager(e, parent, true); }

SoundManager* BuildRaceSound(Engine& e) { return BuildSoundManager(e, nullptr, false); }

void DecoratePlayerCarSound(Engine& e, GameObject& carRoot) {
  (void)e;
  carRoot.AddComponent<AudioSource>(kEngineHum, true);
  carRoot.AddComponent<CarSoundEffects>();
  if (GameObject* gun = ChildNamed(carRoot, kGunSoundObject)) {
    if (AudioSource* shots = gun->GetComponent<AudioSource>()) gun->AddComponent<GunSoundFX>()->_audioSource = shots;
  }
}

}  // namespace sky
