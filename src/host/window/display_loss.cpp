#include "host/window/display_loss.h"

#include <dlfcn.h>

#include <cstdlib>

#include "host/run/complain.h"
#include "host/sound/quiet_stderr.h"

namespace window {
namespace {

// Xlib's handler type, int (*)(Display*): the display is not looked at.
using IoErrorHandler = int (*)(void*);

int DisplayWentAway(void*) {
  host::QuietStderr::EndAll();
  host::Complain("the window's display went away");
  // Nothing else can be done on a dead connection; the other threads may be inside libraries.
  std::_Exit(1);
}

}  // namespace

void SayWhenTheDisplayGoesAway() {
  // SDL loaded the library for its X video; the program does not link it.
  void* x11 = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (x11 == nullptr) return;
  if (void* set = ::dlsym(x11, "XSetIOErrorHandler"))
    reinterpret_cast<IoErrorHandler (*)(IoErrorHandler)>(set)(&DisplayWentAway);
  ::dlclose(x11);
}

}  // namespace window
