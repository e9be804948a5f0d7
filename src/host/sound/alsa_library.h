#pragma once
// The few functions of ALSA's library (libasound.so.2) the speaker uses, loaded on first use:
// a run that never opens the device never loads it, and a machine without it has silence.
#include <alsa/asoundlib.h>

namespace sound {

struct AlsaLibrary {
  decltype(&::snd_pcm_open) open;
  decltype(&::snd_pcm_nonblock) nonblock;
  decltype(&::snd_pcm_set_params) setParams;
  decltype(&::snd_pcm_writei) writei;
  decltype(&::snd_pcm_delay) delay;
  decltype(&::snd_pcm_state) state;
  decltype(&::snd_pcm_start) start;
  decltype(&::snd_pcm_recover) recover;
  decltype(&::snd_pcm_close) close;
  decltype(&::snd_lib_error_set_handler) setErrorHandler;

  // The library's functions, or nullptr when it or one of them is missing.
  static const AlsaLibrary* Load();
};

}  // namespace sound
