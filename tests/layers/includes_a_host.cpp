// Compiled with the system's include path: the run time is found, no host is.
#include "pc/runtime.h"
#include "app/main_sequence.h"
#include "host/common/options.h"
