#pragma once

#include <string>

namespace sky {

// A decal of a car. `_skinEmission` is a picture name, `_skinEmissionTexture`
// the texture name set as the body material's emission map.
class DecalsDataBase {
 public:
  enum class MethodGive { _buy = 0, _events = 1 };

  int _eventId = 0;
  int _skinId = 0;
  int _CarIdentifier = 0;
  std::string _skinEmissionTexture;
  std::string _skinEmission;
  MethodGive _methodGive = MethodGive::_buy;
  bool _isRecieved = false;
  bool _isActive = false;
  bool _isDressed = false;
};

}  // namespace sky
