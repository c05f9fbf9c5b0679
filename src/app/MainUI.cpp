#include "app/MainUI.h"

#include "platform/io/FileSystem.h"

namespace sky {

void MainUI::OnCreated() {
  for (const std::string& name : _pathes) FileSystem::EnsureFolder(FileSystem::DataFolder() + path + name);
}

void MainUI::GoRace() { engine().LoadScene(kRaceScene); }

}  // namespace sky
