/*
 * Turns the command line into a CommandLine structure and supplies the usage text.
 * ParseCommandLine walks the arguments once, fetching an option's value through one helper and
 * reporting a bad one through another, and stops at the first error. Run lengths and frame times
 * are judged by RunLimits and service addresses by IsServiceUrl, while scene and window size are
 * range-checked on the spot.
 */
#include "app/CommandLine.h"

#include "app/ApplicationSettings.h"
#include "app/RunLimits.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace sky {
namespace {

// Succeeds only if the whole text is a number. Floating-point types are read as double and then
// narrowed to T.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  if (text.empty()) return false;
  if constexpr (std::is_floating_point_v<T>) {
    double v = 0;
    if (!RunLimits::ToDouble(std::string(text), v)) return false;  // NaN, infinities and overflow refused
    out = static_cast<T>(v);
    return true;
  } else {
    auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops quietly at the first character it cannot use, so "12x" would read as 12
    // without the check that it reached the end. Values too large for T are refused through ec.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
  }
}

}  // namespace

std::string UsageText() {
  return "usage: skyway [options]\n"
         "  --headless            run without a window or sound\n"
         "  --seed N              seed of the random source (default 1)\n"
         "  --scene I             start in scene I (0 start-up, 1 menu, 2 race)\n"
         "  --frames N            stop after N frames\n"
         "  --seconds S           stop after S seconds of frames\n"
         "  --frame-dt D          frame duration in headless runs (default 1/60 s)\n"
         "  --data-dir D          folder of the player's data\n"
         "  --assets-dir D        folder of the authored content (default: the game's assets)\n"
         "  --script F            run the commands of script F\n"
         "  --autopilot           let the bot drive\n"
         "  --ads MODE            adverts: reward, no-reward, fail-show, fail-load, never-load\n"
         "  --game-services MODE  sign-in: succeed, fail, never-answer\n"
         "  --world-time-url URL  base address of the world-time service (settings/app.json)\n"
         "  --account-url URL     base address of the account endpoint (settings/app.json)\n"
         "  --screenshot FILE     write the window's picture as PNG when the run ends\n"
         "  --fullscreen          start in full screen (F11 toggles)\n"
         "  --width W --height H  window size (default 1280x720)\n"
         "  --quiet               keep the debug log out of stderr\n"
         "  --help, --version\n"
         "script commands: frames N | seconds S | key down|up NAME | touch begin|move|end FINGER X Y |\n"
         "                 click NAME | hold NAME SECONDS | dump | screenshot FILE | quit |\n"
         "                 sdl key down|up NAME | sdl button down|up NAME | sdl axis NAME VALUE (window only)\n";
}

// Fields are written as their options are read, so after a false return `out` may be partly filled
// and should not be used. A repeated option keeps its last value. The help and version flags do
// not end the walk, so a bad option after them still fails.
bool ParseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Takes the next argument whatever it looks like: "--script --quiet" makes "--quiet" the
    // script name. Advancing i here keeps the loop from reading the value as an option, and arg
    // still names the option for messages.
    auto value = [&](std::string_view& v) {
      if (i + 1 >= argc) {
        error = "option " + std::string(arg) + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    // Returns false in every case, so a branch can report and leave in one statement. With a rule
    // the message ends in ": expected" and the rule's text.
    auto bad = [&](std::string_view v, const char* rule = nullptr) {
      error = "bad value \"" + std::string(v) + "\" for option " + std::string(arg);
      if (rule) error += std::string(": expected ") + rule;
      return false;
    };
    std::string_view v;
    if (arg == "--headless") {
      out.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      out.help = true;
    } else if (arg == "--version") {
      out.version = true;
    } else if (arg == "--autopilot") {
      out.autopilot = true;
    } else if (arg == "--fullscreen") {
      out.fullscreen = true;
    } else if (arg == "--quiet") {
      out.quiet = true;
    } else if (arg == "--seed") {
      if (!value(v)) return false;
      if (!ParseNumber(v, out.seed)) return bad(v);
    } else if (arg == "--scene") {
      if (!value(v)) return false;
      int scene = 0;
      // Parsed into a local first, so a number outside 0 to 2 never reaches out.scene.
      if (!ParseNumber(v, scene) || scene < 0 || scene > 2) return bad(v);
      out.scene = scene;
    } else if (arg == "--frames") {
      if (!value(v)) return false;
      long frames = 0;
      // RunLimits does both the parsing and the range check, and its rule text tells the user what
      // would have been accepted.
      if (!RunLimits::Frames(std::string(v), frames)) return bad(v, RunLimits::kFramesRule);
      out.frames = frames;
    } else if (arg == "--seconds") {
      if (!value(v)) return false;
      double s = 0;
      if (!RunLimits::Seconds(std::string(v), s)) return bad(v, RunLimits::kSecondsRule);
      out.seconds = s;
    } else if (arg == "--frame-dt") {
      if (!value(v)) return false;
      double dt = 0;
      if (!RunLimits::FrameDt(std::string(v), dt)) return bad(v, RunLimits::kFrameDtRule);
      out.frameDt = dt;
    } else if (arg == "--data-dir") {
      if (!value(v)) return false;
      // An argument can be present yet empty, as when a script passes an unset variable in quotes;
      // that is an error here, not a request for the default folder.
      if (v.empty()) return bad(v);
      out.dataDir = v;
    } else if (arg == "--script") {
      if (!value(v)) return false;
      if (v.empty()) return bad(v);
      out.script = v;
    } else if (arg == "--assets-dir") {
      if (!value(v)) return false;
      if (v.empty()) return bad(v);
      out.assetsDir = v;
    } else if (arg == "--game-services") {
      if (!value(v)) return false;
      // The mode is kept as plain text, so a misspelt one does not fail at this stage.
      out.gameServices = v;
    } else if (arg == "--ads") {
      if (!value(v)) return false;
      out.ads = v;
    } else if (arg == "--world-time-url" || arg == "--account-url") {
      if (!value(v)) return false;
      // The same test as for addresses in app.json, so both sources accept the same forms; an
      // empty value is refused.
      if (!IsServiceUrl(std::string(v))) return bad(v);
      (arg == "--world-time-url" ? out.worldTimeUrl : out.accountUrl) = v;
    } else if (arg == "--screenshot") {
      if (!value(v)) return false;
      out.screenshot = v;
    } else if (arg == "--width" || arg == "--height") {
      if (!value(v)) return false;
      int n = 0;
      // Both limits are included: 64 and 16384 pass, 63 and 16385 do not. The option's name then
      // decides which of the two fields is set.
      if (!ParseNumber(v, n) || n < 64 || n > 16384) return bad(v);
      (arg == "--width" ? out.width : out.height) = n;
    } else {
      // Names must match exactly and there are no positional arguments, so "--seed=5" or a bare
      // file name ends up here.
      error = "unknown option " + std::string(arg);
      return false;
    }
  }
  return true;
}

}  // namespace sky
