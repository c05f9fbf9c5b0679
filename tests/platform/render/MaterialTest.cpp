/*
 * Checks a material as a small store of properties looked up by string: textures with an offset
 * and scale each, colours and floats. Reads of a missing name give defaults, while the setters
 * report through their result whether the name could be stored. A revision counter tells a change
 * of texture name from a change of placement.
 */
#include <gtest/gtest.h>

#include "platform/render/Material.h"

namespace sky {
namespace {

TEST(Material, UnknownPropertiesReadAsNoTextureZeroOffsetUnitScale) {
  Material m("m");
  EXPECT_EQ(m.GetTexture("_EmissionMap"), "");
  EXPECT_FALSE(m.HasTexture("_EmissionMap"));
  EXPECT_EQ(m.GetTextureOffset("_DisTex"), Vec2(0, 0));
  EXPECT_EQ(m.GetTextureScale("_DisTex"), Vec2(1, 1));
  EXPECT_EQ(m.GetFloat("_Glow", 7.0f), 7.0f);
}

TEST(Material, EachTexturePropertyKeepsItsOwnNameOffsetAndScale) {
  Material m("m");
  m.SetMainTexture("grid");
  m.SetTexture("_EmissionMap", "decal_flames");
  m.SetMainTextureOffset({0.495f, 1.0f});
  m.SetTextureScale("_DisTex", {12.5f, 1.0f});
  EXPECT_EQ(m.mainTexture(), "grid");
  EXPECT_EQ(m.GetTexture("_MainTex"), "grid");
  EXPECT_EQ(m.GetTexture("_EmissionMap"), "decal_flames");
  EXPECT_EQ(m.mainTextureOffset(), Vec2(0.495f, 1.0f));
  EXPECT_EQ(m.GetTextureOffset("_EmissionMap"), Vec2(0, 0));
  EXPECT_EQ(m.GetTextureScale("_DisTex"), Vec2(12.5f, 1.0f));
  // Setting only a scale gives the property a placement but no texture, so its name still reads as
  // empty.
  EXPECT_EQ(m.GetTexture("_DisTex"), "");
}

TEST(Material, TextureRevisionGrowsOnlyWhenANameChanges) {
  Material m("m");
  uint32_t r0 = m.textureRevision();
  m.SetTexture("_EmissionMap", "a");
  uint32_t r1 = m.textureRevision();
  m.SetTexture("_EmissionMap", "a");
  // Neither repeating the same name nor moving the offset counts: the revision must still equal r1
  // after both.
  m.SetTextureOffset("_EmissionMap", {0.5f, 0});
  EXPECT_GT(r1, r0);
  EXPECT_EQ(m.textureRevision(), r1);
  m.SetTexture("_EmissionMap", "");
  EXPECT_GT(m.textureRevision(), r1);
  EXPECT_FALSE(m.HasTexture("_EmissionMap"));
  // Clearing the name keeps the placement, so a texture put back later would start from offset
  // 0.5.
  EXPECT_EQ(m.GetTextureOffset("_EmissionMap"), Vec2(0.5f, 0));
}

TEST(Material, PropertySlotsRunOutWithoutDisturbingExistingOnes) {
  Material m("m");
  for (int i = 0; i < Material::kMaxTextures; ++i) {
    EXPECT_TRUE(m.SetTexture("_T" + std::to_string(i), "t" + std::to_string(i)));
  }
  // The loop took every slot, so a new name is refused and reads as unset afterwards, while "_T0"
  // keeps its value.
  EXPECT_FALSE(m.SetTexture("_Extra", "x"));
  EXPECT_EQ(m.GetTexture("_Extra"), "");
  EXPECT_EQ(m.GetTexture("_T0"), "t0");
  EXPECT_TRUE(m.SetTexture("_T0", "again"));  // an existing property still changes
  EXPECT_EQ(m.GetTexture("_T0"), "again");
}

TEST(Material, NamedColoursMapToColourAndEmission) {
  Material m("m");
  EXPECT_TRUE(m.SetColor("_EmissionColor", {0, 2, 3, 1}));
  EXPECT_TRUE(m.SetColor("_Color", Color::Red()));
  // A colour name without a matching field is refused instead of being stored.
  EXPECT_FALSE(m.SetColor("_Other", Color::Blue()));
  EXPECT_EQ(m.emissionColor, Color(0, 2, 3, 1));
  EXPECT_EQ(m.color, Color::Red());
  EXPECT_EQ(m.GetColor("_EmissionColor"), Color(0, 2, 3, 1));
}

TEST(Material, FloatsByName) {
  Material m("m");
  EXPECT_TRUE(m.SetFloat("_StarDensity", 0.3f));
  EXPECT_TRUE(m.SetFloat("_StarDensity", 0.6f));
  EXPECT_TRUE(m.HasFloat("_StarDensity"));
  EXPECT_FLOAT_EQ(m.GetFloat("_StarDensity"), 0.6f);
}

}  // namespace
}  // namespace sky
