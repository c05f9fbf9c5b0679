#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sky {

// Writes RGBA pixels (rows top-down) as a PNG file; false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace sky
