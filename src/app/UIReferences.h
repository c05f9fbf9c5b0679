#pragma once

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace sky {

// The register of the menu's labels and pop-ups that several components write to.
// One per menu scene: a second one destroys its own object.
class UIReferences : public Component {
 public:
  static inline Ref<UIReferences> _instance;

  ObjectRef _btnBuy;
  ObjectRef _btnSelect;  // garage select button (a button with an image)
  NodeRef _ShopListCars;
  NodeRef _ListEvents;
  ObjectRef _popupWindow;
  ObjectRef _popupWindow2;
  Ref<Image> _priceCarsImage;
  Ref<Label> _priceCars;
  Ref<Label> _garage;
  Ref<Label> _shop;
  Ref<Label> _events;
  Ref<Label> _leaders;
  Ref<Label> _stats;
  Ref<Label> _textM;   // money
  Ref<Label> _textRT;  // rating
  ObjectRef _selectIdentifier;
  Ref<Label> _fpsCounter;
  ObjectRef _upgradeButton;
  Ref<Label> _ButtonUpgradeText;
  Ref<Label> _SettingsMain;
  Ref<Label> _SettingsQuality;
  Ref<Label> _SettingsAudio;
  Ref<Label> _SettingsSound;
  Ref<Label> _SettingsFX;
  Ref<Label> _SettingsScreen;
  Ref<Label> _SettingsScreenInfo;
  Ref<Label> _PanelEvents;
  Ref<Label> _PanelLeaderboard;
  Ref<Label> _PanelSatas;
  Ref<Label> _LevelHP;
  Ref<Label> _LevelShield;
  Ref<Label> _GunDamage;
  Ref<Label> _GunReload;

  void OnCreated() override;
  void OnDestroyed() override;
};

}  // namespace sky
