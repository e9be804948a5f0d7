#pragma once
// The built program on a pseudo-terminal of its own, for measurements from outside.
#include <sys/types.h>

#include <chrono>
#include <string>

namespace bench {

class PtyProgram {
 public:
  PtyProgram(const std::string& path, int columns, int rows);
  ~PtyProgram();

  // Reads what the program writes until `text` has appeared or the time is up.
  bool WaitFor(const std::string& text, std::chrono::milliseconds limit);
  // Reads whatever arrives within `limit`; returns the time the first byte came, or -1.
  double FirstOutputWithin(std::chrono::milliseconds limit);
  void Send(const std::string& bytes);
  // User plus system CPU seconds the program has used so far.
  double CpuSeconds() const;
  void Drain(std::chrono::milliseconds quiet);

 private:
  pid_t pid_ = -1;
  int master_ = -1;
  std::string seen_;
};

}  // namespace bench
