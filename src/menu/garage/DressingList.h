#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/DataError.h"
#include "core/TextureBase.h"
#include "menu/garage/GarageText.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace sky {

// What the skin list and the decal list share: a button list of the received items of
// the car on show, built on demand under `_parent`, one button per item.
template <class Entry>
class DressingList : public Component {
 public:
  Ref<Button> _button;  // opens this list; rebound to the car on show
  NodeRef _parent;      // parent of the item buttons
  Template _prefab;     // item button; its second picture shows the item
  NodeRef _DamageUp;    // parent of the gun-upgrade rows, emptied when this list opens
  bool _sp = false;     // built and on screen
  GameObject* _go = nullptr;  // the model of the car on show
  ArrangeItem _arrange;       // scene wiring: where the k-th button sits
  std::function<void(Image& picture, const Entry& item)> _decorate;  // scene wiring: the item's look

  void GetGO(GameObject* obj) { _go = obj; }
  void CloseAll(bool) {
    DestroyChildren(engine(), _parent.get());
    _sp = false;
  }
  void GetSpawnedBool(bool) { _sp = false; }

  // The car's received items, in catalogue order.
  static std::vector<const Entry*> ItemsOf(const std::vector<Entry>& entries, int car) {
    std::vector<const Entry*> items;
    for (const Entry& e : entries) {
      if (e._CarIdentifier == car && e._isRecieved) items.push_back(&e);
    }
    return items;
  }

  static Entry& Single(std::vector<Entry>& entries, int car, int skin) {
    Entry* found = nullptr;
    int matches = 0;
    for (Entry& e : entries) {
      if (e._CarIdentifier != car || e._skinId != skin) continue;
      found = &e;
      ++matches;
    }
    if (matches != 1) {
      throw DataError(std::to_string(matches) + " items of car " + std::to_string(car) + " have id " +
                      std::to_string(skin));
    }
    return *found;
  }

  MeshRenderer* BodyRenderer() const { return _go ? _go->GetComponentInChildren<MeshRenderer>(true) : nullptr; }

 protected:
  // Steps 1 to 5 of opening the list of car `car`; false when the list was already on screen.
  template <class Picture, class Click>
  bool BuildList(const std::vector<Entry>& entries, int car, const char* itemName, Picture picture, Click click) {
    DestroyChildren(engine(), _DamageUp.get());
    if (_sp) return false;
    DestroyChildren(engine(), _parent.get());
    _sp = false;
    int k = 0;
    for (const Entry* item : ItemsOf(entries, car)) {
      GameObject* button = _prefab ? engine().Instantiate(_prefab, _parent.get()) : nullptr;
      if (!button) continue;
      if (_arrange) _arrange(*button, k);
      button->SetName(itemName + std::to_string(k++));
      std::vector<Image*> images;
      button->GetComponentsInChildren<Image>(images, true);
      if (images.size() > 1) {
        images[1]->picture = picture(*item);
        if (_decorate) _decorate(*images[1], *item);
      }
      if (auto* b = button->GetComponent<Button>()) {
        int skin = item->_skinId;
        b->onClick.AddListener([click, skin, car] { click(skin, car); });
      }
    }
    _sp = k > 0;
    return true;
  }

  template <class Open>
  void Bind(int car, Open open) {
    Button* button = _button.get();
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([open, car] { open(car); });
  }
};

}  // namespace sky
