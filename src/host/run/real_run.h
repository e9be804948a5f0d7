#pragma once
// A run on a host people use: the speaker's outputs joined to the host, the program run to its
// end or the host's, and what that end leaves behind.
#include <optional>
#include <string>

#include "host/run/real_host.h"
#include "host/sound/speakers.h"
#include "pc/seam/run_program.h"

namespace host {

// The exit status of a run that went to its end without doing all it was asked.
constexpr int kStatusUnfinished = 3;

struct RunEnd {
  int status = 0;
  int signal = 0;                            // the process is to die of it once the host has given back what it took
  std::optional<pc::ProgramResult> program;  // set when the program ended itself
  std::string unfinished;                    // what the run did not do as asked (a recording cut short)
  std::string notice;                        // what else the user is to know (a sound device that never opened)
  bool soundLeftBehind = false;              // the audio device's thread was still busy at the end
};

// Opens the audio device, runs, and finishes every output at the end.
RunEnd RunOnRealHost(RealHost& host, sound::Speakers& speakers, sound::AudioDevice device,
                     const pc::MachineConfig& config, pc::Program program);

// Once the terminal is given back (or the window closed): says on standard error what the run
// left undone (and its notice), and answers the status to exit with.
int ReportUnfinished(const RunEnd& end);

// What the end leaves on the standard output: a fatal error's line, or the last screen's rows
// (coloured when the output is a terminal); nothing after an end from outside.
std::string TextAfter(const RunEnd& end, const std::string& output, bool outputIsTerminal);

}  // namespace host
