#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace sky {

// Numbers taken from JSON only when they fit the type they go into: a whole
// number outside int's range, or a number that is not finite or beyond
// float's range, is refused (nullopt) rather than wrapped or turned into an
// infinity.
class JsonNumbers {
 public:
  static std::optional<int> Int(const nlohmann::json& v) {
    if (v.is_number_unsigned()) {
      auto u = v.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
      return static_cast<int>(u);
    }
    if (!v.is_number_integer()) return std::nullopt;
    auto i = v.get<int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(i);
  }

  static std::optional<double> Double(const nlohmann::json& v) {
    if (!v.is_number()) return std::nullopt;
    auto d = v.get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    return d;
  }

  static std::optional<float> Float(const nlohmann::json& v) {
    std::optional<double> d = Double(v);
    if (!d || std::fabs(*d) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(*d);
  }

  // Parses a whole document; on failure nullopt and `error` says where
  // (line and column, or the number that overflows and its line).
  static std::optional<nlohmann::json> Parse(std::string_view text, std::string& error) {
    try {
      return nlohmann::json::parse(text);
    } catch (const nlohmann::json::out_of_range& e) {
      error = OverflowText(text, e.what());
    } catch (const nlohmann::json::exception& e) {
      error = std::string("not valid JSON: ") + e.what();
    }
    return std::nullopt;
  }

 private:
  // nlohmann names the literal ("number overflow parsing '1e400'") but not its place.
  static std::string OverflowText(std::string_view text, std::string_view what) {
    size_t open = what.find('\'');
    size_t close = what.rfind('\'');
    if (open == std::string_view::npos || close <= open) return std::string("not valid JSON: ") + std::string(what);
    std::string_view literal = what.substr(open + 1, close - open - 1);
    size_t at = text.find(literal);
    size_t line = 1;
    for (size_t i = 0; at != std::string_view::npos && i < at; ++i) line += text[i] == '\n' ? 1 : 0;
    return "line " + std::to_string(line) + ": the number " + std::string(literal) + " is out of range";
  }
};

}  // namespace sky
