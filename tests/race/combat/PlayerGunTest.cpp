/*
 * Loads a small scene with a player car, its muzzles and an enemy, and checks how the gun gets its
 * damage and interval, fires from a bullet pool and obeys the energy callbacks. The fixture holds
 * the catalogue, the price table and the scene options; a test changes the options, calls Load,
 * then steps time in 0.02 s frames. The gun's counters, the bullets in flight and the energy probe
 * show the result. Selected car, buff and callbacks are static state, which the fixture restores
 * at its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CarBase.h"
#include "core/GlobalSettings.h"
#include "core/ItemPrice.h"
#include "core/SaveFiles.h"
#include "platform/log/Log.h"
#include "platform/io/TempDataFolder.h"
#include "race/combat/BulletTestScene.h"
#include "race/combat/Health.h"
#include "race/combat/PlayerGun.h"

namespace sky {
namespace {

using bullet_test::Steps;

// Counts the energy the gun spends (what the energy bar subscribes).
struct EnergyProbe {
  // The sum and the number of calls are kept apart, so one call costing 2 can't pass for two shots
  // costing 1.
  int spent = 0;
  int raises = 0;
  void Spend(int cost) {
    spent += cost;
    ++raises;
  }
};

struct PlayerGunFixture : ::testing::Test {
  // Declared first, so the folder exists before the engine does and goes after it.
  test::TempDataFolder folder;
  Engine engine{3};
  CarBase cars;
  ItemPrice prices;
  PlayerGun* gun = nullptr;
  GameObject* car = nullptr;
  std::vector<GameObject*> muzzles;
  EnergyProbe energy;
  // These four options are read while Load builds the scene; changing them after Load has no
  // effect on the gun already made.
  float bulletTimer = 3.0f;
  int poolCount = 5;
  bool withEnemy = true;
  int muzzleCount = 2;

  PlayerGunFixture() {
    CarBaseInfo viper;
    viper._id = 0;
    viper._startDamage = 10.0f;
    viper._startReload = 0.3f;
    CarBaseInfo other;
    other._id = 1;
    other._startDamage = 14.0f;
    other._startReload = 0.28f;
    cars._bdCar = {viper, other};
    ItemsPrice table;
    table._index = 0;
    // The three lists run in parallel by upgrade level: level 1 adds damage 3 and sets the
    // interval to 0.26 s.
    table._damage = {2, 3, 5};
    table._price = {50, 120, 250};
    table._timerReload = {0.28f, 0.26f, 0.24f};
    prices._itemsData = {table};
    PlayerGun::_changeHP.Subscribe<&EnergyProbe::Spend>(&energy);
  }
  // A selected car or a buff left set would change the damage in the next test, and the energy
  // callback would still point at this fixture.
  ~PlayerGunFixture() override {
    PlayerGun::_changeHP.Unsubscribe<&EnergyProbe::Spend>(&energy);
    GlobalSettings::ResetToDefaults();
  }

  // Scene 2 is the race; another index gives the same objects in a scene where the gun stays idle.
  // The pointers to gun, car and muzzles are null or empty before this call. No frame runs here,
  // so time starts with the test's own steps.
  void Load(int scene = 2) {
    engine.RegisterScene(scene, [this](Engine& e) {
      if (withEnemy) e.CreateObject("Boss")->SetTag("Enemy");
      car = e.CreateObject("Viper");
      car->SetTag("Player");
      muzzles.clear();
      for (int i = 0; i < muzzleCount; ++i) {
        GameObject* m = e.CreateObject("Muzzle" + std::to_string(i), &car->transform());
        m->transform().SetLocalPosition({i == 0 ? -0.7f : 0.7f, 0.1f, 2.1f});
        muzzles.push_back(m);
      }
      gun = car->AddComponent<PlayerGun>();
      // The muzzles must exist before this, since the gun keeps pointers to their transforms, in
      // the order they were made.
      for (GameObject* m : muzzles) gun->_pos.push_back(&m->transform());
      gun->_IP = &prices;
      gun->_carBase = &cars;
      gun->_poolCount = poolCount;
      gun->_prefabBullet = bullet_test::PlayerBulletTemplate(bulletTimer);
    });
    engine.LoadSceneNow(scene);
  }
  // Runs 0.02 s frames until the gun has fired `n` bullets (or `limit` frames went by).
  void RunUntilFired(int n, int limit = 2000) {
    // Lost shots don't count towards n, and reaching the limit ends the loop without a failure, so
    // callers check shotsFired themselves.
    for (int i = 0; i < limit && gun->shotsFired < n; ++i) engine.RunFrame(0.02f);
  }
  // The bullets come in pool order, not in firing order; a test that needs the newest one has to
  // tell it apart by other means.
  std::vector<PlayerBullet*> InFlight() const {
    std::vector<PlayerBullet*> out;
    for (PlayerBullet* b : gun->_pool->_pool()) {
      if (b->gameObject().activeInHierarchy()) out.push_back(b);
    }
    return out;
  }
};

// ---- damage and interval ----

struct SetUpCase {
  const char* name;
  int selectedCar;
  std::vector<BuyedItems> file;  // empty: no upgrades file
  float damage;
  float interval;
};

class PlayerGunSetUp : public PlayerGunFixture, public ::testing::WithParamInterface<SetUpCase> {};

// The upgrades file is written before Load because the gun takes its values while the scene loads.
// All records are kept in _bi, including those of other cars, so its size equals the file's even
// when none applies.
TEST_P(PlayerGunSetUp, DamageAndIntervalFromTheCatalogueOrTheBoughtUpgrades) {
  const SetUpCase& c = GetParam();
  GlobalSettings::_playerSelectedCar = c.selectedCar;
  if (!c.file.empty()) {
    ASSERT_TRUE(SaveFiles::CreateSettingsFolders());
    ASSERT_TRUE(SaveFiles::SaveUpgrades(c.file));
  }
  Load();
  EXPECT_FLOAT_EQ(gun->_bulletDamage, c.damage);
  EXPECT_FLOAT_EQ(gun->count, c.interval);
  EXPECT_EQ(gun->_bi.size(), c.file.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerGunSetUp,
    ::testing::Values(SetUpCase{"NoFileStartValues", 0, {}, 10.0f, 0.3f},
                      SetUpCase{"OtherCarsRecordsOnly", 1, {{0, {1, 1, 1}}}, 14.0f, 0.28f},
                      SetUpCase{"LevelsZeroAndTwo", 0, {{0, {1, 0, 1}}}, 2.0f + 5.0f, 0.24f},
                      SetUpCase{"LevelZeroOnly", 0, {{0, {1, 0, 0}}}, 2.0f, 0.28f},
                      SetUpCase{"NoLevelBought", 0, {{0, {0, 0, 0}}}, 0.0f, 0.42f},
                      SetUpCase{"FirstRecordOfTheCarCounts", 0, {{1, {1}}, {0, {0, 1}}, {0, {1, 1, 1}}}, 3.0f, 0.26f},
                      SetUpCase{"LevelBeyondTheTableSkipped", 0, {{0, {0, 1, 0, 1}}}, 3.0f, 0.26f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerGunFixture, DamagedUpgradesFileKeepsTheStartValuesAndIsLogged) {
  // The folder has to be there before the file can be written, as no save call has made it in this
  // test.
  ASSERT_TRUE(FileSystem::EnsureFolder(FileSystem::DataFolder() + "/gamesettings/gd"));
  ASSERT_TRUE(FileSystem::WriteFileAtomic(SaveFiles::PathOf(SaveFiles::Kind::Upgrades), std::string("not a record")));
  Log::StartCapture();
  Load();
  std::string log = Log::StopCapture();
  EXPECT_FALSE(log.empty());
  EXPECT_TRUE(gun->_bi.empty());
  EXPECT_FLOAT_EQ(gun->_bulletDamage, 10.0f);
}

// ---- firing ----

TEST_F(PlayerGunFixture, FiresEveryIntervalFromAMuzzleAlongItsForwardSpendingOneEnergyEach) {
  muzzleCount = 1;
  bulletTimer = 0.5f;  // the pool never runs dry
  Load();
  muzzles[0]->transform().SetLocalRotation(Quat::Euler(0, 90, 0));  // the muzzle faces +x
  EXPECT_EQ(gun->_target.get(), &engine.FindWithTag("Enemy")->transform());
  Steps(engine, 19);  // 0.38 s: the first shot is due 0.1 s + 0.3 s after the start
  EXPECT_EQ(gun->shotsFired, 0);
  Steps(engine, 1);
  ASSERT_EQ(gun->shotsFired, 1);
  std::vector<PlayerBullet*> flying = InFlight();
  ASSERT_EQ(flying.size(), 1u);
  // Checked in the very frame of the shot, while the bullet has not yet moved from the muzzle.
  EXPECT_EQ(flying[0]->transform().position(), muzzles[0]->transform().position());
  EXPECT_FLOAT_EQ(flying[0]->_damage, 10.0f);
  // The push shows in the velocity only after one more step.
  Steps(engine, 1);
  Vec3 v = flying[0]->_rb->velocity();
  EXPECT_NEAR(v.x, 3250.0f * 0.02f, 1e-3f);  // 1 kg: 65 units per second
  EXPECT_NEAR(v.z, 0.0f, 1e-3f);
  // With the step above this makes 15 steps of 0.02 s, one full interval.
  Steps(engine, 14);  // 0.3 s after the first
  EXPECT_EQ(gun->shotsFired, 2);
  Steps(engine, 150);  // 3 s more: ten more shots
  EXPECT_EQ(gun->shotsFired, 12);
  EXPECT_EQ(gun->shotsLost, 0);
  EXPECT_EQ(energy.spent, 12);
  EXPECT_EQ(energy.raises, 12);
}

TEST_F(PlayerGunFixture, BuffDoublesTheDamageOfBulletsFiredWhileItRuns) {
  Load();
  RunUntilFired(1);
  // Taken before the second shot, so the older bullet can be told from the new one by its pointer.
  PlayerBullet* before = InFlight()[0];
  GlobalSettings::_isBuff = true;
  RunUntilFired(2);
  std::vector<PlayerBullet*> flying = InFlight();
  ASSERT_EQ(flying.size(), 2u);
  EXPECT_FLOAT_EQ(before->_damage, 10.0f);
  for (PlayerBullet* b : flying) {
    if (b != before) {
      EXPECT_FLOAT_EQ(b->_damage, 20.0f);
    }
  }
}

TEST_F(PlayerGunFixture, BothMuzzlesAreChosenAboutEqually) {
  Load();
  gun->count = 0.02f;
  int left = 0;
  int right = 0;
  // Counts shots fired, not frames: five bullets that stay out for 3 s soon empty the pool, and
  // the frames in between fire nothing.
  for (int shots = 0; shots < 300;) {
    int before = gun->shotsFired;
    engine.RunFrame(0.02f);
    if (gun->shotsFired == before) continue;
    ++shots;
    // The bullet taken last is the one at a muzzle right now.
    for (PlayerBullet* b : InFlight()) {
      if (b->transform().position() == muzzles[0]->transform().position()) ++left;
      if (b->transform().position() == muzzles[1]->transform().position()) ++right;
    }
  }
  // Exactly one match per shot shows that no older bullet was counted at a muzzle; the limits of
  // 110 leave room around the even split of 150.
  EXPECT_EQ(left + right, 300);
  EXPECT_GT(left, 110);
  EXPECT_GT(right, 110);
}

TEST_F(PlayerGunFixture, InactiveFirstMuzzleLeavesActivityClearAndTheGunStillFires) {
  Load();
  muzzles[0]->SetActive(false);
  RunUntilFired(3);
  EXPECT_FALSE(gun->_activityGuns);
  EXPECT_EQ(gun->shotsFired, 3);
}

// An empty pool loses the shot (its energy is spent) and the gun goes on at the next interval.
TEST_F(PlayerGunFixture, LostShotKeepsTheGunFiring) {
  poolCount = 2;
  bulletTimer = 1.0f;  // a bullet is free again 1 s after it left, after three more intervals
  Load();
  Log::StartCapture();
  RunUntilFired(2);
  // Shots fall at 0.4 and 0.7 s and use up both bullets, so the one due at 1.0 s finds none.
  Steps(engine, 16);  // the third shot, 0.3 s later
  EXPECT_EQ(gun->shotsFired, 2);
  EXPECT_EQ(gun->shotsLost, 1);
  EXPECT_EQ(energy.spent, 3);
  Steps(engine, 15);
  EXPECT_EQ(gun->shotsLost, 2);
  // The first bullet is back at about 1.4 s and the second at 1.7 s, in time for the shots at 1.6
  // and 1.9 s. Four fired and two lost make the six energy spent.
  RunUntilFired(4, 40);  // the first two bullets retire and are fired again
  std::string log = Log::StopCapture();
  EXPECT_EQ(gun->shotsFired, 4);
  EXPECT_EQ(gun->shotsLost, 2);
  EXPECT_EQ(energy.spent, 6);
  EXPECT_NE(log.find("No free bullets"), std::string::npos);
  EXPECT_TRUE(gun->shot && gun->IsInvoking("Shooting"));  // the next shot is scheduled
}

TEST_F(PlayerGunFixture, EmptyEnergyStopsNewShotsAndAnEnergyBallResumesThem) {
  Load();
  RunUntilFired(1);
  // The stop must come after the next shot is scheduled; that is why one more bullet leaves
  // afterwards.
  Steps(engine, 2);  // the next shot is scheduled now
  Health::_needEnergy.Raise();
  Steps(engine, 100);
  EXPECT_EQ(gun->shotsFired, 2);  // the scheduled one still fires, then nothing
  EXPECT_TRUE(gun->_lowEnergy);
  Health::ReloadGun.Raise();
  EXPECT_FALSE(gun->_lowEnergy);
  // 0.32 s covers one interval of 0.3 s after the restart.
  Steps(engine, 16);
  EXPECT_EQ(gun->shotsFired, 3);
}

TEST_F(PlayerGunFixture, DisabledGunLeavesTheEnergyCallbacks) {
  Load();
  EXPECT_EQ(Health::_needEnergy.CountOf<&PlayerGun::StopShooting>(gun), 1u);
  EXPECT_EQ(Health::ReloadGun.CountOf<&PlayerGun::RestartShooting>(gun), 1u);
  gun->SetEnabled(false);
  EXPECT_EQ(Health::_needEnergy.CountOf<&PlayerGun::StopShooting>(gun), 0u);
  EXPECT_EQ(Health::ReloadGun.CountOf<&PlayerGun::RestartShooting>(gun), 0u);
}

TEST_F(PlayerGunFixture, OutsideTheRaceTheGunDoesNothing) {
  // In scene 1 the gun makes no pool and joins no energy callback, so the pool must be tested for
  // a value before use.
  Load(1);
  Steps(engine, 100);
  EXPECT_FALSE(gun->_pool.has_value());
  EXPECT_EQ(gun->shotsFired, 0);
  EXPECT_EQ(energy.spent, 0);
  EXPECT_EQ(Health::_needEnergy.CountOf<&PlayerGun::StopShooting>(gun), 0u);
}

TEST_F(PlayerGunFixture, WithoutAnEnemyTheGunNeverFires) {
  withEnemy = false;
  Load();
  Steps(engine, 100);
  // The sum also rules out shots that were tried and lost for want of a bullet.
  EXPECT_EQ(gun->shotsFired + gun->shotsLost, 0);
}

}  // namespace
}  // namespace sky
