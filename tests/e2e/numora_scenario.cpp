// The whole-run scenario (src/host/headless/whole_run.h) for the e2e scripts:
//
//   numora_scenario screens          NAME|TEXT|ROW|COLUMN, a line per screen
//   numora_scenario text SCREEN      the text that tells the screen
//   numora_scenario steps VARIANT    NAME|COMPARED|SCREEN|TEXT|ROW|COLUMN|GONE TEXT|INPUTS, a line per step
//   numora_scenario tones N          the speaker's first N changes of a run left alone: "MICROSECONDS HERTZ"
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "app/main_sequence.h"
#include "support/session.h"
#include "support/whole_run.h"

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  try {
    if (command == "screens" && argc == 2) {
      support::WriteScreens(std::cout);
      return 0;
    }
    if (command == "text" && argc == 3) {
      std::cout << support::Mark(argv[2]).text << '\n';
      return 0;
    }
    if (command == "tones" && argc == 3) {
      const size_t count = std::strtoul(argv[2], nullptr, 10);
      support::Session session;
      session.host.SetSettleTime(static_cast<int64_t>(count) * 12 + 1000);  // the tune's notes are 12 ms
      session.Run(RunNumora);
      const auto& events = session.host.SpeakerEvents();
      for (size_t i = 0; i < count && i < events.size(); ++i)
        std::printf("%lld %.9f\n", static_cast<long long>(events[i].at), events[i].hertz);
      return 0;
    }
    if (command == "steps" && argc == 3) {
      support::WriteSteps(std::cout, argv[2]);
      return 0;
    }
  } catch (const std::exception& e) {
    std::cerr << "numora_scenario: " << e.what() << '\n';
    return 2;
  }
  std::cerr << "usage: numora_scenario screens | text SCREEN | steps VARIANT | tones N\n";
  return 2;
}
