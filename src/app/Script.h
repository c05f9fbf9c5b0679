#pragma once

#include <string>
#include <vector>

namespace sky {

// One command of a driver script.
struct ScriptCommand {
  enum class Kind { Frames, Seconds, KeyDown, KeyUp, TouchBegin, TouchMove, TouchEnd, Click, Hold, Dump, Screenshot, Quit, Sdl, Focus };
  Kind kind = Kind::Frames;
  long count = 0;        // frames
  double seconds = 0.0;  // seconds, hold
  std::string name;      // key, UI object, screenshot file, SDL key/button/axis name
  std::string sdlKind;   // sdl: "key", "button" or "axis"
  bool down = false;     // sdl key and button; focus: gained
  int finger = 0;
  float x = 0.0f;
  float y = 0.0f;
  int line = 0;
};

// Parses a whole script up front, so that a bad line is refused before anything runs.
// Blank lines and lines starting with '#' are skipped.
bool ParseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);

}  // namespace sky
