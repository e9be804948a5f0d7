#pragma once
// ALSA's default playback device as a PcmStream.
#include <memory>

#include "host/sound/alsa_library.h"
#include "host/sound/pcm_stream.h"

namespace sound {

class AlsaPcm : public PcmStream {
 public:
  // The default device, set up for the speaker's samples; nullptr without the library or a device.
  static std::unique_ptr<AlsaPcm> Open();
  ~AlsaPcm() override;
  AlsaPcm(const AlsaPcm&) = delete;
  AlsaPcm& operator=(const AlsaPcm&) = delete;

  long Queued() override;
  long Write(const int16_t* samples, size_t count) override;
  void Start() override;
  bool Recover(long error) override;

 private:
  AlsaPcm(const AlsaLibrary& alsa, snd_pcm_t* pcm) : alsa_(alsa), pcm_(pcm) {}

  const AlsaLibrary& alsa_;
  snd_pcm_t* pcm_;
};

}  // namespace sound
