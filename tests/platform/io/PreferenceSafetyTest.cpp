// A damaged preferences file is kept as a copy before the next change
// replaces it, and numbers that do not fit their type are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/log/Log.h"
#include "platform/io/FileSystem.h"
#include "platform/io/PreferenceStore.h"
#include "platform/io/TempDataFolder.h"

namespace sky {
namespace {

TEST(PreferenceSafety, DamagedFileIsKeptBeforeItIsReplaced) {
  const char* damaged[] = {
      "{\"language\": {\"string\": \"RU\"}, \"FirstStep\": {\"int\"",  // cut short
      "[1, 2, 3]",                                                      // not an object
      "{\"big\": {\"float\": 1e400}}",                                  // a number no type holds
  };
  for (const char* text : damaged) {
    test::TempDataFolder folder;
    std::ofstream(PreferenceStore::FilePath()) << text;
    Log::StartCapture();
    PreferenceStore::SetInt("selectedCarId", 1);  // loads, then replaces the file
    std::string log = Log::StopCapture();
    EXPECT_EQ(FileSystem::ReadTextFile(PreferenceStore::FilePath() + ".damaged").value_or(""), text) << log;
    EXPECT_NE(log.find("kept a copy of the damaged file"), std::string::npos) << log;
    EXPECT_EQ(PreferenceStore::GetInt("selectedCarId"), 1);
  }
}

TEST(PreferenceSafety, NumbersThatDoNotFitTheirTypeAreRefusedNotWrapped) {
  struct Case {
    const char* entry;
    bool kept;
  } cases[] = {
      {R"({"int": 4294967296})", false},          // would read as 0
      {R"({"int": 2147483648})", false},          // would read as -2147483648
      {R"({"int": -2147483649})", false},
      {R"({"int": 18446744073709551615})", false},
      {R"({"int": 1.5})", false},
      {R"({"float": 1e300})", false},             // would read as infinity
      {R"({"float": -3.5e38})", false},
      {R"({"int": 2147483647})", true},
      {R"({"int": -2147483648})", true},
      {R"({"float": 3.4e38})", true},
      {R"({"string": "RU"})", true},
  };
  for (const Case& c : cases) {
    test::TempDataFolder folder;
    std::ofstream(PreferenceStore::FilePath()) << "{\"key\": " << c.entry << ", \"other\": {\"int\": 5}}";
    Log::StartCapture();
    EXPECT_EQ(PreferenceStore::HasKey("key"), c.kept) << c.entry;
    std::string log = Log::StopCapture();
    EXPECT_EQ(PreferenceStore::GetInt("other"), 5) << "the other entries are read: " << c.entry;
    EXPECT_EQ(FileSystem::Exists(PreferenceStore::FilePath() + ".damaged"), !c.kept) << c.entry;
    if (!c.kept) {
      EXPECT_NE(log.find("entry \"key\" refused"), std::string::npos) << log;
    }
  }
  test::TempDataFolder folder;
  Log::StartCapture();
  PreferenceStore::SetFloat("volume", std::nanf(""));
  PreferenceStore::SetFloat("volume", INFINITY);
  Log::StopCapture();
  EXPECT_FALSE(PreferenceStore::HasKey("volume"));
}

}  // namespace
}  // namespace sky
