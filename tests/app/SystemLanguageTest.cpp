/*
 * Checks the lookups from a locale to a language name and from a package location to a file in the
 * assets folder. The locale tests go from a single string through the order of three variables to
 * the real environment, and the package test maps a location and then reads it. Refusals come back
 * as an empty path or a result with an error text.
 */
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "platform/io/Assets.h"
#include "platform/net/PackageReader.h"
#include "platform/services/SystemInfo.h"

namespace sky {
namespace {

// Territory, encoding, modifier and letter case do not change the answer: be_BY@latin is
// Belarusian and DE_de is German. Names without a known language give "Unknown" and not an error.
TEST(SystemLanguage, LocaleGivesTheLanguageName) {
  struct Case {
    const char* locale;
    const char* language;
  } cases[] = {
      {"ru_RU.UTF-8", "Russian"}, {"uk_UA", "Ukrainian"},  {"be_BY@latin", "Belarusian"},
      {"en_GB.UTF-8", "English"}, {"pt_BR", "Portuguese"}, {"DE_de", "German"},
      {"C", "Unknown"},           {"POSIX", "Unknown"},    {"C.UTF-8", "Unknown"},
      {"", "Unknown"},            {"xx_YY", "Unknown"},
  };
  for (const Case& c : cases) EXPECT_EQ(SystemInfo::LanguageFromLocale(c.locale), c.language) << c.locale;
}

TEST(SystemLanguage, FirstSetVariableWins) {
  EXPECT_EQ(SystemInfo::LanguageFromEnvironment("uk_UA", "en_US", "de_DE"), "Ukrainian");
  EXPECT_EQ(SystemInfo::LanguageFromEnvironment(nullptr, "en_US", "ru_RU"), "English");
  // Empty strings count as unset, so the third argument decides here.
  EXPECT_EQ(SystemInfo::LanguageFromEnvironment("", "", "ru_RU"), "Russian");
  EXPECT_EQ(SystemInfo::LanguageFromEnvironment(nullptr, nullptr, nullptr), "Unknown");
  test::ScopedLocale locale(nullptr, "be_BY.UTF-8", "en_US.UTF-8");
  EXPECT_EQ(SystemInfo::SystemLanguage(), "Belarusian");
}

TEST(PackageReader, PackageLocationsMapIntoTheAssetsFolder) {
  test::AppTestState state;
  std::string location = PackageReader::LocationOf("languages.json");
  EXPECT_EQ(location, "jar:file://" + SystemInfo::DataPath() + "!/assets/languages.json");
  EXPECT_EQ(PackageReader::LocalPathOf(location), Assets::PathOf("languages.json"));
  PackageReader::Result r = PackageReader::Read(location);
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_NE(r.text.find("\"RU\""), std::string::npos);

  std::string prefix = "jar:file://" + SystemInfo::DataPath() + "!/assets/";
  // Each entry breaks the mapping in its own way: another scheme, another package, no file name
  // after the prefix, and three paths that leave the folder. In a/../../b one step goes down and
  // two go up, so it ends above the assets.
  for (std::string bad : {std::string("file://") + SystemInfo::DataPath() + "/assets/languages.json",
                          std::string("jar:file:///elsewhere!/assets/languages.json"), prefix,
                          prefix + "../secret.txt", prefix + "a/../../b", prefix + "/etc/passwd"}) {
    EXPECT_FALSE(PackageReader::LocalPathOf(bad)) << bad;
    PackageReader::Result refused = PackageReader::Read(bad);
    EXPECT_FALSE(refused.ok) << bad;
    EXPECT_FALSE(refused.error.empty());
  }
  // This location is well formed and maps to a path, so the failure comes from reading, and the
  // error has to name the file.
  PackageReader::Result missing = PackageReader::Read(PackageReader::LocationOf("nothing-here.json"));
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.error.find("nothing-here.json"), std::string::npos) << missing.error;
}

}  // namespace
}  // namespace sky
