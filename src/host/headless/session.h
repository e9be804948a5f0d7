#pragma once
// A PC on the headless host, made the running machine for the session's life.
#include <functional>

#include "host/headless/headless_host.h"
#include "pc/pc.h"
#include "pc/seam/config.h"

namespace headless {

struct RunResult {
  bool ended = false;  // the program ended itself
  int exitCode = 0;
  bool stalled = false;  // the script ran out first
};

// `Host` is the headless host or one that scripts more (the tests' key names).
template <class Host = HeadlessHost>
class BasicSession {
 public:
  explicit BasicSession(const pc::MachineConfig& config = {}) : pc(config, host) { pc::SetMachine(&pc); }
  ~BasicSession() { pc::SetMachine(nullptr); }
  BasicSession(const BasicSession&) = delete;
  BasicSession& operator=(const BasicSession&) = delete;

  Host host;
  pc::Pc pc;

  // Runs `program` until it ends or the script runs out.
  RunResult Run(const std::function<void()>& program) {
    RunResult result;
    try {
      program();
    } catch (const pc::ProgramEnd& end) {
      result.ended = true;
      result.exitCode = end.code;
    } catch (const Stalled&) {
      result.stalled = true;
    }
    pc.Present();
    return result;
  }
};

using Session = BasicSession<>;

}  // namespace headless
