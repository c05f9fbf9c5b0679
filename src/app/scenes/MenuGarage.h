#pragma once

namespace sky {

class Engine;
class Node;
class StartingMainGlobal;
class UIReferences;

// The menu's garage and car shop: the podium with its camera, the garage page (owned cars,
// selection, skins and decals, gun upgrades), the shop page, the tab set and home, the
// keys, and the money and rating labels. Built after the label register's pop-ups.
void BuildMenuGarage(Engine& engine, Node* content, StartingMainGlobal& global, UIReferences& refs);

}  // namespace sky
