/*
 * Looks interface texts up by index, cuts them at colons and fills one-argument formats. Part goes
 * through Text, so a missing entry is reported there before the split; both read the shared static
 * list, which has to be filled beforehand. A bad index or malformed format raises a DataError.
 */
#include "core/Translator.h"

#include "core/DataError.h"

namespace sky {

const std::string& Translator::Text(size_t index) {
  if (index >= _translates.size()) {
    throw DataError("interface text " + std::to_string(index) + " does not exist (" +
                    std::to_string(_translates.size()) + " texts loaded)");
  }
  return _translates[index];
}

std::vector<std::string> Translator::Split(std::string_view text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t colon = text.find(':', start);
    if (colon == std::string_view::npos) {
      // The tail counts as a part even when empty: "a:" gives "a" and "", and an empty text gives
      // one empty part.
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, colon - start));
    start = colon + 1;
  }
}

std::string Translator::Part(size_t index, size_t part) {
  std::vector<std::string> parts = Split(Text(index));
  if (part >= parts.size()) {
    throw DataError("interface text " + std::to_string(index) + " has " + std::to_string(parts.size()) +
                    " parts, part " + std::to_string(part) + " was asked for");
  }
  return parts[part];
}

std::string Translator::Format(std::string_view format, std::string_view arg0) {
  std::string out;
  out.reserve(format.size() + arg0.size());
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      throw DataError("text format \"" + std::string(format) + "\" has a lone '}'");
    }
    if (c != '{') {
      out += c;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    size_t close = format.find('}', i);
    // Without a closing brace `inside` is empty and fails the test below, so `close` is a real
    // position once it is used.
    std::string_view inside = close == std::string_view::npos ? std::string_view{} : format.substr(i + 1, close - i - 1);
    if (inside != "0" && inside.substr(0, 2) != "0:") {
      throw DataError("text format \"" + std::string(format) + "\" has a placeholder other than {0}");
    }
    out.append(arg0);
    // Lands on the closing brace and the loop's ++i steps past it: in "+{0}!" i goes from 1 to 3,
    // then '!' at 4 is copied.
    i = close;
  }
  return out;
}

}  // namespace sky
