#pragma once

#include <string>

namespace sky {

// One car of the car catalogue. Resource fields hold names: `_carBase` is the
// model name (the race loads template "Cars/" + name), `_carImage` a picture.
class CarBaseInfo {
 public:
  enum class MethodGive { _buy = 0, _events = 1, _ads = 2, _money = 3 };

  std::string _name;
  std::string _shopName;
  std::string _carBase;
  MethodGive _methodGive = MethodGive::_buy;
  int _eventId = 0;
  bool _isRecieved = false;
  double _price = 0.0;
  float _HP = 0.0f;
  float _shield = 0.0f;
  float _startDamage = 0.0f;
  float _startReload = 0.0f;
  int _id = 0;  // equals the entry's position in CarBase::_bdCar
  std::string _carImage;
};

}  // namespace sky
