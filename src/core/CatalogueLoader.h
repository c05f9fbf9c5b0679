#pragma once

#include <string>

#include "core/Achivments.h"
#include "core/CarBase.h"
#include "core/EventsDataBase.h"
#include "core/ItemPrice.h"
#include "core/MusicBase.h"
#include "core/MusicStudio.h"
#include "core/SOGamePlayer.h"
#include "core/ScreenBase.h"
#include "core/TextureBase.h"

namespace sky {

class GameData;

// Reads the authored catalogues (JSON, one file per catalogue, in the assets
// folder) and checks the rules the game relies on: a car's id equals its
// position, a price table's _index equals its position, an event lists its
// tasks in value order, ids are unique, references name existing entries.
// Bad content throws DataError: "<file>: <entry>: <rule>".
class CatalogueLoader {
 public:
  static constexpr const char* kPlayerFile = "player.json";
  static constexpr const char* kAchievementsFile = "achievements.json";
  static constexpr const char* kCarsFile = "cars.json";
  static constexpr const char* kTexturesFile = "textures.json";
  static constexpr const char* kPricesFile = "prices.json";
  static constexpr const char* kEventsFile = "events.json";
  static constexpr const char* kMusicFile = "music.json";
  static constexpr const char* kStudioFile = "studio.json";
  static constexpr const char* kScreensFile = "screens.json";

  // Each parses one file's text (`file` names it in messages).
  static SOGamePlayer ParsePlayer(const std::string& text, const std::string& file = kPlayerFile);
  static Achivments ParseAchievements(const std::string& text, const std::string& file = kAchievementsFile);
  static CarBase ParseCars(const std::string& text, const std::string& file = kCarsFile);
  static TextureBase ParseTextures(const std::string& text, const std::string& file = kTexturesFile);
  static ItemPrice ParsePrices(const std::string& text, const std::string& file = kPricesFile);
  static EventsDataBase ParseEvents(const std::string& text, const std::string& file = kEventsFile);
  static MusicBase ParseMusic(const std::string& text, const std::string& file = kMusicFile);
  static MusicStudio ParseStudio(const std::string& text, const std::string& file = kStudioFile);
  static ScreenBase ParseScreens(const std::string& text, const std::string& file = kScreensFile);

  // The rules between catalogues (skins of existing cars, one price table and
  // one achievement per car, prizes of existing events ...).
  static void CheckLinks(const GameData& data);

  // Reads every file from the assets folder into `data`, then CheckLinks.
  static void LoadAll(GameData& data);
};

}  // namespace sky
