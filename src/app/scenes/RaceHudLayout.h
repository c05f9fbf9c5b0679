#pragma once

#include "platform/ui/UiBuilder.h"

namespace sky::race_hud_layout {

// Authored layout of the race screen's survival HUD (1920 x 1080 reference, origin bottom
// left), shared by the part that makes the bars and buttons and the part that labels them.
// Top left: a caption column, the three bars, the numbers beside them.
inline const UiLayout kShieldBarLayout = UiLayout::At({0.0f, 1.0f}, {410.0f, -100.0f}, {460.0f, 34.0f});
inline const UiLayout kHealthBarLayout = UiLayout::At({0.0f, 1.0f}, {410.0f, -146.0f}, {460.0f, 34.0f});
inline const UiLayout kEnergyBarLayout = UiLayout::At({0.0f, 1.0f}, {410.0f, -196.0f}, {460.0f, 44.0f});
inline constexpr float kCaptionX = 95.0f;    // centre of the caption column (right-aligned)
inline constexpr float kCaptionWidth = 150.0f;
inline constexpr float kNumberX = 740.0f;    // centre of the number column (left-aligned)
inline constexpr float kNumberWidth = 180.0f;

// Top right: the four ability buttons, the key that uses each under it.
inline constexpr float kAbilitySize = 124.0f;
inline constexpr float kAbilityRightX = -110.0f;  // centre of the rightmost (shield) button
inline constexpr float kAbilityGap = 148.0f;
inline constexpr float kAbilityY = -120.0f;

inline UiLayout AbilityLayout(int k, int count) {
  float x = kAbilityRightX - kAbilityGap * static_cast<float>(count - 1 - k);
  return UiLayout::At({1.0f, 1.0f}, {x, kAbilityY}, {kAbilitySize, kAbilitySize});
}

}  // namespace sky::race_hud_layout
