#pragma once
// A PC on the headless host, made the running machine for the session's life.
#include <functional>

#include "host/headless/headless_host.h"
#include "pc/config.h"
#include "pc/pc.h"

namespace headless {

struct RunResult {
  bool ended = false;  // the program ended itself
  int exitCode = 0;
  bool stalled = false;  // the script ran out first
};

class Session {
 public:
  explicit Session(const pc::MachineConfig& config = {});
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  HeadlessHost host;
  pc::Pc pc;

  // Runs `program` until it ends or the script runs out.
  RunResult Run(const std::function<void()>& program);
};

}  // namespace headless
