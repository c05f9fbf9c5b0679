#pragma once

#include <string>

#include "platform/engine/Template.h"

namespace sky {

class Engine;

// Per catalogue car: the race car under "Cars/" + its model name, and its look alone (the
// garage's and the shop's model) under "Models/" + the name.
void RegisterCarTemplates(Engine& engine);
Template MakeCarTemplate(const std::string& model);
Template MakeCarModelTemplate(const std::string& model);

}  // namespace sky
