#include <gtest/gtest.h>

#include "core/GameData.h"
#include "platform/io/Assets.h"

namespace sky {
namespace {

// The authored economy as a player meets it: the first car can be had at once, every gun
// upgrade bought in any order makes the gun stronger (damage up, reload never longer than
// the car's own), and every shop car is within reach of a handful of won runs.
TEST(AuthoredEconomy, FirstCarFreeUpgradesAlwaysStrongerPricesWithinAFewWins) {
  Assets::SetFolder(SKYWAY_SOURCE_DIR "/assets");
  ASSERT_TRUE(GameData::Reload());
  const GameData& data = GameData::Instance();
  constexpr float kWinPrize = 50.0f;  // the run's prize alone, without the per-hit money
  bool firstCarReachable = false;
  for (const CarBaseInfo& car : data.carBase._bdCar) {
    if (car._methodGive != CarBaseInfo::MethodGive::_buy) continue;
    firstCarReachable |= car._price <= data.player._cm;
    EXPECT_LE(car._price, data.player._cm + 16 * kWinPrize) << car._name;
    ASSERT_LT(static_cast<size_t>(car._id), data.itemPrice._itemsData.size());
    const ItemsPrice& table = data.itemPrice._itemsData[static_cast<size_t>(car._id)];
    for (size_t k = 0; k < table._damage.size(); ++k) {
      EXPECT_GT(table._damage[k], 0.0f) << car._name << " level " << k;
      EXPECT_LT(table._timerReload[k], car._startReload) << car._name << " level " << k;
      if (k > 0) {
        EXPECT_LT(table._timerReload[k], table._timerReload[k - 1]) << car._name << " level " << k;
      }
      EXPECT_LE(table._price[k], 16 * kWinPrize) << car._name << " level " << k;
    }
  }
  EXPECT_TRUE(firstCarReachable);
}

}  // namespace
}  // namespace sky
