/*
 * Checks how the service addresses and shop values are loaded from settings/app.json in the data
 * folder, and how the address form is enforced on the command line. The file tests make a
 * TempDataFolder first, because Load takes no path, then prepare or omit the file, call Load, and
 * compare the returned values. Where Load creates, repairs or completes the file, the text left on
 * disk is checked as well. The last two tests touch no file and try the address rule and the
 * option parser directly.
 */
#include "app/ApplicationSettings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "platform/io/FileSystem.h"
#include "platform/io/TempDataFolder.h"

namespace sky {
namespace {

// An unreadable file comes back as empty text. json::parse throws on that, so a file that was not
// written fails the test instead of passing unnoticed.
std::string ReadBack(const std::string& path) { return FileSystem::ReadTextFile(path).value_or(""); }

// With no file present, Load must both return the defaults and create the file. The JSON on disk
// is compared with the returned struct, so the two cannot drift apart.
TEST(ApplicationSettings, MissingFileIsWrittenWithTheLoopbackDefaults) {
  test::TempDataFolder folder;
  ApplicationSettings s = ApplicationSettings::Load();
  EXPECT_EQ(s.worldTimeBaseUrl, "http://127.0.0.1:" + std::to_string(ApplicationSettings::kDefaultServerPort));
  EXPECT_EQ(s.accountBaseUrl, s.worldTimeBaseUrl);
  EXPECT_FALSE(s.advertUnitId.empty());
  nlohmann::json written = nlohmann::json::parse(ReadBack(folder.Path() + "/settings/app.json"));
  EXPECT_EQ(written["worldTimeBaseUrl"], s.worldTimeBaseUrl);
  EXPECT_EQ(written["storePageUrl"], s.storePageUrl);
}

TEST(ApplicationSettings, FileValuesAreRead) {
  test::TempDataFolder folder;
  FileSystem::EnsureFolder(folder.Path() + "/settings");
  FileSystem::WriteFileAtomic(folder.Path() + "/settings/app.json",
                              std::string(R"({"worldTimeBaseUrl":"http://10.0.0.5:9000","accountBaseUrl":"https://acc.example",)"
                                          R"("advertUnitId":"unit-7","storePageUrl":"https://store.example/x"})"));
  ApplicationSettings s = ApplicationSettings::Load();
  EXPECT_EQ(s.worldTimeBaseUrl, "http://10.0.0.5:9000");
  EXPECT_EQ(s.accountBaseUrl, "https://acc.example");
  EXPECT_EQ(s.advertUnitId, "unit-7");
  EXPECT_EQ(s.storePageUrl, "https://store.example/x");
}

TEST(ApplicationSettings, DamagedFileIsKeptAsACopyAndTheDefaultsAreUsed) {
  test::TempDataFolder folder;
  const std::string path = folder.Path() + "/settings/app.json";
  FileSystem::EnsureFolder(folder.Path() + "/settings");
  // The text stops inside a string value, so no key can be recovered and the whole file counts as
  // damaged, not a single value.
  FileSystem::WriteFileAtomic(path, std::string("{\"worldTimeBaseUrl\": \"http://x"));
  std::string message;
  ApplicationSettings s = ApplicationSettings::Load(&message);
  EXPECT_EQ(s.worldTimeBaseUrl, ApplicationSettings::DefaultServerUrl());
  EXPECT_NE(message.find("damaged"), std::string::npos);
  // The copy must hold the broken text unchanged, while app.json itself is replaced by something
  // that parses again.
  EXPECT_EQ(ReadBack(path + ".damaged"), "{\"worldTimeBaseUrl\": \"http://x");
  EXPECT_TRUE(nlohmann::json::parse(ReadBack(path)).is_object());
}

// The file parses, so each key is judged alone: the ftp address gives way to the default in
// memory, "u1" is kept, and the absent accountBaseUrl is added on disk. The unknown key "extra"
// must survive the rewrite.
TEST(ApplicationSettings, UnusableValueFallsBackPerKeyAndMissingKeysAreAdded) {
  test::TempDataFolder folder;
  const std::string path = folder.Path() + "/settings/app.json";
  FileSystem::EnsureFolder(folder.Path() + "/settings");
  FileSystem::WriteFileAtomic(path, std::string(R"({"worldTimeBaseUrl":"ftp://nope","advertUnitId":"u1","extra":3})"));
  std::string message;
  ApplicationSettings s = ApplicationSettings::Load(&message);
  EXPECT_EQ(s.worldTimeBaseUrl, ApplicationSettings::DefaultServerUrl());
  EXPECT_EQ(s.advertUnitId, "u1");
  EXPECT_NE(message.find("worldTimeBaseUrl"), std::string::npos);
  nlohmann::json written = nlohmann::json::parse(ReadBack(path));
  EXPECT_EQ(written["extra"], 3);
  EXPECT_EQ(written["accountBaseUrl"], ApplicationSettings::DefaultServerUrl());
  EXPECT_EQ(written["worldTimeBaseUrl"], "ftp://nope");  // the player's text is not overwritten
}

TEST(ApplicationSettings, ServiceUrlRule) {
  struct Case {
    const char* url;
    bool ok;
  };
  const Case cases[] = {{"http://127.0.0.1:8080", true}, {"https://a.example/base", true},
                        {"http://", false},              {"http://:80", false},
                        {"ftp://a", false},              {"http://a b", false},
                        {"127.0.0.1:80", false},         {"http://a\n", false}};
  for (const Case& c : cases) EXPECT_EQ(IsServiceUrl(c.url), c.ok) << c.url;
}

TEST(ApplicationSettings, CommandLineOptionsTakeAddresses) {
  const char* argv[] = {"skyway", "--world-time-url", "http://127.0.0.1:5001", "--account-url", "http://h:2"};
  CommandLine options;
  std::string error;
  // The count includes the program name: one name and two option-value pairs make 5.
  ASSERT_TRUE(ParseCommandLine(5, argv, options, error)) << error;
  EXPECT_EQ(options.worldTimeUrl, "http://127.0.0.1:5001");
  EXPECT_EQ(options.accountUrl, "http://h:2");
  const char* bad[] = {"skyway", "--world-time-url", "not-an-address"};
  CommandLine other;
  EXPECT_FALSE(ParseCommandLine(3, bad, other, error));
  EXPECT_NE(error.find("--world-time-url"), std::string::npos);
}

}  // namespace
}  // namespace sky
