// Renders every clip of the game's clip library to WAV files, with the time each took:
//   skyway-audio [output-folder] [clip-name ...]
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/WavWriter.h"

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "skyway-audio";
  // Clip names start at the third argument. The min keeps the start of the range within argv: with
  // argc 1 it is argv + 1 to argv + 1, which is empty.
  std::vector<std::string> names(argv + std::min(argc, 2), argv + argc);
  if (names.empty()) names = sky::ClipLibrary::Names();
  std::error_code error;
  // The error is not examined here; a folder that could not be made shows up as failed writes
  // below.
  std::filesystem::create_directories(folder, error);
  int failures = 0;
  for (const std::string& name : names) {
    const auto start = std::chrono::steady_clock::now();
    const sky::AudioClip clip = sky::ClipLibrary::Synthesize(name);
    // Only the synthesis is timed, not the writing.
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (clip.IsEmpty()) {
      std::fprintf(stderr, "%s: no such clip\n", name.c_str());
      // An unknown name is counted and skipped, so the remaining clips are still rendered.
      ++failures;
      continue;
    }
    const std::string path = folder + "/" + name + ".wav";
    const bool written = sky::WavWriter::Write(path, clip);
    failures += written ? 0 : 1;
    std::printf("%-16s %6.2f s  %d ch  %5d Hz  rendered in %7.1f ms  %s\n", name.c_str(), clip.Length(),
                clip.Channels(), clip.SampleRate(), ms, written ? path.c_str() : "(write failed)");
  }
  return failures == 0 ? 0 : 1;
}
