/*
 * Turns the text of a driver script into a list of commands, one a line. ParseScript splits a line
 * into words at whitespace and hands them to ParseLine, which tells the commands apart by verb,
 * word count and, for some verbs, the second word, and checks arguments while it fills the fields.
 * The first line it refuses ends the parse.
 */
#include "app/Script.h"

#include "app/RunLimits.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/input/Input.h"

namespace sky {
namespace {

bool ToLong(const std::string& s, long& out) { return RunLimits::ToLong(s, out); }

bool ToDouble(const std::string& s, double& out) { return RunLimits::ToDouble(s, out); }

// Touch positions: finite, and no further off the screen than any display reaches.
bool Coordinate(const std::string& s, float& out) {
  double v = 0;
  if (!ToDouble(s, v) || std::fabs(v) > 1e6) return false;
  out = static_cast<float>(v);
  return true;
}

// Needs at least one word, since w[0] is read unchecked; ParseScript skips empty lines first. When
// the result is false, c may be partly filled and must be dropped.
bool ParseLine(const std::vector<std::string>& w, ScriptCommand& c) {
  using K = ScriptCommand::Kind;
  const std::string& verb = w[0];
  if (verb == "frames" && w.size() == 2) {
    c.kind = K::Frames;
    return RunLimits::Frames(w[1], c.count);
  }
  if (verb == "seconds" && w.size() == 2) {
    c.kind = K::Seconds;
    return RunLimits::Seconds(w[1], c.seconds);
  }
  if (verb == "key" && w.size() == 3 && (w[1] == "down" || w[1] == "up")) {
    c.kind = w[1] == "down" ? K::KeyDown : K::KeyUp;
    c.name = w[2];
    // An unknown key name is refused while parsing. The names given to click, hold, screenshot and
    // sdl are stored without a check.
    return KeyFromName(c.name) != Key::None;
  }
  if (verb == "touch" && w.size() == 5 && (w[1] == "begin" || w[1] == "move" || w[1] == "end")) {
    c.kind = w[1] == "begin" ? K::TouchBegin : (w[1] == "move" ? K::TouchMove : K::TouchEnd);
    long finger = 0;
    // The range is checked on the long, before the cast to int could cut a large number down to a
    // valid finger.
    if (!ToLong(w[2], finger) || finger < 0 || finger > 9) return false;
    c.finger = static_cast<int>(finger);
    return Coordinate(w[3], c.x) && Coordinate(w[4], c.y);
  }
  if (verb == "click" && w.size() == 2) {
    c.kind = K::Click;
    c.name = w[1];
    return true;
  }
  if (verb == "hold" && w.size() == 3) {
    c.kind = K::Hold;
    c.name = w[1];
    return RunLimits::Seconds(w[2], c.seconds);
  }
  if (verb == "dump" && w.size() == 1) {
    c.kind = K::Dump;
    return true;
  }
  if (verb == "screenshot" && w.size() == 2) {
    c.kind = K::Screenshot;
    c.name = w[1];
    return true;
  }
  // The sdl forms need word count and second word to tell them apart: "sdl key down A" and "sdl
  // axis X 0.5" both have four words, "sdl focus lost" has three.
  if (verb == "sdl" && w.size() == 4 && (w[1] == "key" || w[1] == "button") && (w[2] == "down" || w[2] == "up")) {
    c.kind = K::Sdl;
    c.sdlKind = w[1];
    c.down = w[2] == "down";
    c.name = w[3];
    return true;
  }
  if (verb == "focus" && w.size() == 2 && (w[1] == "lost" || w[1] == "gained")) {
    c.kind = K::Focus;
    c.down = w[1] == "gained";
    return true;
  }
  if (verb == "sdl" && w.size() == 3 && w[1] == "focus" && (w[2] == "lost" || w[2] == "gained")) {
    c.kind = K::Sdl;
    c.sdlKind = "focus";
    c.down = w[2] == "gained";
    c.name = w[2];
    return true;
  }
  if (verb == "sdl" && w.size() == 4 && w[1] == "axis") {
    c.kind = K::Sdl;
    c.sdlKind = "axis";
    c.name = w[2];
    double v = 0;
    // Both ends are allowed: -1 and 1 pass, while 1.5 makes the line a bad one.
    if (!ToDouble(w[3], v) || v < -1.0 || v > 1.0) return false;
    c.x = static_cast<float>(v);
    return true;
  }
  if (verb == "quit" && w.size() == 1) {
    c.kind = K::Quit;
    return true;
  }
  return false;
}

}  // namespace

// Commands are appended to out, which is not cleared. After a failure it still holds the commands
// before the bad line, so the return value has to be looked at first; error is written only on
// failure.
bool ParseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // getline leaves the '\r' of a CRLF ending in place. The word split would drop it as
    // whitespace, but the error message quotes the whole line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    // Words read with >> are not empty, so w[0][0] exists here. Testing the first word lets a
    // comment be indented.
    if (w.empty() || w[0][0] == '#') continue;
    ScriptCommand c;
    c.line = number;
    if (!ParseLine(w, c)) {
      error = "bad script line " + std::to_string(number) + ": \"" + line + "\"";
      return false;
    }
    out.push_back(std::move(c));
  }
  return true;
}

}  // namespace sky
