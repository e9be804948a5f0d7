#include "host/run/real_host.h"

#include <algorithm>

namespace host {

int64_t RealHost::Now() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_).count();
}

namespace {
constexpr int64_t kSoundStepUs = 1'000'000;
}  // namespace

int64_t RealHost::KeepSoundUp(int64_t now) {
  // Only a recording catches up while idle; an audio device plays its silence by itself.
  if (std::none_of(speakers_.begin(), speakers_.end(), [](auto* s) { return s->CatchesUp(); })) return pc::kForever;
  if (now >= nextSoundStep_) {
    for (sound::SpeakerOutput* s : speakers_) s->Reach(now - pc::kSpeakerStampLag);
    nextSoundStep_ = now + kSoundStepUs;
  }
  return nextSoundStep_;
}

void RealHost::Speaker(int64_t at, double hertz) {
  for (sound::SpeakerOutput* s : speakers_) s->Tone(at, hertz);
}

}  // namespace host
