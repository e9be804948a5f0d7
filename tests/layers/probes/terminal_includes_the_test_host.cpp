// A host including the test host.
#include "host/headless/session.h"
