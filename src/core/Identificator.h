#pragma once

namespace sky {

// Id of the car the garage currently shows; read by the gun-upgrade shop.
class Identificator {
 public:
  int _ID = 0;
};

}  // namespace sky
