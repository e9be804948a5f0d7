#include "music/note_player.h"

#include <algorithm>

#include "base/rounding.h"
#include "music/pitch_table.h"
#include "rt/runtime.h"

namespace {

constexpr unsigned kRest = 13;

// A negative wait takes no time: handed to the delay as unsigned it would last a minute or more.
void WaitMilliseconds(double milliseconds) {
  rt::Delay(static_cast<uint32_t>(std::max<int64_t>(RoundHalfAway(milliseconds), 0)));
}

}  // namespace

void PlayNote(uint8_t octave, uint8_t noteByte, int16_t duration) {
  const unsigned note = noteByte >> 4;
  const unsigned articulation = std::min(noteByte & 0x0Fu, 10u);
  const unsigned playedOctave = std::clamp<unsigned>(octave, 1, 8);

  if (note >= 1 && note <= 12) {
    const double hertz = OctaveFrequencies[playedOctave] * SemitoneFactors[note];
    rt::Sound(static_cast<uint32_t>(RoundHalfAway(hertz)));
    WaitMilliseconds(duration * ArticulationFractions[10 - articulation]);
    if (duration > 0) rt::NoSound();
    WaitMilliseconds(duration * ArticulationFractions[articulation]);
  } else if (note == kRest) {
    rt::NoSound();
    WaitMilliseconds(duration);
  }
}
