// The whole-run scenario (tools/support/whole_run.h) for the e2e scripts:
//
//   numora_scenario screens          NAME|TEXT|ROW|COLUMN, a line per screen
//   numora_scenario text SCREEN      the text that tells the screen
//   numora_scenario steps VARIANT    NAME|COMPARED|SCREEN|TEXT|ROW|COLUMN|GONE TEXT|INPUTS, a line per step
//   numora_scenario tones N          the speaker's first N changes of a run left alone: "MICROSECONDS HERTZ"
//   numora_scenario cells VARIANT ADAPTER TICKS
//                                    the stand-in's screens for the DOSBox test: with the display
//                                    ADAPTER (vga, ega, cga, hercules) and DOS's clock at tick
//                                    TICKS when the program reads it, first "time|CX|DX" (DOS's
//                                    answer then), then a line per step, STEP|SCREEN|CELLS|DAC:
//                                    the 80x25 cells and DAC registers 0-63 in hex, as they are
//                                    when the step's inputs come
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/main_sequence.h"
#include "rt/bios_data.h"
#include "rt/runtime.h"
#include "support/session.h"
#include "support/whole_run.h"

namespace {

pc::Adapter AdapterNamed(std::string_view name) {
  if (name == "vga") return pc::Adapter::VgaColour;
  if (name == "ega") return pc::Adapter::EgaColour;
  if (name == "cga") return pc::Adapter::Cga;
  if (name == "hercules") return pc::Adapter::Mda;
  throw std::invalid_argument("no adapter " + std::string(name));
}

std::string Hex(const uint8_t* bytes, size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
  return text;
}

// Steps far apart on the virtual clock: each screen has long settled when its inputs come.
constexpr int64_t kStepMs = 4000;

void WriteCells(std::string_view variant, std::string_view adapter, uint32_t ticks) {
  pc::MachineConfig config;
  config.adapter = AdapterNamed(adapter);
  // The first millisecond of the tick (a tick is 54.9 ms; the program reads the clock at once).
  config.timeOfDayMs = static_cast<uint32_t>((static_cast<uint64_t>(ticks) * 65'536'000 + 1'193'181) / 1'193'182);
  support::Session session(config);
  if (rt::MemL(rt::bda::kSegment, rt::bda::kTickCount) != ticks) throw std::logic_error("the clock is not at the tick");
  rt::Regs time;
  time.ax = 0x2C00;
  rt::Intr(0x21, time);
  std::cout << "time|" << time.cx << '|' << time.dx << '\n';
  support::ScriptWholeRun(session.host, variant, 0, kStepMs);
  session.Run(RunNumora);
  const auto& frames = session.host.Frames();
  const std::vector<support::Step> steps = support::WholeRun(variant);
  for (size_t i = 0; i < steps.size(); ++i) {
    const int64_t inputsAt = static_cast<int64_t>(i + 1) * kStepMs * 1000;
    const pc::Frame* shown = nullptr;
    for (const headless::RecordedFrame& recorded : frames)
      if (steps[i].inputs.empty() || recorded.at < inputsAt) shown = &recorded.frame;
    const std::string screens = shown ? support::ScreensOn(*shown) : "";
    // A screen told by a text at a place (the moved window) is not among ScreensOn's.
    const bool placed = support::Mark(steps[i].screen).row != 0;
    if (shown == nullptr || (!placed && screens.find(steps[i].screen) == std::string::npos))
      throw std::logic_error("step " + steps[i].name + " shows " + screens);
    std::cout << steps[i].name << '|' << steps[i].screen << '|' << Hex(shown->cells.data(), 80 * 25 * 2) << '|'
              << Hex(shown->dac.data(), 64 * 3) << '\n';
  }
}

}  // namespace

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
    if (command == "cells" && argc == 5) {
      WriteCells(argv[2], argv[3], static_cast<uint32_t>(std::strtoul(argv[4], nullptr, 10)));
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
  std::cerr << "usage: numora_scenario screens | text SCREEN | steps VARIANT | tones N | cells VARIANT ADAPTER TICKS\n";
  return 2;
}
