#pragma once

#include <nlohmann/json.hpp>

namespace sky {

class Engine;

// The "garage" section of the driver's dump: the owned cars, the dressed skin and decal of
// each car, the bought gun upgrades on disk, and in the race the material of the car.
void DumpGarage(Engine& engine, nlohmann::json& out);

}  // namespace sky
