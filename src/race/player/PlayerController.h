#pragma once

#include "platform/engine/Component.h"

namespace sky {

// Present on older car models; carries no behaviour.
class PlayerController : public Component {};

}  // namespace sky
