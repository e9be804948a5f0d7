#include "pc/seam/run_program.h"

#include "pc/pc.h"

namespace pc {
namespace {

// The program's global machine is this one for as long as it stands.
class MachineInUse {
 public:
  explicit MachineInUse(Pc& machine) { SetMachine(&machine); }
  ~MachineInUse() { SetMachine(nullptr); }
  MachineInUse(const MachineInUse&) = delete;
  MachineInUse& operator=(const MachineInUse&) = delete;
};

}  // namespace

ProgramResult RunProgram(pc::Host& host, const pc::MachineConfig& config, Program program) {
  Pc machine(config, host);
  const MachineInUse inUse(machine);
  ProgramResult result;
  try {
    program();
  } catch (const ProgramEnd& end) {
    result.code = end.code;
    result.fatal = end.fatal;
  }
  result.lastScreen = machine.MakeFrame();
  machine.Present();
  return result;
}

}  // namespace pc
