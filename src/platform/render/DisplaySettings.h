#pragma once

namespace sky {

// Application-wide display settings (the window applies them; headless runs keep them as data).
class DisplaySettings {
 public:
  // Values of sleepTimeout.
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;

  // Frames per second to aim for; -1 is the platform's default (the display rate with vsync).
  static inline int targetFrameRate = -1;
  // 0: no vertical sync; 1: every vertical blank; 2: every second one.
  static inline int vSyncCount = 1;
  // kNeverSleep keeps the screen awake; kSystemSetting leaves it to the system.
  static inline int sleepTimeout = kSystemSetting;

  // Size of the window's drawable area in pixels (1280x720 until a window reports its own).
  static inline int screenWidth = 1280;
  static inline int screenHeight = 720;
  static inline bool fullScreen = false;

  static float aspect() {
    return screenHeight > 0 ? static_cast<float>(screenWidth) / static_cast<float>(screenHeight) : 1.0f;
  }
  static void Reset() {
    targetFrameRate = -1;
    vSyncCount = 1;
    sleepTimeout = kSystemSetting;
    screenWidth = 1280;
    screenHeight = 720;
    fullScreen = false;
  }
};

}  // namespace sky
