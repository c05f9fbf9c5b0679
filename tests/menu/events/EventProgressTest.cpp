/*
 * Checks how ProgressOf turns a task kind, its target and the player's event counters into a bar
 * value, a percent text and a done flag. The bar stops at 1 when the target is passed.
 */
#include "menu/events/EventProgress.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

using Task = EventBase::TaskEvent;

TEST(EventProgress, RowsOfEachTaskKind) {
  struct Case {
    Task kind;
    int target;
    float damage, distance;
    int kills;
    float bar;
    const char* text;
    bool done;
  };
  // The percent text differs by kind: 2 of 3 kills is 66.67 and is cut to 66, while damage of 10.5
  // gives 10 and 11.5 gives 12. The allUpgradesGuns kind stays empty and not done whatever the
  // counters hold.
  const Case cases[] = {
      {Task::kills, 20, 0, 0, 7, 0.35f, "35%", false},
      {Task::kills, 20, 0, 0, 20, 1.0f, "100%", true},
      {Task::kills, 3, 0, 0, 2, 2.0f / 3.0f, "66%", false},  // truncated, not rounded
      {Task::damage, 25, 12.5f, 0, 0, 0.5f, "50%", false},
      {Task::damage, 25, 30.0f, 0, 0, 1.0f, "100%", true},
      {Task::damage, 25, 25.0f, 0, 0, 1.0f, "100%", true},
      {Task::damage, 100, 10.5f, 0, 0, 0.105f, "10%", false},  // a half goes to the even neighbour
      {Task::damage, 100, 11.5f, 0, 0, 0.115f, "12%", false},
      {Task::flyDistatnce, 20000, 0, 5000.0f, 0, 0.25f, "25%", false},
      {Task::flyDistatnce, 20000, 0, 20001.0f, 0, 1.0f, "100%", true},
      {Task::allUpgradesGuns, 1, 1e9f, 1e9f, 99, 0.0f, "", false},
  };
  for (const Case& c : cases) {
    SOGamePlayer p;
    p._EvDamage = c.damage;
    p._EvDisatance = c.distance;
    p._EvKills = c.kills;
    TaskProgress got = ProgressOf(c.kind, c.target, p);
    SCOPED_TRACE(std::string(c.text) + " kind " + std::to_string(static_cast<int>(c.kind)));
    EXPECT_NEAR(got.bar, c.bar, 1e-5f);
    EXPECT_EQ(got.text, c.text);
    EXPECT_EQ(got.done, c.done);
  }
}

}  // namespace
}  // namespace sky
