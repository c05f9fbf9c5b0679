#pragma once

#include "platform/engine/Engine.h"

namespace sky {

// Marks an object whose emission textures the scene sets; it has no behaviour of its own.
class EmissionTextures : public Component {};

}  // namespace sky
