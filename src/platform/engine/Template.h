#pragma once

#include <functional>
#include <string>

namespace sky {

class Engine;
class GameObject;

// A recipe that builds a fresh object tree and returns its root. Copying a template runs it.
struct Template {
  std::string name;
  std::function<GameObject*(Engine&)> build;

  explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace sky
