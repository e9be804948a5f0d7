// The system including a host.
#include "host/machine/options.h"
