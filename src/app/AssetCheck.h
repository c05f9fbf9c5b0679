#pragma once

#include <string>

namespace sky {

// Checks the authored content before anything of the game starts: the
// catalogues, the quality levels, the materials and the interface texts.
// False with one line in `error` naming the file, the entry and the rule of
// the first fault found; the game then exits without running.
bool CheckAssets(std::string& error);

}  // namespace sky
