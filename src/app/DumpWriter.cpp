/*
 * Builds one JSON object from figures every scene has, then hands that same object to each
 * registered section to extend. Sections are callbacks kept in a process-wide map, so they have to
 * be registered before the dump that should contain them.
 */
#include "app/DumpWriter.h"

#include <map>

#include "platform/engine/Engine.h"

namespace sky {
namespace {

std::map<std::string, DumpWriter::Section>& Sections() {
  static std::map<std::string, DumpWriter::Section> sections;
  return sections;
}

nlohmann::json ToJson(const Vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }

}  // namespace

// Registering a name again replaces the earlier section.
void DumpWriter::AddSection(const std::string& name, Section section) { Sections()[name] = std::move(section); }

nlohmann::json DumpWriter::Build(Engine& engine) {
  nlohmann::json out;
  out["scene"] = engine.activeSceneIndex();
  out["frame"] = engine.time().frameCount;
  out["time"] = engine.time().time;
  out["timeScale"] = engine.time().timeScale;

  out["tags"] = nlohmann::json::object();
  std::map<std::string, int> counts;
  engine.ForEachObject([&](GameObject& o) {
    if (o.activeInHierarchy() && o.tag() != "Untagged") ++counts[o.tag()];
  });
  for (const auto& [tag, n] : counts) out["tags"][tag] = n;

  if (GameObject* player = engine.FindWithTag("Player")) {
    nlohmann::json p;
    p["name"] = player->name();
    p["position"] = ToJson(player->transform().position());
    p["euler"] = ToJson(player->transform().eulerAngles());
    out["player"] = p;
  } else {
    out["player"] = nullptr;
  }
  // Sections run last and in name order, not registration order. Each gets the whole object, so it
  // can add to keys filled above, such as "player".
  for (auto& [name, section] : Sections()) section(engine, out);
  return out;
}

}  // namespace sky
