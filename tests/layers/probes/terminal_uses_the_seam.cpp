// What a host may use: the PC's seam, the shared host folders and itself.
#include "host/run/real_host.h"
#include "host/terminal/terminal_host.h"
#include "host/text/sgr.h"
#include "pc/seam/machine_port.h"
#include "pc/seam/run_program.h"
