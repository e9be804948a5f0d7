// The PC including the system.
#include "app/app_state.h"
