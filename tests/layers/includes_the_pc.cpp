// Compiled with the system's include path: the run time is found, the PC's insides are not.
#include "pc/pc.h"
#include "rt/runtime.h"
#include "ui/screen/screen.h"
