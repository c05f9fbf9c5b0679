#pragma once

#include <string>
#include <vector>

#include "core/TextureBase.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"

namespace sky {

class CarDecalManager;
class CarSkinManager;

// Display model dressing: every second the next emission texture, every fifth second the
// next material, for as long as it lives.
class SkinChanger : public Component {
 public:
  std::vector<std::string> _baseMat;    // material names
  std::vector<std::string> _emissions;  // texture names
  int count = 0, secCount = 0, view = 0, viewE = 0;
  Ref<MeshRenderer> _mr;

  void OnStarted() override;
  // One step of the cycle (the routine runs it every second).
  void Step();
  Routine ChangeMaterial();
};

// Writes for every skin whether it is sold or given by an event.
class ToolsDataBase : public Component {
 public:
  TextureBase* _textureBase = nullptr;
  void OnStarted() override;
};

// Holds a car id and its two lists; no behaviour.
class SkinController : public Component {
 public:
  int _carID = 0;
  CarDecalManager* _CDM = nullptr;
  CarSkinManager* _CSM = nullptr;
};

}  // namespace sky
