/*
 * Builds the road pieces of the race from a variant number. A piece is a root with begin and end
 * markers, a trigger volume over its whole length, six waypoints, a deck mesh, and then whatever
 * the scenery, enemy, combat and survival decorators add. The variant picks the waypoint layout
 * and is passed on to the decorators. Positions are local to the piece, so it can be placed
 * anywhere by moving its root.
 */
#include "app/scenes/ChunkTemplates.h"

#include <string>

#include "app/scenes/RaceSceneBuilders.h"
#include "app/scenes/RaceTuning.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "race/world/Chunk.h"
#include "race/world/WaypointManager.h"

namespace sky {
namespace {

using namespace race_tuning;

// Waypoint layouts, in chunk-local coordinates (x across, y up, z along the piece).
struct WaypointLayout {
  // The loop in BuildChunk runs to a literal 6, so the two numbers must change together.
  Vec3 points[6];
};

constexpr WaypointLayout kLayouts[] = {
    {{{-6, 3, 15}, {6, 3, 15}, {0, 5, 40}, {-8, 2, 40}, {-5, 4, 65}, {7, 4, 65}}},
    {{{-8, 2, 12}, {0, 6, 25}, {8, 2, 38}, {0, 3, 52}, {-6, 5, 64}, {6, 5, 72}}},
    {{{0, 3, 10}, {-9, 4, 30}, {9, 4, 30}, {-3, 2, 50}, {3, 6, 60}, {0, 4, 74}}},
    {{{-4, 5, 14}, {4, 5, 14}, {-10, 3, 42}, {10, 3, 42}, {-2, 2, 68}, {2, 6, 68}}},
    {{{5, 2, 8}, {-5, 2, 24}, {5, 5, 40}, {-5, 5, 56}, {0, 3, 66}, {0, 6, 76}}},
};

// The road deck: a dark grid with glowing lane and edge lines.
Material& DeckMaterial() {
  // The deck material does not depend on the variant: the first piece defines it and later ones
  // find it by name.
  if (Material* m = MaterialLibrary::Find("road_deck")) return *m;
  Material m("road_deck");
  m.color = {0.35f, 0.35f, 0.45f, 1.0f};
  m.emissionColor = {0.9f, 0.9f, 1.0f, 1.0f};
  m.SetMainTexture("road");
  // The same picture serves as colour and as emission map, so its bright lines glow while its dark
  // parts stay dark.
  m.SetTexture("_EmissionMap", "road");
  return MaterialLibrary::Define(m);
}

GameObject* BuildChunk(Engine& e, int variant) {
  // Layouts repeat after five variants: variant 7 gives 7 % 5 = 2, the third layout. The variant
  // must not be negative, since the remainder would then be negative too.
  const WaypointLayout& layout = kLayouts[variant % static_cast<int>(std::size(kLayouts))];
  GameObject* root = e.CreateObject("Chunk" + std::to_string(variant));
  auto* chunk = root->AddComponent<Chunk>();

  GameObject* begin = e.CreateObject("Begin", &root->transform());
  GameObject* end = e.CreateObject("End", &root->transform());
  // Begin stays at the root's origin, so the distance between the two markers is exactly one chunk
  // length.
  end->transform().SetLocalPosition({0, 0, kChunkLength});
  chunk->_begin = &begin->transform();
  chunk->_end = &end->transform();

  GameObject* check = e.CreateObject("WaypointCheck", &root->transform());
  check->SetTag("ChekWaypoint");
  // Centred halfway along the piece, the box runs from its begin to its end. The 2 taken off the
  // height puts its floor 2 below the root, under the deck at -1.
  check->transform().SetLocalPosition({0, kChunkHeight * 0.5f - 2.0f, kChunkLength * 0.5f});
  check->AddComponent<BoxCollider>(Vec3{kChunkWidth, kChunkHeight, kChunkLength}, true);

  auto* waypoints = root->AddComponent<WaypointManager>();
  for (int i = 0; i < 6; ++i) {
    GameObject* wp = e.CreateObject("Waypoint" + std::to_string(i), &root->transform());
    wp->SetTag("waypoint");
    wp->transform().SetLocalPosition(layout.points[i]);
    wp->AddComponent<SphereCollider>(1.0f, true);
    // The list order is the table order, which goes from the near end of the piece to the far end.
    waypoints->_waypoint.push_back(&wp->transform());
  }

  GameObject* deck = e.CreateObject("Deck", &root->transform());
  // The road mesh is 10 wide and 50 long from its origin.
  deck->transform().SetLocalPosition({0, -1.0f, 0});
  // Stretches the mesh to the size of the piece: a width of 20, for example, would need a scale of
  // 20 / 10 = 2.
  deck->transform().SetLocalScale({kChunkWidth / 10.0f, 1.0f, kChunkLength / 50.0f});
  deck->AddComponent<MeshRenderer>("road")->SetSharedMaterial(&DeckMaterial());

  // The decorators come after the markers, the waypoints and the deck, so the root they receive
  // already holds these.
  DecorateChunkScenery(e, *root, variant);
  DecorateChunkEnemies(e, *root, variant);
  DecorateChunkCombat(e, *root, variant);
  DecorateChunkSurvival(e, *root, variant);
  return root;
}

}  // namespace

Template MakeChunkTemplate(int variant) {
  return Template{"Chunk" + std::to_string(variant), [variant](Engine& e) { return BuildChunk(e, variant); }};
}

std::vector<Template> MakePooledChunkTemplates() {
  std::vector<Template> templates;
  // Counts from 1, since variant 0 is the start piece; the template of variant i therefore sits at
  // index i - 1.
  for (int i = 1; i <= kPooledChunkTemplates; ++i) templates.push_back(MakeChunkTemplate(i));
  return templates;
}

}  // namespace sky
