#include "rt/runtime_error.h"

#include "rt/console.h"
#include "rt/runtime.h"

namespace rt {

void RuntimeError(int code, std::string_view what) {
  char digits[12];
  int n = 0;
  for (unsigned rest = static_cast<unsigned>(code); n == 0 || rest != 0; rest /= 10)
    digits[n++] = static_cast<char>('0' + rest % 10);
  char number[12];
  for (int i = 0; i < n; ++i) number[i] = digits[n - 1 - i];
  number[n] = '\0';
  TheConsole().Write("Runtime error ");
  TheConsole().Write(number);
  TheConsole().Write(": ");
  TheConsole().WriteLine(what);
  FatalHalt(code);
}

}  // namespace rt
