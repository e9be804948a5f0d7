/*
 * Runs a program in a headless session and hands back its exit code and its text.
 */
#include "host/headless/output_run.h"

#include "host/headless/session.h"

namespace headless {

OutputRun RunForOutput(const pc::MachineConfig& config, const std::function<void()>& program) {
  Session session(config);
  const RunResult result = session.Run(program);
  OutputRun run;
  // A stalled run also gives 0.
  run.status = result.ended ? result.exitCode : 0;
  const std::string& written = session.host.Output();
  // Drops a CR only directly before an LF; a lone or final CR stays.
  for (size_t i = 0; i < written.size(); ++i)
    if (written[i] != '\r' || i + 1 == written.size() || written[i + 1] != '\n') run.output += written[i];
  return run;
}

}  // namespace headless
