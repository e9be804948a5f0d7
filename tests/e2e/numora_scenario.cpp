// The whole-run scenario (src/host/headless/whole_run.h) for the e2e scripts:
//
//   numora_scenario screens          NAME|TEXT|ROW|COLUMN, a line per screen
//   numora_scenario text SCREEN      the text that tells the screen
//   numora_scenario steps VARIANT    NAME|COMPARED|SCREEN|TEXT|ROW|COLUMN|GONE TEXT|INPUTS, a line per step
#include <exception>
#include <iostream>
#include <string>

#include "host/headless/whole_run.h"

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  try {
    if (command == "screens" && argc == 2) {
      headless::WriteScreens(std::cout);
      return 0;
    }
    if (command == "text" && argc == 3) {
      std::cout << headless::Mark(argv[2]).text << '\n';
      return 0;
    }
    if (command == "steps" && argc == 3) {
      headless::WriteSteps(std::cout, argv[2]);
      return 0;
    }
  } catch (const std::exception& e) {
    std::cerr << "numora_scenario: " << e.what() << '\n';
    return 2;
  }
  std::cerr << "usage: numora_scenario screens | text SCREEN | steps VARIANT\n";
  return 2;
}
