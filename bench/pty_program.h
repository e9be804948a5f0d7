#pragma once
// A built program on a pseudo-terminal of its own, for measurements from outside.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace bench {

class PtyProgram {
 public:
  // `environment`: NAME=VALUE settings added to the child's.
  PtyProgram(const std::vector<std::string>& command, int columns, int rows,
             const std::vector<std::string>& environment = {});
  ~PtyProgram();
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  // Reads what the program writes until `text` has appeared or the time is up.
  bool WaitFor(const std::string& text, std::chrono::milliseconds limit);
  // Reads whatever arrives within `limit`; returns the time the first byte came, or -1.
  double FirstOutputWithin(std::chrono::milliseconds limit);
  // Seconds from the start to the program's first output, or -1 if none came within `limit`.
  double StartUpSeconds(std::chrono::milliseconds limit);
  void Send(const std::string& bytes);
  void Drain(std::chrono::milliseconds quiet);

  // From /proc: user plus system CPU seconds so far, the voluntary context switches of all its
  // threads (each one a wake-up from a wait), and the peak resident memory.
  double CpuSeconds() const;
  long VoluntarySwitches() const;
  long PeakResidentKb() const;

 private:
  std::chrono::steady_clock::time_point started_;
  pid_t pid_ = -1;
  int master_ = -1;
  std::string seen_;
  bool outputSeen_ = false;
};

}  // namespace bench
