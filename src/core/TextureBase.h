#pragma once

#include <vector>

#include "core/DecalsDataBase.h"
#include "core/SkinsDataBase.h"

namespace sky {

// The skins and decals catalogue.
class TextureBase {
 public:
  std::vector<SkinsDataBase> _bdSkinsBase;
  std::vector<DecalsDataBase> _bdDecalBase;
};

}  // namespace sky
