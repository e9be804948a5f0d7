// CPU used while the program waits in its main menu, and the time from a key to the screen's
// answer, both measured on the built program through a pseudo-terminal.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "pty_program.h"

int main(int argc, char** argv) {
  using namespace std::chrono_literals;
  const char* program = argc > 1 ? argv[1] : "build/numora";
  bench::PtyProgram numora(program, 80, 25);
  std::this_thread::sleep_for(1500ms);  // the title and the splash window with its tune
  numora.Send(" ");
  if (!numora.WaitFor("Pick", 10s)) {
    std::puts("idle: the main menu did not appear");
    return 1;
  }
  numora.Drain(300ms);

  const double before = numora.CpuSeconds();
  std::this_thread::sleep_for(5s);
  const double idle = (numora.CpuSeconds() - before) / 5.0 * 100.0;
  std::printf("idle in the main menu: %.2f %% of a core\n", idle);

  std::vector<double> latencies;
  for (int i = 0; i < 21; ++i) {
    numora.Send(i % 2 ? "\x1b[A" : "\x1b[B");
    const double s = numora.FirstOutputWithin(1000ms);
    if (s >= 0) latencies.push_back(s * 1000.0);
    std::this_thread::sleep_for(50ms);
  }
  std::sort(latencies.begin(), latencies.end());
  if (latencies.empty()) {
    std::puts("latency: no answer to the arrow keys");
    return 1;
  }
  std::printf("key to screen: median %.2f ms, worst %.2f ms over %zu keys\n", latencies[latencies.size() / 2],
              latencies.back(), latencies.size());
  return 0;
}
