// The system climbing out of its folder to a host.
#include "../host/run/complain.h"
