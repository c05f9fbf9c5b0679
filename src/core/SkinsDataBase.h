#pragma once

#include <string>

namespace sky {

// A skin of a car. `_skinBase` is a material name, `_skinImage` a picture name.
class SkinsDataBase {
 public:
  enum class MethodGive { _buy = 0, _events = 1 };

  int _eventId = 0;
  int _skinId = 0;         // with `_CarIdentifier` names exactly one entry
  int _CarIdentifier = 0;  // id of the car the skin belongs to
  std::string _skinBase;
  std::string _skinImage;
  MethodGive _methodGive = MethodGive::_buy;
  bool _isRecieved = false;
  bool _isActive = false;   // on offer as its event's prize
  bool _isDressed = false;  // worn by its car; at most one per car
};

}  // namespace sky
