#include "host/sound/alsa_pcm.h"

#include "host/sound/quiet_stderr.h"
#include "host/sound/tone_synth.h"

namespace sound {

namespace {
// What the device may hold: more than the feeder keeps in it, which it paces itself.
constexpr unsigned kBufferUs = 50'000;
}  // namespace

std::unique_ptr<AlsaPcm> AlsaPcm::Open() {
  const AlsaLibrary* alsa = AlsaLibrary::Load();
  if (alsa == nullptr) return nullptr;
  const host::QuietStderr quiet;  // the plugins behind "default" (a sound server's) say what they miss
  snd_pcm_t* pcm = nullptr;
  // Not waiting for a device another program holds; the writes then wait for room as usual.
  if (alsa->open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) != 0) return nullptr;
  if (alsa->nonblock(pcm, 0) != 0 || alsa->setParams(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                                                     ToneSynth::kSampleRate, 1, kBufferUs) != 0) {
    alsa->close(pcm);
    return nullptr;
  }
  return std::unique_ptr<AlsaPcm>(new AlsaPcm(*alsa, pcm));
}

AlsaPcm::~AlsaPcm() {
  const host::QuietStderr quiet;
  alsa_.close(pcm_);
}

long AlsaPcm::Queued() {
  snd_pcm_sframes_t queued = 0;
  const int error = alsa_.delay(pcm_, &queued);
  if (error < 0) return error;
  return queued < 0 ? 0 : queued;
}

long AlsaPcm::Write(const int16_t* samples, size_t count) { return alsa_.writei(pcm_, samples, count); }

void AlsaPcm::Start() {
  if (alsa_.state(pcm_) == SND_PCM_STATE_PREPARED) alsa_.start(pcm_);
}

bool AlsaPcm::Recover(long error) { return alsa_.recover(pcm_, static_cast<int>(error), 1) == 0; }

}  // namespace sound
