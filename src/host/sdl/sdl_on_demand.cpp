/*
 * Defines SDL functions under their own names with C linkage, so that callers use SDL.h as usual
 * while the real library is opened at run time. A call enters its wrapper, whose static pointer is
 * filled once through Find, which gets the library handle from Library; later calls go straight
 * through the pointer. When the library or the function is missing, the wrapper answers its
 * Missing value, or does nothing if it returns void. Another SDL function needs its own line in
 * the list, with its parameters exactly as SDL.h has them, since the pointer's type is made from
 * them.
 */
#include "host/sdl/sdl_on_demand.h"

#include <dlfcn.h>

#include <SDL.h>

namespace sdl {

namespace {

// The name carries the ABI version, which has to match the SDL.h this is compiled with; the text
// SDL_GetError falls back on repeats it.
constexpr const char* kLibrary = "libSDL2-2.0.so.0";

void* Library() {
  // The static initialiser runs once even with several threads, so a failed load is remembered and
  // not tried again. RTLD_NOW makes a library with unresolved functions fail here rather than in
  // some later call. The handle is never closed, because the wrappers keep pointers into the
  // library.
  static void* const library = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  return library;
}

// The library's own function of that name, or nullptr without the library.
template <typename Function>
Function* Find(const char* name) {
  void* library = Library();
  // Looking the name up through the library's handle finds the library's function and not the
  // wrapper of the same name, which would call itself without end. A name the library lacks gives
  // nullptr too, so wrappers treat both cases alike.
  return library == nullptr ? nullptr : reinterpret_cast<Function*>(::dlsym(library, name));
}

}  // namespace

// True tells only that the library opened; a function it lacks still answers its Missing value.
bool Available() { return Library() != nullptr; }

}  // namespace sdl

// Each function SDL.h declares and this program uses, forwarded to the loaded library. Without
// it, a call answers what SDL answers when nothing can be opened.
#define NUMORA_SDL_FORWARD(Result, Name, Parameters, Arguments, Missing) \
  Result Name Parameters {                                               \
    static auto* const function = sdl::Find<Result Parameters>(#Name);   \
    if (function == nullptr) return static_cast<Result>(Missing);        \
    return function Arguments;                                           \
  }
// For functions without a result, so a caller cannot tell that nothing happened. Results passed
// back through pointers stay untouched: without the library, SDL_GetWindowSize leaves `w` and `h`
// as the caller had them, so they need a value beforehand.
#define NUMORA_SDL_FORWARD_VOID(Name, Parameters, Arguments)         \
  void Name Parameters {                                             \
    static auto* const function = sdl::Find<void Parameters>(#Name); \
    if (function != nullptr) function Arguments;                     \
  }

extern "C" {

// clang-format off
NUMORA_SDL_FORWARD(int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)
NUMORA_SDL_FORWARD_VOID(SDL_QuitSubSystem, (Uint32 flags), (flags))
NUMORA_SDL_FORWARD_VOID(SDL_Quit, (void), ())
NUMORA_SDL_FORWARD(const char*, SDL_GetError, (void), (), "the SDL2 library (libSDL2-2.0.so.0) is not installed")
NUMORA_SDL_FORWARD(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value), SDL_FALSE)
NUMORA_SDL_FORWARD(const char*, SDL_GetCurrentVideoDriver, (void), (), nullptr)
NUMORA_SDL_FORWARD(int, SDL_GetDisplayUsableBounds, (int index, SDL_Rect* rect), (index, rect), -1)

NUMORA_SDL_FORWARD(SDL_AudioDeviceID, SDL_OpenAudioDevice,
                   (const char* device, int capture, const SDL_AudioSpec* want, SDL_AudioSpec* have, int changes),
                   (device, capture, want, have, changes), 0)
NUMORA_SDL_FORWARD_VOID(SDL_PauseAudioDevice, (SDL_AudioDeviceID device, int pause), (device, pause))
NUMORA_SDL_FORWARD_VOID(SDL_CloseAudioDevice, (SDL_AudioDeviceID device), (device))

NUMORA_SDL_FORWARD(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
                   (title, x, y, w, h, flags), nullptr)
NUMORA_SDL_FORWARD_VOID(SDL_DestroyWindow, (SDL_Window* window), (window))
NUMORA_SDL_FORWARD(Uint32, SDL_GetWindowID, (SDL_Window* window), (window), 0)
NUMORA_SDL_FORWARD_VOID(SDL_GetWindowSize, (SDL_Window* window, int* w, int* h), (window, w, h))
NUMORA_SDL_FORWARD_VOID(SDL_SetWindowMinimumSize, (SDL_Window* window, int w, int h), (window, w, h))
NUMORA_SDL_FORWARD(int, SDL_ShowCursor, (int toggle), (toggle), -1)

NUMORA_SDL_FORWARD(SDL_Renderer*, SDL_CreateRenderer, (SDL_Window* window, int index, Uint32 flags),
                   (window, index, flags), nullptr)
NUMORA_SDL_FORWARD_VOID(SDL_DestroyRenderer, (SDL_Renderer* renderer), (renderer))
NUMORA_SDL_FORWARD(int, SDL_GetRendererOutputSize, (SDL_Renderer* renderer, int* w, int* h), (renderer, w, h), -1)
NUMORA_SDL_FORWARD(int, SDL_SetRenderDrawColor, (SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a),
                   (renderer, r, g, b, a), -1)
NUMORA_SDL_FORWARD(int, SDL_RenderClear, (SDL_Renderer* renderer), (renderer), -1)
NUMORA_SDL_FORWARD(int, SDL_RenderCopy,
                   (SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* from, const SDL_Rect* to),
                   (renderer, texture, from, to), -1)
NUMORA_SDL_FORWARD_VOID(SDL_RenderPresent, (SDL_Renderer* renderer), (renderer))
NUMORA_SDL_FORWARD(int, SDL_RenderReadPixels,
                   (SDL_Renderer* renderer, const SDL_Rect* rect, Uint32 format, void* pixels, int pitch),
                   (renderer, rect, format, pixels, pitch), -1)
NUMORA_SDL_FORWARD(SDL_Texture*, SDL_CreateTexture, (SDL_Renderer* renderer, Uint32 format, int access, int w, int h),
                   (renderer, format, access, w, h), nullptr)
NUMORA_SDL_FORWARD_VOID(SDL_DestroyTexture, (SDL_Texture* texture), (texture))
NUMORA_SDL_FORWARD(int, SDL_UpdateTexture, (SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch),
                   (texture, rect, pixels, pitch), -1)

NUMORA_SDL_FORWARD(int, SDL_PollEvent, (SDL_Event* event), (event), 0)
NUMORA_SDL_FORWARD(int, SDL_WaitEventTimeout, (SDL_Event* event, int timeout), (event, timeout), 0)
NUMORA_SDL_FORWARD(int, SDL_PushEvent, (SDL_Event* event), (event), -1)
NUMORA_SDL_FORWARD_VOID(SDL_PumpEvents, (void), ())
NUMORA_SDL_FORWARD_VOID(SDL_FlushEvents, (Uint32 first, Uint32 last), (first, last))
NUMORA_SDL_FORWARD(Uint32, SDL_RegisterEvents, (int count), (count), static_cast<Uint32>(-1))
NUMORA_SDL_FORWARD(SDL_Keymod, SDL_GetModState, (void), (), KMOD_NONE)
NUMORA_SDL_FORWARD_VOID(SDL_StopTextInput, (void), ())
// clang-format on

}  // extern "C"
