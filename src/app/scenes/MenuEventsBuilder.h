#pragma once

namespace sky {

class Engine;
class Node;
class UIReferences;

// The menu's events panel, the advert buttons for money and the buff with the
// buff's countdown label, the money and rating labels, and their keys.
void BuildMenuEvents(Engine& engine, Node* content, UIReferences& refs);

// The buff countdown object that outlives scene loads (built in the start-up
// scene, and in the menu for runs that start there; a second one removes itself),
// and the start-up scene's countdown label.
void BuildBuffCountdown(Engine& engine, Node* canvas);

}  // namespace sky
