#include "host/sound/callback_pace.h"

#include <algorithm>

namespace sound {

int64_t CallbackPace::Due(int64_t nowUs, bool atRest) {
  if (!atRest)
    restSinceUs_.reset();
  else if (!restSinceUs_)
    restSinceUs_ = nowUs;
  if (!clockless_) return nowUs;
  if (restSinceUs_ && nowUs - *restSinceUs_ >= kRestBeforeWaitUs) return kUntilNextTone;
  return std::max(nowUs, fedUntilUs_ - kLeadUs);
}

void CallbackPace::Fed(int64_t nowUs, int64_t blockUs) {
  // After a wait the device plays on from now, not from where its last block ended.
  fedUntilUs_ = std::max(fedUntilUs_, nowUs) + blockUs;
  if (!clockless_ && nowUs - startUs_ < kJudgedForUs && fedUntilUs_ - nowUs > kClocklessAheadUs) clockless_ = true;
}

}  // namespace sound
