// The run time's one console and one heap, and the hooks the console asks of this machine.
#include "dos/run_time.h"
#include "dos/machine.h"
#include "rt/console.h"
#include "rt/heap.h"
#include "rt/runtime.h"

namespace {
rt::Console console;
rt::Heap heap;
}  // namespace

namespace dos {

void StartHeap(uint32_t start, uint32_t end) {
  if (end > start) heap.AddRange(LinearPointer(start), end - start);
}

}  // namespace dos

namespace rt {

Console& TheConsole() { return console; }
Heap& TheHeap() { return heap; }

bool TakeBreak() { return dos_take_break() != 0; }

// What the console writes is on the screen only, as DOS's own console output is not.
void EchoOutput(std::string_view) {}

}  // namespace rt
