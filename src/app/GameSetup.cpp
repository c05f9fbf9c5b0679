/*
 * Wires the game into the engine and the dump: scene builders by index, materials, car templates
 * and the dump sections. It also holds the sections that read race and player state, and the two
 * loaders that copy saved settings and statistics into the shared globals. Those globals are what
 * the "game" section later reports.
 */
#include "app/GameSetup.h"

#include "app/DumpWriter.h"
#include "app/EngineDump.h"
#include "app/GarageDump.h"
#include "app/scenes/CarTemplates.h"
#include "app/scenes/MenuScene.h"
#include "app/scenes/RaceScene.h"
#include "app/scenes/StartupScene.h"
#include "core/GameData.h"
#include "core/GlobalSettings.h"
#include "core/SaveFiles.h"
#include "platform/render/QualitySettings.h"
#include "platform/engine/Engine.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MaterialCatalogue.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "race/player/Car.h"
#include "race/player/ReferenceCamera.h"
#include "race/world/Chunk.h"
#include "race/world/ChunkPooler.h"

namespace sky {
namespace {

nlohmann::json ToJson(const Vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }

void DumpRace(Engine& engine, nlohmann::json& out) {
  // Only scene 2, the one built by BuildRaceScene, gets this section; in other scenes the dump has
  // no "race" key.
  if (engine.activeSceneIndex() != 2) return;
  nlohmann::json race;
  if (Car* car = engine.FindObjectOfType<Car>()) {
    // DumpWriter::Build fills "player" before any section runs, so these values join its name and
    // position. If it was null because no object is tagged Player, indexing turns it into an
    // object.
    if (car->_rb) out["player"]["velocity"] = ToJson(car->_rb->velocity());
    out["player"]["spd"] = car->_spd;
    out["player"]["direction"] = car->_direction;
    out["player"]["vertical"] = car->_vertical;
  }
  if (ReferenceCamera* camera = ReferenceCamera::_camera.get()) {
    race["camera"] = ToJson(camera->transform().position());
  }
  if (ChunkPooler* pooler = engine.FindObjectOfType<ChunkPooler>()) {
    nlohmann::json chunks = nlohmann::json::array();
    // Every pooled object is listed, inactive ones included, with the tag of its pool.
    for (const auto& [tag, queue] : pooler->_poolDictionary) {
      for (size_t i = 0; i < queue.size(); ++i) {
        GameObject* o = queue[i];
        chunks.push_back({{"pool", tag}, {"name", o->name()}, {"active", o->activeInHierarchy()},
                          {"z", o->transform().position().z}});
      }
    }
    race["pooledChunks"] = chunks;  // head of the queue first: the next to be moved
    // Both checks are needed: back() on an empty container is undefined, and a chunk may have no
    // _end set. In either case "lastChunkEnd" is left out.
    if (!pooler->_spawnedChunks.empty() && pooler->_spawnedChunks.back()->_end) {
      race["lastChunkEnd"] = pooler->_spawnedChunks.back()->_end->position().z;
    }
  }
  out["race"] = race;
}

// An unset text becomes JSON null, which keeps it distinct from an empty string.
nlohmann::json OptionalText(const std::optional<std::string>& s) { return s ? nlohmann::json(*s) : nlohmann::json(); }

// Writes three top-level keys, "statistics", "settings" and "selectedCar"; the name "game" it is
// registered under does not appear in the output.
void DumpGameState(Engine&, nlohmann::json& out) {
  const SOGamePlayer& p = GameData::Instance().player;
  out["statistics"] = {{"_cm", p._cm},           {"_rating", p._rating},     {"_kills", p._kills},
                       {"_damage", p._damage},   {"_distance", p._distance}, {"_EvDisatance", p._EvDisatance},
                       {"_EvDamage", p._EvDamage}, {"_EvKills", p._EvKills}};
  out["settings"] = {{"_PPS", GlobalSettings::_PPS},
                     {"_FPS", GlobalSettings::_FPS},
                     {"_SleepScreen", GlobalSettings::_SleepScreen},
                     {"_QualitySet", GlobalSettings::_QualitySet},
                     {"_SoundVolume", GlobalSettings::_SoundVolume},
                     {"_FXVolume", GlobalSettings::_FXVolume},
                     {"_language", GlobalSettings::_language},
                     {"_isBuff", GlobalSettings::_isBuff}};
  out["selectedCar"] = {{"_playerSelectedCar", GlobalSettings::_playerSelectedCar},
                        {"_CarNameSelected", OptionalText(GlobalSettings::_CarNameSelected)}};
}

}  // namespace

void ApplySavedSettings() {
  SaveSettings saved;
  // Values are copied only after a full load; with any other status the globals keep what they
  // held.
  if (SaveFiles::LoadSettingsFile(saved) == SaveFiles::LoadStatus::Loaded) {
    GlobalSettings::_PPS = saved._enablePPs;
    GlobalSettings::_FPS = saved._enableFPS;
    GlobalSettings::_QualitySet = saved._QualityParam;
    GlobalSettings::_SoundVolume = saved._SoundVol;
    GlobalSettings::_FXVolume = saved._FXVol;
    GlobalSettings::_SleepScreen = saved._screen;
  }
  // Runs whether or not a file was loaded, so the quality level in the globals, saved or default,
  // is the one put into effect.
  QualitySettings::SetQualityLevel(GlobalSettings::_QualitySet, true);
}

void LoadSavedStatistics() { SaveFiles::LoadStatistics(GameData::Instance().player); }

void RegisterGame(Engine& engine) {
  // These numbers are the indices used elsewhere: GoogleServices loads scene 1 as the menu, and
  // DumpRace tests for scene 2.
  engine.RegisterScene(0, BuildStartupScene);
  engine.RegisterScene(1, BuildMenuScene);
  engine.RegisterScene(2, BuildRaceScene);
  MaterialCatalogue::Load();
  RegisterCarTemplates(engine);
  DumpWriter::AddSection("race", DumpRace);
  DumpWriter::AddSection("game", DumpGameState);
  RegisterEngineDumpSections();
  DumpWriter::AddSection("garage", DumpGarage);
  // DescribeNamed creates one entry per named element; the loop then adds to those entries without
  // adding keys to ui itself, so the iteration stays valid.
  DumpWriter::AddSection("ui", [](Engine& e, nlohmann::json& out) {
    nlohmann::json ui = nlohmann::json::object();
    UiSystem::DescribeNamed(e, ui);
    // Where each element sits on the screen (pixels, origin bottom left) and an image's colour,
    // so window tests can find it in a screenshot.
    for (auto& [name, element] : ui.items()) {
      // "centre" is left out for an element that has no screen position to report, and "color"
      // below for one without an Image.
      if (std::optional<Vec2> centre = UiSystem::ScreenCentreOf(e, name)) element["centre"] = {centre->x, centre->y};
      if (GameObject* o = UiSystem::FindNamed(e, name)) {
        if (const Image* image = o->GetComponent<Image>()) {
          element["color"] = {image->color.r, image->color.g, image->color.b, image->color.a};
        }
      }
    }
    out["ui"] = ui;
  });
}

}  // namespace sky
