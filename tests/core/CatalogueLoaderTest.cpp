/*
 * Checks that the shipped catalogues load and that broken ones are refused with a message saying
 * where and why. The parsers take JSON text and judge one file by itself, CheckLinks compares the
 * finished catalogues with each other, and LoadAll fills a whole GameData from the assets.
 * Refusals arrive as DataError, except in GameData::Reload, which returns false with an error
 * text. The last two tests use the single GameData of the process, so changes made there outlast
 * the test.
 */
#include "core/CatalogueLoader.h"

#include <gtest/gtest.h>

#include "core/DataError.h"
#include "core/GameData.h"
#include "platform/io/Assets.h"

namespace sky {
namespace {

TEST(CatalogueLoader, ShippedContentLoadsAndHasWhatTheGameNeeds) {
  GameData data;
  ASSERT_NO_THROW(CatalogueLoader::LoadAll(data));
  const auto& cars = data.carBase._bdCar;
  int shopCars = 0;
  for (size_t i = 0; i < cars.size(); ++i) {
    // Car ids double as list positions, so the same index can be used below for the achievements
    // and the price tables.
    EXPECT_EQ(cars[i]._id, static_cast<int>(i));
    if (cars[i]._methodGive == CarBaseInfo::MethodGive::_buy) {
      ++shopCars;
      // A car that is bought needs an achievement at its own index, so the achievement list must
      // reach at least as far as the last such car.
      EXPECT_LT(i, data.achivments._Achives.size());
    }
    // at() throws when a car has no price table, which ends the test here.
    const ItemsPrice& table = data.itemPrice._itemsData.at(i);
    EXPECT_GE(table._damage.size(), 3u);
    EXPECT_LE(table._damage.size(), 5u);
    int dressedSkins = 0;
    for (const auto& s : data.textureBase._bdSkinsBase) {
      // A skin counts only when it is both dressed and received. Exactly one per car is needed:
      // with none the car has no skin to wear, and with two the choice is ambiguous.
      dressedSkins += (s._CarIdentifier == cars[i]._id && s._isDressed && s._isRecieved) ? 1 : 0;
    }
    EXPECT_EQ(dressedSkins, 1) << cars[i]._name;
  }
  EXPECT_GE(shopCars, 4);
  ASSERT_EQ(data.eventsDataBase._bdEventBase.size(), 1u);
  const EventBase& ev = data.eventsDataBase._bdEventBase[0];
  EXPECT_EQ(ev._task, (std::vector<EventBase::TaskEvent>{EventBase::TaskEvent::damage, EventBase::TaskEvent::kills,
                                                          EventBase::TaskEvent::flyDistatnce}));
  // One active entry of each kind is enough, since the flags are gathered with |= over the whole
  // list. Cars are matched by their way of being given and the event id, with no active flag.
  bool skinPrize = false, decalPrize = false, musicPrize = false, eventCar = false;
  for (const auto& s : data.textureBase._bdSkinsBase) skinPrize |= s._eventId == ev._id && s._isActive;
  for (const auto& d : data.textureBase._bdDecalBase) decalPrize |= d._eventId == ev._id && d._isActive;
  for (const auto& m : data.musicBase._listMusic) musicPrize |= m._EventID == ev._id && m._isActive;
  for (const auto& c : cars) eventCar |= c._methodGive == CarBaseInfo::MethodGive::_events && c._eventId == ev._id;
  EXPECT_TRUE(skinPrize && decalPrize && musicPrize && eventCar);
  EXPECT_GE(data.screenBase._BDScreens.size(), 3u);
  EXPECT_FALSE(data.musicStudio._clipsMain.empty());
  EXPECT_FALSE(data.musicStudio._clipsRace.empty());
}

struct BadContent {
  const char* name;
  std::string text;
  const char* message;
};

TEST(CatalogueLoader, BadCarsAreRefusedNamingFileEntryAndRule) {
  // Builds an entry that is valid by itself, so each case below breaks only the rule it is named
  // after.
  auto car = [](int id, const char* model) {
    return std::string("{\"_id\": ") + std::to_string(id) + ", \"_name\": \"N\", \"_shopName\": \"S\", \"_carBase\": \"" +
           model + "\", \"_methodGive\": \"_buy\", \"_HP\": 10, \"_shield\": 5, \"_startDamage\": 1, \"_startReload\": 0.2}";
  };
  // The bad method case calls car(0, "A") twice. Both calls return equal text, so the position
  // found in one fits the other, and the four characters of _buy are replaced by _gift.
  std::vector<BadContent> cases = {
      {"id not its position", "{\"_bdCar\": [" + car(0, "A") + "," + car(5, "B") + "]}",
       "cars.json: _bdCar[1]: _id must equal the position in the list (1), found 5"},
      {"model used twice", "{\"_bdCar\": [" + car(0, "A") + "," + car(1, "A") + "]}", "_bdCar[1]: model name \"A\""},
      {"model not a simple name", "{\"_bdCar\": [" + car(0, "Cars/A b") + "]}", "_carBase must be a simple name"},
      {"unknown field", "{\"_bdCar\": [" + car(0, "A") + "], \"_bdCars\": []}", "cars.json: unknown field \"_bdCars\""},
      {"no cars", "{\"_bdCar\": []}", "at least one car"},
      {"not JSON", "{\"_bdCar\": [", "cars.json: not valid JSON"},
      {"bad method", "{\"_bdCar\": [" + std::string(car(0, "A")).replace(car(0, "A").find("_buy"), 4, "_gift") + "]}",
       "\"_gift\" is not one of _buy, _events, _ads, _money"},
  };
  for (const BadContent& c : cases) {
    try {
      CatalogueLoader::ParseCars(c.text);
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const DataError& e) {
      // Only a part of the message is compared, so a case may leave out the file name or the
      // position. An exception of another type is not caught here and fails the test.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

// Fields that a case leaves out take defaults, so an event can be as short as {"_id": 1} and still
// fail only for the rule under test. A wrong type is refused and not converted: 1.5 kills does not
// become 1.
TEST(CatalogueLoader, BadEventsPricesTexturesAndScreensAreRefused) {
  struct Case {
    const char* name;
    std::function<void()> parse;
    const char* message;
  };
  std::vector<Case> cases = {
      {"tasks out of value order",
       [] { CatalogueLoader::ParseEvents(R"({"_bdEventBase": [{"_id": 1, "_task": ["kills", "damage"], "_countTask": [1, 2]}]})"); },
       "events.json: _bdEventBase[0]: _task must list the tasks in value order starting with damage: position 0 holds kills"},
      {"missing target",
       [] { CatalogueLoader::ParseEvents(R"({"_bdEventBase": [{"_id": 1, "_task": ["damage", "kills"], "_countTask": [1]}]})"); },
       "_countTask needs a target for every task"},
      {"duplicate event id",
       [] { CatalogueLoader::ParseEvents(R"({"_bdEventBase": [{"_id": 1}, {"_id": 1}]})"); }, "event id 1 appears twice"},
      {"feature on without an active event",
       [] { CatalogueLoader::ParseEvents(R"({"IsActive": true, "_bdEventBase": [{"_id": 1}]})"); }, "exactly one event"},
      {"price index not its position",
       [] { CatalogueLoader::ParsePrices(R"({"_itemsData": [{"_index": 1}]})"); },
       "prices.json: _itemsData[0]: _index must equal the position in the list (0), found 1"},
      {"price lists of different length",
       [] { CatalogueLoader::ParsePrices(R"({"_itemsData": [{"_index": 0, "_damage": [1, 2], "_price": [1], "_timerReload": [0.1, 0.1]}]})"); },
       "same length"},
      {"two skins with one id for one car",
       [] {
         // Skin ids have to be unique within one car. Both entries belong to car 1 and use id 0,
         // so the second one is refused.
         CatalogueLoader::ParseTextures(R"({"_bdSkinsBase": [
           {"_skinId": 0, "_CarIdentifier": 1, "_skinBase": "a", "_methodGive": "_buy"},
           {"_skinId": 0, "_CarIdentifier": 1, "_skinBase": "b", "_methodGive": "_buy"}]})");
       },
       "textures.json: _bdSkinsBase[1]: car 1 already has an entry with _skinId 0"},
      {"two dressed decals for one car",
       [] {
         // The decal ids differ here, so the entries pass the uniqueness rule and only the second
         // dressed flag is at fault.
         CatalogueLoader::ParseTextures(R"({"_bdDecalBase": [
           {"_skinId": 0, "_CarIdentifier": 0, "_skinEmissionTexture": "a", "_methodGive": "_buy", "_isDressed": true},
           {"_skinId": 1, "_CarIdentifier": 0, "_skinEmissionTexture": "b", "_methodGive": "_buy", "_isDressed": true}]})");
       },
       "second dressed entry"},
      {"received picture after an unreceived one",
       [] {
         // Received pictures must form the front of the list. Picture 0 is not received, so
         // picture 1 may not be.
         CatalogueLoader::ParseScreens(R"({"_BDScreens": [{"_ID": 0, "_screen": "a"}, {"_ID": 1, "_screen": "b", "_isRecieve": true}]})");
       },
       "received pictures must come before the others"},
      {"duplicate track id",
       [] {
         // Track ids are shared by both studios: 0 in main and 0 in race still collide.
         CatalogueLoader::ParseMusic(R"({"_listMusic": [{"_ID": 0, "_audioClip": "a", "_studio": "main"}, {"_ID": 0, "_audioClip": "b", "_studio": "race"}]})");
       },
       "track id 0 appears twice"},
      {"wrong type", [] { CatalogueLoader::ParsePlayer(R"({"_kills": 1.5})"); }, "player.json._kills: must be a whole number"},
  };
  for (const Case& c : cases) {
    try {
      c.parse();
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

TEST(CatalogueLoader, LinksBetweenCataloguesAreChecked) {
  GameData data;
  CatalogueLoader::LoadAll(data);
  // Each check works on its own copy with one link broken, so a throw cannot come from an earlier
  // change. Removing the last achievement has to break a link, so this check relies on the shipped
  // list having no spare entry at its end.
  GameData noAchievement = data;
  noAchievement.achivments._Achives.pop_back();
  EXPECT_THROW(CatalogueLoader::CheckLinks(noAchievement), DataError);
  GameData skinOfNoCar = data;
  skinOfNoCar.textureBase._bdSkinsBase[0]._CarIdentifier = 99;
  EXPECT_THROW(CatalogueLoader::CheckLinks(skinOfNoCar), DataError);
  GameData missingTable = data;
  missingTable.itemPrice._itemsData.pop_back();
  EXPECT_THROW(CatalogueLoader::CheckLinks(missingTable), DataError);
  GameData prizeOfNoEvent = data;
  prizeOfNoEvent.carBase._bdCar.back()._eventId = 42;
  EXPECT_THROW(CatalogueLoader::CheckLinks(prizeOfNoEvent), DataError);
}

TEST(CatalogueLoader, CarLookupExpectsExactlyOneMatch) {
  CarBase cars;
  cars._bdCar.resize(3);
  cars._bdCar[0]._id = 0;
  cars._bdCar[1]._id = 1;
  cars._bdCar[2]._id = 1;
  // The addresses are compared because the lookup must return the entry in the list itself and not
  // a copy.
  EXPECT_EQ(&cars.SingleById(0), &cars._bdCar[0]);
  // Id 1 occurs twice and id 7 not at all. Both are errors, so callers never get the first of
  // several matches or an empty result.
  EXPECT_THROW(cars.SingleById(1), DataError);
  EXPECT_THROW(cars.SingleById(7), DataError);
}

TEST(GameData, InstanceIsLoadedOnceAndSharedByReference) {
  GameData& a = GameData::Instance();
  // The change is made through one reference and read through the other. It stays for the rest of
  // the process, so other tests should not expect the shipped value of this field.
  a.player._cm += 1.0f;
  GameData& b = GameData::Instance();
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(a.player._cm, b.player._cm);
  EXPECT_FALSE(b.carBase._bdCar.empty());
}

TEST(GameData, BrokenAssetsFolderKeepsThePreviousData) {
  // Loads the data while the folder is still valid, so there is something to keep when the reload
  // fails.
  GameData::Instance();
  std::string previous = Assets::Folder();
  Assets::SetFolder("/nonexistent-skyway-assets");
  std::string error;
  EXPECT_FALSE(GameData::Reload(&error));
  EXPECT_NE(error.find("player.json"), std::string::npos) << error;
  // The folder setting is shared by the process and has to be put back. The checks before it are
  // EXPECT and not ASSERT, so a failed one does not skip this line.
  Assets::SetFolder(previous);
  EXPECT_FALSE(GameData::Instance().carBase._bdCar.empty());
}

}  // namespace
}  // namespace sky
