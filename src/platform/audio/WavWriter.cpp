/*
 * Builds the whole file in memory, a 44-byte header and then the samples, and writes it in one go;
 * a failed open, write or close gives false.
 */
#include "platform/audio/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace sky {

namespace {

// Low byte first, as WAV needs: 0x1234 goes out as 34 12.
void Put16(std::vector<unsigned char>& out, std::uint16_t v) {
  out.push_back(static_cast<unsigned char>(v & 0xFF));
  out.push_back(static_cast<unsigned char>(v >> 8));
}

void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}

// Takes exactly four characters and leaves out the terminator.
void PutTag(std::vector<unsigned char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool WavWriter::Write(const std::string& path, const AudioClip& clip) {
  const auto dataBytes = static_cast<std::uint32_t>(clip.Samples().size() * 2);
  const auto channels = static_cast<std::uint16_t>(clip.Channels());
  const auto rate = static_cast<std::uint32_t>(clip.SampleRate());
  std::vector<unsigned char> bytes;
  bytes.reserve(44 + dataBytes);
  PutTag(bytes, "RIFF");
  // This size leaves out the tag and the size field themselves: 44 - 8 = 36 header bytes, plus the
  // data.
  Put32(bytes, 36 + dataBytes);
  PutTag(bytes, "WAVE");
  PutTag(bytes, "fmt ");
  Put32(bytes, 16);
  Put16(bytes, 1);  // PCM
  Put16(bytes, channels);
  Put32(bytes, rate);
  Put32(bytes, rate * channels * 2);
  Put16(bytes, static_cast<std::uint16_t>(channels * 2));
  Put16(bytes, 16);
  PutTag(bytes, "data");
  Put32(bytes, dataBytes);
  for (float s : clip.Samples()) {
    // Clamped before scaling, so that loud samples flatten at ±32767 rather than wrap round.
    const auto v = static_cast<std::int16_t>(std::lrint(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    Put16(bytes, static_cast<std::uint16_t>(v));
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Closed first in any case; a failed close counts too, since buffered data may be written only
  // then.
  return std::fclose(file) == 0 && ok;
}

}  // namespace sky
