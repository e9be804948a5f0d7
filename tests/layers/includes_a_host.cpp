// Compiled with the system's include path: the run time is found, no host is.
#include "app/main_sequence.h"
#include "host/common/options.h"
#include "rt/runtime.h"
