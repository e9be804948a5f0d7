/*
 * Counts time in microseconds from the host's construction and passes each tone to the outputs in
 * the order they were added.
 */
#include "host/common/real_host.h"

namespace host {

int64_t RealHost::Now() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_).count();
}

void RealHost::Speaker(int64_t at, double hertz) {
  for (sound::SpeakerOutput* s : speakers_) s->Tone(at, hertz);
}

}  // namespace host
