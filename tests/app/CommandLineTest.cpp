// The command line and the script refuse values that would wrap, freeze or
// never end a run, naming the value.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/Script.h"

namespace sky {
namespace {

// Supplies the program name that ParseCommandLine expects at index 0, so the cases list only an
// option and its value.
bool Parse(std::vector<const char*> args, CommandLine& out, std::string& error) {
  args.insert(args.begin(), "skyway");
  return ParseCommandLine(static_cast<int>(args.size()), args.data(), out, error);
}

// The rows sit on both sides of each limit: --frame-dt takes 0.0001 to 1, --seconds up to 86400
// and --frames 1 to 10000000. The large integers would change if they were cut to a smaller type:
// 4294967360 is 2^32 + 64 and would turn into a believable width of 64, and 18446744073709551616
// is 2^64, which would become seed 0. Hexadecimal is accepted, so 0x1p-4 means 0.0625.
TEST(CommandLine, DurationsMustBeFinitePositiveAndInRange) {
  struct Case {
    const char* option;
    const char* value;
    bool ok;
  } cases[] = {
      {"--frame-dt", "0.016", true},   {"--frame-dt", "1", true},       {"--frame-dt", "0.0001", true},
      {"--frame-dt", "nan", false},    {"--frame-dt", "inf", false},    {"--frame-dt", "1e-300", false},
      {"--frame-dt", "0", false},      {"--frame-dt", "-0.1", false},   {"--frame-dt", "1.5", false},
      {"--frame-dt", "0x1p-4", true},  {"--seconds", "60", true},       {"--seconds", "86400", true},
      {"--seconds", "inf", false},     {"--seconds", "-inf", false},    {"--seconds", "nan", false},
      {"--seconds", "0", false},       {"--seconds", "-1", false},      {"--seconds", "86401", false},
      {"--seconds", "1e400", false},   {"--seconds", "5s", false},      {"--frames", "1", true},
      {"--frames", "10000000", true},  {"--frames", "0", false},        {"--frames", "10000001", false},
      {"--frames", "99999999999999999999", false},                     {"--frames", "1.5", false},
      {"--seed", "18446744073709551616", false},                       {"--width", "4294967360", false},
  };
  for (const Case& c : cases) {
    CommandLine out;
    std::string error;
    EXPECT_EQ(Parse({c.option, c.value}, out, error), c.ok) << c.option << " " << c.value << ": " << error;
    if (!c.ok) {
      // The value is looked for with its quotes, so a short one such as 0 cannot match a digit
      // elsewhere in the message.
      EXPECT_NE(error.find(std::string("\"") + c.value + "\""), std::string::npos) << error;
      EXPECT_NE(error.find(c.option), std::string::npos) << error;
    }
  }
}

// Script lines keep the same kind of limits as the options. Finger 10 is refused, and 4294967296
// is 2^32, which would wrap to finger 0. A coordinate of 1e7 is finite and still out of range.
TEST(CommandLine, ScriptLinesRefuseNaNInfinitiesAndOutOfRangeValues) {
  struct Case {
    const char* line;
    bool ok;
  } cases[] = {
      {"frames 10", true},           {"frames 0", false},              {"frames -1", false},
      {"frames 99999999999999999999", false},                         {"frames 10000001", false},
      {"seconds 2.5", true},         {"seconds 0", false},             {"seconds nan", false},
      {"seconds inf", false},        {"seconds 86401", false},         {"seconds -3", false},
      {"hold TurnLeft 1", true},     {"hold TurnLeft 0", false},       {"hold TurnLeft inf", false},
      {"touch begin 0 10 20", true}, {"touch begin 0 nan 20", false},  {"touch move 0 10 inf", false},
      {"touch end 0 1e7 1", false},  {"touch begin 10 1 1", false},    {"touch begin 4294967296 1 1", false},
      {"sdl axis LeftX 0.5", true},  {"sdl axis LeftX nan", false},    {"sdl axis LeftX 1.5", false},
  };
  for (const Case& c : cases) {
    std::vector<ScriptCommand> commands;
    std::string error;
    EXPECT_EQ(ParseScript(std::string("frames 1\n") + c.line + "\n", commands, error), c.ok) << c.line << ": " << error;
    if (!c.ok) {
      EXPECT_NE(error.find("line 2"), std::string::npos) << error;
      EXPECT_NE(error.find(c.line), std::string::npos) << error;
    }
  }
}

}  // namespace
}  // namespace sky
