#pragma once
// Where a run's speaker sound goes: the audio device unless muted, and a WAV file when asked for.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/sound/deferred_speaker.h"
#include "host/sound/speaker_output.h"
#include "host/sound/wav_writer.h"

namespace sound {

// Which audio device a run opens, on a thread of its own while the run goes on.
enum class AudioDevice {
  kNone,  // muted
  kAny    // ALSA's, or else SDL's: ALSA's costs less, also in the window (no device polling of SDL's)
};

class Speakers {
 public:
  // The WAV file, made and its header written before anything else, so that a file that cannot
  // be written stops the run at once; false with `error` set when it cannot.
  bool OpenWav(const std::string& path, std::string& error);
  // The audio device; without one the sound goes nowhere.
  void OpenDevice(int64_t nowUs, AudioDevice device);
  std::vector<SpeakerOutput*> Outputs();
  // Closes the device and completes the file at the host time `nowUs`, without waiting long for
  // either: a device that does not close at once is left to its thread.
  void Finish(int64_t nowUs);
  // What the run did not do as asked: the recording that stopped early, and why; empty when none.
  std::string Failure() const;
  // What the user is to know of the sound otherwise (a device that never opened); empty when none.
  std::string Notice() const { return notice_; }
  // Whether the device's thread was still opening or closing it at the end: SDL is then not to be
  // shut down under it.
  bool DeviceLeftBehind() const { return deviceLeftBehind_; }

 private:
  std::string wavPath_;
  std::unique_ptr<WavWriter> wav_;
  std::unique_ptr<DeferredSpeaker> device_;
  std::string notice_;
  bool deviceLeftBehind_ = false;
};

}  // namespace sound
