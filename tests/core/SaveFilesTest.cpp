/*
 * Checks the player's save files one behaviour at a time: where they lie, what a first start
 * leaves, what comes back after a save, and what a load does to memory when the file is missing,
 * cut, too long or of the wrong type. Files come from the Save functions or, for unusual content,
 * as raw bytes from the codec. Loads write into the object they are given and report by status and
 * log, so many tests preset that object with marks. The temporary folder must exist before any
 * path is used.
 */
#include "core/SaveFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/SaveRecordCodec.h"
#include "platform/log/Log.h"
#include "platform/io/FileSystem.h"
#include "platform/io/TempDataFolder.h"

namespace sky {
namespace {

using Kind = SaveFiles::Kind;
using Status = SaveFiles::LoadStatus;

// Ids equal positions, 0 to 3, so id 2 is known and id 7 is not.
CarBase FourCars() {
  CarBase cars;
  for (int i = 0; i < 4; ++i) {
    CarBaseInfo c;
    c._id = i;
    c._carBase = "Car" + std::to_string(i);
    cars._bdCar.push_back(c);
  }
  return cars;
}

// Writes the bytes as they are and makes the parent folder itself, so a test using it need not
// create the save folders first.
void WriteRaw(Kind kind, const std::vector<uint8_t>& bytes) {
  FileSystem::EnsureFolder(std::filesystem::path(SaveFiles::PathOf(kind)).parent_path().string());
  ASSERT_TRUE(FileSystem::WriteFileAtomic(SaveFiles::PathOf(kind), bytes));
}

// The paths are spelled out here instead of being taken from the code, because a changed path
// would leave existing saves unread. Upgrades and received music share the file name opt.cvg and
// differ only by folder.
TEST(SaveFiles, PathsAreTheDataFolderPlusTheirLiterals) {
  test::TempDataFolder folder;
  const std::string& r = folder.Path();
  EXPECT_EQ(SaveFiles::PathOf(Kind::OwnedCars), r + "/data/bat.mv");
  EXPECT_EQ(SaveFiles::PathOf(Kind::Settings), r + "/gamesettings/settings.cfg");
  EXPECT_EQ(SaveFiles::PathOf(Kind::Statistics), r + "/gamesettings/as/sgi.cvg");
  EXPECT_EQ(SaveFiles::PathOf(Kind::Upgrades), r + "/gamesettings/gd/opt.cvg");
  EXPECT_EQ(SaveFiles::PathOf(Kind::ReceivedMusic), r + "/gamesettings/bs/opt.cvg");
  EXPECT_EQ(SaveFiles::PathOf(Kind::ReceivedSkin), r + "/gamesettings/bs/odbs.cvg");
  EXPECT_EQ(SaveFiles::PathOf(Kind::ReceivedDecal), r + "/gamesettings/df/odf.cvg");
  EXPECT_EQ(SaveFiles::PathOf(Kind::EventState), r + "/gamesettings/ev/evopt.cvg");
}

TEST(SaveFiles, FreshInstallLeavesAnEmptyOwnedCarsFileAndSixFoldersOnly) {
  test::TempDataFolder folder;
  SaveFiles::CreateOwnedCarsFolder();
  SaveFiles::CreateSettingsFolders();
  BuyedCars owned;
  CarBase cars = FourCars();
  // This load finds no file and leaves an empty one behind. That is why the same call further down
  // answers Failed and no longer Missing.
  EXPECT_EQ(SaveFiles::LoadOwnedCars(owned, cars), Status::Missing);
  EXPECT_EQ(FileSystem::Size(SaveFiles::PathOf(Kind::OwnedCars)), 0u);
  for (const char* sub : {"as", "vf", "gd", "df", "bs", "ev"}) {
    EXPECT_TRUE(FileSystem::IsFolder(folder.Path() + "/gamesettings/" + sub)) << sub;
  }
  int files = 0;
  // is_regular_file adds 1 for a file and 0 for a folder, so the folders do not count.
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder.Path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
  // The next start finds the empty file: the load fails, is logged, changes nothing.
  Log::StartCapture();
  // A mark in memory: the failed load must neither clear the list nor add to it.
  owned._myCars = {1};
  EXPECT_EQ(SaveFiles::LoadOwnedCars(owned, cars), Status::Failed);
  EXPECT_NE(Log::StopCapture().find("bat.mv"), std::string::npos);
  EXPECT_EQ(owned._myCars, std::vector<int>{1});
}

TEST(SaveFiles, OwnedCarsWithUnknownIdKeepWhatWasCopiedBeforeIt) {
  test::TempDataFolder folder;
  SaveFiles::CreateOwnedCarsFolder();
  // Id 7 has no car in the catalogue and stands in the middle, so the test can tell what happens
  // before, at and after it.
  SaveFiles::SaveOwnedCars(BuyedCars{{0, 7, 2}});
  CarBase cars = FourCars();
  BuyedCars owned;
  Log::StartCapture();
  EXPECT_EQ(SaveFiles::LoadOwnedCars(owned, cars), Status::Failed);
  std::string log = Log::StopCapture();
  // The unknown id itself stays in the list, because it is copied before its car is looked up. The
  // load stops there, so id 2 is neither copied nor marked as received.
  EXPECT_EQ(owned._myCars, (std::vector<int>{0, 7}));
  EXPECT_TRUE(cars._bdCar[0]._isRecieved);
  EXPECT_FALSE(cars._bdCar[2]._isRecieved);
  EXPECT_NE(log.find("car id 7"), std::string::npos) << log;
}

TEST(SaveFiles, StatisticsStoreCountsAsFloatsAndReadThemBackWhole) {
  test::TempDataFolder folder;
  SaveFiles::CreateSettingsFolders();
  SOGamePlayer p;
  p._cm = 12.5f;
  p._rating = 0.05f;
  p._kills = 3;
  p._damage = 1000.25f;
  p._distance = 456.0f;
  p._EvDisatance = 456.0f;
  p._EvDamage = 99.5f;
  p._EvKills = 2;
  ASSERT_TRUE(SaveFiles::SaveStatistics(p));
  // Decodes the file with the codec alone, because a save and load through SaveFiles would not
  // show that the counts are stored as floats. Index 2 holds the kills and index 7 the event
  // kills.
  SetGetIn stored = SaveRecordCodec::ToSetGetIn(SaveRecordCodec::Read(*FileSystem::ReadFile(SaveFiles::PathOf(Kind::Statistics))));
  EXPECT_EQ(stored._params[2], 3.0f);
  EXPECT_EQ(stored._params[7], 2.0f);
  SOGamePlayer back;
  EXPECT_EQ(SaveFiles::LoadStatistics(back), Status::Loaded);
  EXPECT_EQ(back._kills, 3);
  EXPECT_EQ(back._EvKills, 2);
  EXPECT_EQ(back._cm, 12.5f);
  EXPECT_EQ(back._EvDamage, 99.5f);
}

TEST(SaveFiles, StatisticsWithFiveValuesLoadTheFirstFiveAndLogTheRest) {
  test::TempDataFolder folder;
  SetGetIn shortRecord;
  // Five of the eight values, with a fraction in the kill count to show that 3.9 is cut to 3 and
  // not rounded to 4.
  shortRecord._params = {1, 2, 3.9f, 4, 5};
  WriteRaw(Kind::Statistics, SaveRecordCodec::Write(shortRecord));
  SOGamePlayer p;
  // Marks for the three fields that the short record does not reach, indexes 5 to 7.
  p._EvDisatance = 60;
  p._EvDamage = 70;
  p._EvKills = 8;
  Log::StartCapture();
  // Failed does not mean that memory is untouched: the five values present are copied before the
  // load stops at index 5.
  EXPECT_EQ(SaveFiles::LoadStatistics(p), Status::Failed);
  EXPECT_NE(Log::StopCapture().find("index 5"), std::string::npos);
  EXPECT_EQ(p._cm, 1);
  EXPECT_EQ(p._rating, 2);
  EXPECT_EQ(p._kills, 3) << "truncated toward zero";
  EXPECT_EQ(p._damage, 4);
  EXPECT_EQ(p._distance, 5);
  EXPECT_EQ(p._EvDisatance, 60);
  EXPECT_EQ(p._EvDamage, 70);
  EXPECT_EQ(p._EvKills, 8);
}

TEST(SaveFiles, TwoUpgradesOfOneCarAreOneRecord) {
  test::TempDataFolder folder;
  SaveFiles::CreateSettingsFolders();
  // Both upgrades are flags in the one record of car 2, at positions 0 and 2.
  std::vector<BuyedItems> items = {BuyedItems{2, {1, 0, 1, 0, 0}}};
  ASSERT_TRUE(SaveFiles::SaveUpgrades(items));
  // A record already in the list must survive the load. A caller that wants only the file's
  // content has to pass an empty list.
  std::vector<BuyedItems> back = {BuyedItems{9, {}}};
  EXPECT_EQ(SaveFiles::LoadUpgrades(back), Status::Loaded);
  ASSERT_EQ(back.size(), 2u) << "records are appended";
  EXPECT_EQ(back[1]._ID, 2);
  EXPECT_EQ(back[1]._dmageID, (std::vector<int>{1, 0, 1, 0, 0}));
}

TEST(SaveFiles, EventStateOfEvent4GoesOntoTheFirstEventByPosition) {
  test::TempDataFolder folder;
  SaveFiles::CreateSettingsFolders();
  ASSERT_TRUE(SaveFiles::SaveEventState({setES{false, 4}}));
  EventsDataBase events;
  events._bdEventBase.resize(1);
  // The catalogue's id differs from the stored 4, so a match by id would find nothing. The load
  // goes by position and overwrites the id along with the active flag.
  events._bdEventBase[0]._id = 1;
  events._bdEventBase[0].IsActive = true;
  EXPECT_EQ(SaveFiles::LoadEventState(events), Status::Loaded);
  EXPECT_FALSE(events._bdEventBase[0].IsActive);
  EXPECT_EQ(events._bdEventBase[0]._id, 4);
}

TEST(SaveFiles, EventStateLongerThanTheCatalogueStopsPastItsEnd) {
  test::TempDataFolder folder;
  SaveFiles::CreateSettingsFolders();
  // Two records for a catalogue of one event: the first is copied and the second has no place, so
  // the load fails with the first change already made.
  ASSERT_TRUE(SaveFiles::SaveEventState({setES{false, 4}, setES{true, 5}}));
  EventsDataBase events;
  events._bdEventBase.resize(1);
  Log::StartCapture();
  EXPECT_EQ(SaveFiles::LoadEventState(events), Status::Failed);
  EXPECT_NE(Log::StopCapture().find("evopt.cvg"), std::string::npos);
  EXPECT_EQ(events._bdEventBase[0]._id, 4);
}

TEST(SaveFiles, MissingFilesLeaveMemoryAsItWas) {
  test::TempDataFolder folder;
  SOGamePlayer p;
  p._cm = 42;
  SaveSettings s;
  s._QualityParam = 5;
  std::vector<BuyedItems> items;
  std::vector<setSndStats> music;
  EventsDataBase events;
  events._bdEventBase.resize(1);
  events._bdEventBase[0]._id = 3;
  EXPECT_EQ(SaveFiles::LoadStatistics(p), Status::Missing);
  EXPECT_EQ(SaveFiles::LoadSettingsFile(s), Status::Missing);
  EXPECT_EQ(SaveFiles::LoadUpgrades(items), Status::Missing);
  EXPECT_EQ(SaveFiles::LoadReceivedMusic(music), Status::Missing);
  EXPECT_EQ(SaveFiles::LoadEventState(events), Status::Missing);
  EXPECT_EQ(p._cm, 42);
  EXPECT_EQ(s._QualityParam, 5);
  EXPECT_TRUE(items.empty());
  EXPECT_EQ(events._bdEventBase[0]._id, 3);
  // Looking for the statistics must not create them, unlike the owned cars, whose first load
  // leaves an empty file.
  EXPECT_FALSE(FileSystem::Exists(SaveFiles::PathOf(Kind::Statistics)));
}

TEST(SaveFiles, EveryFileRoundTrips) {
  test::TempDataFolder folder;
  SaveFiles::CreateSettingsFolders();
  // Neighbouring fields get different values, so two flags or two volumes swapped between save and
  // load would show.
  SaveSettings s{false, true, 2, 0.5f, 0.75f, false};
  ASSERT_TRUE(SaveFiles::SaveSettingsFile(s));
  ASSERT_TRUE(SaveFiles::SaveReceivedMusic({setSndStats{0, true}, setSndStats{3, true}}));
  ASSERT_TRUE(SaveFiles::SaveReceivedSkin(setScnStats{true, 1}));
  ASSERT_TRUE(SaveFiles::SaveReceivedDecal(setDecStats{true, 2}));
  SaveSettings sb;
  ASSERT_EQ(SaveFiles::LoadSettingsFile(sb), Status::Loaded);
  EXPECT_EQ(sb._enableFPS, true);
  EXPECT_EQ(sb._enablePPs, false);
  EXPECT_EQ(sb._QualityParam, 2);
  EXPECT_EQ(sb._FXVol, 0.75f);
  std::vector<setSndStats> music;
  ASSERT_EQ(SaveFiles::LoadReceivedMusic(music), Status::Loaded);
  ASSERT_EQ(music.size(), 2u);
  EXPECT_EQ(music[1].id, 3);
  setScnStats skin;
  setDecStats decal;
  ASSERT_EQ(SaveFiles::LoadReceivedSkin(skin), Status::Loaded);
  ASSERT_EQ(SaveFiles::LoadReceivedDecal(decal), Status::Loaded);
  EXPECT_EQ(skin._skinID, 1);
  EXPECT_EQ(decal._skinID, 2);
}

TEST(SaveFiles, WrongRootTypeIsLoggedAndNothingCopied) {
  test::TempDataFolder folder;
  // The bytes are a complete and readable record, but of owned cars. Only the check of the root
  // type can refuse it.
  WriteRaw(Kind::Statistics, SaveRecordCodec::Write(SaveParametrs{{1, 2}}));
  SOGamePlayer p;
  p._cm = 5;
  Log::StartCapture();
  EXPECT_EQ(SaveFiles::LoadStatistics(p), Status::Failed);
  EXPECT_NE(Log::StopCapture().find("not SetGetIn"), std::string::npos);
  EXPECT_EQ(p._cm, 5);
}

TEST(SaveFiles, TruncatedFilesAtEveryOffsetFailCleanlyAndCopyNothingHalfRead) {
  test::TempDataFolder folder;
  SaveFiles::CreateOwnedCarsFolder();
  SaveFiles::CreateSettingsFolders();
  // The loop below causes a logged failure for each cut, so the output is silenced; the switch
  // applies to the whole process and is turned back on at the end.
  Log::SetStderr(false);
  struct File { Kind kind; std::vector<uint8_t> bytes; };
  SOGamePlayer full;
  full._cm = 7;
  full._kills = 2;
  // One complete file of each kind, to be cut below.
  std::vector<File> files = {
      {Kind::OwnedCars, SaveRecordCodec::Write(SaveParametrs{{0, 1, 2}})},
      {Kind::Settings, SaveRecordCodec::Write(SaveSettings{true, true, 1, 0.3f, 0.3f, true})},
      {Kind::Statistics, SaveRecordCodec::Write(SaveFiles::StatisticsRecord(full))},
      {Kind::Upgrades, SaveRecordCodec::Write(std::vector<BuyedItems>{{0, {1, 0, 0}}, {1, {1, 1, 0, 0}}})},
      {Kind::ReceivedMusic, SaveRecordCodec::Write(std::vector<setSndStats>{{0, true}})},
      {Kind::ReceivedSkin, SaveRecordCodec::Write(setScnStats{true, 1})},
      {Kind::ReceivedDecal, SaveRecordCodec::Write(setDecStats{true, 1})},
      {Kind::EventState, SaveRecordCodec::Write(std::vector<setES>{{false, 4}})},
  };
  for (const File& f : files) {
    // Cuts from 0 bytes up to one byte short. The full length is left out because it would load.
    for (size_t n = 0; n < f.bytes.size(); ++n) {
      WriteRaw(f.kind, std::vector<uint8_t>(f.bytes.begin(), f.bytes.begin() + static_cast<long>(n)));
      // A truncated stream is refused before anything is copied: memory keeps its values.
      BuyedCars owned{{5}};
      CarBase cars = FourCars();
      SOGamePlayer p;
      // The marks, -1 and the owned car 5, occur in none of the files, so any value that was
      // copied would be seen.
      p._cm = -1;
      SaveSettings s;
      s._QualityParam = -1;
      std::vector<BuyedItems> items;
      std::vector<setSndStats> music;
      setScnStats skin{false, -1};
      setDecStats decal{false, -1};
      EventsDataBase events;
      events._bdEventBase.resize(1);
      events._bdEventBase[0]._id = -1;
      // Starts as Loaded so that a kind without a case below cannot pass as a failed load.
      Status status = Status::Loaded;
      switch (f.kind) {
        case Kind::OwnedCars: status = SaveFiles::LoadOwnedCars(owned, cars); break;
        case Kind::Settings: status = SaveFiles::LoadSettingsFile(s); break;
        case Kind::Statistics: status = SaveFiles::LoadStatistics(p); break;
        case Kind::Upgrades: status = SaveFiles::LoadUpgrades(items); break;
        case Kind::ReceivedMusic: status = SaveFiles::LoadReceivedMusic(music); break;
        case Kind::ReceivedSkin: status = SaveFiles::LoadReceivedSkin(skin); break;
        case Kind::ReceivedDecal: status = SaveFiles::LoadReceivedDecal(decal); break;
        case Kind::EventState: status = SaveFiles::LoadEventState(events); break;
      }
      // Ends the whole test at the first cut that is not refused and names its offset, since the
      // checks after it would only repeat the news.
      ASSERT_EQ(status, Status::Failed) << SaveFiles::NameOf(f.kind) << " cut at " << n;
      EXPECT_EQ(owned._myCars, std::vector<int>{5});
      EXPECT_EQ(p._cm, -1);
      EXPECT_EQ(s._QualityParam, -1);
      // The lists start empty and loads append to them, so even one record taken from a cut file
      // would show here.
      EXPECT_TRUE(items.empty());
      EXPECT_TRUE(music.empty());
      EXPECT_EQ(skin._skinID, -1);
      EXPECT_EQ(decal._skinID, -1);
      EXPECT_EQ(events._bdEventBase[0]._id, -1);
    }
  }
  // Logging to stderr comes back for the tests that follow in the same process.
  Log::SetStderr(true);
}

}  // namespace
}  // namespace sky
