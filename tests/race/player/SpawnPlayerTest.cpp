/*
 * Checks which car SpawnPlayer puts into the race and how it is dressed, then that
 * ReferenceMediator announces the player. Each spawn test fills the car, skin and decal bases and
 * the static GlobalSettings first, and then calls Start, which loads a scene whose spawner reads
 * them. The expected results are the car's name, its renderer's material and the logged reason
 * whenever a fallback was used. The log is captured around Start because the messages are written
 * while the scene loads.
 */
#include <gtest/gtest.h>

#include "core/CarBase.h"
#include "core/GlobalSettings.h"
#include "core/TextureBase.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "race/player/ReferenceMediator.h"
#include "race/player/SpawnPlayer.h"

namespace sky {
namespace {

Template TinyCar(const std::string& name) {
  return {name, [name](Engine& e) {
            // The root's name differs from the car's on purpose: the later check for "Raptor"
            // passes only if the spawner renames the instance. The renderer sits on a child, so it
            // has to be found through the hierarchy.
            GameObject* root = e.CreateObject("template-root-" + name);
            GameObject* body = e.CreateObject("Body", &root->transform());
            body->AddComponent<MeshRenderer>("box");
            return root;
          }};
}

SkinsDataBase Skin(int car, int id, const std::string& material, bool dressed) {
  SkinsDataBase s;
  s._CarIdentifier = car;
  s._skinId = id;
  s._skinBase = material;
  s._isDressed = dressed;
  return s;
}

DecalsDataBase Decal(int car, int id, const std::string& texture, bool dressed) {
  DecalsDataBase d;
  d._CarIdentifier = car;
  d._skinId = id;
  d._skinEmissionTexture = texture;
  d._isDressed = dressed;
  return d;
}

// Builds a catalogue in which Viper is car 0 and Raptor is car 1.
CarBase TwoCars(bool raptorOwned) {
  CarBase base;
  for (const char* model : {"Viper", "Raptor"}) {
    CarBaseInfo car;
    // The size is read before push_back, so the id equals the car's index in the list. Skins,
    // decals and the selected car refer to cars by this number.
    car._id = static_cast<int>(base._bdCar.size());
    car._carBase = model;
    base._bdCar.push_back(car);
  }
  base._bdCar[1]._isRecieved = raptorOwned;
  return base;
}

struct SpawnFixture : ::testing::Test {
  Engine engine;
  TextureBase textures;
  CarBase cars = TwoCars(false);
  SpawnPlayer* spawner = nullptr;
  GameObject* parent = nullptr;

