#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Script.h"

namespace sky {

class Engine;

// Runs driver scripts against a running game: frames, keys, touches, clicks and dumps.
// The same driver serves the headless run and the window; `step` advances one frame.
class Driver {
 public:
  struct Hooks {
    std::function<void()> step;                                  // one frame
    std::function<bool(const std::string&, bool)> pointerOnUi;   // press (true) or release on a named UI object
    std::function<bool(const std::string&)> screenshot;          // window only
    std::function<bool(const ScriptCommand&)> sdlEvent;          // window only: a real SDL event
  };

  Driver(Engine& engine, double frameDt, Hooks hooks, std::ostream& out);

  // Returns 0 when the script ran, 1 when a command failed at run time (message on stderr).
  int Run(const std::vector<ScriptCommand>& commands);
  void RunFrames(long frames);
  bool quitRequested() const { return quit_; }

 private:
  bool Execute(const ScriptCommand& c);

  Engine& engine_;
  double frameDt_;
  Hooks hooks_;
  std::ostream& out_;
  bool quit_ = false;
};

}  // namespace sky
