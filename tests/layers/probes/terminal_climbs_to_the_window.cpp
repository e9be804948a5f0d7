// A host climbing out of its folder to another host.
#include "../window/window_host.h"