  void SetUp() override {
    // GlobalSettings is static and would carry a selection from one test into the next, so it is
    // reset both before and after each test.
    GlobalSettings::ResetToDefaults();
    engine.RegisterResource("Cars/Viper", TinyCar("Viper"));
    engine.RegisterResource("Cars/Raptor", TinyCar("Raptor"));
  }
  void TearDown() override { GlobalSettings::ResetToDefaults(); }
  // May be called again within a test, as the ownership table does; it reloads the scene and
  // replaces spawner and parent. The spawner gets pointers to the fixture's bases, so changes made
  // before the call are seen.
  void Start() {
    engine.RegisterScene(2, [this](Engine& e) {
      parent = e.CreateObject("parent");
      spawner = e.CreateObject("setup")->AddComponent<SpawnPlayer>();
      spawner->_parent = &parent->transform();
      spawner->_decalsBase = &textures;
      spawner->_skindecalsBase = &textures;
      spawner->_carBase = &cars;
    });
    engine.LoadSceneNow(2);
  }
  MeshRenderer* Renderer() { return spawner->_player->GetComponentInChildren<MeshRenderer>(); }
};

TEST_F(SpawnFixture, PlacesTheSelectedCarNamedExactlyAndWearsTheDressedSkinAndDecal) {
  GlobalSettings::_playerSelectedCar = 1;
  GlobalSettings::_CarNameSelected = "Raptor";
  cars._bdCar[1]._isRecieved = true;
  // The list separates the two conditions: the first skin fits the car but is not dressed, and the
  // last is dressed but belongs to car 0. Choosing by one condition alone could pick a wrong skin.
  textures._bdSkinsBase = {Skin(1, 0, "skin_plain", false), Skin(1, 1, "skin_tiger", true), Skin(0, 0, "skin_v", true)};
  textures._bdDecalBase = {Decal(1, 0, "decal_flame", true), Decal(0, 0, "decal_v", true)};
  Start();
  ASSERT_TRUE(spawner->_player);
  EXPECT_EQ(spawner->_player->name(), "Raptor");
  EXPECT_EQ(spawner->_player->transform().parent(), &parent->transform());
  MeshRenderer* r = Renderer();
  ASSERT_NE(r, nullptr);
  // The decal goes on the renderer's own copy of the skin material.
  EXPECT_TRUE(r->hasOwnMaterial());
  // rfind with position 0 tests for a prefix, so the renderer's own copy may carry a longer name
  // than the skin material.
  EXPECT_EQ(r->sharedMaterial()->name().rfind("skin_tiger", 0), 0u);
  EXPECT_EQ(r->sharedMaterial()->color.r, MaterialLibrary::Get("skin_tiger").color.r);
  EXPECT_EQ(r->sharedMaterial()->GetTexture("_EmissionMap"), "decal_flame");
  // The skin material itself is shared and stays untouched by the decal.
  EXPECT_EQ(MaterialLibrary::Get("skin_tiger").GetTexture("_EmissionMap"), "");
}

TEST_F(SpawnFixture, MissingTemplateFallsBackToARaceableCarAndSaysWhy) {
  // SetUp registers no template under this name, so loading it fails and the spawner has to choose
  // another car.
  GlobalSettings::_CarNameSelected = "Hovercraft";
  textures._bdSkinsBase = {Skin(0, 0, "skin_v", true)};
  Log::StartCapture();
  Start();
  std::string log = Log::StopCapture();
  ASSERT_TRUE(spawner->_player);
  EXPECT_EQ(spawner->_player->name(), "Viper");  // car 0 of the catalogue
  EXPECT_NE(log.find("Hovercraft"), std::string::npos);
}

// Raptor is selected but not owned in both rows. Viper is raced whether it is owned or not, so a
// player who owns nothing still gets a car.
TEST_F(SpawnFixture, ASelectedCarThatIsNotOwnedGivesOneFallbackCarForEverything) {
  struct Case {
    bool viperOwned, raptorOwned;
    const char* raced;
  } cases[] = {{false, false, "Viper"}, {true, false, "Viper"}};
  for (const Case& c : cases) {
    cars._bdCar[0]._isRecieved = c.viperOwned;
    cars._bdCar[1]._isRecieved = c.raptorOwned;
    GlobalSettings::_playerSelectedCar = 1;
    GlobalSettings::_CarNameSelected = "Raptor";
    Log::StartCapture();
    Start();
    std::string log = Log::StopCapture();
    ASSERT_TRUE(spawner->_player);
    EXPECT_EQ(spawner->_player->name(), c.raced);
    // The id has to be that of the car actually raced, 0, and not the selected 1, or the car's
    // model and its values would disagree.
    EXPECT_EQ(spawner->raceCarId(), 0) << "health, shield and gun follow the car raced";
    EXPECT_NE(log.find("not owned"), std::string::npos) << log;
  }
}

TEST_F(SpawnFixture, NoDressedSkinWearsTheFirstSkinOfTheCarAndLogs) {
  GlobalSettings::_CarNameSelected = "Viper";
  // Ids 3 and 4 show that the fallback takes the first matching entry in the list and does not
  // look for id 0.
  textures._bdSkinsBase = {Skin(0, 3, "skin_first", false), Skin(0, 4, "skin_second", false)};
  Log::StartCapture();
  Start();
  std::string log = Log::StopCapture();
  EXPECT_EQ(Renderer()->sharedMaterial()->name(), "skin_first");
  EXPECT_NE(log.find("dressed skin"), std::string::npos) << log;
}

// Counts the calls as well as keeping the target, since the target alone could not reveal a
// repeated event.
struct GunStandIn {
  Node* target = nullptr;
  int calls = 0;
  void SetPlayerTransform(Node* n) {
    target = n;
    ++calls;
  }
};

TEST(ReferenceMediatorTest, RaisesThePlayerOnceAtStartAndNothingWithoutSubscribers) {
  Engine engine;
  GunStandIn gun;
  // The subscription comes before the scene loads because the event is raised at start, and a
  // later subscriber would miss it.
  ReferenceMediator::_SetPlayer.Subscribe<&GunStandIn::SetPlayerTransform>(&gun);
  GameObject* player = nullptr;
  engine.RegisterScene(2, [&](Engine& e) {
    player = e.CreateObject("Player");
    e.CreateObject("mediator")->AddComponent<ReferenceMediator>()->_player = &player->transform();
  });
  engine.LoadSceneNow(2);
  for (int i = 0; i < 10; ++i) engine.RunFrame(0.02f);
  EXPECT_EQ(gun.calls, 1);
  EXPECT_EQ(gun.target, &player->transform());
  // The event is static and holds a pointer to the local gun, so it has to be removed before gun
  // goes out of scope; a later raise would otherwise call into a dead object.
  ReferenceMediator::_SetPlayer.Unsubscribe<&GunStandIn::SetPlayerTransform>(&gun);
  EXPECT_TRUE(ReferenceMediator::_SetPlayer.Empty());
  EXPECT_TRUE(ReferenceMediator::_SetEnemy.Empty());
}

}  // namespace
}  // namespace sky
