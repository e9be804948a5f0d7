/*
 * Opens the ALSA library at run time and fills a table of its functions, so that the program can
 * start without it. The table is handed out complete or not at all.
 */
#include "host/sound/alsa_library.h"

#include <dlfcn.h>

namespace sound {

namespace {

constexpr const char* kLibrary = "libasound.so.2";

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(library, name));
  return function != nullptr;
}

// The library says on stderr what it does not find; the user need not read it.
void Silent(const char*, int, const char*, int, const char*, ...) {}

const AlsaLibrary* Resolve() {
  static AlsaLibrary alsa;
  void* library = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return nullptr;
  // The chain stops at the first name not found, leaving later pointers unset, so a partly filled
  // table must not be used.
  const bool found = Find(library, "snd_pcm_open", alsa.open) && Find(library, "snd_pcm_nonblock", alsa.nonblock) &&
                     Find(library, "snd_pcm_set_params", alsa.setParams) &&
                     Find(library, "snd_pcm_writei", alsa.writei) && Find(library, "snd_pcm_delay", alsa.delay) &&
                     Find(library, "snd_pcm_state", alsa.state) && Find(library, "snd_pcm_start", alsa.start) &&
                     Find(library, "snd_pcm_recover", alsa.recover) && Find(library, "snd_pcm_close", alsa.close) &&
                     Find(library, "snd_lib_error_set_handler", alsa.setErrorHandler);
  if (!found) {
    ::dlclose(library);
    return nullptr;
  }
  // Set before the table is handed out, so that the first open through it is already quiet.
  alsa.setErrorHandler(&Silent);
  return &alsa;
}

}  // namespace

const AlsaLibrary* AlsaLibrary::Load() {
  // Resolve runs once; a failure is kept as well and not tried again.
  static const AlsaLibrary* const alsa = Resolve();
  return alsa;
}

}  // namespace sound
