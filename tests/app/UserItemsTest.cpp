/*
 * Runs the owned cars store of the menu against a real file in a temporary data folder. A load
 * takes the ids from the file into the shared BuyedCars list, flags the matching cars of the
 * catalogue and switches the controls that need an owned car. The list and the catalogue live
 * outside the scene, so they keep their contents from one load to the next, and most tests here
 * depend on that.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/SaveFiles.h"
#include "core/SaveRecordCodec.h"
#include "menu/garage/UserItems.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/io/FileSystem.h"
#include "platform/io/TempDataFolder.h"

namespace sky {
namespace {

// Ids equal positions, so a flag at index i belongs to car i. The cars start without the received
// flag.
CarBase FourCars() {
  CarBase base;
  for (int id = 0; id < 4; ++id) {
    CarBaseInfo car;
    car._id = id;
    car._name = "car" + std::to_string(id);
    base._bdCar.push_back(car);
  }
  return base;
}

// A failed ASSERT leaves only this helper and not the calling test, which would go on without the
// file. The folder has to exist before the write.
void WriteOwnedCars(const std::vector<int>& ids) {
  ASSERT_TRUE(SaveFiles::CreateOwnedCarsFolder());
  ASSERT_TRUE(FileSystem::WriteFileAtomic(SaveFiles::PathOf(SaveFiles::Kind::OwnedCars),
                                          SaveRecordCodec::Write(SaveParametrs{ids})));
}

// The result follows the catalogue and not the file: the ids {2, 0} give true, false, true, false.
std::vector<bool> Flags(const CarBase& base) {
  std::vector<bool> flags;
  for (const CarBaseInfo& car : base._bdCar) flags.push_back(car._isRecieved);
  return flags;
}

// A menu with the owned cars store and one control that needs an owned car.
struct OwnedCarsScene {
  // The two switches are read when the builder runs, so a test may change them after construction
  // but has to do it before Load().
  OwnedCarsScene() {
    engine.RegisterScene(1, [this](Engine& e) {
      control = e.CreateObject("Control");
      control->SetActive(controlActiveAtBuild);
      items = e.CreateObject("UserItems")->AddComponent<UserItems>();
      items->_CBI = &catalogue;
      items->_MyBuyedCars = &cars;
      items->_UIinteract = {control};
      if (twoStores) {
        auto* second = e.CreateObject("UserItems2")->AddComponent<UserItems>();
        second->_CBI = &catalogue;
        second->_MyBuyedCars = &cars;
      }
    });
  }
  void Load() { engine.LoadSceneNow(1); }
  void Frame() { engine.RunFrame(1.0f / 60.0f); }

  // Declared first, so the folder exists before the engine is built and is released after it.
  test::TempDataFolder data;
  Engine engine;
  CarBase catalogue = FourCars();
  BuyedCars cars;
  bool controlActiveAtBuild = true;
  bool twoStores = false;
  GameObject* control = nullptr;
  UserItems* items = nullptr;
};

TEST(UserItems, LoadsTheOwnedCarsInFileOrderFlagsThemAndShowsTheControls) {
  OwnedCarsScene scene;
  // The control starts hidden, so finding it active later proves that the load has shown it.
  scene.controlActiveAtBuild = false;
  WriteOwnedCars({2, 0});
  scene.Load();
  EXPECT_EQ(scene.cars._myCars, (std::vector<int>{2, 0}));
  EXPECT_EQ(Flags(scene.catalogue), (std::vector<bool>{true, false, true, false}));
  EXPECT_TRUE(scene.control->activeSelf());
  EXPECT_EQ(UserItems::_instance.get(), scene.items);
  EXPECT_TRUE(scene.items->HasOwnedCar());
}

TEST(UserItems, AnEmptyListHidesTheControlsAndKeepsTheListInMemory) {
  OwnedCarsScene scene;
  scene.cars._myCars = {3};
  // This writes a valid record with no ids, which hides the controls. A file of zero bytes is
  // another case: it cannot be read and leaves the controls as they were.
  WriteOwnedCars({});
  scene.Load();
  EXPECT_FALSE(scene.control->activeSelf());
  EXPECT_EQ(scene.cars._myCars, (std::vector<int>{3}));
}

TEST(UserItems, AReturnToTheMenuReloadsIntoAClearedList) {
  OwnedCarsScene scene;
  WriteOwnedCars({1, 3});
  scene.Load();
  scene.Frame();
  // Without the clearing, the second load would give {1, 3, 1, 3}.
  scene.Load();  // back from the race
  EXPECT_EQ(scene.cars._myCars, (std::vector<int>{1, 3}));
}

TEST(UserItems, FirstStartCreatesAnEmptyFileAndChangesNothing) {
  OwnedCarsScene scene;
  scene.cars._myCars = {1};
  scene.Load();
  std::string path = SaveFiles::PathOf(SaveFiles::Kind::OwnedCars);
  ASSERT_TRUE(FileSystem::Exists(path));
  EXPECT_EQ(FileSystem::Size(path), std::optional<uint64_t>(0));
  EXPECT_EQ(scene.cars._myCars, (std::vector<int>{1}));
  EXPECT_TRUE(scene.control->activeSelf());

  // The next start reads the empty file: the failure is logged, still nothing changes.
  Log::StartCapture();
  scene.Load();
  std::string log = Log::StopCapture();
  EXPECT_NE(log.find("bat.mv"), std::string::npos) << log;
  EXPECT_EQ(scene.cars._myCars, (std::vector<int>{1}));
  EXPECT_TRUE(scene.control->activeSelf());
  EXPECT_EQ(Flags(scene.catalogue), (std::vector<bool>(4, false)));
}

TEST(UserItems, AnIdWithoutACarStopsTheLoadAndStaysUnflagged) {
  OwnedCarsScene scene;
  WriteOwnedCars({1, 7, 2});
  Log::StartCapture();
  scene.Load();
  std::string log = Log::StopCapture();
  EXPECT_FALSE(log.empty());
  // An id is appended before its car is looked up. So 1 is added and flagged, 7 is added and then
  // fails the lookup, and 2 is never reached.
  EXPECT_EQ(scene.cars._myCars, (std::vector<int>{1, 7}));
  EXPECT_EQ(Flags(scene.catalogue), (std::vector<bool>{false, true, false, false}));
  EXPECT_TRUE(scene.control->activeSelf());
}

TEST(UserItems, ABoughtCarIsSavedAndFlaggedAgainAtTheNextStart) {
  OwnedCarsScene scene;
  WriteOwnedCars({0});
  scene.Load();
  scene.cars._myCars.push_back(3);  // the car shop appends, then asks for the save
  UserItems::_instance->SaveData();
  // Assigning a new catalogue clears the flags but keeps its address, so the pointers given to the
  // store stay valid. The flags seen below must therefore come from the next load.
  scene.catalogue = FourCars();
  scene.Load();
  EXPECT_EQ(scene.cars._myCars, (std::vector<int>{0, 3}));
  EXPECT_EQ(Flags(scene.catalogue), (std::vector<bool>{true, false, false, true}));
}

TEST(UserItems, ASecondStoreDestroysItselfAndLoadsNothing) {
  OwnedCarsScene scene;
  scene.twoStores = true;
  WriteOwnedCars({2});
  scene.Load();
  scene.Frame();
  EXPECT_EQ(UserItems::_instance.get(), scene.items);
  EXPECT_EQ(scene.engine.Find("UserItems2"), nullptr);
  EXPECT_EQ(scene.cars._myCars, (std::vector<int>{2}));
}

TEST(UserItems, TheInstanceReadsAbsentOnceItsSceneIsGone) {
  OwnedCarsScene scene;
  scene.Load();
  // Makes sure the instance was there first, so that its absence below is due to the scene change.
  // Callers have to test the instance before they use it.
  ASSERT_TRUE(UserItems::_instance);
  scene.engine.RegisterScene(2, [](Engine&) {});
  scene.engine.LoadSceneNow(2);
  EXPECT_FALSE(UserItems::_instance);
}

TEST(UserItems, PurchaseHandlerOnlyLogs) {
  OwnedCarsScene scene;
  WriteOwnedCars({2});
  scene.Load();
  // The capture starts after the load, so the message can only come from the handler. In spite of
  // its name, Reload leaves the list as it is.
  Log::StartCapture();
  scene.items->Reload();
  std::string log = Log::StopCapture();
  EXPECT_NE(log.find("rebuild items cars"), std::string::npos);
  EXPECT_EQ(scene.cars._myCars, (std::vector<int>{2}));
}

}  // namespace
}  // namespace sky
