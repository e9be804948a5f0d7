// The PC including a host.
#include "host/run/signals.h"
