#pragma once
// An audio device as a speaker output: opened first, started once the tones made before it was
// open are in, so that it renders none of its first samples without them.
#include "host/sound/speaker_output.h"

namespace sound {

class DeviceSpeaker : public SpeakerOutput {
 public:
  virtual void Start() = 0;
};

}  // namespace sound
