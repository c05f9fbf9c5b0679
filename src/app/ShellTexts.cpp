#include "app/ShellTexts.h"

#include "app/Translator.h"

namespace sky {

std::string ShellTexts::Text(size_t index, const char* fallback) {
  if (index < Translator::_translates.size() && !Translator::_translates[index].empty()) {
    return Translator::_translates[index];
  }
  return fallback;
}

std::string ShellTexts::Part(size_t index, size_t part, const char* fallback) {
  if (index >= Translator::_translates.size()) return fallback;
  std::vector<std::string> parts = Translator::Split(Translator::_translates[index]);
  return part < parts.size() && !parts[part].empty() ? parts[part] : std::string(fallback);
}

}  // namespace sky
