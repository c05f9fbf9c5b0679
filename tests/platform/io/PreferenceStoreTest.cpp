/*
 * Checks that typed preferences reach prefs.json in the current data folder and come back from it.
 * The store is reached through static calls, so the tests steer it by changing the data folder.
 * Switching to another folder and back makes it load the file again, which tells values on disk
 * from values merely held in memory.
 */
#include "platform/io/PreferenceStore.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/io/FileSystem.h"
#include "platform/io/TempDataFolder.h"

namespace sky {
namespace {

TEST(PreferenceStore, ValuesSurviveAReloadFromDisk) {
  test::TempDataFolder folder;
  PreferenceStore::SetInt("selectedCarId", 2);
  PreferenceStore::SetString("selectedCarName", "Nova");
  PreferenceStore::SetFloat("volume", 0.25f);
  // Point the store elsewhere and back: it reads the file again.
  {
    // The constructor makes an empty folder current, so the key must be missing here, and the
    // destructor puts the first folder back.
    test::TempDataFolder other;
    EXPECT_FALSE(PreferenceStore::HasKey("selectedCarId"));
  }
  FileSystem::SetDataFolder(folder.Path());
  EXPECT_EQ(PreferenceStore::GetInt("selectedCarId"), 2);
  EXPECT_EQ(PreferenceStore::GetString("selectedCarName"), "Nova");
  EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("volume"), 0.25f);
  EXPECT_TRUE(FileSystem::Exists(folder.Path() + "/prefs.json"));
}

TEST(PreferenceStore, MissingKeyAndWrongTypeGiveTheDefault) {
  test::TempDataFolder folder;
  PreferenceStore::SetString("language", "RU");
  // The key exists but holds a string, so the caller's 7 comes back instead of a converted value.
  EXPECT_EQ(PreferenceStore::GetInt("language", 7), 7);
  EXPECT_EQ(PreferenceStore::GetInt("FirstStep", 0), 0);
  EXPECT_EQ(PreferenceStore::GetString("missing", "EN"), "EN");
  EXPECT_TRUE(PreferenceStore::HasKey("language"));
}

TEST(PreferenceStore, DeleteKeyRemovesItFromTheFile) {
  test::TempDataFolder folder;
  PreferenceStore::SetInt("_CurTryings", 3);
  PreferenceStore::DeleteKey("_CurTryings");
  EXPECT_FALSE(PreferenceStore::HasKey("_CurTryings"));
  // The raw text is searched to show that the deletion reached the disk and not just the loaded
  // values.
  std::string text = FileSystem::ReadTextFile(PreferenceStore::FilePath()).value();
  EXPECT_EQ(text.find("_CurTryings"), std::string::npos);
}

TEST(PreferenceStore, DamagedFileIsLoggedAndReadAsEmpty) {
  test::TempDataFolder folder;
  // The text stops after the 1 with both braces still open, so it cannot be parsed.
  ASSERT_TRUE(FileSystem::WriteFileAtomic(folder.Path() + "/prefs.json", std::string("{\"a\": {\"int\": 1")));
  {
    test::TempDataFolder other;  // force a reload when we come back
  }
  // Capture begins before the switch, so the message is caught whether the file is loaded there or
  // at the first HasKey.
  Log::StartCapture();
  FileSystem::SetDataFolder(folder.Path());
  EXPECT_FALSE(PreferenceStore::HasKey("a"));
  std::string log = Log::StopCapture();
  EXPECT_NE(log.find("damaged"), std::string::npos) << log;
  PreferenceStore::SetInt("a", 5);  // and it is usable again
  EXPECT_EQ(PreferenceStore::GetInt("a"), 5);
}

}  // namespace
}  // namespace sky
