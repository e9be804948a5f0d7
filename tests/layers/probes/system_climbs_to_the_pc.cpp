// The system climbing out of its folder to the PC.
#include "../pc/seam/frame.h"
