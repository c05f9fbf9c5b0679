#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

// The interface texts of both languages, and the per-language button pictures.
// The languages file fills RU and EN; the pictures are set by the scene.
struct Language {
  static constexpr size_t kTextCount = 26;  // indices 0..25 are used by the menu and the race

  std::vector<std::string> RU;   // Russian texts, by index
  std::vector<std::string> EN;   // English texts, by index
  std::vector<std::string> _RU;  // Russian button pictures, by position
  std::vector<std::string> _EN;  // English button pictures, by position

  // Reads the languages file: a JSON object whose members "RU" and "EN" are arrays of at
  // least kTextCount strings. On failure `out` is left as it was and `error` says what is
  // wrong (`fileName` names the file in the message).
  static bool Parse(std::string_view json, std::string_view fileName, Language& out, std::string& error);
};

}  // namespace sky
