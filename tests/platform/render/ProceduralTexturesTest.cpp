/*
 * Checks textures generated from a name alone: the same name must repeat its pixels exactly, and
 * different names must give different images. The other tests sample the RGBA bytes to check
 * brightness and the two halves of an animated sign.
 */
#include <gtest/gtest.h>

#include "platform/render/ProceduralTextures.h"

namespace sky {
namespace {

TEST(ProceduralTextures, SameNameSamePixelsAndDifferentNamesDiffer) {
  const char* names[] = {"grid", "decal_flames", "decal_lightning", "skin_unknown_1", "skin_unknown_2", "neon_sign"};
  for (const char* a : names) {
    auto img = ProceduralTextures::Generate(a);
    ASSERT_EQ(img.rgba.size(), static_cast<size_t>(img.width * img.height * 4)) << a;
    EXPECT_EQ(img.rgba, ProceduralTextures::Generate(a).rgba) << a;
    for (const char* b : names) {
      // Comparing the pointers is enough, since both loops walk the same array.
      if (a != b) {
        EXPECT_NE(img.rgba, ProceduralTextures::Generate(b).rgba) << a << " vs " << b;
      }
    }
  }
}

TEST(ProceduralTextures, DecalsAreBrightMarksOnBlack) {
  auto img = ProceduralTextures::Generate("decal_stripes");
  int black = 0, bright = 0;
  for (size_t i = 0; i < img.rgba.size(); i += 4) {
    int sum = img.rgba[i] + img.rgba[i + 1] + img.rgba[i + 2];
    // Each comparison adds 0 or 1. The sum of three channels runs from 0 to 765, and alpha is left
    // out.
    black += sum < 10;
    bright += sum > 400;
  }
  int total = img.width * img.height;
  EXPECT_GT(black, total / 2);
  // At least half the pixels must be near black, and more than one in fifty bright.
  EXPECT_GT(bright, total / 50);
}

TEST(ProceduralTextures, NeonSignFramesDifferBetweenTheTwoOffsets) {
  auto img = ProceduralTextures::Generate("neon_sign");
  // The same spot of each frame: u 0.25 in frame 0 and 0.495 + 0.25 * 0.505 in frame 1, mid height.
  auto at = [&](float u) {
    int x = static_cast<int>(u * img.width), y = img.height / 2;
    const uint8_t* p = &img.rgba[static_cast<size_t>((y * img.width + x) * 4)];
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  // Frame 1 starts at 0.495 and is 0.505 wide, so u 0.05 in frame 0 pairs with 0.495 + 0.02525 =
  // 0.52025.
  EXPECT_NE(at(0.05f), at(0.495f + 0.05f * 0.505f));
  EXPECT_TRUE(ProceduralTextures::IsNamed("neon_sign"));
  EXPECT_FALSE(ProceduralTextures::IsNamed("skin_unknown_1"));
}

}  // namespace
}  // namespace sky
