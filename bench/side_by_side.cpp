// Numora next to an ncurses peer, through a pseudo-terminal each, in alternation in one run:
// start-up to the first output, CPU and wake-ups while the main menu waits, key to screen, and
// peak resident memory. Absolute times on a shared machine are noisy; the ratios are the figures.
//
//   bench_side_by_side NUMORA PEER [ROUNDS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "pty_program.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kIdleTime = 5s;
constexpr int kKeys = 101;

struct Figures {
  double startUpMs = -1;
  double idleCpuPercent = -1;
  double wakeUpsPerSecond = -1;
  double keyMedianMs = -1;
  double keyP99Ms = -1;
  double peakMb = -1;
};

struct Subject {
  const char* name;
  std::vector<std::string> command;
  std::function<bool(bench::PtyProgram&)> toMenu;
  // The arrows as the program asks the terminal to send them (ncurses turns on keypad mode).
  const char* up;
  const char* down;
  std::vector<std::string> environment = {};
};

Figures Measure(const Subject& subject) {
  Figures f;
  bench::PtyProgram program(subject.command, 80, 25, subject.environment);
  f.startUpMs = program.StartUpSeconds(10s) * 1000.0;
  if (!subject.toMenu(program)) {
    std::printf("%s: the main menu did not appear\n", subject.name);
    return f;
  }
  program.Drain(300ms);
  std::this_thread::sleep_for(2s);  // the waits have settled

  const double cpu = program.CpuSeconds();
  const long switches = program.VoluntarySwitches();
  std::this_thread::sleep_for(kIdleTime);
  const double seconds = std::chrono::duration<double>(kIdleTime).count();
  f.idleCpuPercent = (program.CpuSeconds() - cpu) / seconds * 100.0;
  f.wakeUpsPerSecond = static_cast<double>(program.VoluntarySwitches() - switches) / seconds;

  std::vector<double> latencies;
  for (int i = 0; i < kKeys; ++i) {
    program.Send(i % 2 ? subject.up : subject.down);
    const double s = program.FirstOutputWithin(1000ms);
    if (s >= 0) latencies.push_back(s * 1000.0);
    std::this_thread::sleep_for(20ms);
  }
  std::sort(latencies.begin(), latencies.end());
  if (!latencies.empty()) {
    f.keyMedianMs = latencies[latencies.size() / 2];
    f.keyP99Ms = latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
  }
  f.peakMb = static_cast<double>(program.PeakResidentKb()) / 1024.0;
  return f;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? -1 : values[values.size() / 2];
}

struct Row {
  const char* figure;
  double Figures::*field;
  const char* unit;
  const char* goal;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: bench_side_by_side NUMORA PEER [ROUNDS]\n", stderr);
    return 2;
  }
  const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
  const auto numoraMenu = [](bench::PtyProgram& p) {
    if (!p.WaitFor("Music", 10s)) return false;  // the splash window with its tune
    p.Send(" ");
    return p.WaitFor("Pick", 10s);
  };
  // The sound goes to ALSA's null device: the same audio path on every machine, with or without a
  // sound card, and nothing heard while the bench runs.
  const std::string alsaConfig = "/tmp/numora-bench-asound.conf";
  if (FILE* f = std::fopen(alsaConfig.c_str(), "w")) {
    std::fputs("pcm.!default { type null }\n", f);
    std::fclose(f);
  }
  const std::vector<Subject> subjects = {
      {"numora --mute", {argv[1], "--mute"}, numoraMenu, "\x1b[A", "\x1b[B"},
      {"numora", {argv[1]}, numoraMenu, "\x1b[A", "\x1b[B", {"ALSA_CONFIG_PATH=" + alsaConfig}},
      {"ncurses peer", {argv[2]}, [](bench::PtyProgram& p) { return p.WaitFor("Pick", 10s); }, "\x1bOA", "\x1bOB"},
  };

  std::vector<std::vector<Figures>> results(subjects.size());
  for (int round = 0; round < rounds; ++round)
    for (size_t i = 0; i < subjects.size(); ++i) {
      // Each round in another order, so that neither side always runs on a warmer machine.
      const size_t which = round % 2 ? subjects.size() - 1 - i : i;
      results[which].push_back(Measure(subjects[which]));
    }

  const Row rows[] = {
      {"start-up to first output", &Figures::startUpMs, "ms", "at most 1.5x the peer"},
      {"CPU while the menu waits", &Figures::idleCpuPercent, "% of a core", "0.00 %"},
      {"wake-ups while it waits", &Figures::wakeUpsPerSecond, "a second", "at most 1"},
      {"key to screen, median", &Figures::keyMedianMs, "ms", "at most the peer's"},
      {"key to screen, p99", &Figures::keyP99Ms, "ms", ""},
      {"peak resident memory", &Figures::peakMb, "MB", "4 MB muted, 6 MB with sound"},
  };
  std::printf("%d rounds, medians; ratio = numora --mute / peer; numora with sound plays to ALSA's null device\n",
              rounds);
  std::printf("| figure | numora --mute | numora, sound | ncurses peer | ratio | goal |\n|---|---|---|---|---|---|\n");
  for (const Row& row : rows) {
    double median[3];
    for (size_t i = 0; i < 3; ++i) {
      std::vector<double> values;
      for (const Figures& f : results[i]) values.push_back(f.*row.field);
      median[i] = Median(values);
    }
    const double ratio = median[2] > 0 ? median[0] / median[2] : 0;
    std::printf("| %s (%s) | %.3f | %.3f | %.3f | %s | %s |\n", row.figure, row.unit, median[0], median[1], median[2],
                median[2] > 0 ? (std::to_string(ratio).substr(0, 4) + "x").c_str() : "-", row.goal);
  }
  return 0;
}
