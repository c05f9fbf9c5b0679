/*
 * Checks how the table from physical key names to game keys is built: from the defaults, from JSON
 * text and from a file created on first use. Parse starts from the defaults and replaces the
 * actions the text names, while any error gives back the full defaults with a reason. LoadOrCreate
 * adds the file handling on top and reports damage through the log.
 */
#include "platform/input/KeyBindings.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/io/FileSystem.h"
#include "platform/io/TempDataFolder.h"

namespace sky {
namespace {

// Looks for the exact pair. Several physical keys may lead to one Key, as "Left" and "A" both do
// to Key::Left.
bool Binds(const KeyBindings& table, const std::string& physical, Key key) {
  const auto& b = table.bindings();
  return std::find(b.begin(), b.end(), KeyBindings::Binding{physical, key}) != b.end();
}

TEST(KeyBindings, DefaultsPlayTheGameFromArrowsAndWasd) {
  KeyBindings table = KeyBindings::Defaults();
  EXPECT_TRUE(Binds(table, "Left", Key::Left));
  EXPECT_TRUE(Binds(table, "A", Key::Left));
  EXPECT_TRUE(Binds(table, "W", Key::Up));
  EXPECT_TRUE(Binds(table, "S", Key::Down));
  EXPECT_TRUE(Binds(table, "Escape", Key::Escape));
  EXPECT_TRUE(Binds(table, "1", Key::Alpha1));
  // The written defaults read back as the same table.
  std::string error;
  // Guards against the written defaults and the built-in table drifting apart.
  KeyBindings reread = KeyBindings::Parse(KeyBindings::DefaultsText(), &error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(reread.bindings(), table.bindings());
}

TEST(KeyBindings, ARemappedActionLeavesTheOthersAtTheirDefaults) {
  std::string error;
  // Naming an action replaces its whole list, so "J" removes both "A" and "Left". Nothing here
  // concerns Key::Right, which keeps "D".
  KeyBindings table = KeyBindings::Parse(R"({"steer-left": ["J"], "fly-up": ["I", "Up"]})", &error);
  EXPECT_EQ(error, "");
  EXPECT_TRUE(Binds(table, "J", Key::Left));
  EXPECT_FALSE(Binds(table, "A", Key::Left));
  EXPECT_FALSE(Binds(table, "Left", Key::Left));
  EXPECT_TRUE(Binds(table, "I", Key::Up));
  EXPECT_TRUE(Binds(table, "D", Key::Right));
}

TEST(KeyBindings, ADamagedTableGivesTheDefaultsAndSaysWhy) {
  struct Case {
    const char* text;
    const char* why;
  } cases[] = {
      {"{\"steer-left\": [\"J\"", "not valid JSON"},
      {"[\"J\"]", "not a JSON object"},
      {"{\"steer-left\": \"J\"}", "\"steer-left\" is not a list"},
      {"{\"steer-left\": [7]}", "not a key name"},
      {"{\"steer-left\": [\"\"]}", "not a key name"},
      {"{\"jump\": [\"Space\"]}", "unknown action \"jump\""},
  };
  for (const Case& c : cases) {
    std::string error;
    KeyBindings table = KeyBindings::Parse(c.text, &error);
    // Only a part of the message is compared, so the wording around it may change.
    EXPECT_NE(error.find(c.why), std::string::npos) << c.text << " -> " << error;
    // One bad entry rejects the whole text; no half-applied table comes out.
    EXPECT_EQ(table.bindings(), KeyBindings::Defaults().bindings()) << c.text;
  }
}

TEST(KeyBindings, FirstRunWritesTheDefaultsAndADamagedFileIsNotOverwritten) {
  test::TempDataFolder folder;
  std::string path = folder.Path() + "/keys.json";
  KeyBindings first = KeyBindings::LoadOrCreate(path);
  EXPECT_EQ(first.bindings(), KeyBindings::Defaults().bindings());
  EXPECT_EQ(FileSystem::ReadTextFile(path).value_or(""), KeyBindings::DefaultsText());

  const std::string damaged = "{\"steer-left\": [\"J\",";
  ASSERT_TRUE(FileSystem::WriteFileAtomic(path, damaged));
  // The fallback to defaults is silent in the returned table, so the log is the only place where
  // the damage shows.
  Log::StartCapture();
  KeyBindings second = KeyBindings::LoadOrCreate(path);
  std::string log = Log::StopCapture();
  EXPECT_EQ(second.bindings(), KeyBindings::Defaults().bindings());
  EXPECT_NE(log.find("is damaged"), std::string::npos) << log;
  // The damaged text must stay on disk unchanged, so a typo does not cost the player the rest of
  // the file.
  EXPECT_EQ(FileSystem::ReadTextFile(path).value_or(""), damaged);
}

}  // namespace
}  // namespace sky
