#include "host/sound/wav_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

TEST(WavWriter, TheFileIsValidAfterEveryToneAndHoldsTheSquareWave) {
  const std::string path = ::testing::TempDir() + "numora_wav_test.wav";
  sound::WavWriter wav;
  std::string error;
  ASSERT_TRUE(wav.Open(path, error)) << error;
  wav.Tone(0, 1193182.0 / 2711);  // about 440 Hz
  wav.Tone(500'000, 0.0);
  // Without Finish, as after a crash: the header already covers what was written.
  std::vector<uint8_t> bytes = ReadAll(path);
  ASSERT_GE(bytes.size(), 44u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  EXPECT_EQ(Le32(bytes, 4), bytes.size() - 8);
  EXPECT_EQ(Le32(bytes, 40), bytes.size() - 44);
  EXPECT_EQ(Le32(bytes, 24), 44100u);
  EXPECT_EQ(Le32(bytes, 40), 22050u * 2);  // half a second of samples
  // Count rising zero crossings: about 220 in half a second of 440 Hz.
  int crossings = 0;
  int16_t previous = 0;
  for (size_t i = 44; i + 1 < bytes.size(); i += 2) {
    const auto s = static_cast<int16_t>(bytes[i] | bytes[i + 1] << 8);
    if (previous < 0 && s >= 0) ++crossings;
    previous = s;
  }
  EXPECT_NEAR(crossings, 220, 2);
  wav.Finish(1'000'000);
  bytes = ReadAll(path);
  EXPECT_EQ(Le32(bytes, 40), 44100u * 2);
  std::remove(path.c_str());
}

TEST(WavWriter, AFileThatCannotBeMadeIsReported) {
  sound::WavWriter wav;
  std::string error;
  EXPECT_FALSE(wav.Open("/nonexistent-dir/x.wav", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
