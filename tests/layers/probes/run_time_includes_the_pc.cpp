// The run time including the PC that implements it.
#include "pc/pc.h"
