#pragma once

#include <optional>
#include <string>

#include "platform/render/Window.h"

namespace sky {

// The window's placement between runs, as a small JSON file in the config folder:
//   { "x": 80, "y": 60, "width": 1280, "height": 720, "fullScreen": false }
// A missing or damaged file gives nothing (the window opens with its defaults); a size outside
// what the command line accepts is refused as damage.
std::optional<WindowPlacement> LoadWindowPlacement(const std::string& path);
bool SaveWindowPlacement(const std::string& path, const WindowPlacement& placement);

}  // namespace sky
