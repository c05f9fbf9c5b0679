#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

// The interface texts of the chosen language, by index (see assets/languages.json).
// Filled by StartingMainGlobal when the menu starts and only ever appended to, so the
// first entries keep their indices for the whole process.
class Translator {
 public:
  Translator() = delete;

  static inline std::vector<std::string> _translates;

  // Entry `index`; a DataError when the list has no such entry.
  static const std::string& Text(size_t index);
  // Part `part` of entry `index` split at ':'; a DataError when either is missing.
  static std::string Part(size_t index, size_t part);
  // The parts of a text split at every ':' (a text without ':' is one part).
  static std::vector<std::string> Split(std::string_view text);
  // Composite format with one argument: "{0}" (also "{0:spec}", whose spec a text
  // argument ignores) becomes `arg0`, "{{" and "}}" are braces. Any other placeholder or a
  // lone brace is a DataError.
  static std::string Format(std::string_view format, std::string_view arg0);
};

}  // namespace sky
