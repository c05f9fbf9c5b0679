/*
 * Stores the window placement as JSON and reads it back all or nothing: one absent, mistyped or
 * out-of-range field rejects the whole file.
 */
#include "app/WindowState.h"

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/io/FileSystem.h"

namespace sky {
namespace {

constexpr int kMinSide = 64;
constexpr int kMaxSide = 16384;
constexpr int kMaxOffset = 65536;

// The type is tested first, so 80.5 or a string is refused without a conversion. Comparing as long
// long keeps a value such as 5000000000 from being narrowed to an int that might pass.
bool InRange(const nlohmann::json& v, int low, int high) {
  return v.is_number_integer() && v.get<long long>() >= low && v.get<long long>() <= high;
}

}  // namespace

std::optional<WindowPlacement> LoadWindowPlacement(const std::string& path) {
  if (!FileSystem::Exists(path)) return std::nullopt;
  auto text = FileSystem::ReadTextFile(path);
  // With exceptions off, bad text parses to a discarded value; an unreadable file gives null.
  // Neither is an object, so both are refused below.
  nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  // is_object must come first, because value() throws on other types.
  bool whole = doc.is_object() && InRange(doc.value("x", nlohmann::json()), -kMaxOffset, kMaxOffset) &&
               InRange(doc.value("y", nlohmann::json()), -kMaxOffset, kMaxOffset) &&
               InRange(doc.value("width", nlohmann::json()), kMinSide, kMaxSide) &&
               InRange(doc.value("height", nlohmann::json()), kMinSide, kMaxSide) &&
               doc.value("fullScreen", nlohmann::json()).is_boolean();
  if (!whole) {
    Log::Warning("Window state: %s is damaged; the window opens at its default place", path.c_str());
    return std::nullopt;
  }
  return WindowPlacement{doc["x"].get<int>(), doc["y"].get<int>(), doc["width"].get<int>(), doc["height"].get<int>(),
                         doc["fullScreen"].get<bool>()};
}

bool SaveWindowPlacement(const std::string& path, const WindowPlacement& p) {
  nlohmann::ordered_json doc = {
      {"x", p.x}, {"y", p.y}, {"width", p.width}, {"height", p.height}, {"fullScreen", p.fullScreen}};
  std::string error;
  if (!FileSystem::WriteFileAtomic(path, doc.dump(2) + "\n", &error)) {
    Log::Warning("Window state: cannot write %s: %s", path.c_str(), error.c_str());
    return false;
  }
  return true;
}

}  // namespace sky
