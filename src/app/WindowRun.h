#pragma once

#include <vector>

#include "app/CommandLine.h"
#include "app/Script.h"

namespace sky {

// Runs the game in an SDL window with the OpenGL renderer and OpenAL sound. With a script,
// frames run at the fixed frame duration (so window runs replay like headless ones);
// without one, at the real frame time. Returns the process exit code.
int RunInWindow(const CommandLine& options, const std::vector<ScriptCommand>& commands);

}  // namespace sky
