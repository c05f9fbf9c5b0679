/*
 * Measures the time from a start mark to the first finished frame and logs it once; setting the
 * mark again allows one more line.
 */
#include "app/StartupClock.h"

#include <chrono>

#include "platform/log/Log.h"

namespace sky {
namespace {

// Holds a usable time even before MarkProcessStart is called. The steady clock does not jump when
// the system time is changed.
std::chrono::steady_clock::time_point g_start = std::chrono::steady_clock::now();
bool g_noted = false;

}  // namespace

void MarkProcessStart() {
  g_start = std::chrono::steady_clock::now();
  g_noted = false;
}

void NoteFrameDone(int scene) {
  if (g_noted) return;
  g_noted = true;
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - g_start).count();
  Log::Format("start-up: first frame of scene %d after %.3f s", scene, seconds);
}

}  // namespace sky
