/*
 * Writes the error line to the console piece by piece, then ends the process with the same code.
 */
#include "rt/runtime_error.h"

#include "rt/console.h"
#include "rt/decimal.h"
#include "rt/runtime.h"

namespace rt {

void RuntimeError(int code, std::string_view what) {
  // Ten digits and the terminator.
  char number[11];
  *PutDecimal(number, static_cast<uint32_t>(code)) = '\0';
  TheConsole().Write("Runtime error ");
  TheConsole().Write(number);
  TheConsole().Write(": ");
  TheConsole().WriteLine(what);
  FatalHalt(code);
}

}  // namespace rt
