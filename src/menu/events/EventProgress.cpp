/*
 * Turns the player's event counters into a bar value, a percentage text and a done flag. Kills are
 * worked out in ProgressOf itself, damage and distance in Rounded.
 */
#include "menu/events/EventProgress.h"

#include <cmath>
#include <cstdio>

namespace sky {
namespace {

TaskProgress Done() { return {1.0f, "100%", true}; }

std::string Percent(long value) { return std::to_string(value) + "%"; }

TaskProgress Rounded(float progress, int target) {
  // A target of zero or less counts as done, which also keeps the division below away from zero.
  if (target <= 0 || progress >= static_cast<float>(target)) return Done();
  // Progress 1 of 8 gives a share of 12.5, a bar of about 0.125 and the text "12%".
  const float share = progress * 100.0f / static_cast<float>(target);
  // nearbyint uses the current rounding mode: to nearest, halves to even.
  return {share * 0.01f, Percent(static_cast<long>(std::nearbyint(static_cast<double>(share)))), false};
}

}  // namespace

TaskProgress ProgressOf(EventBase::TaskEvent kind, int target, const SOGamePlayer& player) {
  switch (kind) {
    case EventBase::TaskEvent::kills:
      if (player._EvKills == target || target <= 0) return Done();
      // For 2 kills of 3 the bar is about 0.67 and the integer division gives "66%".
      return {(static_cast<float>(player._EvKills) * 100.0f * 0.01f) / static_cast<float>(target),
              Percent(static_cast<long>(player._EvKills) * 100 / target), false};
    case EventBase::TaskEvent::damage:
      return Rounded(player._EvDamage, target);
    case EventBase::TaskEvent::flyDistatnce:
      return Rounded(player._EvDisatance, target);
    case EventBase::TaskEvent::allUpgradesGuns:
      break;
  }
  return {};
}

}  // namespace sky
