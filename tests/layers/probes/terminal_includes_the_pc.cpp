// A host including the PC's insides.
#include "pc/pc.h"
