/*
 * Writes a tiny clip to a temporary file, reads the bytes back and checks header fields and
 * samples at their fixed offsets, then checks that a failed write is reported.
 */
#include "platform/audio/WavWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace sky {
namespace {

std::uint32_t Read32(const std::vector<unsigned char>& b, size_t at) {
  // WAV numbers are stored low byte first. The top byte is cast before the shift because it would
  // otherwise be a signed int, and a value of 128 or more would reach the sign bit.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::int16_t Read16(const std::vector<unsigned char>& b, size_t at) {
  return static_cast<std::int16_t>(b[at] | (b[at + 1] << 8));
}

TEST(WavWriter, WritesA16BitPcmFileWithClampedSamples) {
  const AudioClip clip("w", 2, 22050, {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f});
  const std::string path = ::testing::TempDir() + "/skyway_wav_writer_test.wav";
  ASSERT_TRUE(WavWriter::Write(path, clip));
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(path.c_str());
  // 44 header bytes, then three stereo frames: 6 samples of 2 bytes.
  ASSERT_EQ(bytes.size(), 44u + 12u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 12), "WAVE");
  EXPECT_EQ(Read16(bytes, 22), 2);            // channels
  EXPECT_EQ(Read32(bytes, 24), 22050u);       // sample rate
  EXPECT_EQ(Read32(bytes, 40), 12u);          // data bytes
  // Full scale is 32767 in both directions, so -1 gives -32767, not -32768. 0.5 * 32767 = 16383.5
  // rounds to 16384, and 2 and -3 are clamped to full scale first.
  const std::vector<std::int16_t> expected = {0, 32767, -32767, 16384, 32767, -32767};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Read16(bytes, 44 + 2 * i), expected[i]) << i;
}

TEST(WavWriter, ReportsAnUnwritablePath) {
  EXPECT_FALSE(WavWriter::Write("/nonexistent-folder/x.wav", AudioClip("w", 1, 8000, {0.0f})));
}

}  // namespace
}  // namespace sky
