// The pieces of the terminal matrix (tests/e2e/terminals.py) that need the program's own code:
//
//   numora_pty_driver expect SCENARIO DEPTH [--mono] [--charset=ascii]
//                                                        the cells expected, one dump per checkpoint
//   numora_pty_driver record DIR SCENARIO KEYS QUIET_MS PROGRAM [ARG...]
//                                                        the program on a pty, recorded into DIR
//   numora_pty_driver vterm DIR [--no-altscreen]         DIR's recording replayed in libvterm
//   numora_pty_driver line-drawing                       each line of the input as the terminal
//                                                        shows it under --charset=ascii
//
// DEPTH is truecolor, 256 or 16. TERM and COLORTERM for the recording come from the environment.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "expectation.h"
#include "recording.h"
#include "scenario.h"
#include "vterm_screen.h"

namespace {

int Usage() {
  std::cerr << "usage: numora_pty_driver expect SCENARIO DEPTH [--mono] [--charset=ascii]\n"
               "       numora_pty_driver record DIR SCENARIO KEYS QUIET_MS PROGRAM [ARG...]\n"
               "       numora_pty_driver vterm DIR [--no-altscreen]\n"
               "       numora_pty_driver line-drawing\n";
  return 2;
}

int Expect(const std::vector<std::string>& args) {
  if (args.size() < 2) return Usage();
  e2e::ExpectationOptions options;
  options.scenario = args[0];
  if (args[1] == "truecolor")
    options.depth = host::ColourDepth::kTrueColour;
  else if (args[1] == "256")
    options.depth = host::ColourDepth::kIndexed256;
  else if (args[1] == "16")
    options.depth = host::ColourDepth::kAnsi16;
  else
    return Usage();
  for (size_t i = 2; i < args.size(); ++i) {
    if (args[i] == "--mono")
      options.mono = true;
    else if (args[i] == "--charset=ascii")
      options.charset = host::Charset::kLineDrawing;
    else
      return Usage();
  }
  return e2e::WriteExpectation(std::cout, options, std::cerr) ? 0 : 1;
}

int Record(const std::vector<std::string>& args) {
  if (args.size() < 5) return Usage();
  e2e::RecordOptions options;
  options.directory = args[0];
  options.scenario = args[1];
  options.keys = args[2];
  options.quietMs = std::stoi(args[3]);
  options.stepTimeoutMs = std::max(60'000, options.quietMs * 100);
  options.program = args[4];
  options.arguments.assign(args.begin() + 5, args.end());
  const char* term = std::getenv("TERM");
  const char* colorterm = std::getenv("COLORTERM");
  options.term = term ? term : "xterm";
  options.colorterm = colorterm ? colorterm : "";
  return e2e::Record(options, std::cerr);
}

// Feeds the recording up to each checkpoint's offset and dumps the screen there.
int Vterm(const std::vector<std::string>& args) {
  if (args.empty()) return Usage();
  std::ifstream output(args[0] + "/output.bin", std::ios::binary);
  std::ifstream checkpoints(args[0] + "/checkpoints.txt");
  if (!output || !checkpoints) return Usage();
  std::stringstream all;
  all << output.rdbuf();
  const std::string bytes = all.str();
  e2e::VtermOptions options;
  options.altScreen = !(args.size() > 1 && args[1] == "--no-altscreen");
  e2e::VtermScreen screen(25, 80, options);
  size_t fed = 0;
  size_t offset = 0;
  std::string name;
  while (checkpoints >> offset && std::getline(checkpoints >> std::ws, name)) {
    if (offset > bytes.size() || offset < fed) return 1;
    screen.Feed(std::string_view(bytes).substr(fed, offset - fed));
    fed = offset;
    e2e::ScreenDump dump = screen.Dump();
    dump.checkpoint = name;
    e2e::WriteDump(std::cout, dump);
  }
  return 0;
}

int LineDrawing() {
  for (std::string line; std::getline(std::cin, line);) std::cout << e2e::AsLineDrawing(line) << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "expect") return Expect(args);
  if (command == "record") return Record(args);
  if (command == "vterm") return Vterm(args);
  if (command == "line-drawing") return LineDrawing();
  return Usage();
}
