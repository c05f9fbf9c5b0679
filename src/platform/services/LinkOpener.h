#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace sky {

// The application's open-link operation: asks the system to show an address in the user's
// browser. On the desktop it starts the system's opener ("xdg-open", or "open" on macOS)
// with the address as its one argument, straight from the process (no shell reads the
// address). With no opener on the PATH it logs the address and does nothing.
//
// Headless runs and tests install a handler instead, which receives every address.
class LinkOpener {
 public:
  using Handler = std::function<void(const std::string&)>;

  // True when the opener was started (or a handler took the address).
  static bool OpenURL(std::string_view url);
  static void SetHandler(Handler handler);  // empty: the system's opener again
  // The opener program found on the PATH, or empty.
  static std::string FindOpener();
};

}  // namespace sky
