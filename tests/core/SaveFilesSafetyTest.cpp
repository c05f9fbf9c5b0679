// Hostile and damaged save files: a graph that multiplies one shared list is
// refused within a small budget (time and memory: bench/save_files_bench.cpp), reads are bounded, numbers out of range are
// refused, and whatever a load could not take whole is kept beside the file.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/SaveFiles.h"
#include "core/SaveRecordCodec.h"
#include "platform/log/Log.h"
#include "platform/io/FileSystem.h"
#include "platform/io/TempDataFolder.h"

namespace sky {
namespace {

using Kind = SaveFiles::Kind;
using Status = SaveFiles::LoadStatus;

// Puts bytes in place without the Save functions, so a test can store content they would not
// write. The parent folder is created first because the data folder is new. A failed ASSERT leaves
// only this helper, not the test that called it.
void WriteRaw(Kind kind, const std::vector<uint8_t>& bytes) {
  FileSystem::EnsureFolder(std::filesystem::path(SaveFiles::PathOf(kind)).parent_path().string());
  ASSERT_TRUE(FileSystem::WriteFileAtomic(SaveFiles::PathOf(kind), bytes));
}

std::string Kept(Kind kind) { return SaveFiles::PathOf(kind) + ".damaged"; }

// An upgrades file whose list holds one record `references` times, the record's
// flag list holding `flags` flags.
std::vector<uint8_t> SharedList(size_t references, size_t flags) {
  // Goes through the value graph because a plain vector of records cannot say that two entries are
  // the same object.
  nrbf::Value one = SaveRecordCodec::Graph(std::vector<BuyedItems>{{2, std::vector<int>(flags, 1)}});
  auto list = std::get<std::shared_ptr<nrbf::SequenceValue>>(one.data);
  // A copy of the element is taken first: assign replaces the list's contents, so it must not be
  // given a reference into that same list.
  nrbf::Value record = list->items[0];
  list->items.assign(references, record);
  return SaveRecordCodec::WriteGraph(one);
}

TEST(SaveFilesSafety, ASharedListIsChargedAtEveryReference) {
  test::TempDataFolder folder;
  Log::SetStderr(false);
  // A few references to a small list stay well inside the budget and read as copies.
  WriteRaw(Kind::Upgrades, SharedList(3, 4));
  std::vector<BuyedItems> small;
  EXPECT_EQ(SaveFiles::LoadUpgrades(small), Status::Loaded);
  ASSERT_EQ(small.size(), 3u);
  EXPECT_EQ(small[2]._dmageID, std::vector<int>(4, 1));
  // 20 000 references to a list of 20 000 flags: refused at once instead of 400 million copies.
  std::vector<uint8_t> hostile = SharedList(20000, 20000);
  // Shows that the flag list is stored once and only referred to. Written out at each reference,
  // 400 million flags could not fit in 256 KiB.
  EXPECT_LT(hostile.size(), 256u * 1024);
  WriteRaw(Kind::Upgrades, hostile);
  std::vector<BuyedItems> items;
  Log::StartCapture();
  EXPECT_EQ(SaveFiles::LoadUpgrades(items), Status::Failed);
  std::string log = Log::StopCapture();
  // The refusal comes before any record is handed over, not after some of them.
  EXPECT_TRUE(items.empty());
  EXPECT_NE(log.find("more values than its size can hold"), std::string::npos) << log;
  EXPECT_TRUE(FileSystem::Exists(Kept(Kind::Upgrades)));
}

// Each row is a file that its loader must answer with Failed. The rows differ in whether something
// would be lost: a copy is kept when content was not taken over, but not for five statistics
// values that were all copied, nor for an empty file.
TEST(SaveFilesSafety, WhatALoadCouldNotTakeWholeIsKeptBesideTheFile) {
  struct Case {
    const char* name;
    Kind kind;
    std::vector<uint8_t> bytes;
    bool kept;
  };
  // Drops the last four bytes, so the record ends too early. The input must have at least four
  // bytes, or the size would wrap around.
  auto cut = [](std::vector<uint8_t> b) {
    b.resize(b.size() - 4);
    return b;
  };
  SetGetIn five;
  five._params = {1, 2, 3, 4, 5};
  SetGetIn hugeKills;
  // Index 2 is the kill count, and 1e10 is above the largest int, 2147483647.
  hugeKills._params = {1, 2, 1e10f, 4, 5, 6, 7, 8};
  std::vector<Case> cases = {
      {"owned cars cut", Kind::OwnedCars, cut(SaveRecordCodec::Write(SaveParametrs{{0, 1}})), true},
      {"owned car without a catalogue car", Kind::OwnedCars, SaveRecordCodec::Write(SaveParametrs{{0, 7, 2}}), true},
      {"settings cut", Kind::Settings, cut(SaveRecordCodec::Write(SaveSettings{})), true},
      {"settings holding statistics", Kind::Settings, SaveRecordCodec::Write(five), true},
      {"statistics cut", Kind::Statistics, cut(SaveRecordCodec::Write(five)), true},
      {"statistics kills out of range", Kind::Statistics, SaveRecordCodec::Write(hugeKills), true},
      {"statistics of five values (all copied)", Kind::Statistics, SaveRecordCodec::Write(five), false},
      {"upgrades cut", Kind::Upgrades, cut(SaveRecordCodec::Write(std::vector<BuyedItems>{{0, {1}}})), true},
      {"music cut", Kind::ReceivedMusic, cut(SaveRecordCodec::Write(std::vector<setSndStats>{{1, true}})), true},
      {"skin cut", Kind::ReceivedSkin, cut(SaveRecordCodec::Write(setScnStats{true, 3})), true},
      {"decal cut", Kind::ReceivedDecal, cut(SaveRecordCodec::Write(setDecStats{true, 3})), true},
      {"event state past the catalogue", Kind::EventState,
       SaveRecordCodec::Write(std::vector<setES>{{true, 1}, {false, 2}}), true},
      {"empty owned cars (the first start's file)", Kind::OwnedCars, {}, false},
  };
  for (const Case& c : cases) {
    // A new folder for each row, so a copy kept by one row cannot satisfy the check of the next.
    test::TempDataFolder folder;
    WriteRaw(c.kind, c.bytes);
    CarBase cars;
    // Two cars only, so id 7 in the row {0, 7, 2} finds no car.
    cars._bdCar.resize(2);
    cars._bdCar[1]._id = 1;
    BuyedCars owned;
    SaveSettings settings;
    SOGamePlayer player;
    // A mark that none of the files holds, to show later that the refused kill count left the
    // field alone.
    player._kills = 99;
    std::vector<BuyedItems> items;
    std::vector<setSndStats> music;
    setScnStats skin;
    setDecStats decal;
    EventsDataBase events;
    // One event against the two records in the file, so the second has no place to go.
    events._bdEventBase.resize(1);
    Log::StartCapture();
    // Starts as Loaded, so a kind that the switch does not handle would fail the status check.
    Status status = Status::Loaded;
    switch (c.kind) {
      case Kind::OwnedCars: status = SaveFiles::LoadOwnedCars(owned, cars); break;
      case Kind::Settings: status = SaveFiles::LoadSettingsFile(settings); break;
      case Kind::Statistics: status = SaveFiles::LoadStatistics(player); break;
      case Kind::Upgrades: status = SaveFiles::LoadUpgrades(items); break;
      case Kind::ReceivedMusic: status = SaveFiles::LoadReceivedMusic(music); break;
      case Kind::ReceivedSkin: status = SaveFiles::LoadReceivedSkin(skin); break;
      case Kind::ReceivedDecal: status = SaveFiles::LoadReceivedDecal(decal); break;
      case Kind::EventState: status = SaveFiles::LoadEventState(events); break;
    }
    std::string log = Log::StopCapture();
    EXPECT_EQ(status, Status::Failed) << c.name;
    EXPECT_EQ(FileSystem::Exists(Kept(c.kind)), c.kept) << c.name << ": " << log;
    if (c.kept) {
      // The copy must match the damaged file byte for byte.
      EXPECT_EQ(FileSystem::ReadFile(Kept(c.kind)), c.bytes) << c.name;
      EXPECT_NE(log.find("kept a copy of the damaged file"), std::string::npos) << c.name << ": " << log;
    }
    if (std::string(c.name) == "statistics kills out of range") {
      // Refused, not wrapped: the fields before the bad value are copied, the rest keep theirs.
      EXPECT_EQ(player._cm, 1.0f);
      EXPECT_EQ(player._rating, 2.0f);
      EXPECT_EQ(player._kills, 99) << c.name;
      EXPECT_EQ(player._damage, 0.0f) << c.name;
    }
  }
}

TEST(SaveFilesSafety, ASaveFileLargerThanTheLimitIsNotRead) {
  test::TempDataFolder folder;
  std::vector<uint8_t> bytes = SaveRecordCodec::Write(SaveSettings{true, true, 2, 0.5f, 0.5f, true});
  // One byte over the limit. The record at the front is valid, so a loader that read it and
  // ignored what follows would succeed, and only the size check makes this fail.
  bytes.resize(FileSystem::kPlayerFileLimit + 1, 0);  // a whole record, then a megabyte of zeros
  WriteRaw(Kind::Settings, bytes);
  SaveSettings s;
  Log::StartCapture();
  EXPECT_EQ(SaveFiles::LoadSettingsFile(s), Status::Failed);
  std::string log = Log::StopCapture();
  EXPECT_NE(log.find("larger than the limit"), std::string::npos) << log;
  // The record at the front says true here, so false shows that nothing was copied from it.
  EXPECT_FALSE(s._enablePPs);
}

}  // namespace
}  // namespace sky
