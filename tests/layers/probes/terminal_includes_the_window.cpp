// A host including another host.
#include "host/window/window_host.h"
