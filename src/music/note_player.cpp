#include "music/note_player.h"

#include <algorithm>

#include "base/rounding.h"
#include "music/pitch_table.h"
#include "rt/runtime.h"

namespace {

constexpr unsigned kRest = 13;

// duration x tenths / 10 ms. A negative wait takes no time: handed to the delay as unsigned it
// would last a minute or more.
void WaitTenths(int16_t duration, unsigned tenths) {
  const int32_t milliseconds = DivideRoundingHalfAway(duration * static_cast<int32_t>(tenths), 10);
  rt::Delay(static_cast<uint32_t>(std::max<int32_t>(milliseconds, 0)));
}

}  // namespace

void PlayNote(uint8_t octave, uint8_t noteByte, int16_t duration) {
  const unsigned note = noteByte >> 4;
  const unsigned articulation = std::min(noteByte & 0x0Fu, 10u);
  const unsigned playedOctave = std::clamp<unsigned>(octave, 1, 8);

  if (note >= 1 && note <= 12) {
    rt::Sound(NoteHertz(playedOctave, note));
    WaitTenths(duration, 10 - articulation);
    if (duration > 0) rt::NoSound();
    WaitTenths(duration, articulation);
  } else if (note == kRest) {
    rt::NoSound();
    WaitTenths(duration, 10);
  }
}
