/*
 * Makes its PC the global machine while the session lives and turns the exceptions that end a run
 * into a result.
 */
#include "host/headless/session.h"

namespace headless {

Session::Session(const pc::MachineConfig& config) : pc(config, host) { pc::SetMachine(&pc); }

Session::~Session() { pc::SetMachine(nullptr); }

RunResult Session::Run(const std::function<void()>& program) {
  RunResult result;
  try {
    program();
  } catch (const pc::ProgramEnd& end) {
    result.ended = true;
    result.exitCode = end.code;
  } catch (const Stalled&) {
    result.stalled = true;
  }
  // Reached after a plain return and after both caught exceptions.
  pc.Present();
  return result;
}

}  // namespace headless
