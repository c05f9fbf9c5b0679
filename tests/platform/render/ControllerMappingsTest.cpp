/*
 * Checks that SDL learns game controller mappings from an environment variable and from a file,
 * looking each one up afterwards by its GUID.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/io/FileSystem.h"
#include "platform/io/TempDataFolder.h"
#include "platform/render/Window.h"

namespace sky {
namespace {

// Each ctest case runs in its own process, so SDL reads the environment afresh here.
TEST(ControllerMappings, AMappingFromTheEnvironmentIsKnown) {
  const char* guid = "03000000aabb0000ccdd000001000000";
  std::string mapping = std::string(guid) + ",Skyway Env Pad,a:b0,b:b1,x:b2,y:b3,leftx:a0,lefty:a1,platform:Linux,";
  // The variable must be set before the first lookup, as SDL reads it when its controller support
  // starts.
  ASSERT_EQ(setenv("SDL_GAMECONTROLLERCONFIG", mapping.c_str(), 1), 0);
  std::string known = Window::ControllerMappingFor(guid);
  unsetenv("SDL_GAMECONTROLLERCONFIG");
  EXPECT_NE(known.find("Skyway Env Pad"), std::string::npos) << known;
}

TEST(ControllerMappings, AMappingFileInTheConfigFolderIsAdded) {
  test::TempDataFolder folder;
  const char* guid = "03000000aabb0000ccdd000002000000";
  std::string path = folder.Path() + "/gamecontrollerdb.txt";
  ASSERT_TRUE(FileSystem::WriteFileAtomic(
      path, std::string("# a player's own pad\n") + guid +
                ",Skyway File Pad,a:b1,b:b0,x:b3,y:b2,leftx:a0,lefty:a1,dpleft:h0.8,platform:Linux,\n"));
  // The result counts the mappings added: the comment line in the file is not counted, so one
  // remains. A file that can't be read gives -1 instead.
  EXPECT_EQ(Window::AddControllerMappings(path), 1);
  EXPECT_NE(Window::ControllerMappingFor(guid).find("Skyway File Pad"), std::string::npos);
  EXPECT_EQ(Window::AddControllerMappings(folder.Path() + "/missing.txt"), -1);
  // A GUID that was not added gives an empty string, not an error.
  EXPECT_EQ(Window::ControllerMappingFor("030000001122000033440000ee000000"), "");
}

}  // namespace
}  // namespace sky
