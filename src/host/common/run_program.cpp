#include "host/common/run_program.h"

#include "pc/pc.h"

namespace host {
namespace {

// The program's global machine is this one for as long as it stands.
class MachineInUse {
 public:
  explicit MachineInUse(pc::Pc& machine) { pc::SetMachine(&machine); }
  ~MachineInUse() { pc::SetMachine(nullptr); }
  MachineInUse(const MachineInUse&) = delete;
  MachineInUse& operator=(const MachineInUse&) = delete;
};

}  // namespace

ProgramResult RunProgram(pc::Host& host, const pc::MachineConfig& config, Program program) {
  pc::Pc machine(config, host);
  const MachineInUse inUse(machine);
  ProgramResult result;
  try {
    program();
  } catch (const pc::ProgramEnd& end) {
    result.code = end.code;
    result.fatal = end.fatal;
  }
  result.lastScreen = machine.MakeFrame();
  machine.Present();
  return result;
}

}  // namespace host
