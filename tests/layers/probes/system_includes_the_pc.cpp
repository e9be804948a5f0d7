// The system including the PC.
#include "pc/pc.h"
