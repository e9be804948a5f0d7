// Compiled with the system's include path: the run time is found, the PC's insides are not.
#include "pc/runtime.h"
#include "ui/screen/screen.h"
#include "pc/pc.h"
