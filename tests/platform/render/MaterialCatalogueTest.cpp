/*
 * Feeds JSON text to the material catalogue and reads the result back from the shared material
 * library by name. That library is process-wide, so the fixture empties it before and after each
 * test; otherwise one test's materials would be found by the next. Refused input is checked
 * through the return value and the error text.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/MaterialCatalogue.h"
#include "platform/render/MaterialLibrary.h"

namespace sky {
namespace {

struct MaterialCatalogueTest : ::testing::Test {
  void SetUp() override { MaterialLibrary::Clear(); }
  void TearDown() override { MaterialLibrary::Clear(); }
};

TEST_F(MaterialCatalogueTest, ReadsTheShaderAndTheEmissionMap) {
  const std::string text = R"({"materials": [
    {"name": "hull", "color": [0.7, 0.1, 0.2, 1], "emission": [0.6, 0.1, 0.1, 1], "emissionMap": "hex"},
    {"name": "veil", "color": [0.1, 0.2, 0.4], "shader": "additive", "texture": "grid"},
    {"name": "flat", "shader": "unlit"}]})";
  ASSERT_TRUE(MaterialCatalogue::LoadFromText(text, "test", nullptr));
  const Material* hull = MaterialLibrary::Find("hull");
  const Material* veil = MaterialLibrary::Find("veil");
  const Material* flat = MaterialLibrary::Find("flat");
  ASSERT_TRUE(hull && veil && flat);
  EXPECT_EQ(hull->shader(), ShaderKind::Standard);
  EXPECT_EQ(hull->GetTexture(Material::kEmissionMap), "hex");
  // The emission map has its own slot: naming one leaves the main texture empty, and for "veil"
  // the reverse holds.
  EXPECT_EQ(hull->mainTexture(), "");
  EXPECT_EQ(veil->shader(), ShaderKind::Additive);
  EXPECT_EQ(veil->mainTexture(), "grid");
  EXPECT_FALSE(veil->HasTexture(Material::kEmissionMap));
  EXPECT_EQ(flat->shader(), ShaderKind::Unlit);
}

TEST_F(MaterialCatalogueTest, AnUnknownShaderIsRefusedWithItsName) {
  std::string error;
  EXPECT_FALSE(MaterialCatalogue::LoadFromText(R"({"materials": [{"name": "x", "shader": "glowy"}]})", "mats.json", &error));
  // The second argument of the load serves as the source's label, so the message carries both
  // where the text came from and the rejected value.
  EXPECT_NE(error.find("mats.json"), std::string::npos) << error;
  EXPECT_NE(error.find("glowy"), std::string::npos) << error;
}

}  // namespace
}  // namespace sky
