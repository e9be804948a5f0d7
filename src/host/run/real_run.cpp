/*
 * Runs the program on the host and folds both ways it can end, by itself or by a HostEnd thrown
 * through it, into one RunEnd. ReportUnfinished and TextAfter read that record afterwards for the
 * exit status, the messages and the last text.
 */
#include "host/run/real_run.h"

#include "host/run/complain.h"
#include "host/run/environment.h"
#include "host/run/host_end.h"
#include "host/text/final_screen.h"
#include "host/text/terminal_colours.h"

namespace host {

RunEnd RunOnRealHost(RealHost& host, sound::Speakers& speakers, sound::AudioDevice device,
                     const pc::MachineConfig& config, pc::Program program) {
  speakers.OpenDevice(host.Now(), device);
  for (sound::SpeakerOutput* output : speakers.Outputs()) host.AddSpeaker(output);
  RunEnd end;
  try {
    end.program = pc::RunProgram(host, config, program);
    end.status = end.program->code;
  } catch (const HostEnd& outside) {
    end.signal = outside.signal;
    end.status = outside.status;
  }
  // Reached after either end, so the outputs are finished even when a signal stopped the run.
  speakers.Finish(host.Now());
  end.unfinished = speakers.Failure();
  end.notice = speakers.Notice();
  end.soundLeftBehind = speakers.DeviceLeftBehind();
  return end;
}

int ReportUnfinished(const RunEnd& end) {
  if (!end.notice.empty()) Complain(end.notice);
  if (end.unfinished.empty()) return end.status;
  Complain(end.unfinished);
  // A status the run already has, such as 130 after SIGINT, outranks kStatusUnfinished.
  return end.status == 0 ? kStatusUnfinished : end.status;
}

std::string TextAfter(const RunEnd& end, const std::string& output, bool outputIsTerminal) {
  if (!end.program) return {};
  if (end.program->fatal) return LastLineOf(output);
  if (!outputIsTerminal) return FinalScreenPlainText(end.program->lastScreen);
  return FinalScreenText(end.program->lastScreen, ChooseColourDepth(Env("COLORTERM"), Env("TERM")));
}

}  // namespace host
