#include "host/sound/wav_writer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <iterator>
#include <vector>

#include "host/sound/speakers.h"
#include "support/scratch_dir.h"

namespace {

constexpr double kA440 = 1193182.0 / 2711;

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// The header's two sizes agree with each other and with the data that follows them.
void ExpectValid(const std::vector<uint8_t>& bytes) {
  ASSERT_GE(bytes.size(), 44u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
  EXPECT_EQ(Le32(bytes, 4), 36 + Le32(bytes, 40));
  EXPECT_EQ(Le32(bytes, 40), bytes.size() - 44);
}

// What a sink was given: the header, and a count of the rest.
struct Tally {
  std::vector<uint8_t> header;
  uint64_t bytes = 0;
  size_t largestAppend = 0;
};

// A sink that keeps a tally, and fails once `room` bytes are taken.
class CountingSink : public sound::WavSink {
 public:
  CountingSink(Tally& tally, bool seekable, uint64_t room) : tally_(tally), seekable_(seekable), room_(room) {}
  bool CanSeek() const override { return seekable_; }
  size_t Append(const uint8_t* data, size_t size, std::string& error) override {
    const size_t taken = static_cast<size_t>(std::min<uint64_t>(size, room_ - tally_.bytes));
    if (tally_.bytes == 0) tally_.header.assign(data, data + std::min<size_t>(taken, 44));
    tally_.bytes += taken;
    tally_.largestAppend = std::max(tally_.largestAppend, size);
    if (taken < size) error = "File too large";
    return taken;
  }
  bool Rewrite(const uint8_t* data, size_t size, std::string& /*error*/) override {
    tally_.header.assign(data, data + size);
    return true;
  }

 private:
  Tally& tally_;
  bool seekable_;
  uint64_t room_;
};

struct Recording {
  Tally tally;
  sound::WavWriter wav;
};

std::unique_ptr<Recording> Record(bool seekable, uint64_t room = UINT64_MAX) {
  auto recording = std::unique_ptr<Recording>(new Recording{{}, sound::WavWriter(nullptr)});
  recording->wav = sound::WavWriter(std::make_unique<CountingSink>(recording->tally, seekable, room));
  std::string error;
  EXPECT_TRUE(recording->wav.Start(error)) << error;
  return recording;
}

// The speakers recording into a fresh pipe whose write end they alone hold: its read end, or -1.
int RecordIntoAPipe(sound::Speakers& speakers) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  std::string error;
  const bool opened = speakers.OpenWav("/proc/self/fd/" + std::to_string(fds[1]), error);
  ::close(fds[1]);
  if (opened) return fds[0];
  ::close(fds[0]);
  return -1;
}

TEST(WavWriter, TheFileIsValidAfterEveryToneAndHoldsTheSquareWave) {
  const support::ScratchDir dir;
  const std::string path = dir / "sound.wav";
  sound::Speakers speakers;
  std::string error;
  ASSERT_TRUE(speakers.OpenWav(path, error)) << error;
  sound::SpeakerOutput& wav = *speakers.Outputs().at(0);
  wav.Tone(0, kA440);
  wav.Tone(500'000, 0.0);
  // Without Finish, as after a crash: the header already covers what was written.
  std::vector<uint8_t> bytes = ReadAll(path);
  ExpectValid(bytes);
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
  speakers.Finish(1'000'000);
  bytes = ReadAll(path);
  ExpectValid(bytes);
  EXPECT_EQ(Le32(bytes, 40), 44100u * 2);
  EXPECT_EQ(speakers.Failure(), "");
}

TEST(WavWriter, WhatCannotBeWrittenIsRefusedAtTheStart) {
  const support::ScratchDir dir;
  const std::string fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A device that takes nothing, a file that takes no writes, no directory, a pipe nobody reads
  // (refused, not waited on).
  for (const std::string path : {"/dev/full", "/proc/version", "/nonexistent-dir/x.wav", fifo.c_str()}) {
    sound::Speakers speakers;
    std::string error;
    EXPECT_FALSE(speakers.OpenWav(path, error)) << path;
    EXPECT_FALSE(error.empty()) << path;
    EXPECT_TRUE(speakers.Outputs().empty()) << path;
  }
}

TEST(WavWriter, AWriteThatFailsStopsTheRecordingAndTheFileStaysValid) {
  // A file-size limit, as `ulimit -f 64` sets it: the write that crosses it fails with EFBIG.
  const support::ScratchDir dir;
  const std::string path = dir / "limited.wav";
  struct sigaction ignore {
  }, before{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &before);
  rlimit limit{}, was{};
  ::getrlimit(RLIMIT_FSIZE, &was);
  limit = {64 * 1024 + 1, was.rlim_max};  // odd, so that the last write ends in half a sample
  ::setrlimit(RLIMIT_FSIZE, &limit);
  sound::Speakers speakers;
  std::string error;
  const bool opened = speakers.OpenWav(path, error);
  if (opened) {
    sound::SpeakerOutput& wav = *speakers.Outputs().at(0);
    wav.Tone(0, kA440);
    wav.Tone(2'000'000, 0.0);  // 176 kB of sound: more than the limit takes
    wav.Tone(3'000'000, kA440);
    speakers.Finish(4'000'000);
  }
  ::setrlimit(RLIMIT_FSIZE, &was);
  ::sigaction(SIGXFSZ, &before, nullptr);
  ASSERT_TRUE(opened) << error;
  EXPECT_EQ(speakers.Failure(), "the recording to '" + path + "' stopped after 0:00:00.7 of sound: File too large");
  std::vector<uint8_t> bytes = ReadAll(path);
  EXPECT_EQ(bytes.size(), 64u * 1024 + 1);
  bytes.pop_back();  // the half sample is past the data chunk's end
  ExpectValid(bytes);

  // The same on a stream, where the header cannot be brought up to date: the samples written
  // before the failure are all there is.
  const auto stream = Record(false, 10'001);
  stream->wav.Tone(0, kA440);
  stream->wav.Tone(1'000'000, 0.0);
  EXPECT_EQ(stream->wav.Failure(), "File too large");
  EXPECT_EQ(stream->wav.Samples(), (10'000u - 44) / 2);
  stream->wav.Finish(2'000'000);
  EXPECT_EQ(stream->tally.bytes, 10'001u);
}

TEST(WavWriter, APipeIsStreamedWithTheLargestSizesAndNeverRewound) {
  sound::Speakers speakers;
  const int reader = RecordIntoAPipe(speakers);
  ASSERT_GE(reader, 0);
  sound::SpeakerOutput& wav = *speakers.Outputs().at(0);
  wav.Tone(0, kA440);
  wav.Tone(100'000, 0.0);  // 8820 bytes: the pipe takes them without a reader
  std::vector<uint8_t> bytes(20'000);
  ::fcntl(reader, F_SETFL, O_NONBLOCK);
  bytes.resize(static_cast<size_t>(std::max<ssize_t>(0, ::read(reader, bytes.data(), bytes.size()))));
  ASSERT_EQ(bytes.size(), 44u + 4410 * 2);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  EXPECT_EQ(Le32(bytes, 40), sound::WavWriter::kMostSamples * 2);
  EXPECT_EQ(Le32(bytes, 4), 36 + Le32(bytes, 40));
  EXPECT_EQ(speakers.Failure(), "");
  // The reader gone: the write fails, and the run goes on without dying of SIGPIPE.
  ::close(reader);
  wav.Tone(200'000, kA440);
  speakers.Finish(300'000);
  EXPECT_NE(speakers.Failure().find("Broken pipe"), std::string::npos) << speakers.Failure();
}

// A reader that stops reading (a pipe nobody empties) never holds the run: the recording goes on
// while the reader is at most two seconds behind, and is then dropped as a write error is.
TEST(WavWriter, AStreamWhoseReaderStopsIsDroppedRatherThanWaitedFor) {
  sound::Speakers speakers;
  const int reader = RecordIntoAPipe(speakers);
  ASSERT_GE(reader, 0);
  std::future<void> played = std::async(std::launch::async, [&speakers] {
    sound::SpeakerOutput& wav = *speakers.Outputs().at(0);
    wav.Tone(0, kA440);
    wav.Tone(10'000'000, 0.0);
    speakers.Finish(11'000'000);
  });
  // A write that waits for the reader would never come back: the test's own bound stands for
  // that, and closing the reader then lets the write fail so that the test can end.
  const bool returned = played.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  ::close(reader);
  played.wait();
  ASSERT_TRUE(returned) << "the recording waited for a reader that does not read";
  // The pipe's 64 KB and the two seconds held: about 2.6 s of sound.
  EXPECT_EQ(speakers.Failure().rfind("the recording to '/proc/self/fd/", 0), 0u) << speakers.Failure();
  EXPECT_NE(
      speakers.Failure().find("' stopped after 0:00:02.6 of sound: its reader fell more than 2 s of sound behind"),
      std::string::npos)
      << speakers.Failure();
}

TEST(WavWriter, SilenceIsWrittenInBoundedBlocksHoweverLongItLasts) {
  const auto recording = Record(true);
  recording->wav.Tone(0, kA440);
  recording->wav.Tone(100'000, 0.0);
  recording->wav.Tone(3'600'000'000, kA440);  // the next beep after an hour in the menu
  recording->wav.Finish(3'600'100'000);
  EXPECT_EQ(recording->tally.bytes, 44 + (3'600'100'000ull * 44100 / 1'000'000) * 2);
  EXPECT_LE(recording->tally.largestAppend, 64u * 1024);
  EXPECT_EQ(recording->wav.Failure(), "");
}

TEST(WavWriter, TheRecordingStopsAtTheLargestSizeTheHeaderCanSay) {
  for (const bool seekable : {true, false}) {
    const auto recording = Record(seekable);
    recording->wav.Tone(0, kA440);
    recording->wav.Tone(1'000'000, 0.0);
    recording->wav.Reach(14 * 3600 * 1'000'000ll);
    recording->wav.Finish(15 * 3600 * 1'000'000ll);
    const std::vector<uint8_t>& h = recording->tally.header;
    EXPECT_EQ(recording->tally.bytes - 44, uint64_t{Le32(h, 40)}) << seekable;
    EXPECT_EQ(Le32(h, 4), 36 + Le32(h, 40)) << seekable;
    EXPECT_GT(Le32(h, 40), 0xFFFFFFFFu - 48) << seekable;  // 13.5 hours, not what is left after a wrap
    EXPECT_EQ(recording->wav.Failure(), "it reached the largest size a WAV file can have") << seekable;
  }
}

}  // namespace
