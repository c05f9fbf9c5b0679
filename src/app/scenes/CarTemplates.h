#pragma once

#include <string>

#include "platform/engine/Template.h"

namespace sky {

class Engine;

// One car template per catalogue car, registered under "Cars/" + its model name.
void RegisterCarTemplates(Engine& engine);
Template MakeCarTemplate(const std::string& model);

}  // namespace sky
