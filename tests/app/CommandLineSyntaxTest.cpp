/*
 * Checks the two ways of writing a command line option, joined as name=value or as two arguments,
 * and the messages for values that cannot be used. Every test goes through Parse, which builds the
 * argument array and hands back the filled CommandLine or an error text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace sky {
namespace {

// The list is taken by value, so putting the program name at index 0 leaves the caller's table as
// it was.
bool Parse(std::vector<const char*> args, CommandLine& out, std::string& error) {
  args.insert(args.begin(), "skyway");
  return ParseCommandLine(static_cast<int>(args.size()), args.data(), out, error);
}

TEST(CommandLineSyntax, NameEqualsValueIsTheSameAsNameThenValue) {
  CommandLine joined, separate;
  std::string error;
  ASSERT_TRUE(Parse({"--width=800", "--height=600", "--scene=2", "--data-dir=/tmp/a=b", "--seed=7"}, joined, error))
      << error;
  ASSERT_TRUE(Parse({"--width", "800", "--height", "600", "--scene", "2", "--data-dir", "/tmp/a=b", "--seed", "7"},
                    separate, error))
      << error;
  for (const CommandLine* c : {&joined, &separate}) {
    EXPECT_EQ(c->width, 800);
    EXPECT_EQ(c->height, 600);
    EXPECT_TRUE(c->sizeGiven);
    EXPECT_EQ(c->scene, 2);
    EXPECT_EQ(c->dataDir, "/tmp/a=b");  // only the first '=' splits
    EXPECT_EQ(c->seed, 7u);
  }
}

// "--width=" gives a value that is present but empty, so it is quoted as "" in the message. A flag
// such as --headless refuses a value of any kind.
TEST(CommandLineSyntax, BadJoinedValuesAreRefusedNamingTheOption) {
  struct Case {
    std::vector<const char*> args;
    const char* message;
  } cases[] = {
      {{"--width="}, "bad value \"\" for option --width"},
      {{"--width=wide"}, "bad value \"wide\" for option --width"},
      {{"--headless=yes"}, "option --headless takes no value"},
      {{"--scene=7"}, "bad value \"7\" for option --scene"},
      {{"--nosuch=1"}, "unknown option --nosuch"},
  };
  for (const Case& c : cases) {
    CommandLine out;
    std::string error;
    EXPECT_FALSE(Parse(c.args, out, error)) << c.args[0];
    EXPECT_NE(error.find(c.message), std::string::npos) << c.args[0] << " -> " << error;
  }
}

TEST(CommandLineSyntax, TheWindowSizeCountsAsGivenOnlyWhenAsked) {
  CommandLine out;
  std::string error;
  ASSERT_TRUE(Parse({"--headless", "--verbose", "--assets-dir", "/opt/skyway/assets"}, out, error));
  // Neither --width nor --height was passed, so sizeGiven stays false although other options were
  // read.
  EXPECT_FALSE(out.sizeGiven);
  EXPECT_TRUE(out.verbose);
  EXPECT_EQ(out.assetsDir, "/opt/skyway/assets");
}

}  // namespace
}  // namespace sky
