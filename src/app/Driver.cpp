/*
 * Plays a parsed script against the engine one command at a time, in order. Commands that need
 * time to pass all go through RunFrames, which calls the step hook; key and touch commands only
 * queue input and run no frame themselves. A quit, from the script or the engine, latches quit_
 * and ends the run with 0, while a failed command ends it with 1.
 */
#include "app/Driver.h"

#include <cmath>
#include <iostream>

#include "app/DumpWriter.h"
#include "platform/engine/Engine.h"

namespace sky {

Driver::Driver(Engine& engine, double frameDt, Hooks hooks, std::ostream& out)
    : engine_(engine), frameDt_(frameDt), hooks_(std::move(hooks)), out_(out) {}

void Driver::RunFrames(long frames) {
  // quit_ is tested before each step and the engine's request after it, so the frame that asks to
  // quit still completes and no further one starts, even in later calls.
  for (long i = 0; i < frames && !quit_; ++i) {
    hooks_.step();
    if (engine_.quitRequested()) quit_ = true;
  }
}

int Driver::Run(const std::vector<ScriptCommand>& commands) {
  for (const ScriptCommand& c : commands) {
    if (quit_) break;
    if (!Execute(c)) return 1;
  }
  return 0;
}

bool Driver::Execute(const ScriptCommand& c) {
  using K = ScriptCommand::Kind;
  Input& input = engine_.input();
  switch (c.kind) {
    case K::Frames:
      RunFrames(c.count);
      return true;
    case K::Seconds:
      // Rounds to the nearest whole frame: 0.5 s at 1/60 s per frame gives 30, and 0.001 s gives
      // 0.06, so no frame runs at all.
      RunFrames(std::lround(c.seconds / frameDt_));
      return true;
    case K::KeyDown:
    case K::KeyUp:
      input.QueueKey(KeyFromName(c.name), c.kind == K::KeyDown);
      return true;
    case K::TouchBegin:
      input.QueueTouch(c.finger, TouchPhase::Began, {c.x, c.y});
      return true;
    case K::TouchMove:
      input.QueueTouch(c.finger, TouchPhase::Moved, {c.x, c.y});
      return true;
    case K::TouchEnd:
      input.QueueTouch(c.finger, TouchPhase::Ended, {c.x, c.y});
      return true;
    case K::Click:
    case K::Hold: {
      if (!hooks_.pointerOnUi || !hooks_.pointerOnUi(c.name, true)) {
        std::cerr << "skyway: script line " << c.line << ": no active UI element named \"" << c.name << "\"\n";
        return false;
      }
      // A hold lasts at least one frame, so even 0.001 s, which rounds to 0, leaves a frame
      // between press and release.
      RunFrames(c.kind == K::Click ? 1 : std::max(1L, std::lround(c.seconds / frameDt_)));
      hooks_.pointerOnUi(c.name, false);
      // One more frame runs after the release, before the next command is executed; if a quit is
      // latched by then, it is skipped.
      RunFrames(1);
      return true;
    }
    case K::Dump:
      out_ << DumpWriter::Line(engine_) << '\n';
      out_.flush();
      return true;
    case K::Screenshot:
      if (!hooks_.screenshot) {
        std::cerr << "skyway: script line " << c.line << ": screenshots need the window (run without --headless)\n";
        return false;
      }
      if (!hooks_.screenshot(c.name)) {
        std::cerr << "skyway: script line " << c.line << ": could not write " << c.name << "\n";
        return false;
      }
      return true;
    case K::Sdl:
      if (!hooks_.sdlEvent) {
        std::cerr << "skyway: script line " << c.line << ": sdl events need the window (run without --headless)\n";
        return false;
      }
      if (!hooks_.sdlEvent(c)) {
        std::cerr << "skyway: script line " << c.line << ": unknown SDL " << c.sdlKind << " \"" << c.name << "\"\n";
        return false;
      }
      return true;
    case K::Focus:
      // What the platform reports when the window (or the app on a phone) loses or regains focus.
      engine_.NotifyApplicationFocus(c.down);
      return true;
    case K::Quit:
      quit_ = true;
      return true;
  }
  return true;
}

}  // namespace sky
