#pragma once

#include <string>

#include "core/Achivments.h"
#include "core/BuyedCars.h"
#include "core/CarBase.h"
#include "core/EventsDataBase.h"
#include "core/ItemPrice.h"
#include "core/MusicBase.h"
#include "core/MusicStudio.h"
#include "core/SOGamePlayer.h"
#include "core/ScreenBase.h"
#include "core/TextureBase.h"

namespace sky {

// The shared data objects: one of each for the whole process, the same in
// every scene, so that a purchase in the menu is seen by the race. Filled from
// the authored catalogues on first use.
class GameData {
 public:
  SOGamePlayer player;
  Achivments achivments;
  CarBase carBase;
  TextureBase textureBase;
  ItemPrice itemPrice;
  BuyedCars buyedCars;  // created empty; filled from the owned-cars file
  EventsDataBase eventsDataBase;
  MusicBase musicBase;
  MusicStudio musicStudio;
  ScreenBase screenBase;

  // The process-wide instance, loaded from the assets folder the first time.
  // Broken content is logged and throws DataError.
  static GameData& Instance();
  // The instance, or null when the content cannot be read (logged): for scene builders that
  // still build their scene and leave the parts that need the data idle.
  static GameData* TryInstance();
  // Reloads the instance from the assets folder (tests, a changed folder).
  // False, with the reason logged and in `error`, when the content is bad;
  // the instance is then left as it was.
  static bool Reload(std::string* error = nullptr);

 private:
  static GameData& Storage();
  static bool& Loaded();
};

}  // namespace sky
