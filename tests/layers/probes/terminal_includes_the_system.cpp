// A host including the system.
#include "app/app_state.h"
