#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace sky {

class Engine;

// The driver's `dump`: one JSON line describing the running game. Subsystems add their
// own sections (statistics, settings, UI texts ...) by name.
class DumpWriter {
 public:
  using Section = std::function<void(Engine&, nlohmann::json&)>;

  static void AddSection(const std::string& name, Section section);
  static nlohmann::json Build(Engine& engine);
  static std::string Line(Engine& engine) { return Build(engine).dump(); }
};

}  // namespace sky
